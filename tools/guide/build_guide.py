#!/usr/bin/env python3
"""Builds the user guide's HTML page from its Markdown chapters.

Usage: build_guide.py GUIDE_DIR OUT.html

Every NN-name.md of GUIDE_DIR is a chapter, in the order of NN; its "#"
heading is the chapter's title. The page puts them under one title, with a
table of contents, as one file a browser opens with no other file beside it.
"""
import html
import pathlib
import re
import sys

import markdown

TITLE = "Guia do usuário do Celunova"

STYLE = """
body { font-family: sans-serif; font-size: 1.25rem; line-height: 1.6;
       max-width: 48rem; margin: 0 auto; padding: 1rem; }
table { border-collapse: collapse; margin: 1rem 0; }
th, td { border: 1px solid; padding: 0.3rem 0.6rem; text-align: left; vertical-align: top; }
code, pre { font-family: monospace; font-size: 1.1rem; }
a:focus { outline: 3px solid; }
"""


def chapters(folder):
    return sorted(p for p in folder.glob("*.md") if re.match(r"\d\d-", p.name))


def one_level_down(text):
    """Chapter headings go under the page's title: "#" becomes "##"."""
    lines, fenced = [], False
    for line in text.split("\n"):
        if line.startswith("```"):
            fenced = not fenced
        if not fenced and re.match(r"#{1,5} ", line):
            line = "#" + line
        lines.append(line)
    return "\n".join(lines)


def build(folder):
    parts = []
    for path in chapters(folder):
        text = path.read_text(encoding="utf-8")
        if not re.match(r"# \S", text):
            sys.exit(f"build_guide: {path.name} does not begin with its '# ' title")
        parts.append(one_level_down(text))
    md = markdown.Markdown(extensions=["tables", "fenced_code", "toc"], output_format="xhtml")
    body = md.convert("\n\n".join(parts))
    contents = "\n".join(
        f'<li><a href="#{t["id"]}">{html.escape(t["name"], quote=False)}</a></li>'
        for t in md.toc_tokens)
    return f"""<!DOCTYPE html>
<html lang="pt-BR" xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta charset="utf-8" />
<meta name="viewport" content="width=device-width, initial-scale=1" />
<title>{TITLE}</title>
<style>{STYLE}</style>
</head>
<body>
<h1>{TITLE}</h1>
<nav aria-label="Sumário">
<h2 id="sumario">Sumário</h2>
<ol>
{contents}
</ol>
</nav>
<main>
{body}
</main>
</body>
</html>
"""


def main():
    folder, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    page = build(folder)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
