#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
"""Writes the compiled help's contents (.hhc) and index (.hhk) from the help page's headings.

The page's title opens the contents, each <h2 id="..."> heading is an entry pointing at its
anchor; the index lists the same headings by name. The help viewer reads both files in the
code page of the help's language (Russian: Windows-1251), so they are written in it.
"""
import html
import re
import sys

page, hhc, hhk = sys.argv[1:4]
text = open(page, encoding="utf-8").read()
title = html.unescape(re.search(r"<h1[^>]*>(.*?)</h1>", text, re.S).group(1).strip())
headings = [(anchor, html.unescape(re.sub(r"<[^>]+>", "", name)).strip())
            for anchor, name in re.findall(r'<h2 id="([^"]+)"[^>]*>(.*?)</h2>', text, re.S)]
if not headings:
    sys.exit("help contents: no <h2 id=...> headings in " + page)


def item(name, local):
    return ('<LI> <OBJECT type="text/sitemap">\n'
            '  <param name="Name" value="{}">\n'
            '  <param name="Local" value="{}">\n'
            '  </OBJECT>\n').format(html.escape(name), local)


head = ('<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<HTML>\n<HEAD>\n'
        '<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">\n'
        '</HEAD>\n<BODY>\n')
contents = head + "<UL>\n" + item(title, "index.html") + "<UL>\n"
contents += "".join(item(name, "index.html#" + anchor) for anchor, name in headings)
contents += "</UL>\n</UL>\n</BODY>\n</HTML>\n"
index = head + "<UL>\n" + item(title, "index.html")
index += "".join(item(name, "index.html#" + anchor)
                 for anchor, name in sorted(headings, key=lambda h: h[1].lower()))
index += "</UL>\n</BODY>\n</HTML>\n"
for path, data in ((hhc, contents), (hhk, index)):
    with open(path, "w", encoding="cp1251", newline="\r\n") as f:
        f.write(data)
