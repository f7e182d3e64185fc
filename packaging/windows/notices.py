#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
"""Assembles the notices folder of the Windows package from files on the build machine.

Nothing in it is written by hand but the short Russian introductions: the program's MIT text
comes from LICENSES/MIT.txt, the LGPL and GPL texts from Qt's own LICENSES folder, the notices of
the third-party code inside Qt's libraries from Qt's qt_attribution.json files and the licence
files they name, the MinGW-w64 runtime's notices from the copyright files of the Debian packages
that installed the runtime libraries.

Which of Qt's components are inside the shipped libraries is read from the Qt build itself: the
list of every source file its build compiled (selvarin/compiled-sources.txt in Qt's folder), less
the parts of Qt that are not shipped, together with the files those sources #include (Qt takes
some third-party code in that way, the hash functions for instance). A component counts when one
of its files is among them.
"""
import argparse
import json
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


DIRECTIVE = re.compile(r'^[ \t]*#[ \t]*(if|ifdef|ifndef|elif|else|endif|include)\b(.*)$')
INCLUDE = re.compile(r'^[ \t]*[<"]([^>"]+)[>"]')
# The target's platform macros, to leave out what only another platform includes: the build is
# for Windows, so a block for one of these platforms alone is never compiled.
THIS_PLATFORM = {"Q_OS_WIN", "Q_OS_WIN32", "Q_OS_WIN64", "Q_OS_WINDOWS", "_WIN32", "_WIN64"}
OTHER_PLATFORMS = {"Q_OS_" + p for p in (
    "DARWIN", "MACOS", "MAC", "OSX", "IOS", "TVOS", "WATCHOS", "LINUX", "ANDROID", "UNIX", "WASM",
    "QNX", "VXWORKS", "INTEGRITY", "HURD", "FREEBSD", "NETBSD", "OPENBSD", "SOLARIS", "HPUX",
    "AIX", "CYGWIN", "BSD4", "WEBOS")}


def platform_term(term):
    """True or False where a condition term names a platform macro, None where unknown."""
    term = term.strip().strip("()").strip()
    negated = term.startswith("!")
    term = term.lstrip("!").strip()
    m = re.fullmatch(r"(?:defined\s*\(?\s*)?([A-Za-z_0-9]+)\s*\)?", term)
    if not m:
        return None
    value = True if m.group(1) in THIS_PLATFORM else False if m.group(1) in OTHER_PLATFORMS else None
    return None if value is None else value != negated


def platform_condition(kind, text):
    text = re.sub(r"/\*.*?\*/|//.*", "", text).strip()
    if kind in ("ifdef", "ifndef"):
        value = platform_term(text)
        return None if value is None else value == (kind == "ifdef")
    if "&&" in text and "||" in text:
        return None
    if "||" in text:
        terms = [platform_term(t) for t in text.split("||")]
        return True if True in terms else False if all(t is False for t in terms) else None
    terms = [platform_term(t) for t in text.split("&&")]
    return False if False in terms else True if all(t is True for t in terms) else None


def includes(text):
    """The names #included outside the blocks that only other platforms compile."""
    names = []
    stack = []  # [active, taken] per open #if: taken is True, False or None (unknown)
    active = True
    for line in text.splitlines():
        m = DIRECTIVE.match(line)
        if not m:
            continue
        kind, rest = m.groups()
        if kind in ("if", "ifdef", "ifndef"):
            value = platform_condition(kind, rest)
            stack.append([active, value])
            active = active and value is not False
        elif kind == "elif" and stack:
            parent, taken = stack[-1]
            if taken is True:
                active = False
            else:
                value = platform_condition("if", rest)
                active = parent and value is not False
                stack[-1][1] = value if taken is False else (True if value is True else None)
        elif kind == "else" and stack:
            parent, taken = stack[-1]
            active = parent and taken is not True
        elif kind == "endif" and stack:
            active = stack.pop()[0]
        elif kind == "include" and active:
            inc = INCLUDE.match(rest)
            if inc:
                names.append(inc.group(1))
    return names


