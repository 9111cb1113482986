#!/usr/bin/env python3
"""pigmix --export read back by the tools each format is made for.

Each export of a small list is read by a reader of its own ecosystem: Python's JSON parser with
the design-token format's rules (tokens), GIMP in batch mode (gpl), headless Chromium for the
custom properties in light and dark mode (css-vars), and a decoder of the published ASE layout
(ase). A reader that is not installed skips its part, never the rest.

Usage: check_handoff_exports.py PIGMIX [RESOURCES_DIR]
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

PIGMIX = sys.argv[1] if len(sys.argv) > 1 else "build/bin/pigmix"
RESOURCES = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "../../resources")

# The list: colour texts as designers write them, one that is no colour (left out), in CP932.
LIST = [
    ("#3c8dbc", "#ffffff"),
    ("rgb(255 255 255)", "rebeccapurple"),
    ("#zzzzzz", "#000000"),
    ("hsl(0 100% 50%)", "black"),
]
EXPECTED = {1: ((0x3C, 0x8D, 0xBC), (255, 255, 255)),
            2: ((255, 255, 255), (0x66, 0x33, 0x99)),
            4: ((255, 0, 0), (0, 0, 0))}
FAVOURITES = [("#102030", "#f0e0d0", "夜空"), ("#ffffff", "#000000", "紙 */ と墨"),
              ("bogus", "#000000", "壊れた"), ("#000000", "#ffffff", 'say ""hi"" \\ {x}')]


def luminance(rgb):
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class Exports(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="pigmix-handoff-")
        # A portable copy of its own, so --favourites reads this fav.csv and nothing else.
        cls.program = os.path.join(cls.dir, "pigmix")
        shutil.copy(PIGMIX, cls.program)
        for side in ("emb.txt", "base.css"):
            shutil.copy(os.path.join(RESOURCES, side), cls.dir)
        cls.list = os.path.join(cls.dir, "mylist.csv")
        with open(cls.list, "wb") as f:
            for bg, fg in LIST:
                f.write(f'"{bg}","{fg}"\r\n'.encode("cp932"))
        with open(os.path.join(cls.dir, "fav.csv"), "wb") as f:
            for bg, fg, name in FAVOURITES:
                f.write(f'"{bg}","{fg}","{name}"\r\n'.encode("cp932"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def run_export(self, *args, expect=0):
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("DISPLAY", None)  # no display needed
        env.pop("QT_QPA_PLATFORM", None)
        done = subprocess.run([self.program, *args], capture_output=True, env=env, timeout=120,
                              cwd=self.dir)
        self.assertEqual(done.returncode, expect, done.stderr.decode(errors="replace"))
        return done

    def export(self, fmt, scheme="both", source=None):
        extension = {"css-vars": ".css", "tokens": ".json", "gpl": ".gpl", "ase": ".ase"}[fmt]
        out = os.path.join(self.dir, f"out-{fmt}-{scheme}-{'fav' if source else 'list'}{extension}")
        self.run_export(f"--export={fmt}", f"--scheme={scheme}", f"--output={out}",
                        *(source or [self.list]))
        return out

    # ---- tokens -------------------------------------------------------------------------
    def check_token(self, token, rgb):
        self.assertEqual(set(token), {"$type", "$value"})
        self.assertEqual(token["$type"], "color")
        value = token["$value"]
        self.assertEqual(value["colorSpace"], "srgb")
        self.assertEqual(value["hex"], "#%02x%02x%02x" % rgb)
        self.assertEqual([round(c * 255) for c in value["components"]], list(rgb))
        self.assertTrue(all(0 <= c <= 1 for c in value["components"]))

    def test_tokens(self):
        with open(self.export("tokens"), encoding="utf-8") as f:
            tokens = json.load(f)
        self.assertEqual(list(tokens), ["light", "dark"])
        self.assertEqual(list(tokens["light"]), ["pair-1", "pair-2", "pair-4"])
        for n, (bg, fg) in EXPECTED.items():
            group = tokens["light"][f"pair-{n}"]
            self.check_token(group["background"], bg)
            self.check_token(group["text"], fg)
        for name, group in tokens["dark"].items():
            bg = hex_rgb(group["background"]["$value"]["hex"])
            fg = hex_rgb(group["text"]["$value"]["hex"])
            self.check_token(group["background"], bg)
            self.check_token(group["text"], fg)
            self.assertGreaterEqual(int(ratio(bg, fg) * 100 + 1e-9) / 100, 4.5, name)
            # A dark scheme: the background is darker than the light one's.
            self.assertLess(luminance(bg), luminance(EXPECTED[int(name[5:])][0]) + 1e-9)

    def test_tokens_of_favourites_carry_names(self):
        with open(self.export("tokens", "light", ["--favourites"]), encoding="utf-8") as f:
            tokens = json.load(f)
        self.assertEqual(list(tokens), ["light"])
        self.assertEqual(tokens["light"]["fav-1"]["$description"], "夜空")
        self.assertEqual(tokens["light"]["fav-2"]["$description"], "紙 */ と墨")
        self.assertNotIn("fav-3", tokens["light"])
        self.assertEqual(tokens["light"]["fav-4"]["$description"], 'say "hi" \\ {x}')

    def test_swatch_groups_of_favourites_are_their_names(self):
        groups = self.read_ase(self.export("ase", "dark", ["--favourites"]))
        self.assertEqual([g[0] for g in groups],
                         ["夜空 dark", "紙 */ と墨 dark", 'say "hi" \\ {x} dark'])

    # ---- css-vars in Chromium ----------------------------------------------------------
    def chromium_values(self, css, dark):
        chromium = shutil.which("chromium")
        if not chromium:
            self.skipTest("chromium is not installed")
        page = os.path.join(self.dir, "vars.html")
        names = [f"--pair-{n}-{role}" for n in (1, 2, 3, 4) for role in ("background", "text")]
        with open(page, "w", encoding="utf-8") as f:
            f.write('<!DOCTYPE html><html><head><meta charset="utf-8">'
                    f'<link rel="stylesheet" href="file://{css}"></head><body><pre id="out"></pre>'
                    "<script>const s = getComputedStyle(document.documentElement);"
                    f"document.getElementById('out').textContent = JSON.stringify({json.dumps(names)}"
                    ".map(n => [n, s.getPropertyValue(n).trim()]));</script></body></html>")
        profile = tempfile.mkdtemp(prefix="chromium-", dir=self.dir)
        args = [chromium, "--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                f"--user-data-dir={profile}", "--allow-file-access-from-files",
                "--virtual-time-budget=2000", "--dump-dom", f"file://{page}"]
        if dark:
            args.insert(1, "--blink-settings=preferredColorScheme=0")
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        done = subprocess.run(args, capture_output=True, timeout=120)
        dom = done.stdout.decode()
        start = dom.index('<pre id="out">') + len('<pre id="out">')
        text = dom[start:dom.index("</pre>", start)].replace("&quot;", '"')
        return dict(json.loads(text))

    def test_css_variables_light_and_dark_in_chromium(self):
        css = self.export("css-vars")
        light = self.chromium_values(css, dark=False)
        for n, (bg, fg) in EXPECTED.items():
            self.assertEqual(light[f"--pair-{n}-background"], "#%02x%02x%02x" % bg)
            self.assertEqual(light[f"--pair-{n}-text"], "#%02x%02x%02x" % fg)
        self.assertEqual(light["--pair-3-background"], "")
        dark = self.chromium_values(css, dark=True)
        for n in EXPECTED:
            bg = dark[f"--pair-{n}-background"]
            fg = dark[f"--pair-{n}-text"]
            self.assertNotEqual(bg, light[f"--pair-{n}-background"])
            self.assertGreaterEqual(int(ratio(hex_rgb(bg), hex_rgb(fg)) * 100 + 1e-9) / 100, 4.5)

    # ---- gpl in GIMP -------------------------------------------------------------------
    def test_gimp_reads_the_palette(self):
        gimp = shutil.which("gimp-console") or shutil.which("gimp")
        if not gimp:
            self.skipTest("gimp is not installed")
        gpl = self.export("gpl", "light", ["--favourites"])
        profile = os.path.join(self.dir, "gimp-profile")
        os.makedirs(os.path.join(profile, "palettes"), exist_ok=True)
        shutil.copy(gpl, os.path.join(profile, "palettes", "pigmix.gpl"))
        result = os.path.join(self.dir, "gimp-out.txt")
        script = f'''
(let* ((name "favourites")
       (count (car (gimp-palette-get-info name)))
       (port (open-output-file "{result}")))
  (let loop ((i 0))
    (if (< i count)
        (begin
          (write (list (car (gimp-palette-entry-get-name name i))
                       (car (gimp-palette-entry-get-color name i))) port)
          (newline port)
          (loop (+ i 1)))))
  (write (car (gimp-palette-get-columns name)) port)
  (close-output-port port))'''
        env = dict(os.environ, GIMP2_DIRECTORY=profile, HOME=self.dir)
        env.pop("DISPLAY", None)
        subprocess.run([gimp, "-i", "-f", "-n", "-b", script, "-b", "(gimp-quit 0)"],
                       capture_output=True, env=env, timeout=300)
        with open(result, encoding="utf-8") as f:
            lines = f.read().split("\n")
        entries = [line for line in lines[:-1] if line]
        self.assertEqual(lines[-1], "2")
        self.assertEqual(entries, [
            '("夜空 background" (16 32 48))', '("夜空 text" (240 224 208))',
            '("紙 */ と墨 background" (255 255 255))', '("紙 */ と墨 text" (0 0 0))',
            '("say \\"hi\\" \\\\ {x} background" (0 0 0))',
            '("say \\"hi\\" \\\\ {x} text" (255 255 255))'])

    # ---- ase ---------------------------------------------------------------------------
    def read_ase(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.assertEqual(data[:4], b"ASEF")
        self.assertEqual(struct.unpack(">HH", data[4:8]), (1, 0))
        (count,) = struct.unpack(">I", data[8:12])
        at, groups, current = 12, [], None
        for _ in range(count):
            kind, length = struct.unpack(">HI", data[at:at + 6])
            body = data[at + 6:at + 6 + length]
            at += 6 + length
            if kind in (0xC001, 0x0001):
                (units,) = struct.unpack(">H", body[:2])
                name = body[2:2 + units * 2].decode("utf-16-be")
                self.assertTrue(name.endswith("\0"))
                name = name[:-1]
            if kind == 0xC001:
                current = (name, [])
            elif kind == 0x0001:
                rest = body[2 + units * 2:]
                self.assertEqual(rest[:4], b"RGB ")
                rgb = struct.unpack(">fff", rest[4:16])
                (colour_type,) = struct.unpack(">H", rest[16:18])
                self.assertEqual(colour_type, 2)
                current[1].append((name, tuple(round(c * 255) for c in rgb)))
            elif kind == 0xC002:
                groups.append(current)
                self.assertEqual(length, 0)
        self.assertEqual(at, len(data))
        return groups

    def test_adobe_swatches(self):
        groups = self.read_ase(self.export("ase"))
        light = groups[:3]
        self.assertEqual([g[0] for g in light], ["1", "2", "4"])
        for (name, colours), n in zip(light, (1, 2, 4)):
            self.assertEqual(colours, [("background", EXPECTED[n][0]), ("text", EXPECTED[n][1])])
        self.assertEqual([g[0] for g in groups[3:]], ["1 dark", "2 dark", "4 dark"])

    # ---- the command itself ------------------------------------------------------------
    def test_failures_leave_no_file(self):
        out = os.path.join(self.dir, "never.json")
        done = self.run_export("--export=tokens", f"--output={out}",
                               os.path.join(self.dir, "missing.csv"), expect=1)
        self.assertIn("missing.csv", done.stderr.decode())
        self.assertFalse(os.path.exists(out))
        self.run_export("--export=bogus", f"--output={out}", self.list, expect=2)
        self.run_export("--export=tokens", "--scheme=dim", f"--output={out}", self.list, expect=2)
        self.run_export("--export=tokens", "--min-ratio=30", f"--output={out}", self.list, expect=2)
        self.run_export("--export=tokens", self.list, expect=2)
        self.run_export("--export=tokens", f"--output={self.dir}/no/such/folder/{'x' * 300}.json",
                        self.list, expect=1)
        self.assertFalse(os.path.exists(out))

    def test_described_sheet_is_as_the_menu_writes_it(self):
        out = os.path.join(self.dir, "sheet.css")
        self.run_export("--export=css", f"--output={out}", self.list)
        with open(out, "rb") as f:
            sheet = f.read()
        self.assertTrue(sheet.startswith(b"/* Generated by pigmix. "))
        self.assertIn(b".dumName00001 {\r\n", sheet)
        self.assertIn(b"background-color : hsl(0 100% 50%);", sheet)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
