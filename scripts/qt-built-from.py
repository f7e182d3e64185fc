#!/usr/bin/python3
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
"""Records, from a finished Qt build, which files each installed library was built from.

For every library and plugin Qt installed (bin/*.dll, plugins/*/*.dll and the static libraries of
lib/) it follows Ninja's build graph (`ninja -t query`) from the library down through the static
libraries and objects it is linked from, to the generated sources and resource lists they come
from, but not into other shared libraries it links against; for each object (and precompiled
header) the files the compiler read (Ninja's deps log, `ninja -t deps`: the compiler's own list of
includes) and the files of the resource lists (.qrc) embedded. Paths inside the source tree are kept relative to it; files the
build generated and the compiler's own headers are kept apart. Writes JSON, xz-compressed, and
Ninja's whole deps log beside it, compressed, with the build's folders replaced by names.
"""
import argparse
import glob
import json
import lzma
import os
import re
import subprocess
import xml.etree.ElementTree as ET


def ninja(build, *args):
    return subprocess.run(["ninja", "-C", build, "-t", *args], check=True, capture_output=True,
                          text=True).stdout


def parse_deps(text):
    """Ninja's deps log: 'target: #deps N, ...' followed by indented paths."""
    deps, target = {}, None
    for line in text.splitlines():
        if not line.strip():
            target = None
        elif not line.startswith(" "):
            target = line.split(": #deps", 1)[0]
            deps[target] = []
        elif target is not None:
            deps[target].append(line.strip())
    return deps


LINKED_APART = re.compile(r"(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)_LINKER")


def parse_query(text):
    """`ninja -t query`: {target: (rule, [explicit and implicit inputs])}, order-only ones left out."""
    nodes, target, section = {}, None, None
    for line in text.splitlines():
        if not line.startswith(" "):
            target = line.rstrip(":")
            nodes[target] = (None, [])
        elif line.startswith("  input: "):
            nodes[target] = (line.split(": ", 1)[1].strip(), [])
            section = "input"
        elif line.startswith("  outputs:") or line.startswith("  validations:"):
            section = None
        elif section == "input":
            name = line.strip()
            if name.startswith("|| "):
                continue
            nodes[target][1].append(name[2:] if name.startswith("| ") else name)
    return nodes


def linked_from(build, target):
    """Every node of the build graph the target is made from, short of other linked binaries."""
    seen, frontier = set(), [target]
    while frontier:
        seen.update(frontier)
        graph = parse_query(ninja(build, "query", *frontier))
        following = set()
        for node in frontier:
            rule, inputs = graph.get(node, (None, []))
            if node != target and rule and LINKED_APART.search(rule):
                continue
            following.update(i for i in inputs if i not in seen)
        frontier = sorted(following)
    return seen


def qrc_files(path):
    """The files a resource list names, as paths."""
    root = ET.parse(path).getroot()
    here = os.path.dirname(path)
    return [os.path.join(here, f.text.strip()) for f in root.iter("file") if f.text and f.text.strip()]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--name", required=True, help="the source package's name, as the records call it")
    ap.add_argument("--out", required=True, help="the JSON file to write (.json.xz)")
    ap.add_argument("--deps-out", required=True, help="Ninja's deps log to write (.txt.xz)")
    a = ap.parse_args()
    build, source, prefix = (os.path.realpath(p) for p in (a.build, a.source, a.prefix))

    raw = ninja(build, "deps")
    deps = parse_deps(raw)
    named = raw.replace(source, "<source>").replace(build, "<build>").replace(prefix, "<prefix>")
    with lzma.open(a.deps_out, "wt", preset=9) as f:
        f.write(named)

    def place(path):
        """('source', relative) for a file of the source tree, else ('generated'|'qt'|'compiler', path)."""
        full = os.path.realpath(os.path.join(build, path))
        for kind, root in (("source", source), ("generated", build), ("qt", prefix)):
            if full.startswith(root + os.sep):
                return kind, os.path.relpath(full, root)
        return "compiler", full

    installed = sorted(glob.glob(os.path.join(prefix, "bin", "*.dll")) +
                       glob.glob(os.path.join(prefix, "plugins", "*", "*.dll")) +
                       [p for p in glob.glob(os.path.join(prefix, "lib", "*.a")) if not p.endswith(".dll.a")])
    libraries = {}
    for path in installed:
        rel = os.path.relpath(path, prefix)
        target = rel
        if not os.path.exists(os.path.join(build, target)):
            continue  # installed by another module's build
        inputs = linked_from(build, target)
        objects = [i for i in inputs if re.search(r"\.(obj|o)$", i)]
        if not objects:
            raise SystemExit("qt-built-from: no object files for " + rel)
        record = {"source": set(), "generated": set(), "qt": set(), "compiler": set(), "embedded": set()}
        missing = [o for o in objects if o not in deps]
        if missing:
            raise SystemExit("qt-built-from: the deps log has no entry for " + ", ".join(missing))
        for node in sorted(inputs & deps.keys()):
            for dep in deps[node]:
                kind, name = place(dep)
                record[kind].add(name)
        for qrc in (i for i in inputs if i.endswith(".qrc")):
            for f in qrc_files(os.path.join(build, qrc)):
                kind, name = place(f)
                record["embedded"].add(name if kind == "source" else kind + ":" + name)
        libraries[rel] = {k: sorted(v) for k, v in record.items()}
    with lzma.open(a.out, "wt", preset=9) as f:
        json.dump({"package": a.name, "libraries": libraries}, f, indent=1, sort_keys=True)


if __name__ == "__main__":
    main()
