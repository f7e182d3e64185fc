// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The window base class of the four windows.
//
// The layer between the windows and Qt. Its files include one another in one direction
// only, from the windows' side down to the conversions:
//   Forms -> Application -> Dialogs -> SysUtils
//   Grids -> GridAccessible, GridModel
// StdCtrls, Files and Shell stand alone (Files uses SysUtils only). A file never includes one
// to its left; the test "layering" checks it.

#include "platform/widgets/Application.h"

#include <QMainWindow>

class QEventLoop;
class QPushButton;

namespace Platform {

class TForm : public QMainWindow {
  Q_OBJECT
public:
  // The window flags are given here: set after the window is built, they rebuild it.
  explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

  void Show();
  void Hide();
  void Close();
  // Shows the window application-modal and returns when it is hidden again.
  // A visible window cannot be made modal (EInvalidOperation).
  int ShowModal();
  bool Visible() const { return isVisible(); }
  // Shown modally at this moment (a hidden window has ended its modal state).
  bool Modal() const { return modalLoop_ != nullptr && isVisible(); }

  // Where the window appears: its designed outer top-left corner, or the centre of its
  // screen. Each showing keeps that place, or the one the user has moved the window to,
  // wherever the window fits, and otherwise moves it in only as far as it must to lie
  // wholly on the screen's available area.
  void SetDesignedPosition(QPoint topLeft);
  void SetCentred();

  // Puts the window on the screen at its place with this size before its content is made, so
  // that it appears as soon as a plain window would: every control measures its font as it is
  // made, and the font set-up that this needs costs more than all the rest of the start-up.
  // The content is made next, before the event loop runs again, and the following Show shows
  // it with the show handler, so that the window's first frame draws all of it.
  void ShowBeforeContent(QSize size);

  int ModalResult = 0;
  // Enter presses this button wherever the focus is, unless the focus is on another button.
  QPushButton* DefaultButton = nullptr;

protected:
  virtual void FormCreate() {}
  // Runs when the window goes from hidden to visible, not when it is restored.
  virtual void FormShow() {}
  virtual void FormCloseQuery(bool& /*CanClose*/) {}
  virtual void FormClose() {}

  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Enter on a focused push button presses it, as buttons do on the desktop.
  void keyPressEvent(QKeyEvent* event) override;
  // Minimising minimises the whole application on Windows (one task-bar button).
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  template <class T, class... Arguments>
  friend void CreateForm(T*& reference, Arguments... arguments);
  bool styled_ = false;
  bool contentPending_ = false;  // on the screen, its show handler waiting for its content
  void RunCreate() { Guard([this] { FormCreate(); }); }
  void StyleAtShow();
  void ShowContent();

  void KeepOnScreen();

  QEventLoop* modalLoop_ = nullptr;
  bool placed_ = false;
  bool centred_ = false;
  QPoint anchor_;    // the place to keep: designed, or where the user moved the window
  QPoint placedAt_;  // where the window was last put, inside its frame
  QMargins frame_;   // the window system's frame as it was when the window was last hidden
  QMargins frameMargins() const;
};

// Creates a window of the start-up and registers it; the first one is the main window.
template <class T, class... Arguments>
void CreateForm(T*& reference, Arguments... arguments) {
  T* form = new T(arguments...);
  reference = form;  // assigned before the creation handler runs
  RegisterForm(form);
  form->RunCreate();
}

}  // namespace Platform
