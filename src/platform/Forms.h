#pragma once
// The application object's part that Qt lacks, the window base class and the
// binding of events to handlers.
//
// Every handler runs through Guard: an exception raised inside it ends that command
// there, is shown in the error box and never unwinds through Qt's event dispatch.

#include "SysUtils.h"

#include <QMainWindow>
#include <functional>
#include <vector>

class QEventLoop;
class QLineEdit;
class QPushButton;

namespace Platform {

class TForm;

// The title is the caption of the message boxes and the error box.
void SetTitle(const QString& title);
QString Title();

// The error box: application title, error icon, one OK button; a full stop is
// added when the text's last character sorts after '.'.
QString ErrorBoxText(const QString& message);
void ShowException(const Exception& e);

template <class F>
bool Guard(F&& f) noexcept {
  try {
    f();
    return true;
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(QString::fromLocal8Bit(e.what())));
  }
  return false;
}

// Binds a Qt signal to a window's handler method (no arguments).
template <class Sender, class Signal, class Receiver>
void Bind(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)()) {
  QObject::connect(sender, signal, receiver, [receiver, handler] { Guard([&] { (receiver->*handler)(); }); });
}

// Event handlers that Qt offers as virtual functions only, bound from outside the widget:
// KeyPress sees each typed character before the edit does and may discard it by setting
// it to zero; Click runs after the widget has handled the mouse release; MouseMove runs on
// every move of the mouse without a button over the widget (mouse tracking is turned on).
void BindKeyPress(QLineEdit* edit, std::function<void(QChar& key)> handler);
void BindClick(QWidget* widget, std::function<void()> handler);
void BindMouseMove(QWidget* widget, std::function<void()> handler);
// A menu shortcut that wins over the same key sequence in a line edit (Ctrl+Z is undo there).
void GiveShortcutPriority(QWidget* window, QAction* action);
// Pasted or dropped text can only ever leave decimal digits in the edit.
void AcceptDigitsOnly(QLineEdit* edit);

// Window creation in the order of start-up; the first form created is the main form,
// and closing it terminates the application.
void RegisterForm(TForm* form);
TForm* MainForm();
template <class T>
void CreateForm(T*& reference);
void DestroyForms();

// Runs the message loop until Terminate; shows the main form first.
int Run();
// Ends the message loop and every modal loop without sending close events to the windows.
void Terminate();
bool Terminated();
void ResetTerminated();  // for a fresh set of windows in the same process (tests)

// Dispatches every pending event once.
void ProcessMessages();
// A monotonic millisecond counter that wraps like a 32-bit tick count.
quint32 GetTickCount();

class TForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TForm(QWidget* parent = nullptr);

  void Show();
  void Hide();
  void Close();
  // Shows the window application-modal and returns when it is hidden again.
  // A visible window cannot be made modal (EInvalidOperation).
  int ShowModal();
  bool Visible() const { return isVisible(); }
  // Shown modally at this moment (a hidden window has ended its modal state).
  bool Modal() const { return modalLoop_ != nullptr && isVisible(); }

  int ModalResult = 0;
  // Enter presses this button wherever the focus is, unless the focus is on another button.
  QPushButton* DefaultButton = nullptr;

protected:
  virtual void FormCreate() {}
  // Runs when the window goes from hidden to visible, not when it is restored.
  virtual void FormShow() {}
  virtual void FormCloseQuery(bool& /*CanClose*/) {}
  virtual void FormClose() {}

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Enter on a focused push button presses it, as buttons do on the desktop.
  void keyPressEvent(QKeyEvent* event) override;

private:
  template <class T>
  friend void CreateForm(T*& reference);
  void RunCreate() { Guard([this] { FormCreate(); }); }

  QEventLoop* modalLoop_ = nullptr;
  friend void Terminate();
};

template <class T>
void CreateForm(T*& reference) {
  T* form = new T();
  reference = form;  // assigned before the creation handler runs
  RegisterForm(form);
  form->RunCreate();
}

}  // namespace Platform
