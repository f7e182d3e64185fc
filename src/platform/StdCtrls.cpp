// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "StdCtrls.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace Platform {

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent), text_(new QLabel(this)) {
  setSizeGripEnabled(false);
  text_->setObjectName(QStringLiteral("SimpleText"));
  addWidget(text_, 1);
  // A status tip (a hovered menu item's, a control's) travels up to the window, which would
  // show it as a message over the text: the window's are stopped there.
  if (parent)
    parent->window()->installEventFilter(this);
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::StatusTip)
    return true;
  return QStatusBar::eventFilter(watched, e);
}

QString TStatusBar::SimpleText() const { return text_->text(); }

void TStatusBar::SetSimpleText(const QString& text) { text_->setText(text); }

void GiveShortcutPriority(QWidget* window, QAction* action) {
  class Filter : public QObject {
  public:
    Filter(QObject* parent, QAction* action) : QObject(parent), action_(action) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() != QEvent::ShortcutOverride || !action_->isEnabled())
        return false;
      auto* e = static_cast<QKeyEvent*>(event);
      const QKeySequence pressed(e->keyCombination());
      for (const QKeySequence& s : action_->shortcuts())
        if (s == pressed) {
          e->ignore();
          return true;
        }
      return false;
    }
    QAction* action_;
  };
  auto* filter = new Filter(window, action);
  for (QLineEdit* edit : window->findChildren<QLineEdit*>())
    edit->installEventFilter(filter);
}

void AcceptDigitsOnly(QLineEdit* edit) {
  static const QRegularExpression digits(QStringLiteral("[0-9]*"));
  edit->setValidator(new QRegularExpressionValidator(digits, edit));
}

void FitToText(QLabel* label) { label->resize(label->sizeHint()); }

void SelectAllOnEntry(QLineEdit* edit) {
  class Filter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
          static_cast<QLineEdit*>(watched)->selectAll();
          break;
        default:
          break;
        }
      }
      return false;
    }
  };
  edit->installEventFilter(new Filter(edit));
}

}  // namespace Platform
