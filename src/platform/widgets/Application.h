// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The application object's part that Qt lacks: the message loop that ends when the main
// window closes, the windows created at start-up, and the binding of events to handlers.
//
// Every handler runs through Guard: an exception raised inside it ends that command
// there, is shown in the error box and never unwinds through Qt's event dispatch.

#include "platform/widgets/Dialogs.h"
#include "platform/system/SysUtils.h"

#include <QObject>
#include <functional>

class QEventLoop;
class QLineEdit;
class QWidget;
class QWindow;

namespace Platform {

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

// The windows in the order of start-up; the first one registered is the main window, and
// closing it terminates the application. DestroyForms deletes them, the last one first.
void RegisterForm(QWidget* form);
QWidget* MainForm();
void DestroyForms();

// On Windows the program has one task-bar button, titled with the application title, whatever
// window is visible: every window is owned by one hidden-away application window, which is
// the button. Called before a window is shown; does nothing on other systems and platforms.
void OwnByApplicationWindow(QWidget* window);
// The application window behind the button, or nullptr where there is none.
QWindow* ApplicationWindow();
// For a window's native messages: its minimise command minimises the application window
// instead, which hides every window it owns until the button restores them. True if handled.
bool MinimiseApplicationInstead(const QByteArray& eventType, void* message, qintptr* result);

// Runs the message loop until Terminate; shows the main form first.
int Run(bool showMainForm = true);
// Ends the message loop and every modal loop without sending close events to the windows.
void Terminate();
bool Terminated();
void ResetTerminated();  // for a fresh set of windows in the same process (tests)
// Runs a window's modal loop so that Terminate ends it too; returns at once once terminated.
void RunModalLoop(QEventLoop& loop);

// Dispatches every pending event once.
void ProcessMessages();
// The system tick count in milliseconds, wrapping at 32 bits. On Windows the system's own;
// elsewhere a monotonic clock counted in whole ticks of 15.625 ms, so that it advances in
// the same steps of 15 or 16 ms as the Windows timer does.
quint32 GetTickCount();
// Waits, taking no processor time, until the tick count may have changed. Elsewhere than on
// Windows it sleeps to the next tick's start and leaves what arrives meanwhile to the next
// dispatch, at most one tick (15.6 ms) later: one sleep of the kernel a tick and nothing
// more, where a wait in the event loop costs that loop's whole round once more. On Windows,
// whose tick comes at a moment the program cannot know, it wakes within a millisecond or when
// an event arrives, and dispatches what arrived.
void WaitForTick();

}  // namespace Platform
