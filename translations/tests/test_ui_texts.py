"""The extraction and the checks of scripts/ui_texts.py, on small sources and catalogues."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
sys.path.insert(0, SCRIPTS)
import ui_texts  # noqa: E402


def texts(source):
    return [(lit.text, lit.wrapper, lit.disambiguation)
            for lit in ui_texts.literals_in(source, "x.cpp")]


class Extraction(unittest.TestCase):
    def test_literals_as_the_compiler_joins_and_decodes_them(self):
        cases = [
            ('f("背景" "色");', [("背景色", None, None)]),
            ('f("行\\r\\n次\\"引\\\\");', [('行\r\n次"引\\', None, None)]),
            ('f(u8"色");', [("色", None, None)]),
            ('f("\\xe8\\x89\\xb2");', [("色", None, None)]),
            ('f(R"(a"b)");', [('a"b', None, None)]),
            ('// "注釈"\n/* "注釈" */ f("本文");', [("本文", None, None)]),
            ("c = '\"'; f(\"後\");", [("後", None, None)]),
            ('x = "a" // between\n "b";', [("ab", None, None)]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(texts(source), expected)

    def test_wrappers_and_disambiguation(self):
        source = ('uiText("開く(&O)"); PIGMIX_TEXT("背景色", "short");\n'
                  'uiText("長い"\n "文");\nuiText(k); QStringLiteral("素");\n'
                  'uiText("%1件", nullptr).arg(n);')
        self.assertEqual(texts(source), [
            ("開く(&O)", "uiText", None), ("背景色", "PIGMIX_TEXT", "short"),
            ("長い文", "uiText", None), ("素", None, None), ("%1件", "uiText", None)])

    def test_lines_are_counted_across_joined_literals(self):
        found = ui_texts.literals_in('a;\nf("一"\n  "二");\ng("三");', "x.cpp")
        self.assertEqual([lit.line for lit in found], [2, 4])


class FormFaults(unittest.TestCase):
    def test_translations_that_break_their_source(self):
        cases = [
            ("開く(&O)", "&Open...", []),
            ("開く(&O)", "Open", ["accelerator count differs"]),
            ("登録%1(&%1)", "Browser &%1", []),
            ("%1 を %2 件", "%1 items", ["placeholders differ"]),
            ("ヒント|", "Hint|", []),
            ("ヒント|", "Hint", ["'|' count differs", "hint's '|' not at the end"]),
            ("CSV ファイル(*.csv)|*.csv", "CSV files (*.csv)|*.csv", []),
            ("CSV ファイル(*.csv)|*.csv", "CSV files (*.txt)|*.csv",
             ["filter description patterns differ"]),
            ("全部( *.* )|*.*", "All files (*.*)|*.txt", ["filter patterns differ"]),
            ("A && B(&A)", "A && &B", []),
        ]
        for source, translation, expected in cases:
            with self.subTest(source=source, translation=translation):
                self.assertEqual(ui_texts.form_faults(source, translation), expected)


class Commands(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.src = os.path.join(self.folder.name, "ui")
        os.mkdir(self.src)
        self.ts = os.path.join(self.folder.name, "x.ts")
        ui_texts.write_ts(self.ts, [("訳済", None, "Done", True),
                                    ("行\r\n次", None, "Line\r\nnext", True),
                                    ("背景色", "short", "BG", True),
                                    ("未訳", None, "", False)])

    def run_script(self, command, source):
        with open(os.path.join(self.src, "a.cpp"), "w", encoding="utf-8") as f:
            f.write(source)
        return subprocess.run(
            [sys.executable, os.path.join(SCRIPTS, "ui_texts.py"), command, self.ts, self.src],
            capture_output=True, text=True)

    def test_check_passes_only_when_every_wrapped_text_is_translated(self):
        cases = [
            ('uiText("訳済"); uiText("行\\r\\n次"); uiText("背景色", "short");', 0, None),
            ('uiText("未訳");', 1, "unfinished for 未訳"),
            ('uiText("新顔");', 1, "no entry for 新顔"),
            ('PIGMIX_TEXT("背景色");', 1, "no entry for 背景色"),
            ('QStringLiteral("新顔");', 0, None),
        ]
        for source, rc, message in cases:
            with self.subTest(source=source):
                result = self.run_script("check", source)
                self.assertEqual(result.returncode, rc, result.stdout)
                if message:
                    self.assertIn(message, result.stdout)

    def test_missing_lists_japanese_literals_the_catalogue_lacks(self):
        result = self.run_script("missing", 'f("訳済"); f("新顔"); f("ＭＳ ゴシック"); f("abc");')
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.count("not in the catalogue"), 1)
        self.assertIn("新顔", result.stdout)

    def test_update_adds_wrapped_texts_unfinished_and_keeps_the_rest(self):
        result = self.run_script("update", 'uiText("新顔"); uiText("訳済");')
        self.assertEqual(result.returncode, 0)
        catalogue = ui_texts.read_ts(self.ts)
        self.assertEqual(catalogue[("新顔", None)], ("", False))
        self.assertEqual(catalogue[("訳済", None)], ("Done", True))
        # Carriage returns survive the round trip through the XML.
        self.assertEqual(catalogue[("行\r\n次", None)], ("Line\r\nnext", True))


if __name__ == "__main__":
    unittest.main()
