#!/usr/bin/env python3
"""The interface texts of pigmix and their English catalogue.

The Japanese texts in the sources are the source texts of translations/pigmix_en.ts (one
context, "pigmix"). Code translates a literal with uiText("...") and marks a literal it
translates later (tables, constants) with PIGMIX_TEXT("..."); both take an optional second
literal, the disambiguation of a text that needs another English form in one place.

  ui_texts.py list [DIR...]            every Japanese literal, with where it is
  ui_texts.py missing TS [DIR...]      Japanese literals the catalogue lacks (exit 1 if any)
  ui_texts.py check TS [DIR...]        wrapped texts without a finished translation, and
                                       translations that break their source's form (exit 1)
  ui_texts.py update TS [DIR...]       add wrapped texts the catalogue lacks, unfinished

DIR defaults to ui and app under the repository root.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTEXT = "pigmix"
WRAPPERS = ("uiText", "PIGMIX_TEXT")

# Japanese literals that are not interface texts, or stay as they are in every language.
NOT_TRANSLATED = {
    "ＭＳ Ｐゴシック",  # font family names
    "ＭＳ ゴシック",
    "↑",  # arrow buttons
    "↓",
    "言語 / Language",  # the language choice reads the same in both languages
    "日本語",
}

_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "?": "?",
            "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def _decode(body):
    """The text of a narrow literal's body: its UTF-8 bytes, escapes resolved as the compiler does."""
    out, i = bytearray(), 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        n = body[i + 1]
        if n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xff)
            i += 2 + len(m.group(0))
        elif n in "uU":
            size = 4 if n == "u" else 8
            out += chr(int(body[i + 2:i + 2 + size], 16)).encode("utf-8")
            i += 2 + size
        elif n in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xff)
            i += 1 + len(m.group(0))
        else:
            out += _ESCAPES.get(n, n).encode("utf-8")
            i += 2
    return out.decode("utf-8", errors="replace")


_TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/'
    r'|(?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<rawbody>.*?)\)(?P=delim)")'
    r'|(?P<str>(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)")'
    r"|'(?:[^'\\\n]|\\.)*'"
    r'|(?P<ident>[A-Za-z_][A-Za-z0-9_]*)'
    r'|(?P<space>\s+)'
    r'|(?P<other>.)', re.S)


class Literal:
    def __init__(self, text, path, line, wrapper=None, disambiguation=None):
        self.text, self.path, self.line = text, path, line
        self.wrapper, self.disambiguation = wrapper, disambiguation


def literals_in(source, path):
    """Every string literal (adjacent pieces joined), with the wrapper it is the argument of."""
    tokens = []  # (kind, value, line)
    line = 1
    for m in _TOKEN.finditer(source):
        kind = m.lastgroup if m.lastgroup in ("ident", "space", "other") else None
        if m.group("raw") is not None:
            tokens.append(("str", m.group("rawbody"), line))
        elif m.group("str") is not None:
            tokens.append(("str", _decode(m.group("body")), line))
        elif kind == "ident":
            tokens.append(("ident", m.group(0), line))
        elif kind == "other":
            tokens.append(("other", m.group(0), line))
        line += m.group(0).count("\n")
    # Join adjacent literals.
    joined = []
    for t in tokens:
        if t[0] == "str" and joined and joined[-1][0] == "str":
            joined[-1] = ("str", joined[-1][1] + t[1], joined[-1][2])
        else:
            joined.append(t)
    found = []
    i = 0
    while i < len(joined):
        kind, value, at = joined[i]
        if kind != "str":
            i += 1
            continue
        wrapper = disambiguation = None
        if (i >= 2 and joined[i - 1] == ("other", "(", joined[i - 1][2])
                and joined[i - 2][0] == "ident" and joined[i - 2][1] in WRAPPERS):
            wrapper = joined[i - 2][1]
            if (i + 2 < len(joined) and joined[i + 1][:2] == ("other", ",")
                    and joined[i + 2][0] == "str"):
                disambiguation = joined[i + 2][1]
                i += 2
        found.append(Literal(value, path, at, wrapper, disambiguation))
        i += 1
    return found


def scan(dirs):
    out = []
    for d in dirs:
        for folder, _, files in os.walk(d):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8") as f:
                        out.extend(literals_in(f.read(), os.path.relpath(path, ROOT)))
    return out


def is_japanese(text):
    return any(ord(c) > 0x7f for c in text) and text not in NOT_TRANSLATED


def read_ts(path):
    """{(source, disambiguation or None): (translation, finished)}"""
    catalogue = {}
    for context in ET.parse(path).getroot().iter("context"):
        if context.findtext("name") != CONTEXT:
            continue
        for message in context.iter("message"):
            comment = message.findtext("comment")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            text = translation.text or "" if translation is not None else ""
            finished = kind not in ("unfinished", "obsolete", "vanished") and text != ""
            catalogue[(message.findtext("source"), comment or None)] = (text, finished)
    return catalogue