def used_files(src_root, listing, compiled):
    """The compiled sources and, transitively, the files of the source tree they include."""
    by_suffix = {}
    for name in listing:
        by_suffix.setdefault(posixpath.basename(name), []).append(name)
    used = set()
    todo = [c for c in compiled if c in listing]
    while todo:
        name = todo.pop()
        if name in used:
            continue
        used.add(name)
        try:
            with open(os.path.join(src_root, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        for inc in includes(text):
            near = posixpath.normpath(posixpath.join(posixpath.dirname(name), inc))
            if near in listing:
                todo.append(near)
                continue
            # An include through the include path: a file of Qt's third-party folders whose
            # path ends with the included name.
            for cand in by_suffix.get(posixpath.basename(inc), []):
                if cand.startswith("src/3rdparty/") and (cand == inc or cand.endswith("/" + inc)):
                    todo.append(cand)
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--qt-selvarin", required=True, help="the selvarin folder of Qt's installation")
    ap.add_argument("--qt-version", required=True)
    ap.add_argument("--mit", required=True, help="LICENSES/MIT.txt")
    ap.add_argument("--copyright", required=True, help="the project's copyright holder")
    ap.add_argument("--program", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--source-archive", required=True, help="name of the Qt source archive")
    ap.add_argument("--runtime", action="append", default=[], help="a runtime library shipped")
    ap.add_argument("--shipped", action="append", default=[],
                    help="a source folder of a shipped Qt library or plugin")
    ap.add_argument("--translation", action="append", default=[],
                    help="a translation file of Qt's shipped (from a Debian package)")
    ap.add_argument("--work", required=True, help="a folder for the unpacked Qt sources")
    ap.add_argument("--out", required=True)
    ap.add_argument("--license-page", required=True)
    a = ap.parse_args()

    qs = a.qt_selvarin
    attribution = os.path.join(qs, "attribution")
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

    # Qt's sources, unpacked once, to follow the compiled files' includes.
    source = os.path.join(qs, "source")
    orig = [f for f in os.listdir(source) if ".orig.tar" in f]
    if len(orig) != 1:
        sys.exit("notices: no single .orig tarball in " + source)
    src_root = os.path.join(a.work, "qt-source")
    stamp = os.path.join(a.work, "qt-source.stamp")
    listing = set()
    with tarfile.open(os.path.join(source, orig[0])) as tar:
        members = []
        for m in tar:
            parts = m.name.split("/", 1)
            if len(parts) == 2 and m.isfile():
                listing.add(parts[1])
                if parts[1].startswith("src/"):
                    m.name = parts[1]
                    members.append(m)
        if not os.path.exists(stamp) or open(stamp).read() != orig[0]:
            tar.extractall(src_root, members=members)
            with open(stamp, "w") as f:
                f.write(orig[0])

    with open(os.path.join(qs, "compiled-sources.txt")) as f:
        compiled = [l.strip() for l in f if l.strip()]
    shipped = tuple(s.rstrip("/") + "/" for s in a.shipped)
    compiled = [c for c in compiled if c.startswith(shipped)]
    used = used_files(src_root, listing, compiled)

    components = []
    for dirpath, _, files in os.walk(attribution):
        if "qt_attribution.json" not in files:
            continue
        rel_dir = os.path.relpath(dirpath, attribution).replace(os.sep, "/")
        for entry in load_attribution(os.path.join(dirpath, "qt_attribution.json")):
            named, folder = component_files(rel_dir, entry, listing)
            hits = sorted(named & used) if named else sorted(u for u in used if u.startswith(folder))
            if hits:
                components.append((entry, rel_dir, hits))
    components.sort(key=lambda c: (c[0].get("Name", c[0]["Id"]).lower(), c[0]["Id"]))

    rule = "=" * 78
    parts = [
        "Сторонние компоненты, вошедшие в библиотеки Qt {v} этой программы\n"
        "Third-party components compiled into the Qt {v} libraries shipped with this program\n\n"
        "Список составлен по сборке Qt: компонент включён, если его файлы были скомпилированы\n"
        "в поставляемые библиотеки или включены в них директивой #include. Описания и тексты\n"
        "лицензий взяты из файлов qt_attribution.json исходных текстов Qt и файлов рядом с ними.\n"
        .format(v=a.qt_version)]
    for entry, rel_dir, hits in components:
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
        lines.append("In Qt's sources: {}; built from: {}{}".format(rel_dir, hits[0], more))
        body = "\n".join(lines) + "\n"
        license_files = []
        if entry.get("LicenseFile"):
            license_files.append(entry["LicenseFile"])
        license_files += entry.get("LicenseFiles", [])
        if entry.get("CopyrightFile"):
            license_files.append(entry["CopyrightFile"])
        for lf in license_files:
            path = os.path.normpath(os.path.join(attribution, rel_dir, lf))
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

    names = ", ".join(e.get("Name", e["Id"]) for e, _, _ in components)
    paragraphs = [
        "{p} {ver}: лицензии и уведомления".format(p=a.program, ver=a.version),
        "{p} распространяется по лицензии MIT (её текст — в файле {p}-MIT.txt). "
        "Copyright (c) {c}.".format(p=a.program, c=a.copyright),
        "Программа использует библиотеки Qt {qv} (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll и "
        "модули в папках platforms, imageformats и styles) на условиях GNU Lesser General "
        "Public License версии 3 (LGPL-3.0.txt), которая дополняет GNU General Public License "
        "версии 3 (GPL-3.0.txt). Qt подключается как разделяемые библиотеки: их можно заменить "
        "другой сборкой Qt {qv} того же вида (MinGW-w64, x86_64), в том числе собранной из "
        "исходных текстов ниже, положив её файлы на место поставляемых в папке программы."
        .format(qv=a.qt_version),
        "Исходные тексты Qt, из которых собраны эти библиотеки, распространяются вместе с "
        "установщиком, в архиве {arch}: пакет исходных текстов qt6-base Debian в том виде, в "
        "каком он был получен (.dsc, .orig.tar.xz, .debian.tar.xz), сценарий сборки "
        "build-qt-windows.sh, файл цепочки инструментов mingw-w64-x86_64.cmake и параметры, "
        "с которыми собиралась Qt (configure-options.txt).".format(arch=a.source_archive),
        "В библиотеки Qt вошли сторонние компоненты: {}. Их уведомления и лицензии — в файле "
        "Qt-third-party.txt.".format(names),
    ]
    if translations:
        paragraphs.append(
            "Русский перевод текстов Qt ({}, в папке translations) взят из пакета Debian "
            "{} и распространяется на условиях GPL-3.0 с исключением The Qt "
            "Company GPL Exception 1.0; уведомление — в файле Qt-translations.txt."
            .format(", ".join(os.path.basename(q) for q in a.translation), ", ".join(translation_packages)))
    paragraphs += [
        "Библиотеки среды выполнения MinGW-w64 ({}) распространяются на условиях, приведённых "
        "в файле MinGW-w64-runtime.txt: libstdc++ и libgcc — GPL-3.0 с исключением GCC Runtime "
        "Library Exception 3.1, libwinpthread — на условиях MinGW-w64."
        .format(", ".join(os.path.basename(d) for d in a.runtime)),
    ]
    # Wrapped for Notepad, never before a dash (a no-break space ties it to the word before).
    readme = "\n\n".join(textwrap.fill(p.replace(" — ", "\u00a0— "), 78, break_on_hyphens=False,
                                         break_long_words=False) for p in paragraphs) + "\n"
    write_text(os.path.join(a.out, "README.txt"), readme)

    # One line a paragraph: the licence page wraps the lines itself.
    page = ("{p} — свободная программа: её можно использовать, копировать, изменять и "
            "распространять на условиях лицензии MIT, текст которой приведён ниже. Вместе с "
            "программой устанавливаются библиотеки Qt {qv} (LGPL-3.0) и среда выполнения "
            "MinGW-w64; их лицензии и уведомления будут в папке notices в папке программы, "
            "исходные тексты Qt — в архиве {arch} рядом с установщиком.\n\n{mit}\n"
            ).format(p=a.program, qv=a.qt_version, arch=a.source_archive, mit=mit)
    write_text(a.license_page, page)
    print("notices: {} Qt components: {}".format(len(components), names))


if __name__ == "__main__":
    main()
