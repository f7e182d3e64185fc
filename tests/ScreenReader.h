// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader hears: accessibility switched on as a reader's bridge switches it on,
// and every event the program sends noted, in the order sent, as readable lines (the event,
// then the cell "row,column" of the grid it names, or the control's object name).

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

class ScreenReader {
public:
  ScreenReader() {
    Heard().clear();
    QAccessible::installUpdateHandler(&ScreenReader::Hear);
    Switch(true);
  }
  ~ScreenReader() {
    Switch(false);
    QAccessible::installUpdateHandler(nullptr);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // The events heard since the last call, of the kinds asked for, once queued calls have run.
  QStringList take(std::initializer_list<QAccessible::Event> kinds) {
    QCoreApplication::processEvents();
    QStringList lines;
    for (const auto& [type, line] : std::as_const(Heard()))
      if (std::find(kinds.begin(), kinds.end(), type) != kinds.end())
        lines << line;
    Heard().clear();
    return lines;
  }

  // "Focus 2,0": an event for a grid's data cell; "Focus StringGrid1": one for a control.
  static QString Describe(QAccessibleInterface* iface) {
    if (!iface)
      return QStringLiteral("nothing");
    if (QAccessibleTableCellInterface* cell = iface->tableCellInterface())
      return QStringLiteral("%1,%2").arg(cell->rowIndex()).arg(cell->columnIndex());
    return iface->object() ? iface->object()->objectName() : QStringLiteral("?");
  }

private:
  static QList<std::pair<QAccessible::Event, QString>>& Heard() {
    static QList<std::pair<QAccessible::Event, QString>> heard;
    return heard;
  }
  static void Hear(QAccessibleEvent* event) {
    const char* name = event->type() == QAccessible::Focus            ? "Focus"
                       : event->type() == QAccessible::SelectionAdd    ? "SelectionAdd"
                       : event->type() == QAccessible::SelectionRemove ? "SelectionRemove"
                       : event->type() == QAccessible::SelectionWithin ? "SelectionWithin"
                                                                       : "other";
    Heard().append({event->type(), QString::fromLatin1(name) + u' ' + Describe(event->accessibleInterface())});
  }
  static void Switch(bool on) {
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
      platform->setActive(on);
  }
};