def _placeholders(text):
    # arg() fills every occurrence of a number, so only which numbers appear matters.
    return sorted(set(re.findall(r"%[1-9]", text)))


def _accelerators(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def form_faults(source, translation):
    """Ways a translation breaks what the code relies on in its source text."""
    faults = []
    if _placeholders(source) != _placeholders(translation):
        faults.append("placeholders differ")
    if _accelerators(source) != _accelerators(translation):
        faults.append("accelerator count differs")
    if source.count("|") != translation.count("|"):
        faults.append("'|' count differs")
    elif "|*." in source or "(*)" in source:
        # File dialog filters: the patterns are not translated.
        src, dst = source.split("|"), translation.split("|")
        if src[1::2] != dst[1::2]:
            faults.append("filter patterns differ")
        for d, t in zip(src[0::2], dst[0::2]):
            shown = [" ".join(p.split()) for p in re.findall(r"\(([^()]*)\)", d)]
            if shown != [" ".join(p.split()) for p in re.findall(r"\(([^()]*)\)", t)]:
                faults.append("filter description patterns differ")
    if re.search(r"\(&[^&]\)", translation):
        # "(&K)" is the Japanese way; English marks a letter of the caption itself.
        faults.append("accelerator in brackets")
    if source.endswith("|") != translation.endswith("|"):
        faults.append("hint's '|' not at the end")
    return faults


def _escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace("\r", "&#13;").replace('"', "&quot;").replace("'", "&apos;"))


def write_ts(path, entries):
    """entries: list of (source, disambiguation, translation, finished)."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             '<TS version="2.1" language="en" sourcelanguage="ja">', "<context>",
             f"    <name>{CONTEXT}</name>"]
    for source, disambiguation, translation, finished in entries:
        lines.append("    <message>")
        lines.append(f"        <source>{_escape(source)}</source>")
        if disambiguation:
            lines.append(f"        <comment>{_escape(disambiguation)}</comment>")
        kind = "" if finished else ' type="unfinished"'
        lines.append(f"        <translation{kind}>{_escape(translation)}</translation>")
        lines.append("    </message>")
    lines += ["</context>", "</TS>", ""]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def read_ts_ordered(path):
    out = []
    for context in ET.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            out.append((message.findtext("source"), message.findtext("comment") or None,
                        translation.text or "", translation.get("type") is None))
    return out


def _show(text):
    return text.replace("\r", "\\r").replace("\n", "\\n")


def main(argv):
    if len(argv) < 2 or argv[1] not in ("list", "missing", "check", "update"):
        print(__doc__, file=sys.stderr)
        return 2
    command = argv[1]
    rest = argv[2:]
    ts = None
    if command != "list":
        if not rest:
            print(__doc__, file=sys.stderr)
            return 2
        ts, rest = rest[0], rest[1:]
    dirs = rest or [os.path.join(ROOT, "ui"), os.path.join(ROOT, "app")]
    found = scan(dirs)

    if command == "list":
        for lit in found:
            if is_japanese(lit.text):
                mark = f" [{lit.wrapper}]" if lit.wrapper else ""
                print(f"{lit.path}:{lit.line}:{mark} {_show(lit.text)}")
        return 0

    catalogue = read_ts(ts)
    sources = {source for source, _ in catalogue}
    if command == "missing":
        missing = [lit for lit in found if is_japanese(lit.text) and lit.text not in sources]
        for lit in missing:
            print(f"{lit.path}:{lit.line}: not in the catalogue: {_show(lit.text)}")
        return 1 if missing else 0

    wrapped = [lit for lit in found if lit.wrapper]
    if command == "update":
        entries = read_ts_ordered(ts)
        known = {(s, d) for s, d, _, _ in entries}
        added = 0
        for lit in wrapped:
            key = (lit.text, lit.disambiguation)
            if key not in known:
                entries.append((lit.text, lit.disambiguation, "", False))
                known.add(key)
                added += 1
        write_ts(ts, entries)
        print(f"{added} text(s) added")
        return 0

    faults = []
    for lit in wrapped:
        entry = catalogue.get((lit.text, lit.disambiguation))
        if entry is None or not entry[1]:
            what = "no entry" if entry is None else "unfinished"
            context = f" ({lit.disambiguation})" if lit.disambiguation else ""
            faults.append(f"{lit.path}:{lit.line}: {what} for {_show(lit.text)}{context}")
    for (source, _), (translation, finished) in catalogue.items():
        if finished:
            for fault in form_faults(source, translation):
                faults.append(f"{ts}: {fault}: {_show(source)} -> {_show(translation)}")
    for fault in faults:
        print(fault)
    print(f"{len(wrapped)} wrapped text(s), {len(catalogue)} in the catalogue, "
          f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
