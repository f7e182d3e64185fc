// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "StdCtrls.h"

#include <QAction>
#include <QDataStream>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace Platform {

// Adapts stock Qt widgets: a status bar whose one stretched label carries the text, a progress bar
// that replays stored pictures of itself, and free functions that change how line edits and labels
// behave. The filters and validators these functions create are children of the widget passed in,
// so they live exactly as long as it does.
TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent), text_(new QLabel(this)) {
  setSizeGripEnabled(false);
  text_->setObjectName(QStringLiteral("SimpleText"));
  addWidget(text_, 1);
}

QString TStatusBar::SimpleText() const { return text_->text(); }

void TStatusBar::SetSimpleText(const QString& text) { text_->setText(text); }

// Swallows status tips, which QStatusBar would show as a temporary message that hides the label.
bool TStatusBar::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip)
    return true;
  return QStatusBar::event(e);
}

void TProgressBar::paintEvent(QPaintEvent*) {
  QStyleOptionProgressBar option;
  initStyleOption(&option);
  const qreal ratio = devicePixelRatioF();
  QByteArray key;
  {
    QDataStream out(&key, QIODevice::WriteOnly);
    // A picture is reused only while its whole key matches, so whatever changes the bar's look has
    // to be part of it, or a stale picture is drawn.
    out << quintptr(style()) << option.rect.size() << ratio << int(option.state) << option.palette.cacheKey()
        << option.direction << option.minimum << option.maximum << option.progress << option.textVisible
        << option.text << int(option.textAlignment) << option.invertedAppearance << option.bottomToTop
        << int(option.state & QStyle::State_Horizontal) << option.fontMetrics.height() << font().key();
  }
  auto frame = std::find_if(frames_.begin(), frames_.end(), [&](const TFrame& f) { return f.key == key; });
  if (frame == frames_.end()) {
    if (frames_.size() >= 64)  // a bar that shows many positions keeps the latest ones
      frames_.erase(frames_.begin());
    // Sized in device pixels: a 200x20 bar at ratio 1.5 gets a 300x30 picture, still drawn as
    // 200x20.
    QPixmap picture(option.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
    painter.end();
    frames_.push_back({key, picture});
    // Looked up afresh because push_back may have moved the frames.
    frame = frames_.end() - 1;
  }
  QPainter(this).drawPixmap(0, 0, frame->picture);
}

// A focused line edit claims its editing keys through ShortcutOverride. The filter stops that
// event and leaves it ignored, so the action's shortcut fires instead. Only line edits that exist
// at the time of the call are covered, so build the window first.
void GiveShortcutPriority(QWidget* window, QAction* action) {
  class Filter : public QObject {
  public:
    Filter(QObject* parent, QAction* action) : QObject(parent), action_(action) {}
    bool eventFilter(QObject*, QEvent* event) override {
      // While the action is disabled, the edit keeps the key.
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

// Empty text passes too, and nothing limits the length or the value.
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
        // A mouse click keeps the caret where it landed.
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
