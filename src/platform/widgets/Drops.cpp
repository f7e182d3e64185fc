// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/widgets/Drops.h"

#include "platform/widgets/Application.h"

#include <QAbstractScrollArea>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace Platform {

namespace {

// Answers the drag and drop events of the one widget it is installed on. Drag enter and move are
// accepted or refused by what the data holds, so the cursor shows the outcome before the button is
// released. A drop is turned into a file path or a text and answered at once; its handler runs
// from a zero timer afterwards. BindDrops picks the widget and gives it the filter as a child.
class DropFilter : public QObject {
public:
  DropFilter(QObject* parent, std::function<void(const QString&)> onFile, std::function<void(const QString&)> onText)
      : QObject(parent), onFile_(std::move(onFile)), onText_(std::move(onText)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      if (Taken(e->mimeData()))
        e->acceptProposedAction();
      else
        e->ignore();
      // True ends the handling here, so the widget's own drag code cannot change the answer.
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      const QMimeData* data = e->mimeData();
      // A file goes before text: when both are present, onText_ is not called.
      const QString file = onFile_ ? LocalFile(data) : QString();
      const QString text = file.isEmpty() && onText_ && data->hasText() ? data->text() : QString();
      if (file.isEmpty() && text.isEmpty()) {
        e->ignore();
        return true;
      }
      e->acceptProposedAction();
      QPointer<QObject> alive(watched);
      // The path and the text are captured by value, as the mime data may be gone once the event
      // returns. With this as context, the timer does not fire after the filter is destroyed.
      QTimer::singleShot(0, this, [this, alive, file, text] {
        if (!alive)
          return;
        Guard([&] {
          if (!file.isEmpty())
            onFile_(file);
          else
            onText_(text);
        });
      });
      return true;
    }
    default:
      return false;
    }
  }

private:
  static QString LocalFile(const QMimeData* data) {
    if (data->hasUrls())
      for (const QUrl& url : data->urls())
        if (url.isLocalFile())
          return url.toLocalFile();
    return {};
  }
  bool Taken(const QMimeData* data) const {
    return (onFile_ && !LocalFile(data).isEmpty()) || (onText_ && data->hasText() && !data->hasUrls());
  }

  std::function<void(const QString&)> onFile_, onText_;
};

}  // namespace

void BindDrops(QWidget* target, std::function<void(const QString& file)> onFile,
               std::function<void(const QString& text)> onText) {
  // A scrolling control (a table) receives the drag on its viewport.
  QWidget* surface = target;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
    surface = area->viewport();
  surface->setAcceptDrops(true);
  // The surface owns the filter, which lives as long as the widget it watches.
  surface->installEventFilter(new DropFilter(surface, std::move(onFile), std::move(onText)));
}

}  // namespace Platform
