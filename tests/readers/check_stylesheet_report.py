#!/usr/bin/python3
"""pigmix --check-css against a reading of the same sheets by tinycss2 (CSS Syntax Level 3).

The rules, selectors, conditions and values come from tinycss2; colours from its CSS Color 3
reader where it knows the form, else from the published value written beside the sheet; the
ratios from the WCAG formula here; the nearest passing colour of --fix from a search of the whole
8-bit cube with numpy. Sheets: Bootstrap 5 and the Read the Docs Sphinx theme as Debian ships
them (skipped when not installed), and a hand-made sheet of parsing traps.

Usage: check_stylesheet_report.py PIGMIX TRAPS.css
"""
import csv
import io
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest

import tinycss2
import tinycss2.color3

PIGMIX = sys.argv[1] if len(sys.argv) > 1 else "build/bin/pigmix"
TRAPS = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__),
                                                              "data/stylesheet_traps.css")
DEBIAN_SHEETS = [
    "/usr/share/javascript/bootstrap5/css/bootstrap.css",
    "/usr/share/javascript/bootstrap5/css/bootstrap-reboot.css",
    "/usr/share/sphinx_rtd_theme/static/css/theme.css",
]
# Forms CSS Color 3 does not know, with their published sRGB values (CSS Color 4's examples).
CSS4_VALUES = {
    "rgb(0 0 0 / 100%)": (0, 0, 0),
    "hsl(120deg 100% 25%)": (0, 128, 0),
    "oklch(62.8% 0.2577 29.23)": (255, 0, 0),
    "rebeccapurple": (0x66, 0x33, 0x99),
}


def run(*args):
    return subprocess.run([PIGMIX, *args], capture_output=True, env=dict(os.environ, LANG="C.UTF-8"))


def collapse(text):
    return re.sub(r"\s+", " ", text).strip()


def normal(text):
    """Selector or condition text as tinycss2 serializes it, so quoting styles compare equal."""
    return collapse(tinycss2.serialize(tinycss2.parse_component_value_list(text, skip_comments=True)))


def significant(tokens):
    return [t for t in tokens if t.type not in ("whitespace", "comment")]


def strip_important(tokens):
    s = significant(tokens)
    if len(s) >= 2 and s[-1].type == "ident" and s[-1].lower_value == "important" and \
            s[-2].type == "literal" and s[-2].value == "!":
        return s[:-2]
    return s


def color_of_token(token):
    if token.type == "hash":
        text = "#" + token.value
    elif token.type == "ident":
        text = token.value
    elif token.type == "function":
        text = collapse(tinycss2.serialize([token]))
    else:
        return None
    if text in CSS4_VALUES:
        return CSS4_VALUES[text]
    rgba = tinycss2.color3.parse_color(token)
    if rgba is None or rgba == "currentColor" or rgba.alpha < 1:
        return None
    return tuple(min(255, max(0, math.floor(c * 255 + 0.5))) for c in rgba[:3])


def luminance(rgb):
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def shown(r):
    return math.floor(r * 100 + 1e-9) / 100


def reference_report(text, min_ratio=4.5):
    """The rows pigmix should print, read by tinycss2."""
    sheet = tinycss2.parse_stylesheet(text, skip_comments=True, skip_whitespace=True)
    variables = {}
    for rule in sheet:
        if rule.type == "qualified-rule" and collapse(tinycss2.serialize(rule.prelude)).lower() == ":root":
            for d in tinycss2.parse_declaration_list(rule.content, skip_comments=True, skip_whitespace=True):
                if d.type == "declaration" and d.name.startswith("--"):
                    variables[d.name] = d.value

    def color(tokens):
        s = strip_important(tokens)
        if len(s) == 1 and s[0].type == "function" and s[0].lower_name == "var":
            args = significant(s[0].arguments)
            if len(args) != 1 or args[0].type != "ident" or args[0].value not in variables:
                return None
            s = strip_important(variables[args[0].value])
        return color_of_token(s[0]) if len(s) == 1 else None

    rows = []

    def walk(rules, conditions):
        for rule in rules:
            if rule.type == "at-rule" and rule.lower_at_keyword in ("media", "supports") and rule.content is not None:
                prelude = normal(tinycss2.serialize(rule.prelude))
                inner = conditions + ["@" + rule.lower_at_keyword + (" " + prelude if prelude else "")]
                walk(tinycss2.parse_rule_list(rule.content, skip_comments=True, skip_whitespace=True), inner)
            elif rule.type == "qualified-rule":
                last = {}
                for d in tinycss2.parse_declaration_list(rule.content, skip_comments=True, skip_whitespace=True):
                    if d.type == "declaration":
                        last[d.lower_name] = d.value
                background = last.get("background-color", last.get("background"))
                if "color" not in last or background is None:
                    continue
                text_rgb, bg_rgb = color(last["color"]), color(background)
                row = {"line": str(rule.source_line), "selectors": normal(tinycss2.serialize(rule.prelude)),
                       "condition": " and ".join(conditions)}
                if text_rgb and bg_rgb:
                    r = ratio(bg_rgb, text_rgb)
                    row.update(background="#%02x%02x%02x" % bg_rgb, text="#%02x%02x%02x" % text_rgb,
                               ratio="%.2f" % shown(r), passes="yes" if shown(r) >= min_ratio - 1e-9 else "no")
                else:
                    row.update(background="", text="", ratio="", passes="unknown")
                rows.append(row)

    walk(sheet, [])
    return rows


