#!/usr/bin/env python3
"""text-as-shown.py TOOL: for each HTML file of debian-files.txt, which Debian packages install,
compares the text the HTML reader lays out (orvanto-render --runs, a line a line) with the text
a browser shows for it, as an extraction on Python's html.parser finds it, modulo white space."""
import html.parser
import json
import os
import re
import subprocess
import sys

def debian_files():
    """(package, path) of each line of debian-files.txt."""
    listed = os.path.join(os.path.dirname(os.path.abspath(__file__)), "debian-files.txt")
    with open(listed) as lines:
        return [tuple(line.split()) for line in lines if line.strip() and not line.startswith("#")]


# What browsers do not show, and what they show as lines of their own.
HIDDEN = {"head", "title", "script", "style", "template", "noembed", "noframes", "iframe", "svg", "audio",
          "video", "datalist", "colgroup", "frameset", "dialog"}
BLOCKS = {"address", "article", "aside", "blockquote", "body", "br", "caption", "center", "dd", "details", "dir",
          "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5",
          "h6", "header", "hgroup", "hr", "html", "legend", "li", "listing", "main", "menu", "nav", "ol", "p",
          "plaintext", "pre", "section", "summary", "table", "tbody", "td", "textarea", "tfoot", "th", "thead",
          "tr", "ul", "xmp"}
VOID = {"area", "base", "basefont", "br", "col", "embed", "hr", "img", "input", "keygen", "link", "meta",
        "param", "source", "track", "wbr"}


def roman(number):
    digits = [(1000, "m"), (900, "cm"), (500, "d"), (400, "cd"), (100, "c"), (90, "xc"), (50, "l"),
              (40, "xl"), (10, "x"), (9, "ix"), (5, "v"), (4, "iv"), (1, "i")]
    text = ""
    for value, letters in digits:
        while number >= value:
            text += letters
            number -= value
    return text


def marker(kind, number, level):
    if kind == "ul":
        return "\u2022 " if level <= 1 else "\u25e6 " if level == 2 else "\u25aa "
    if kind in ("i", "I") and 0 < number < 4000:
        text = roman(number)
        return (text.upper() if kind == "I" else text) + ". "
    if kind in ("a", "A") and number > 0:
        text = ""
        while number > 0:
            number, rest = divmod(number - 1, 26)
            text = chr(ord(kind) + rest) + text
        return text + ". "
    return "%d. " % number


class Shown(html.parser.HTMLParser):
    """The text a browser shows: hidden elements left out, alternative text of images, list
    markers and quotation marks, and a space where a block or a cell starts or ends."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.hidden = []  # the open elements, each whether it hides its content
        self.lists = []  # [kind, next number, level]

    def shown(self):
        return not any(self.hidden)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in VOID:
            if tag == "img" and self.shown() and attrs.get("alt"):
                self.parts.append(attrs["alt"])
            if tag in BLOCKS:
                self.parts.append(" ")
            return
        self.hidden.append(tag in HIDDEN or "hidden" in attrs)
        if tag in ("ul", "ol", "menu"):
            kind = "ul" if tag != "ol" else "1"
            kind = attrs.get("type") or kind
            start = attrs.get("start", "1")
            self.lists.append([kind if tag == "ol" else "ul", int(start) if start.strip().lstrip("-").isdigit() else 1,
                               sum(1 for _ in self.lists) + 1])
        if tag in BLOCKS:
            self.parts.append(" ")
        if tag == "li" and self.shown():
            entry = self.lists[-1] if self.lists else ["ul", 1, 1]
            if attrs.get("value", "").strip().isdigit():
                entry[1] = int(attrs["value"])
            self.parts.append(marker(entry[0], entry[1], entry[2]))
            entry[1] += 1
        if tag == "q" and self.shown():
            self.parts.append("\u201c")

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if tag == "q" and self.shown():
            self.parts.append("\u201d")
        if tag in ("ul", "ol", "menu") and self.lists:
            self.lists.pop()
        if self.hidden:
            self.hidden.pop()
        if tag in BLOCKS:
            self.parts.append(" ")

    def handle_data(self, data):
        if self.shown():
            self.parts.append(data)


def words(text):
    return re.sub(r"\s+", " ", text.replace("\u00a0", " ")).strip()


def declared_encoding(source):
    """The charset a <meta> in the first 1024 bytes declares, as browsers read it; UTF-8 without one."""
    found = re.search(rb"<meta[^>]*charset\s*=\s*[\"']?([-\w:]+)", source[:1024], re.IGNORECASE)
    label = found.group(1).decode().lower() if found else "utf-8"
    return "cp1252" if label in ("iso-8859-1", "latin1", "us-ascii", "windows-1252") else "utf-8"


def laid_out(tool, path, encoding):
    result = subprocess.run([tool, "--runs", "--width", "100000", "--height", "600", path], capture_output=True,
                            check=True)
    lines = {}
    for line in result.stdout.decode().splitlines():
        run = json.loads(line)
        if "text" in run:
            text = run["text"]
            # In Windows-1252 the dump writes each byte as the character of its value.
            if encoding == "cp1252":
                text = text.encode("latin-1").decode("cp1252", errors="replace")
            lines.setdefault(run["line"], []).append(text)
    return "\n".join("".join(texts) for _, texts in sorted(lines.items()))


def main():
    tool = sys.argv[1]
    failed = 0
    for package, path in debian_files():
        try:
            source = open(path, "rb").read()
        except OSError as error:
            print("MISSING %s (package %s; run scripts/setup.sh): %s" % (path, package, error))
            failed += 1
            continue
        parser = Shown()
        encoding = declared_encoding(source)
        parser.feed(source.decode(encoding, errors="replace"))
        parser.close()
        expected = words("".join(parser.parts))
        actual = words(laid_out(tool, path, encoding))
        if expected == actual:
            print("same text: %s (%d characters)" % (path, len(actual)))
            continue
        failed += 1
        at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b), min(len(expected), len(actual)))
        print("DIFFERENT: %s at character %d\n  browser: ...%r\n  shown:   ...%r" %
              (path, at, expected[max(0, at - 60):at + 60], actual[max(0, at - 60):at + 60]))
    sys.exit(1 if failed else 0)


main()
