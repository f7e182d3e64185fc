#include "StdCtrls.h"

#include <QEvent>
#include <QLabel>

namespace Platform {

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent), text_(new QLabel(this)) {
  setSizeGripEnabled(false);
  text_->setObjectName(QStringLiteral("SimpleText"));
  addWidget(text_, 1);
}

QString TStatusBar::SimpleText() const { return text_->text(); }

void TStatusBar::SetSimpleText(const QString& text) { text_->setText(text); }

bool TStatusBar::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip)
    return true;
  return QStatusBar::event(e);
}

}  // namespace Platform
