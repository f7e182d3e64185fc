/*
 * Runs a window's life on Qt's show, hide and close events, which call the form's handlers through
 * Guard. ShowModal blocks in a nested event loop, and hideEvent ends it through modalLoop_, which
 * is null outside ShowModal, so hiding an ordinary window quits nothing. A close asks
 * FormCloseQuery first, then runs FormClose, and on the main form also calls Terminate.
 */
#include "Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace Platform {

TForm::TForm(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

void TForm::Show() {
  show();
  raise();
  activateWindow();
}

void TForm::Hide() { hide(); }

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
  // FormShow may already have hidden the window while modalLoop_ was still null; nothing would
  // then end the loop, so it is not started.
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

void TForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous())
    Guard([this] { FormShow(); });
}

void TForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (modalLoop_ && !event->spontaneous())
    modalLoop_->quit();
}

void TForm::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  // A handler that raises counts as a refusal: the window stays open.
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
