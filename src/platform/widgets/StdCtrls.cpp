// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/widgets/StdCtrls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QStyleOption>

namespace Platform {

// The filter goes on the window that the parent belongs to at this moment. A bar made without a
// parent gets none, and a bar moved to another window later still watches the first one.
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

namespace {

// Black or white, whichever stands out more from the colour.
QColor Contrasting(const QColor& against) {
  return against.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

// A one-pixel pen covers one pixel more than the rectangle's width and height, hence the extra -1.
// For a 100 by 20 rectangle at 0,0 the outer outline covers columns 0 to 99 and the inner one 1 to
// 98, so the two-pixel frame stays inside r.
void DrawFocusFrame(QPainter* p, const QRect& r, const QColor& colour) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setPen(QPen(colour, 1));
  p->setBrush(Qt::NoBrush);
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->drawRect(r.adjusted(1, 1, -2, -2));
  p->restore();
}

// Qt's styles draw their parts through the proxy, so a focus rectangle that the base style draws
// for a check box also arrives in drawPrimitive here. Whatever is not handled goes on to the base
// style.
class TPlainStateStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override {
    switch (element) {
    case PE_FrameFocusRect: {
      // In the colour the control's own text is drawn in, which its window makes readable.
      QPalette::ColorRole text = QPalette::Text;
      // QPushButton has to be tested first because it is a QAbstractButton too and would otherwise
      // get WindowText. A null widget fails every cast and keeps Text.
      if (qobject_cast<const QPushButton*>(widget))
        text = QPalette::ButtonText;
      else if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget))
        text = QPalette::WindowText;
      DrawFocusFrame(p, option->rect, option->palette.color(text));
      return;
    }
    case PE_PanelLineEdit:
      QProxyStyle::drawPrimitive(element, option, p, widget);
      if ((option->state & State_HasFocus) && (option->state & State_Enabled))
        DrawFocusFrame(p, option->rect, option->palette.color(QPalette::Text));
      return;
    case PE_IndicatorRadioButton:
      QProxyStyle::drawPrimitive(element, option, p, widget);
      if (option->state & State_On) {
        const QRectF disc = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        // The dot goes over the base style's own mark. A 16 by 16 indicator leaves a disc 15 wide
        // and so a radius of 3.3, a dot about 6.6 across.
        const qreal radius = std::min(disc.width(), disc.height()) * 0.22;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(Qt::NoPen);
        p->setBrush(Contrasting(option->palette.color(QPalette::Base)));
        p->drawEllipse(disc.center(), radius, radius);
        p->restore();
      }
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, p, widget);
    }
  }

  // Some styles show a push button's focus only in its bevel and only after Tab.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, p, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
      // Only the common part of the button's option is copied, with its state and palette; the
      // rectangle is then replaced by the focus area. The call to drawPrimitive ends in the
      // PE_FrameFocusRect case above, in the button's text colour.
      QStyleOptionFocusRect frame;
      frame.QStyleOption::operator=(*option);
      frame.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
      drawPrimitive(PE_FrameFocusRect, &frame, p, widget);
    }
  }

  // The two pixels added on each side match the thickness of DrawFocusFrame, so the frame runs
  // around the text and not across it. The intersection keeps it within the control, where it may
  // lie closer to the text.
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    const QRect r = QProxyStyle::subElementRect(element, option, widget);
    // Room for the frame around a radio button's text.
    if (element == SE_RadioButtonFocusRect || element == SE_CheckBoxFocusRect)
      return r.adjusted(-2, -2, 2, 2).intersected(option->rect);
    return r;
  }
};

// What a screen reader is told of a link label: a link, named by its text, that it can press.
class TLinkLabelAccessible : public QAccessibleWidget {
public:
  explicit TLinkLabelAccessible(TLinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}
  // An accessible name set on the widget wins; the label's text stands in only while that name is
  // empty.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  // The press action is listed here and carried out in doAction, which emits the same signal as
  // the keys do, so one connection to KeyActivated serves both.
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == pressAction())
      emit static_cast<TLinkLabel*>(widget())->KeyActivated();
    else
      QAccessibleWidget::doAction(action);
  }
};

// Qt asks with the class name of the object and then of its base classes, so a class derived from
// TLinkLabel gets this interface too. The name match is what makes the cast valid; nullptr leaves
// the object to other factories.
QAccessibleInterface* LinkLabelAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(TLinkLabel::staticMetaObject.className()))
    return new TLinkLabelAccessible(static_cast<TLinkLabel*>(object));
  return nullptr;
}

}  // namespace

