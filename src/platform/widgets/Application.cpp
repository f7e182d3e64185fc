// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/widgets/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#ifdef Q_OS_WIN
#ifndef NOMINMAX  // Qt's headers may have defined it already
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <time.h>
#endif

namespace Platform {

namespace {

std::vector<QWidget*>& Forms() {
  static std::vector<QWidget*> forms;
  return forms;
}

std::vector<QEventLoop*>& ModalLoops() {
  static std::vector<QEventLoop*> loops;
  return loops;
}

bool running = false;
bool terminated = false;

// One event filter per bound widget and event kind; it lives as the widget's child. The
// handler returns true to consume the event; while busy the filter lets every event through.
class EventBinding : public QObject {
public:
  EventBinding(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler)
      : QObject(widget), handler_(std::move(handler)), type_(type) {
    widget->installEventFilter(this);
  }
  std::function<bool(QEvent*)> handler_;
  bool busy_ = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != type_ || busy_)
      return false;
    return handler_(event);
  }

private:
  QEvent::Type type_;
};

}  // namespace

void BindKeyPress(QLineEdit* edit, std::function<void(QChar& key)> handler) {
  new EventBinding(edit, QEvent::KeyPress, [handler](QEvent* event) {
    auto* e = static_cast<QKeyEvent*>(event);
    // Only typed characters pass through the filter; editing commands (Ctrl+C, Ctrl+V ...)
    // and keys that type nothing (arrows, Delete, Tab) go to the edit unchanged.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return false;
    QString text;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      text = QStringLiteral("\r");
      break;
    case Qt::Key_Backspace:
      text = QStringLiteral("\b");
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return false;
    default:
      text = e->text();
    }
    if (text.isEmpty())
      return false;
    bool discard = false;
    for (QChar c : text) {
      QChar key = c;
      Guard([&] { handler(key); });
      if (key.isNull())
        discard = true;
    }
    return discard;
  });
}

void BindClick(QWidget* widget, std::function<void()> handler) {
  auto* binding = new EventBinding(widget, QEvent::MouseButtonRelease, nullptr);
  binding->handler_ = [binding, widget, handler](QEvent* event) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton)
      return false;
    // Let the widget finish its own handling of the release first, then run the handler,
    // so that a select-all in an edit is not undone by the click.
    QPointer<QWidget> guard(widget);
    binding->busy_ = true;
    QCoreApplication::sendEvent(widget, event);
    if (!guard)
      return true;
    binding->busy_ = false;
    Guard(handler);
    return true;
  };
}

void BindMouseMove(QWidget* widget, std::function<void()> handler) {
  widget->setMouseTracking(true);
  new EventBinding(widget, QEvent::MouseMove, [handler](QEvent* event) {
    Guard(handler);
    // A plain hover move is consumed so that the parent's handler does not overwrite the
    // hint; a drag goes on to the widget as usual.
    return static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
  });
}

void RegisterForm(QWidget* form) { Forms().push_back(form); }

#ifdef Q_OS_WIN
namespace {
bool OnWindowsPlatform() {
  return QGuiApplication::platformName() == QLatin1String("windows");
}
}  // namespace

QWindow* ApplicationWindow() {
  static QPointer<QWindow> window;
  if (window || !OnWindowsPlatform())
    return window;
  window = new QWindow;
  window->setFlags(Qt::Window | Qt::FramelessWindowHint);
  window->setTitle(Title());
  window->setIcon(QGuiApplication::windowIcon());
  // Out of sight and transparent: the window is there only for its button.
  window->setGeometry(-32000, -32000, 1, 1);
  window->setOpacity(0);
  window->show();
  // Activated through its button, it hands the keyboard to the window used last.
  static QPointer<QWindow> last;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, window, [](QWindow* focus) {
    if (focus && focus != window)
      last = focus;
    else if (focus == window && last && last->isVisible())
      QTimer::singleShot(0, last, [] {
        if (last)
          last->requestActivate();
      });
  });
  return window;
}

void OwnByApplicationWindow(QWidget* form) {
  QWindow* owner = ApplicationWindow();
  if (!owner || !form->isWindow())
    return;
  form->winId();  // the window's handle, to give it its owner before it is shown
  if (QWindow* window = form->windowHandle(); window && window != owner && !form->parentWidget())
    window->setTransientParent(owner);
}

bool MinimiseApplicationInstead(const QByteArray& eventType, void* message, qintptr* result) {
  const auto* msg = static_cast<const MSG*>(message);
  QWindow* application = ApplicationWindow();
  if (eventType != "windows_generic_MSG" || !application || msg->message != WM_SYSCOMMAND ||
      (msg->wParam & 0xFFF0) != SC_MINIMIZE)
    return false;
  ShowWindow(HWND(application->winId()), SW_MINIMIZE);
  *result = 0;
  return true;
}
#else
QWindow* ApplicationWindow() { return nullptr; }
void OwnByApplicationWindow(QWidget*) {}
bool MinimiseApplicationInstead(const QByteArray&, void*, qintptr*) { return false; }
#endif

QWidget* MainForm() { return Forms().empty() ? nullptr : Forms().front(); }

void DestroyForms() {
  auto& forms = Forms();
  while (!forms.empty()) {
    QWidget* form = forms.back();
    forms.pop_back();
    delete form;
  }
}

int Run(bool showMainForm) {
  QApplication::setQuitOnLastWindowClosed(false);
  QWidget* main = MainForm();
  if (main && showMainForm) {
    main->show();
    main->raise();
    main->activateWindow();
  }
  if (terminated)
    return 0;
  running = true;
  const int code = QApplication::exec();
  running = false;
  return code;
}

void Terminate() {
  terminated = true;
  // Without a running application loop (before Run, or in tests) only our own modal
  // loops need ending; exit() ends them all and the application loop too.
  for (QEventLoop* loop : ModalLoops())
    loop->quit();
  if (running)
    QCoreApplication::exit(0);
}

bool Terminated() { return terminated; }
void ResetTerminated() { terminated = false; }

void RunModalLoop(QEventLoop& loop) {
  if (terminated)
    return;
  ModalLoops().push_back(&loop);
  loop.exec();
  ModalLoops().erase(std::find(ModalLoops().begin(), ModalLoops().end(), &loop));
}

void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

#ifdef Q_OS_WIN
quint32 GetTickCount() { return ::GetTickCount(); }

// The system's tick comes at an interrupt we cannot see: look again every millisecond.
void WaitForTick() {
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.setSingleShot(true);
  wake.start(1);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
#else
namespace {
constexpr qint64 TickNs = 15625000;  // 15.625 ms, the Windows system timer's period
qint64 MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

quint32 GetTickCount() { return static_cast<quint32>(MonotonicNs() / TickNs * 125 / 8); }

void WaitForTick() {
  const qint64 at = (MonotonicNs() / TickNs + 1) * TickNs;
  const timespec until{time_t(at / 1000000000), long(at % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}
#endif

}  // namespace Platform
