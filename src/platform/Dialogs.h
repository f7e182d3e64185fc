// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The application title, the message box, the error box, the Yes/No warning question and
// the save-file dialog as the windows use them.

#include "SysUtils.h"

#include <QString>

class QWidget;

namespace Platform {

// The title is the caption of the message boxes and the error box.
void SetTitle(const QString& title);
QString Title();

// Application title as caption, no icon, one OK button, centred on the screen.
void ShowMessage(const QString& text);

// The error box: application title, error icon, one OK button; a full stop is
// added when the text's last character sorts after '.'.
QString ErrorBoxText(const QString& message);
void ShowException(const Exception& e);

// Warning question with Yes and No; Yes is the default and Escape answers No.
bool AskWarningYesNo(const QString& text);

// A save-file dialog that keeps the last chosen path as its file name.
class TSaveDialog {
public:
  QString DefaultExt;  // without the dot: "txt"
  QString FileName;    // offered when the dialog opens; the chosen path afterwards
  QString Filter;      // "Текстовый файл|*.txt", several pairs joined by "|"
  QString InitialDir;  // the folder it opens in when FileName names none
  QString Title;       // the caption; empty for the platform's own
  int FilterIndex = 1;  // the filter chosen, from 1
  bool ConfirmOverwrite = false;  // ask before replacing an existing file
  // False when the user cancels.
  bool Execute(QWidget* parent = nullptr);
};

// An open-file dialog for an existing file, with the same fields.
class TOpenDialog {
public:
  QString DefaultExt;
  QString FileName;
  QString Filter;
  QString InitialDir;
  QString Title;
  int FilterIndex = 1;
  bool Execute(QWidget* parent = nullptr);
};

}  // namespace Platform
