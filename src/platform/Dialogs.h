#pragma once
// The message box, the Yes/No warning question and the save-file dialog as the windows use them.

#include <QString>

class QWidget;

namespace Platform {

// Application title as caption, no icon, one OK button, centred on the screen.
void ShowMessage(const QString& text);

// Warning question with Yes and No; Yes is the default and Escape answers No.
bool AskWarningYesNo(const QString& text);

// A save-file dialog that keeps the last chosen path as its file name.
class TSaveDialog {
public:
  QString DefaultExt;  // without the dot: "txt"
  QString FileName;    // offered when the dialog opens; the chosen path afterwards
  QString Filter;      // "Текстовый файл|*.txt"
  // Asks no question when the chosen file exists. False when the user cancels.
  bool Execute(QWidget* parent = nullptr);
};

}  // namespace Platform
