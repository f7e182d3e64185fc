#!/usr/bin/python3
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
"""Prints, in deb822 form, the machine's own apt package entries of one release as source entries.

Reads /etc/apt/sources.list and /etc/apt/sources.list.d (one-line .list files and deb822 .sources
files, as apt itself would take them: other file names are ignored, as are disabled stanzas) and
keeps the entries whose suites belong to the release named on the command line (bookworm,
bookworm-updates, bookworm-security ...), so that a private apt configuration can fetch source
packages from exactly where the machine takes its binary packages, without naming any host.
"""
import glob
import os
import shlex
import sys

APT = os.environ.get("SELVARIN_APT_ETC", "/etc/apt")


def of_release(suite, release):
    return suite == release or suite.startswith(release + "-") or suite.startswith(release + "/")


def one_line_entries(path):
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] != "deb":
            continue
        words = words[1:]
        options = {}
        if words and words[0].startswith("["):
            text = []
            while words:
                w = words.pop(0)
                text.append(w)
                if w.endswith("]"):
                    break
            for opt in " ".join(text).strip("[] ").split():
                if "=" in opt:
                    k, v = opt.split("=", 1)
                    options[k] = v
        if len(words) < 2:
            continue
        yield {"URIs": words[0], "Suites": words[1], "Components": " ".join(words[2:]),
               **({"Signed-By": options["signed-by"]} if "signed-by" in options else {})}


def deb822_entries(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    for stanza in text.split("\n\n"):
        fields, key = {}, None
        for line in stanza.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and key:
                fields[key] += "\n" + line
                continue
            key, _, value = line.partition(":")
            key = key.strip()
            fields[key] = value.strip()
        if "deb" not in fields.get("Types", "").split():
            continue
        if fields.get("Enabled", "yes").lower() == "no":
            continue
        yield {k: v for k, v in fields.items() if k in ("URIs", "Suites", "Components", "Signed-By")}


def main():
    release = sys.argv[1]
    paths = [os.path.join(APT, "sources.list")] + sorted(glob.glob(os.path.join(APT, "sources.list.d", "*")))
    out = []
    for path in paths:
        if not os.path.isfile(path):
            continue
        if path.endswith(".sources"):
            entries = deb822_entries(path)
        elif path.endswith(".list") or os.path.basename(path) == "sources.list":
            entries = one_line_entries(path)
        else:
            continue
        for entry in entries:
            suites = [s for s in entry.get("Suites", "").split() if of_release(s, release)]
            if not suites or not entry.get("URIs"):
                continue
            lines = ["Types: deb-src", "URIs: " + entry["URIs"], "Suites: " + " ".join(suites)]
            if entry.get("Components"):
                lines.append("Components: " + entry["Components"])
            if entry.get("Signed-By"):
                lines.append("Signed-By: " + entry["Signed-By"])
            out.append("\n".join(lines))
    sys.stdout.write("\n\n".join(out) + ("\n" if out else ""))


if __name__ == "__main__":
    main()