void UsePlainStateStyle() {
  // The check keeps a second call from wrapping the style again. Given a name, QProxyStyle creates
  // a base style of its own and does not depend on the current one, which setStyle replaces.
  if (!dynamic_cast<TPlainStateStyle*>(QApplication::style()))
    QApplication::setStyle(new TPlainStateStyle(QApplication::style()->name()));
}

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
  static const bool factory = [] {
    QAccessible::installFactory(LinkLabelAccessible);
    return true;
  }();
  Q_UNUSED(factory);
  // A plain QLabel takes no focus; without this policy neither Tab nor a click would bring the key
  // presses and the focus frame below.
  setFocusPolicy(Qt::StrongFocus);
}

void TLinkLabel::keyPressEvent(QKeyEvent* e) {
  // Shift and the keypad flag are let through, so the keypad's Enter works. Returning without the
  // base call leaves the event accepted, and the parent does not act on the same key.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    emit KeyActivated();
    return;
  }
  QLabel::keyPressEvent(e);
}

void TLinkLabel::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!hasFocus())
    return;
  QPainter p(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

// The style draws each distinct look once into a pixmap, and later paints with an equal key only
// copy it to the screen.
void TProgressBar::paintEvent(QPaintEvent*) {
  QStyleOptionProgressBar option;
  initStyleOption(&option);
  const qreal ratio = devicePixelRatioF();
  QByteArray key;
  {
    QDataStream out(&key, QIODevice::WriteOnly);
    // Whatever can alter the picture must be in this key, or a bar would go on showing an older
    // frame. The style's address and the palette's cache key cover a change of theme.
    out << quintptr(style()) << option.rect.size() << ratio << int(option.state) << option.palette.cacheKey()
        << option.direction << option.minimum << option.maximum << option.progress << option.textVisible
        << option.text << int(option.textAlignment) << option.invertedAppearance << option.bottomToTop
        << int(option.state & QStyle::State_Horizontal) << option.fontMetrics.height() << font().key();
  }
  auto frame = std::find_if(frames_.begin(), frames_.end(), [&](const TFrame& f) { return f.key == key; });
  if (frame == frames_.end()) {
    // Frames are kept in the order they were added, and a hit does not move one. The 65th look
    // therefore drops the first one added, even if it was used a moment ago.
    if (frames_.size() >= 64)  // a bar that shows many positions keeps the latest ones
      frames_.erase(frames_.begin());
    // A 200 by 20 bar at ratio 1.5 gets 300 by 30 pixels, while the painter still works in 200 by
    // 20 units. The transparent fill is needed because a new pixmap's contents are undefined.
    QPixmap picture(option.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
    // Ended before the pixmap is stored, since copying one with an active painter makes a deep
    // copy.
    painter.end();
    frames_.push_back({key, picture});
    frame = frames_.end() - 1;
  }
  QPainter(this).drawPixmap(0, 0, frame->picture);
}

// A line edit claims editing keys such as Ctrl+C by accepting ShortcutOverride, and the shortcut
// then never fires. The filter sees that event first, ignores it and withholds it from the edit,
// so Qt goes on to match the action's shortcut. While the action is disabled the edit keeps its
// keys.
void GiveShortcutPriority(QWidget* window, QAction* action) {
  class Filter : public QObject {
  public:
    Filter(QObject* parent, QAction* action) : QObject(parent), action_(action) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() != QEvent::ShortcutOverride || !action_->isEnabled())
        return false;
      auto* e = static_cast<QKeyEvent*>(event);
      // This holds a single key combination, so a shortcut made of several strokes never equals
      // it.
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
  // Only the edits that exist now, at any depth, get the filter; one added to the window later
  // needs another call.
  for (QLineEdit* edit : window->findChildren<QLineEdit*>())
    edit->installEventFilter(filter);
}

void AcceptDigitsOnly(QLineEdit* edit) {
  static const QRegularExpression digits(QStringLiteral("[0-9]*"));
  // The star also accepts an empty edit. The edit owns the validator.
  edit->setValidator(new QRegularExpressionValidator(digits, edit));
}

// The size is set once, so a later change of text or font needs another call.
void FitToText(QLabel* label) { label->resize(label->sizeHint()); }

void SelectAllOnEntry(QLineEdit* edit) {
  class Filter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::FocusIn) {
        // A mouse click is left out so that it can place the cursor, and so is the window's
        // activation, which keeps the selection the user had. OtherFocusReason is what setFocus()
        // gives by default. Returning false lets the edit handle the event as usual.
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