def read_report(data):
    reader = csv.DictReader(io.StringIO(data.decode("utf-8"), newline=""))
    assert reader.fieldnames == ["line", "selectors", "condition", "background", "text", "ratio", "passes"], \
        reader.fieldnames
    rows = list(reader)
    for row in rows:
        row["selectors"] = normal(row["selectors"])
        row["condition"] = normal(row["condition"]) if row["condition"] else ""
    return rows


def nearest_passing(start, other, min_ratio):
    """The colour nearest to `start` by deltaEOK whose shown ratio with `other` reaches min_ratio,
    over all 2^24 colours; ties to the lowest packed value (red in the low byte)."""
    import numpy as np

    c = np.arange(256) / 255.0
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    packed = np.arange(1 << 24, dtype=np.int64)
    r, g, b = lin[packed & 255], lin[(packed >> 8) & 255], lin[packed >> 16]
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    lo = luminance(other)
    hi_y, lo_y = np.maximum(y, lo), np.minimum(y, lo)
    passes = np.floor((hi_y + 0.05) / (lo_y + 0.05) * 100 + 1e-9) / 100 >= min_ratio - 1e-9

    def oklab(r, g, b):
        l = np.cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b)
        m = np.cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b)
        s = np.cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b)
        return (0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
                1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
                0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s)

    L, A, B = oklab(r, g, b)
    sL, sA, sB = oklab(*(np.array([lin[v]]) for v in start))
    d = np.sqrt((L - sL) ** 2 + (A - sA) ** 2 + (B - sB) ** 2)
    d[~passes] = np.inf
    best = int(np.argmin(d))
    return (best & 255, (best >> 8) & 255, best >> 16), float(d[best]), d


