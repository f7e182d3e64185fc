#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
"""Assembles the notices folder of the Windows package from files on the build machine.

Nothing in it is written by hand but the short Russian introductions: the program's MIT text
comes from LICENSES/MIT.txt, the LGPL and GPL texts from Qt's own LICENSES folder, the notices of
the third-party code inside Qt's libraries from Qt's qt_attribution.json files and the licence
files they name, the MinGW-w64 runtime's notices from the copyright files of the Debian packages
that installed the runtime libraries.

Which of Qt's components are inside the shipped libraries is read from the Qt build itself
(selvarin/built-from.json.xz in Qt's folder, scripts/qt-built-from.py): for each library the files
its compiler read, from Ninja's deps log, and the files its resource lists embed. A file belongs to
a component when an attribution entry names it or its folder (or, for a file Qt generated from a
component's data, the data it was generated from). A compiled or embedded file of Qt's source that
belongs to no component and carries no Qt licence (its SPDX line or, for a file without one such as
an image, Debian's copyright file of the source package) stops the build: its notice would be
missing.
"""
import argparse
import fnmatch
import json
import lzma
import os
import posixpath
import re
import subprocess
import sys
import tarfile
import textwrap

BOM = "\ufeff"


def write_text(path, text):
    """Windows text: UTF-8 with a byte-order mark and CR LF line ends, so that any Notepad reads it."""
    text = text.replace("\r\n", "\n").replace("\r", "\n")
    with open(path, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(BOM + text)


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().lstrip(BOM)


def load_attribution(path):
    # Qt's files are not strict JSON: some strings run over several lines.
    with open(path, encoding="utf-8") as f:
        data = json.loads(f.read(), strict=False)
    return data if isinstance(data, list) else [data]


# Files of Qt's source that Qt's developers generated from a component's data and keep in the
# tree under Qt's own licence header: they carry the component's notice as its data does.
DERIVED = {
    "src/gui/painting/webgradients.cpp": "util/gradientgen/webgradients.css",  # made by gradientgen
}
# Files of a component that its attribution entry does not name (by Id of the entry).
UNNAMED = {
    "src/3rdparty/sha3/KeccakF-1600-int-set.h": "sha3_keccak",  # Keccak's own settings headers
    "src/3rdparty/sha3/KeccakF-1600-opt64-settings.h": "sha3_keccak",
}
QT_LICENSE = re.compile(r"SPDX-License-Identifier:[^\n]*LicenseRef-Qt-Commercial")


def debian_copyright(debian_tarball):
    """The stanzas of the source package's debian/copyright: [(patterns, copyright, licence)]."""
    with tarfile.open(debian_tarball) as tar:
        text = tar.extractfile("debian/copyright").read().decode("utf-8")
    stanzas = []
    for block in re.split(r"\n\s*\n", text):
        fields, key = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line.strip()
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        if "Files" in fields:
            stanzas.append((fields["Files"].split(), fields.get("Copyright", ""),
                            fields.get("License", "").split("\n", 1)[0]))
    return stanzas


def debian_says_qt(stanzas, name):
    """Whether Debian's copyright file puts a file under Qt's own licence: its last matching
    stanza (as the format rules) names The Qt Company and the LGPL or GPL."""
    winner = None
    for patterns, holder, licence in stanzas:
        if any(fnmatch.fnmatchcase(name, p) for p in patterns):
            winner = (holder, licence)
    return bool(winner) and "The Qt Company" in winner[0] and re.search(r"\b(L?GPL)", winner[1]) is not None


def built_from(qt_selvarin, shipped):
    """The files of Qt's source compiled or embedded into the shipped libraries: {file: [library]}."""
    with lzma.open(os.path.join(qt_selvarin, "built-from.json.xz"), "rt") as f:
        libraries = json.load(f)["libraries"]
    used = {}
    for lib in shipped:
        if lib not in libraries:
            sys.exit("notices: Qt's build records nothing for " + lib)
        record = libraries[lib]
        embedded_elsewhere = [e for e in record["embedded"] if e.startswith(("compiler:", "qt:"))]
        if embedded_elsewhere:
            sys.exit("notices: {} embeds files from outside Qt's source: {}".format(lib, embedded_elsewhere))
        for name in record["source"] + [e for e in record["embedded"] if not e.startswith("generated:")]:
            used.setdefault(name, set()).add(posixpath.basename(lib))
    return used


def component_files(json_dir, entry, listing):
    """The files of the source tree that an attribution entry covers, and whether it is a folder."""
    root = json_dir
    if entry.get("Path"):
        root = posixpath.normpath(posixpath.join(json_dir, entry["Path"]))
    if root in listing:
        return {root}, None
    named = set()
    files = entry.get("Files", "")
    if isinstance(files, list):
        files = " ".join(files)
    for token in re.split(r"[\s,]+", files):
        cand = posixpath.normpath(posixpath.join(root, token)) if token else ""
        if cand in listing:
            named.add(cand)
    if named:
        return named, None
    return set(), root + "/"


def module_files(module, folder, shipped, work, hits):
    """One module's attribution entries and the files of its source built into the shipped
    libraries; adds to hits the entries that cover them. Stops at a file that belongs to no entry."""
    attribution = os.path.join(folder, "attribution")
    # The module's source, unpacked once: the licence headers of the files built from, the licence files.
    source = os.path.join(folder, "source")
    orig = [f for f in os.listdir(source) if ".orig.tar" in f or "-everywhere-src-" in f]
    if len(orig) != 1:
        sys.exit("notices: no single source tarball in " + source)
    src_root = os.path.join(work, "qt-source")
    stamp = os.path.join(work, "qt-source.stamp")
    os.makedirs(work, exist_ok=True)
    listing = set()
    with tarfile.open(os.path.join(source, orig[0])) as tar:
        members = []
        for m in tar:
            parts = m.name.split("/", 1)
            if len(parts) == 2 and m.isfile():
                listing.add(parts[1])
                m.name = parts[1]
                members.append(m)
        if not os.path.exists(stamp) or open(stamp).read() != orig[0]:
            tar.extractall(src_root, members=members)
            with open(stamp, "w") as f:
                f.write(orig[0])

    used = built_from(folder, shipped)
    entries = []
    for dirpath, _, files in os.walk(attribution):
        if "qt_attribution.json" not in files:
            continue
        rel_dir = os.path.relpath(dirpath, attribution).replace(os.sep, "/")
        for entry in load_attribution(os.path.join(dirpath, "qt_attribution.json")):
            named, folder_of = component_files(rel_dir, entry, listing)
            entries.append((entry, rel_dir, named, folder_of))

    def covers(named, folder_of, name):
        return name in named if named else name.startswith(folder_of)

    orphans = []
    # Debian's copyright file where the source is Debian's package; the upstream release has none.
    debian = [f for f in os.listdir(source) if ".debian.tar" in f]
    if len(debian) > 1:
        sys.exit("notices: more than one .debian tarball in " + source)
    stanzas = debian_copyright(os.path.join(source, debian[0])) if debian else []
    for name in sorted(used):
        candidates = [name] + ([DERIVED[name]] if name in DERIVED else [])
        found = [i for i, (entry, _, named, folder_of) in enumerate(entries)
                 if any(covers(named, folder_of, c) for c in candidates) or UNNAMED.get(name) == entry.get("Id")]
        for i in found:
            hits.setdefault((module, i), []).append(name)
        if found:
            continue
        try:
            with open(os.path.join(src_root, name), "rb") as f:
                head = f.read(4096).decode("utf-8", "replace")
        except OSError:
            head = ""
        if "SPDX-License-Identifier:" in head and QT_LICENSE.search(head):
            continue
        if "SPDX-License-Identifier:" not in head and debian_says_qt(stanzas, name):
            continue
        orphans.append("{} (in {})".format(name, ", ".join(sorted(used[name]))))
    if orphans:
        sys.exit("notices: these files of Qt's source ({}) are built into the shipped libraries but "
                 "belong to no qt_attribution.json entry and carry no Qt licence:\n  ".format(module)
                 + "\n  ".join(orphans))
    return entries, used


def svg_source(modules, english=False):
    """How the archive holds Qt SVG's source, for the README: Debian's package or the upstream release."""
    folder = dict(modules).get("qtsvg")
    if not folder:
        return ""
    with open(os.path.join(folder, "origin")) as f:
        origin = f.read().strip()
    if english:
        if origin == "debian":
            return "Debian's qt6-svg source package, "
        return ("Qt SVG's source of the same release (qtsvg-everywhere-src, with its checksum in "
                "SHA256SUMS: Debian's qt6-svg package could not be fetched), ")
    if origin == "debian":
        return "пакет исходных текстов qt6-svg Debian, "
    return ("исходные тексты Qt SVG того же выпуска (qtsvg-everywhere-src, с контрольной суммой "
            "SHA256SUMS: пакет qt6-svg Debian получить не удалось), ")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--qt-selvarin", required=True, help="the selvarin folder of Qt's installation")
    ap.add_argument("--qt-version")
    ap.add_argument("--mit", help="LICENSES/MIT.txt")
    ap.add_argument("--copyright", help="the project's copyright holder")
    ap.add_argument("--program")
    ap.add_argument("--version")
    ap.add_argument("--source-archive", help="name of the Qt source archive")
    ap.add_argument("--runtime", action="append", default=[], help="a runtime library shipped")
    ap.add_argument("--shipped", action="append", default=[],
                    help="a shipped Qt library or plugin, or a static library linked into the program, "
                         "as Qt's folder names it (bin/Qt6Core.dll, lib/libQt6EntryPoint.a)")
    ap.add_argument("--list-components", action="store_true",
                    help="only print the names of the components inside the shipped libraries")
    ap.add_argument("--translation", action="append", default=[],
                    help="a translation file of Qt's shipped (from a Debian package)")
    ap.add_argument("--work", required=True, help="a folder for the unpacked Qt sources")
    ap.add_argument("--out")
    ap.add_argument("--license-page")
    ap.add_argument("--license-page-en")
    a = ap.parse_args()
    if not a.list_components:
        missing = [o for o in ("qt_version", "mit", "copyright", "program", "version", "source_archive", "out",
                               "license_page") if not getattr(a, o)]
        if missing:
            ap.error("missing: " + ", ".join("--" + m.replace("_", "-") for m in missing))

    qs = a.qt_selvarin
    # Qt's modules, each kept by scripts/build-qt-windows.sh in a folder of its own: qt6-base in
    # Qt's selvarin/ folder, the modules built after it in sub-folders named after them.
    modules = [("qt6-base", qs)] + [(m, os.path.join(qs, m)) for m in ("qtsvg",)
                                   if os.path.isfile(os.path.join(qs, m, "built-from.json.xz"))]
    attribution = os.path.join(qs, "attribution")
    remaining = list(a.shipped)
    hits = {}  # (module, index of the entry): the files it covers
    entries_of, used_all = {}, {}
    for module, folder in modules:
        with lzma.open(os.path.join(folder, "built-from.json.xz"), "rt") as f:
            recorded = json.load(f)["libraries"]
        mine = [lib for lib in remaining if lib in recorded]
        remaining = [lib for lib in remaining if lib not in mine]
        entries, used = module_files(module, folder, mine, os.path.join(a.work, module), hits)
        entries_of[module] = entries
        for name, libs in used.items():
            used_all[(module, name)] = libs
    if remaining:
        sys.exit("notices: Qt's build records nothing for " + ", ".join(remaining))
    components = []
    for (module, i), files in hits.items():
        entry, rel_dir, _, _ = entries_of[module][i]
        libs = sorted(set().union(*(used_all[(module, f)] for f in files)))
        shown = rel_dir if module == "qt6-base" else module + "/" + rel_dir
        components.append((entry, shown, files, libs, (os.path.join(dict(modules)[module], "attribution"),
                                                        os.path.join(a.work, module, "qt-source"), rel_dir)))
    components.sort(key=lambda c: (c[0].get("Name", c[0]["Id"]).lower(), c[0]["Id"]))
    if a.list_components:
        for entry, *_ in components:
            print(entry.get("Name", entry["Id"]))
        return

    os.makedirs(a.out, exist_ok=True)
    for old in os.listdir(a.out):
        os.remove(os.path.join(a.out, old))

    # The program's own licence: MIT with the project's copyright line.
    mit = read_text(a.mit).strip("\n")
    mit = mit.replace("Copyright (c) <year> <copyright holders>", "Copyright (c) " + a.copyright)
    if "<copyright holders>" in mit:
        sys.exit("notices: no copyright line to fill in " + a.mit)
    write_text(os.path.join(a.out, a.program + "-MIT.txt"), mit + "\n")

    # Qt's licence texts as Qt's source carries them.
    texts = {"LGPL-3.0.txt": "LGPL-3.0-only.txt", "GPL-3.0.txt": "GPL-3.0-only.txt"}
    for out, name in texts.items():
        write_text(os.path.join(a.out, out), read_text(os.path.join(attribution, "LICENSES", name)))

    rule = "=" * 78
    parts = [
        "Сторонние компоненты, вошедшие в библиотеки Qt {v} этой программы\n"
        "Third-party components compiled into the Qt {v} libraries shipped with this program\n\n"
        "Список составлен по сборке Qt: компонент включён, если компилятор прочёл его файлы,\n"
        "собирая поставляемые библиотеки (по журналу зависимостей Ninja), или они встроены в них\n"
        "как ресурсы. Описания и тексты лицензий взяты из файлов qt_attribution.json исходных\n"
        "текстов Qt и файлов рядом с ними.\n"
        .format(v=a.qt_version)]
    for entry, shown, hits, libs, (attribution_dir, src_root, rel_dir) in components:
        lines = [rule, entry.get("Name", entry["Id"])]
        for key, label in (("Version", "Version"), ("Homepage", "Homepage"), ("QtUsage", "Qt usage"),
                           ("License", "License"), ("LicenseId", "SPDX"), ("Copyright", "Copyright")):
            value = entry.get(key)
            if isinstance(value, list):
                value = "\n".join(value)
            if value:
                value = str(value).strip().replace("\n", "\n    ")
                lines.append("{}: {}".format(label, value))
        more = " (and {} more)".format(len(hits) - 1) if len(hits) > 1 else ""
        lines.append("In Qt's sources: {}; built from: {}{}; in: {}".format(shown, hits[0], more, ", ".join(libs)))
        body = "\n".join(lines) + "\n"
        license_files = []
        if entry.get("LicenseFile"):
            license_files.append(entry["LicenseFile"])
        license_files += entry.get("LicenseFiles", [])
        if entry.get("CopyrightFile"):
            license_files.append(entry["CopyrightFile"])
        for lf in license_files:
            path = os.path.normpath(os.path.join(attribution_dir, rel_dir, lf))
            if not os.path.isfile(path):
                # Not kept beside the attribution file: taken from the unpacked source.
                path = os.path.normpath(os.path.join(src_root, rel_dir, lf))
            if not os.path.isfile(path):
                sys.exit("notices: {} names {}, which Qt's folder does not hold".format(rel_dir, lf))
            body += "\n--- {} ---\n\n{}\n".format(
                posixpath.normpath(posixpath.join(rel_dir, lf)), read_text(path).strip("\n"))
        parts.append(body)
    write_text(os.path.join(a.out, "Qt-third-party.txt"), "\n".join(parts))

    # The runtime libraries' notices: the copyright file of each Debian package that holds one.
    packages = []
    for dll in a.runtime:
        out = subprocess.run(["dpkg-query", "-S", os.path.realpath(dll)], check=True,
                             capture_output=True, text=True).stdout
        package = out.split(":", 1)[0].strip()
        if package not in [p for p, _ in packages]:
            packages.append((package, []))
        dict(packages)[package].append(os.path.basename(dll))
    runtime = ["Библиотеки среды выполнения MinGW-w64 / The MinGW-w64 runtime libraries\n\n"
               "Ниже приведены файлы copyright пакетов Debian, из которых взяты библиотеки.\n"
               "Below are the copyright files of the Debian packages the libraries come from.\n"]
    for package, dlls in packages:
        path = os.path.join("/usr/share/doc", package, "copyright")
        runtime.append("{}\n{}: {}\n(/usr/share/doc/{}/copyright)\n\n{}\n".format(
            rule, package, ", ".join(dlls), package, read_text(path).strip("\n")))
    write_text(os.path.join(a.out, "MinGW-w64-runtime.txt"), "\n".join(runtime))

    # Qt's translations: the copyright file of the Debian package they come from, as it is.
    translations, translation_packages = [], []
    for qm in a.translation:
        out = subprocess.run(["dpkg-query", "-S", os.path.realpath(qm)], check=True,
                             capture_output=True, text=True).stdout
        package = out.split(":", 1)[0].strip()
        path = os.path.join("/usr/share/doc", package, "copyright")
        if package not in translation_packages:
            translation_packages.append(package)
        translations.append("Переводы Qt / Qt's translations: {} ({})\n(/usr/share/doc/{}/copyright)\n\n{}\n"
                            .format(os.path.basename(qm), package, package, read_text(path).strip("\n")))
    if translations:
        write_text(os.path.join(a.out, "Qt-translations.txt"), ("\n" + rule + "\n").join(translations))

    names = ", ".join(e.get("Name", e["Id"]) for e, *_ in components)
    paragraphs = [
        "{p} {ver}: лицензии и уведомления".format(p=a.program, ver=a.version),
        "{p} распространяется по лицензии MIT (её текст — в файле {p}-MIT.txt). "
        "Copyright (c) {c}.".format(p=a.program, c=a.copyright),
        "Программа использует библиотеки Qt {qv} ({dlls} и "
        "модули в папках platforms, imageformats и styles) на условиях GNU Lesser General "
        "Public License версии 3 (LGPL-3.0.txt), которая дополняет GNU General Public License "
        "версии 3 (GPL-3.0.txt). Qt подключается как разделяемые библиотеки: их можно заменить "
        "другой сборкой Qt {qv} того же вида (MinGW-w64, x86_64), в том числе собранной из "
        "исходных текстов ниже, положив её файлы на место поставляемых в папке программы."
        .format(qv=a.qt_version, dlls=", ".join(posixpath.basename(d) for d in a.shipped
                                                  if d.startswith("bin/"))),
        "Исходные тексты Qt, из которых собраны эти библиотеки, распространяются вместе с "
        "установщиком, в архиве {arch}: пакет исходных текстов qt6-base Debian в том виде, в "
        "каком он был получен (.dsc, .orig.tar.xz, .debian.tar.xz), {svg}сценарий сборки "
        "build-qt-windows.sh, файл цепочки инструментов mingw-w64-x86_64.cmake, параметры, "
        "с которыми собиралась Qt (configure-options.txt), и сценарий build.sh, который "
        "собирает эти библиотеки из файлов архива без сети. Как собрать их — по-русски и "
        "по-английски, с версиями компилятора и пакетов — сказано в файле README.txt архива "
        "(The archive's README.txt gives the steps to build the libraries from it, in Russian "
        "and English).".format(arch=a.source_archive, svg=svg_source(modules)),
        "В библиотеки Qt вошли сторонние компоненты: {}. Их уведомления и лицензии — в файле "
        "Qt-third-party.txt.".format(names),
    ]
    if translations:
        paragraphs.append(
            "Русский перевод текстов Qt ({}, в папке translations) взят из пакета Debian "
            "{} и распространяется на условиях GPL-3.0 с исключением The Qt "
            "Company GPL Exception 1.0; уведомление — в файле Qt-translations.txt. Его исходные "
            "тексты (пакет исходных текстов qt6-translations Debian) — в том же архиве {}, с тем, "
            "как из них делается перевод."
            .format(", ".join(os.path.basename(q) for q in a.translation), ", ".join(translation_packages),
                    a.source_archive))
    paragraphs += [
        "Библиотеки среды выполнения MinGW-w64 ({}) распространяются на условиях, приведённых "
        "в файле MinGW-w64-runtime.txt: libstdc++ и libgcc — GPL-3.0 с исключением GCC Runtime "
        "Library Exception 3.1, libwinpthread — на условиях MinGW-w64."
        .format(", ".join(os.path.basename(d) for d in a.runtime)),
    ]
    # The same in English, after the Russian, for the English interface's users.
    english = [
        "{p} {ver}: licences and notices".format(p=a.program, ver=a.version),
        "{p} is distributed under the MIT licence (its text is in the file {p}-MIT.txt). "
        "Copyright (c) {c}.".format(p=a.program, c=a.copyright),
        "The program uses the Qt {qv} libraries ({dlls} and the modules in the folders "
        "platforms, imageformats and styles) under the GNU Lesser General Public License "
        "version 3 (LGPL-3.0.txt), which supplements the GNU General Public License version 3 "
        "(GPL-3.0.txt). Qt is linked as shared libraries: they can be replaced by another build "
        "of Qt {qv} of the same kind (MinGW-w64, x86_64), including one built from the sources "
        "below, by putting its files in place of the shipped ones in the program's folder."
        .format(qv=a.qt_version, dlls=", ".join(posixpath.basename(d) for d in a.shipped
                                                  if d.startswith("bin/"))),
        "The Qt sources these libraries were built from are distributed with the installer, in "
        "the archive {arch}: Debian's qt6-base source package as it was fetched (.dsc, "
        ".orig.tar.xz, .debian.tar.xz), {svg}the build script build-qt-windows.sh, the toolchain "
        "file mingw-w64-x86_64.cmake, the options Qt was configured with (configure-options.txt) "
        "and the script build.sh, which builds these libraries from the archive's files without "
        "a network. The archive's README.txt gives the steps, with the versions of the compiler "
        "and the packages.".format(arch=a.source_archive, svg=svg_source(modules, english=True)),
        "The Qt libraries contain third-party components: {}. Their notices and licences are in "
        "the file Qt-third-party.txt.".format(names),
    ]
    if translations:
        english.append(
            "The Russian translation of Qt's texts ({}, in the folder translations) comes from "
            "Debian's package {} and is distributed under the GPL-3.0 with The Qt Company GPL "
            "Exception 1.0; its notice is in the file Qt-translations.txt. Its sources (Debian's "
            "qt6-translations source package) are in the same archive {}, with how the "
            "translation is made from them."
            .format(", ".join(os.path.basename(q) for q in a.translation), ", ".join(translation_packages),
                    a.source_archive))
    english.append(
        "The MinGW-w64 runtime libraries ({}) are distributed under the terms given in the file "
        "MinGW-w64-runtime.txt: libstdc++ and libgcc under the GPL-3.0 with the GCC Runtime "
        "Library Exception 3.1, libwinpthread under the MinGW-w64 terms."
        .format(", ".join(os.path.basename(d) for d in a.runtime)))
    # Wrapped for Notepad, never before a dash (a no-break space ties it to the word before).
    def wrapped(part):
        return "\n\n".join(textwrap.fill(p.replace(" — ", "\u00a0— "), 78, break_on_hyphens=False,
                                           break_long_words=False) for p in part) + "\n"
    readme = wrapped(paragraphs) + "\n" + rule + "\n\n" + wrapped(english)
    write_text(os.path.join(a.out, "README.txt"), readme)

    # One line a paragraph: the licence page wraps the lines itself.
    page = ("{p} — свободная программа: её можно использовать, копировать, изменять и "
            "распространять на условиях лицензии MIT, текст которой приведён ниже. Вместе с "
            "программой устанавливаются библиотеки Qt {qv} (LGPL-3.0) и среда выполнения "
            "MinGW-w64; их лицензии и уведомления будут в папке notices в папке программы, "
            "исходные тексты Qt — в архиве {arch} рядом с установщиком.\n\n{mit}\n"
            ).format(p=a.program, qv=a.qt_version, arch=a.source_archive, mit=mit)
    write_text(a.license_page, page)
    # The English installer's page: the same MIT text under the same introduction in English.
    if a.license_page_en:
        page_en = ("{p} is free software: you may use, copy, modify and distribute it under the terms "
                   "of the MIT licence, whose text follows. The Qt {qv} libraries (LGPL-3.0) and the "
                   "MinGW-w64 runtime are installed with the program; their licences and notices will "
                   "be in the notices folder of the program's folder, and Qt's source code is in the "
                   "archive {arch} beside the installer.\n\n{mit}\n"
                   ).format(p=a.program, qv=a.qt_version, arch=a.source_archive, mit=mit)
        write_text(a.license_page_en, page_en)
    print("notices: {} Qt components: {}".format(len(components), names))


if __name__ == "__main__":
    main()
