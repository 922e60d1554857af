#!/usr/bin/env python3
"""Builds assets/Data/LanguageConfig.json from tools/tables/languages.txt.

languages.txt holds one block per text:

    [10119] city card: level caption, {0} = level number
    zh-Hans 第{0}关
    ...     (one line per language: the locale key, spaces, the text; "\\n" is a line break)

Every block must give all seventeen languages exactly once. The table's columns follow the
game's LangID order, so the block's line order does not matter.

Run from anywhere: python3 tools/tables/make_language_table.py
"""
import json
import pathlib
import re
import sys

LANGS = ["zh-Hans", "zh-Hant", "en", "ja", "ko", "hi", "ru", "pt", "de", "fr", "es", "id", "ms", "th", "vi", "ta", "fil"]
ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "tools" / "tables" / "languages.txt"
TARGET = ROOT / "assets" / "Data" / "LanguageConfig.json"


def parse(text):
    rows, current, errors = [], None, []
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip()
        if not line or line.lstrip().startswith("#"):
            continue
        header = re.match(r"^\[(\d+)\]", line)
        if header:
            current = {"code": header.group(1), "texts": {}, "line": number}
            rows.append(current)
            continue
        key, _, value = line.partition(" ")
        if current is None or key not in LANGS:
            errors.append(f"line {number}: expected '[id]' or a language line, found {line!r}")
            continue
        if key in current["texts"]:
            errors.append(f"line {number}: {key} given twice for {current['code']}")
        current["texts"][key] = value.strip().replace("\\n", "\n")
    seen = set()
    for row in rows:
        if row["code"] in seen:
            errors.append(f"line {row['line']}: text id {row['code']} appears twice")
        seen.add(row["code"])
        missing = [k for k in LANGS if not row["texts"].get(k)]
        if missing:
            errors.append(f"line {row['line']}: text id {row['code']} lacks {', '.join(missing)}")
    return rows, errors


def main():
    rows, errors = parse(SOURCE.read_text(encoding="utf-8"))
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    lines = []
    for row in rows:
        entry = {"code": row["code"], "lang_cache": [row["texts"][k] for k in LANGS]}
        lines.append(json.dumps(entry, ensure_ascii=False))
    TARGET.write_text('{"data_cache": [\n' + ",\n".join(lines) + "\n]}\n", encoding="utf-8")
    print(f"{TARGET.relative_to(ROOT)}: {len(rows)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
