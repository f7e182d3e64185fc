// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Controls whose behaviour differs from Qt's own in a way the windows rely on.

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>
#include <vector>

class QAction;
class QLineEdit;

namespace Platform {

// One line of text without panels; menu hovers and status tips never clear it.
class TStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit TStatusBar(QWidget* parent = nullptr);
  QString SimpleText() const;
  void SetSimpleText(const QString& text);

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  QLabel* text_;
};

// A progress bar whose position is clamped to its range instead of being ignored.
// Each picture of the bar that the style draws is kept, so that an animation over the same
// positions (every solve runs the same steps) shows kept pictures instead of drawing anew.
class TProgressBar : public QProgressBar {
  Q_OBJECT
public:
  using QProgressBar::QProgressBar;
  int Position() const { return value(); }
  void SetPosition(int position) { setValue(std::clamp(position, minimum(), maximum())); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct TFrame {
    QByteArray key;  // everything the picture depends on
    QPixmap picture;
  };
  std::vector<TFrame> frames_;
};

// The program's style: the platform's own, with two states made plain. The control that has
// the keyboard focus shows a frame in its text colour, however the focus came there (Qt's
// styles draw theirs only after Tab, some none on a push button); a checked radio button's
// dot is drawn in black or white, whichever stands out from its disc. Set once per process.
void UsePlainStateStyle();

// A label that works as a link: Tab reaches it, Enter, Return and Space activate it as a click
// does, its focus shows, and screen readers are told it is a link they can press.
class TLinkLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLinkLabel(QWidget* parent = nullptr);

signals:
  void KeyActivated();  // Enter, Return, Space, or a screen reader's press

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

// A menu shortcut that wins over the same key sequence in the window's line edits (Ctrl+Z
// is undo there).
void GiveShortcutPriority(QWidget* window, QAction* action);
// Pasted or dropped text can only ever leave decimal digits in the edit.
void AcceptDigitsOnly(QLineEdit* edit);
// The edit's whole text is selected when the focus enters it by the keyboard or by the
// program (Enter moving on, Tab), so that the next digits replace the value. A mouse click
// keeps its own rule, and a window that is activated again keeps the edit's selection.
void SelectAllOnEntry(QLineEdit* edit);
// A label as wide and high as its text, so that the surface beside it stays the window's
// (its hints, its clicks). Called again whenever the program changes the text.
void FitToText(QLabel* label);

}  // namespace Platform