class StylesheetReport(unittest.TestCase):
    def check_sheet(self, path):
        with open(path, "rb") as f:
            text = f.read().decode("utf-8")
        result = run("--check-css=" + path)
        self.assertIn(result.returncode, (0, 1), result.stderr)
        got = read_report(result.stdout)
        want = reference_report(text)
        self.assertGreater(len(want), 0)
        for g, w in zip(got, want):
            self.assertEqual(g, w)
        self.assertEqual(len(got), len(want))
        self.assertEqual(result.returncode, 1 if any(w["passes"] == "no" for w in want) else 0)
        return want

    def test_debian_sheets_read_as_tinycss2_reads_them(self):
        present = [p for p in DEBIAN_SHEETS if os.path.exists(p)]
        if not present:
            self.skipTest("no stylesheet package installed")
        for path in present:
            with self.subTest(path=path):
                self.check_sheet(path)

    def test_the_traps_read_as_tinycss2_reads_them(self):
        want = self.check_sheet(TRAPS)
        listed = {w["selectors"] for w in want}
        # What the sheet is made to hide: rules in other at-rules and rules without both colours.
        self.assertFalse({".layered", ".child", ".only-text"} & listed)
        self.assertIn(".nested", listed)

    def test_line_ends_of_every_kind_count_as_lines(self):
        with open(TRAPS, "rb") as f:
            text = f.read().decode("utf-8")
        want = reference_report(text)
        with tempfile.TemporaryDirectory() as folder:
            for name, end in (("crlf", "\r\n"), ("cr", "\r"), ("ff", "\f")):
                path = os.path.join(folder, name + ".css")
                with open(path, "wb") as f:
                    f.write(text.replace("\n", end).encode("utf-8"))
                with self.subTest(line_end=name):
                    got = read_report(run("--check-css=" + path).stdout)
                    self.assertEqual([g["line"] for g in got], [w["line"] for w in want])

    def test_fix_makes_failing_rules_pass_with_the_nearest_colour_and_nothing_else(self):
        with open(TRAPS, "rb") as f:
            original = f.read().decode("utf-8")
        with tempfile.TemporaryDirectory() as folder:
            fixed_path = os.path.join(folder, "fixed.css")
            report_path = os.path.join(folder, "report.csv")
            result = run("--check-css=" + TRAPS, "--fix=" + fixed_path, "--report=" + report_path)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, b"")
            with open(fixed_path, "rb") as f:
                fixed = f.read().decode("utf-8")
        before, after = reference_report(original), reference_report(fixed)
        self.assertEqual(len(before), len(after))
        failing = [(b, a) for b, a in zip(before, after) if b["passes"] == "no"]
        self.assertGreater(len(failing), 3)
        for b, a in zip(before, after):
            if b["passes"] != "no":
                self.assertEqual(a, b)
        for b, a in failing:
            self.assertEqual(a["passes"], "yes", a)
            self.assertEqual(a["background"], b["background"])
        # Only the failing rules' colour values changed: every other byte is as it was.
        old_lines, new_lines = original.split("\n"), fixed.split("\n")
        self.assertEqual(len(old_lines), len(new_lines))
        changed = 0
        for old, new in zip(old_lines, new_lines):
            if old == new:
                continue
            changed += 1
            # The new line is the old one with one value replaced by a colour code.
            self.assertTrue(any(old.startswith(new[:m.start()]) and old.endswith(new[m.end():]) and
                                m.start() + len(new) - m.end() < len(old)
                                for m in re.finditer(r"#[0-9a-f]{6}", new)), (old, new))
        self.assertGreater(changed, 0)
        # The nearest: the whole cube searched here, for a few of the pairs.
        for b, a in failing[:3]:
            start, bg = bytes.fromhex(b["text"][1:]), bytes.fromhex(b["background"][1:])
            best, distance, d = nearest_passing(tuple(start), tuple(bg), 4.5)
            got = tuple(bytes.fromhex(a["text"][1:]))
            got_index = got[0] + (got[1] << 8) + (got[2] << 16)
            self.assertAlmostEqual(float(d[got_index]), distance, delta=1e-9, msg=(b, a, best))

    def test_exit_codes_and_messages(self):
        with tempfile.TemporaryDirectory() as folder:
            passing = os.path.join(folder, "ok.css")
            with open(passing, "w") as f:
                f.write("p { color: #000; background: #fff }\n.x { color: red; background: url(a.png) }\n")
            result = run("--check-css=" + passing)
            self.assertEqual(result.returncode, 0)
            self.assertEqual(result.stdout.decode().splitlines()[1:], ["1,p,,#ffffff,#000000,21.00,yes",
                                                                       "2,.x,,,,,unknown"])
            # The minimum decides the verdict: 21 is met only by black on white.
            self.assertEqual(run("--check-css=" + passing, "--min-ratio=21").returncode, 0)
            self.assertEqual(run("--check-css=" + passing, "--min-ratio=abc").returncode, 2)
            self.assertEqual(run("--check-css=" + passing, "--bogus").returncode, 2)
            for path, why in ((os.path.join(folder, "missing.css"), "does not exist"),
                              (folder, "is a folder")):
                result = run("--check-css=" + path, "--lang=en")
                self.assertEqual(result.returncode, 2)
                self.assertIn(path, result.stderr.decode())
                self.assertIn(why, result.stderr.decode())
            # A report that cannot be written leaves nothing behind and says so.
            result = run("--check-css=" + passing, "--report=" + os.path.join(folder, "no/such/r.csv"))
            self.assertEqual(result.returncode, 2)
            self.assertFalse(os.path.exists(os.path.join(folder, "no")))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
