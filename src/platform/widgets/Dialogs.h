// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The application title, the message box, the error box, the Yes/No warning question and
// the save-file dialog and the print dialog as the windows use them.

#include "platform/system/SysUtils.h"

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace Platform {

// The title is the caption of the message boxes and the error box.
void SetTitle(const QString& title);
QString Title();

// Application title as caption, no icon, one OK button, centred on the screen.
void ShowMessage(const QString& text);

// The error box: application title, error icon, one OK button; its text is
// ErrorBoxText(e.Message).
void ShowException(const Exception& e);

// Warning question with Yes and No; Yes is the default and Escape answers No.
bool AskWarningYesNo(const QString& text);

// The unit tests' seam: while an answerer is set, each message box, error box, question and
// file dialog is put to it first, with what it would show. The answerer answers in the
// dialog's place, or declines, and then the dialog is shown as always.
struct TDialogShown {
  enum TKind { Message, Error, Question, Save, Open, Print } Kind;
  QString Title, Text;  // a box's caption and text
  int Icon = 0;         // a box's QMessageBox::Icon
  QStringList Buttons;  // a box's button captions, in its order
  QString FileName;     // a file dialog's offered file name
  QString Directory;    // the folder a file dialog opens in (DialogStart)
};
struct TDialogAnswer {
  bool Answered = false;  // false: the dialog is shown
  bool Yes = false;       // the question's Yes (No otherwise); a box is closed with OK either way
  QString FileName;       // the save dialog's chosen path, its default suffix added; empty: cancelled
                          // the print dialog's: print into this PDF file; empty: cancelled
};
using DialogAnswerer = std::function<TDialogAnswer(const TDialogShown&)>;
void SetDialogAnswerer(DialogAnswerer answerer);  // nullptr: every dialog is shown

// What a file dialog is given and gives back; it keeps the last chosen path as its file name.
struct TFileDialog {
  QString DefaultExt;  // without the dot: "txt"
  QString FileName;    // offered when the dialog opens; the chosen path afterwards
  QString Filter;      // "Текстовый файл|*.txt", several pairs joined by "|"
  QString InitialDir;  // the folder it opens in when FileName names none
  QString Title;       // the caption; empty for the platform's own
  int FilterIndex = 1;  // the filter chosen, from 1
};

// A save-file dialog. Execute is false when the user cancels.
class TSaveDialog : public TFileDialog {
public:
  bool ConfirmOverwrite = false;  // ask before replacing an existing file
  bool Execute(QWidget* parent = nullptr);
};

// An open-file dialog for an existing file.
class TOpenDialog : public TFileDialog {
public:
  bool Execute(QWidget* parent = nullptr);
};

// Where a file dialog opens and the name it offers: the folder of a file name that has one
// (and exists), else the initial folder; the name without its folder. As the system's dialog
// does, so that a dialog opened again starts where the last file was chosen.
struct TDialogStart {
  QString Directory, Name;
};
TDialogStart DialogStart(const QString& initialDir, const QString& fileName);

// The system's print dialog for the printer; false when the user cancels. With a page count, its
// range is pages 1 to that count (which it shows), all of them chosen; there is no current page.
bool ExecutePrintDialog(QPrinter& printer, QWidget* parent = nullptr, int pageCount = 0);

}  // namespace Platform
