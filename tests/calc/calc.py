#!/usr/bin/python3
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
"""LibreOffice Calc driven as a user drives it, on the X display of $DISPLAY.

  calc.py serve PROFILE      pastes the clipboard into a new sheet for each line "paste" read
                             from standard input and answers with one line of JSON: the import
                             dialogs that Calc asked with (answered with their defaults, as a
                             user who presses Enter) and the sheet's used cells as
                             ["text", string], ["value", number] or ["empty", ""]
  calc.py record PROFILE DIR copies cells of each kind from a sheet (KINDS) and writes what
                             Calc put on the X clipboard into DIR, one file per kind and format
                             (FORMATS), and each kind's offered targets, one a line

Calc runs with a profile of its own in PROFILE, on its X11 plugin so that its clipboard is the X
clipboard, and is ended when the command ends. Every wait is bounded.
"""

import json
import os
import subprocess
import sys
import threading
import time

import uno
from com.sun.star.lang import Locale

EN = Locale("en", "US", "")
RU = Locale("ru", "RU", "")


class Calc:
    def __init__(self, profile):
        pipe = "selvarin-calc-%d" % os.getpid()
        env = dict(os.environ, SAL_USE_VCLPLUGIN="gen")
        self.process = subprocess.Popen(
            ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile)),
             "--norestore", "--nologo", "--nodefault", "--nolockcheck",
             "--accept=pipe,name=%s;urp;" % pipe],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 90
        while True:
            try:
                self.ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.process.kill()
                    sys.exit("Calc did not start")
                time.sleep(0.2)
        smgr = self.ctx.ServiceManager
        self.desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)
        self.dispatcher = smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", self.ctx)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def new_sheet(self, locale=EN):
        doc = self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, ())
        doc.CharLocale = locale
        return doc, doc.Sheets.getByIndex(0)

    def dispatch(self, doc, command):
        self.dispatcher.executeDispatch(doc.CurrentController.Frame, command, "", 0, ())


# Calc asks before it takes in HTML ("Import Options") or several lines of text ("Text Import");
# the call that pastes returns only once the dialog is closed.
DIALOGS = ("Import Options", "Text Import")


def answer_dialogs(done, seen):
    while not done.is_set():
        for title in DIALOGS:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                                   capture_output=True, text=True)
            for window in found.stdout.split():
                seen.append(title)
                subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Return"], timeout=10)
                time.sleep(0.3)
        done.wait(0.1)


def cell_json(cell):
    if isinstance(cell, float):
        return ["value", cell]
    return ["text", cell] if cell else ["empty", ""]


def paste(calc):
    doc, sheet = calc.new_sheet()
    doc.CurrentController.select(sheet.getCellRangeByName("A1"))
    done, seen = threading.Event(), []
    answerer = threading.Thread(target=answer_dialogs, args=(done, seen))
    answerer.start()
    try:
        calc.dispatch(doc, ".uno:Paste")
    finally:
        done.set()
        answerer.join()
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    end = cursor.RangeAddress
    used = sheet.getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow)
    cells = [[cell_json(cell) for cell in row] for row in used.getDataArray()]
    doc.close(True)
    return {"dialogs": sorted(set(seen)), "cells": cells}


def serve(profile):
    calc = Calc(profile)
    try:
        print("ready", flush=True)
        for line in sys.stdin:
            if line.strip() == "paste":
                print(json.dumps(paste(calc), ensure_ascii=False), flush=True)
    finally:
        calc.close()


# The kinds of cells copied: name, document locale, rows (numbers, strings or None for an
# empty cell) and the number format of the numbers (a format generated for the locale:
# thousands separator, decimals), or None for the standard format.
KINDS = [
    ("numbers", EN, [[3, 5], [2, 5], [4, 6]], None),
    ("header", EN, [["Длина", "Приоритет"], [3, 5], [2, 5]], None),
    ("grouped-ru", RU, [[1234, 5], [12, 1234567]], (True, 0)),
    ("decimal-en", EN, [[12, 5], [3.5, 2]], (False, 1)),
    ("decimal-ru", RU, [[12, 5], [3.5, 2]], (False, 1)),
    ("empty-third", EN, [[3, 5, 1], [2, 5, None]], None),
    ("number-first", EN, [["Номер", "Длина", "Приоритет"], [1, 3, 5], [2, 2, 5]], None),
]

# The formats written for each kind, by file suffix. The pictures (PNG, BMP, metafiles) and the
# embedded document hang on fonts and the time of the copy, so only their names are recorded.
FORMATS = [
    ("text-plain.txt", "text/plain;charset=utf-8"),
    ("string.txt", "STRING"),
    ("html.html", "text/html"),
    ("rtf.rtf", "text/rtf"),
    ("tsvc.txt", "application/x-libreoffice-tsvc"),
    ("sylk.slk", 'application/x-openoffice-sylk;windows_formatname="Sylk"'),
    ("dif.dif", 'application/x-openoffice-dif;windows_formatname="DIF"'),
    ("link.bin", 'application/x-openoffice-link;windows_formatname="Link"'),
]


def clipboard(target):
    return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target],
                          capture_output=True, timeout=20, check=True).stdout


def record(profile, folder):
    os.makedirs(folder, exist_ok=True)
    calc = Calc(profile)
    try:
        for name, locale, rows, number_format in KINDS:
            doc, sheet = calc.new_sheet(locale)
            key = None
            if number_format:
                formats = doc.NumberFormats
                code = formats.generateFormat(0, locale, number_format[0], False, number_format[1], 1)
                key = formats.queryKey(code, locale, False)
                if key == -1:
                    key = formats.addNew(code, locale)
            for r, row in enumerate(rows):
                for c, value in enumerate(row):
                    cell = sheet.getCellByPosition(c, r)
                    if isinstance(value, str):
                        cell.setString(value)
                    elif value is not None:
                        cell.setValue(value)
                        if key is not None:
                            cell.NumberFormat = key
            width = max(len(row) for row in rows)
            area = sheet.getCellRangeByPosition(0, 0, width - 1, len(rows) - 1)
            doc.CurrentController.select(area)
            calc.dispatch(doc, ".uno:Copy")
            targets = clipboard("TARGETS").decode()
            with open(os.path.join(folder, name + ".targets.txt"), "w", encoding="utf-8") as out:
                out.write(targets)
            for suffix, target in FORMATS:
                with open(os.path.join(folder, "%s.%s" % (name, suffix)), "wb") as out:
                    out.write(clipboard(target))
            doc.close(True)
    finally:
        calc.close()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "serve":
        serve(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "record":
        record(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
