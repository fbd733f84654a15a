#!/usr/bin/env python3
"""Checks the user guide as built: the page is well formed, in Portuguese,
lists every chapter in its contents with a working link, carries no Markdown
left unconverted, and documents every Audira.ini key the program reads.

Usage: guide_test.py SOURCE_DIR GUIDE.html
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

XHTML = "{http://www.w3.org/1999/xhtml}"


def settings_keys(src):
    """(section, key) pairs named literally in the program's settings reads."""
    pattern = re.compile(r'(?:readSetting(?:Default)?|settingPresent)\(\s*"([A-Z]+)",\s*"([A-Za-z.]+)"')
    keys = set()
    for path in src.rglob("*.cpp"):
        if path.name.endswith(("_test.cpp", "_bench.cpp", "_fuzz.cpp")):
            continue
        for section, key in pattern.findall(path.read_text(encoding="utf-8", errors="replace")):
            keys.add((section, key.upper()))
    return keys


def main():
    source, page = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    failures = []
    root = ET.parse(page).getroot()
    if root.get("lang") != "pt-BR":
        failures.append(f"the page's language is {root.get('lang')!r}, not pt-BR")
    ids = {e.get("id") for e in root.iter() if e.get("id")}
    chapters = sorted((source / "docs/guia").glob("[0-9][0-9]-*.md"))
    nav = root.find(f".//{XHTML}nav")
    links = [a.get("href") for a in nav.iter(f"{XHTML}a")] if nav is not None else []
    if len(links) != len(chapters):
        failures.append(f"the contents list {len(links)} chapters, the guide has {len(chapters)}")
    failures += [f"the contents link to a missing {h}" for h in links if h[1:] not in ids]
    text = page.read_text(encoding="utf-8")
    for leftover in ("|---", "](", "**"):
        if leftover in text:
            failures.append(f"unconverted Markdown {leftover!r} in the page")

    settings = next((source / "docs/guia").glob("*-configuracoes.md")).read_text(encoding="utf-8")
    sections = dict(re.findall(r"^## \[([A-Z]+)\]\n(.*?)(?=^## |\Z)", settings, re.S | re.M))
    for section, key in sorted(settings_keys(source / "src")):
        if f"`{key}" not in sections.get(section, ""):
            failures.append(f"the settings chapter does not describe [{section}] {key}")
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
