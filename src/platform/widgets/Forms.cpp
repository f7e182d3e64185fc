// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/widgets/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace Platform {

namespace {
// The frame of the window hidden last: the frame that a window not shown yet will get, as
// the program's windows have the same decorations.
QMargins& LastFrame() {
  static QMargins frame;
  return frame;
}

// The application's font names its faces in order of preference, and Qt sorts every installed
// font by likeness to the first face for each further face named, each time a font of another
// style or script is first drawn (two such sorts before the chooser's first frame, as long as all
// the rest of its fonts took). Once the first window is on the screen, and the font set-up is due
// anyway, the font names the first installed face alone: the same face draws the same pixels, and
// a character it lacks still falls back, looked up only when one is drawn.
void NameInstalledFaceAlone() {
  QFont font = QApplication::font();
  const QStringList faces = font.families();
  if (faces.size() < 2)
    return;
  for (const QString& face : faces)
    if (QFontDatabase::hasFamily(face)) {
      font.setFamilies({face});
      QApplication::setFont(font);
      // Qt tells the widgets only once the event loop runs, and the first window is made before.
      QEvent change(QEvent::ApplicationFontChange);
      for (QWidget* widget : QApplication::allWidgets())
        QApplication::sendEvent(widget, &change);
      return;
    }
}
}  // namespace

TForm::TForm(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

void TForm::Show() {
  if (contentPending_) {
    contentPending_ = false;
    ShowContent();
    Guard([this] { FormShow(); });
    KeepOnScreen();
  }
  show();
  raise();
  activateWindow();
  // A window hidden while it held the focus and shown again is still the system's focus window,
  // so no activation comes for it and the application keeps no active window: keys then reach
  // its widgets without focus changes (Enter would not move on). It is made active here.
  if (QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == windowHandle() &&
      QApplication::activeWindow() != this)
    QApplication::setActiveWindow(this);
}

void TForm::Hide() { hide(); }

void TForm::ShowBeforeContent(QSize size) {
  contentPending_ = true;
  setFixedSize(size);
  show();
  raise();
  activateWindow();
}

// The controls made while the window was already shown: Qt would show them only when the event
// loop comes round, after the window's first frame; they are laid out at once as well.
void TForm::ShowContent() {
  StyleAtShow();
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && !(child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)))
      child->show();
  if (layout())
    layout()->activate();
}

void TForm::SetDesignedPosition(QPoint topLeft) {
  placed_ = true;
  anchor_ = topLeft;
  move(topLeft);
  placedAt_ = geometry().topLeft();
}

void TForm::SetCentred() {
  placed_ = centred_ = true;
  placedAt_ = geometry().topLeft();
}

void TForm::KeepOnScreen() {
  if (!placed_)
    return;
  // Compared without the frame, which the window system may report only once it is shown.
  if (geometry().topLeft() != placedAt_) {
    anchor_ = pos();  // moved by the user since: keep the user's place
    centred_ = false;
  }
  const QScreen* s = centred_ ? nullptr : QGuiApplication::screenAt(anchor_);
  if (!s)
    s = screen();
  if (!s)
    return;
  const QRect area = s->availableGeometry();
  // While the window is hidden the window system may report no frame around it (X window
  // managers take it away when they unmap the window): the frame it had when last shown
  // counts instead, or for a window not shown yet the frame of the window hidden last, and
  // the window is put inside it. The first window of all is placed by its frame's corner,
  // where the window system puts the frame once it has made it.
  const QMargins frame = !frame_.isNull() ? frame_ : !LastFrame().isNull() ? LastFrame() : frameMargins();
  const QSize outer = size().grownBy(frame);
  if (centred_)
    anchor_ = area.center() - QRect(QPoint(), outer).center();
  // The far edge first, so that a window larger than the area keeps its top-left corner on it.
  const int x = std::max(area.left(), std::min(anchor_.x(), area.right() + 1 - outer.width()));
  const int y = std::max(area.top(), std::min(anchor_.y(), area.bottom() + 1 - outer.height()));
  if (!frame.isNull()) {
    setGeometry(QRect(QPoint(x + frame.left(), y + frame.top()), size()));
  } else {
    move(x, y);
    if (QWindow* w = windowHandle())
      w->setFramePosition(QPoint(x, y));
  }
  placedAt_ = geometry().topLeft();
}

QMargins TForm::frameMargins() const {
  const QRect outer = frameGeometry(), inner = geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

void TForm::Close() { close(); }

int TForm::ShowModal() {
  if (isVisible())
    throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
  ModalResult = 0;
  QPointer<QWidget> previous = QApplication::activeWindow();
  setWindowModality(Qt::ApplicationModal);  // must precede show()
  Show();
  QEventLoop loop;
  modalLoop_ = &loop;
  if (isVisible())
    RunModalLoop(loop);
  modalLoop_ = nullptr;
  // Hidden again: a later ordinary Show must not be modal.
  if (!isVisible()) {
    setWindowModality(Qt::NonModal);
    // The window that was active before takes the keyboard again.
    if (previous && previous->isVisible())
      previous->activateWindow();
  }
  return ModalResult;
}

// A window takes its style sheet and its pictures when it is first shown. A form
// description's "styleSheet" restyles every control as it is created, which for the windows
// that start hidden costs the start-up a third of its time, and its pictures would load their
// decoders at start-up; the form descriptions give them as the properties "styleSheetAtShow"
// (of the window) and "pixmapAtShow" (of a label) instead. The style sheet goes to the central
// widget, so that it styles the window's own controls only: the menu bar keeps the system's
// look, and a dialog or message box opened over the window takes none of its colours.
void TForm::setVisible(bool visible) {
  if (visible && !contentPending_)
    StyleAtShow();
  if (visible)
    OwnByApplicationWindow(this);  // one task-bar button on Windows
  else if (isVisible() && !frameMargins().isNull())
    LastFrame() = frame_ = frameMargins();  // known while the window is on the screen
  QMainWindow::setVisible(visible);
  if (visible)
    NameInstalledFaceAlone();  // after the map, which the show has sent
}

void TForm::StyleAtShow() {
  if (styled_)
    return;
  styled_ = true;
  const QVariant sheet = property("styleSheetAtShow");
  if (sheet.isValid())
    (centralWidget() ? centralWidget() : static_cast<QWidget*>(this))->setStyleSheet(sheet.toString());
  for (QLabel* label : findChildren<QLabel*>()) {
    const QVariant picture = label->property("pixmapAtShow");
    if (picture.isValid())
      label->setPixmap(QPixmap(picture.toString()));
  }
}

bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  return MinimiseApplicationInstead(eventType, message, result) ||
         QMainWindow::nativeEvent(eventType, message, result);
}

void TForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (contentPending_) {
    KeepOnScreen();  // placed before it is mapped; its show handler runs once the content is made
  } else if (!event->spontaneous()) {
    Guard([this] { FormShow(); });
    KeepOnScreen();  // after the show handler, which may resize the window
  }
}

void TForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (modalLoop_ && !event->spontaneous())
    modalLoop_->quit();
}

void TForm::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  if (!Guard([&] { FormCloseQuery(canClose); }) || !canClose) {
    event->ignore();
    return;
  }
  Guard([this] { FormClose(); });
  event->accept();
  if (this == MainForm())
    Terminate();
}

void TForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // A held key presses the button once, as a held Space does.
    if (event->isAutoRepeat())
      return;
    QPushButton* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button)
      button = DefaultButton;
    if (button && button->isEnabled() && button->isVisible()) {
      button->click();
      return;
    }
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace Platform
