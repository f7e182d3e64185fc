// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Qt's own texts in Russian like the program's, whatever the desktop's language (the suites run
// in the C locale; on Windows from the translation beside the program): the context menu that
// Qt opens on an edit of the entry window, as a right click opens it.

#include "Fixture.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

class TestLanguage : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { DestroyWindows(); }

  void editContextMenuInRussian() {
    StartUp();
    Form4->Show();
    QTest::mouseClick(Form4->RadioButton(4), Qt::LeftButton);
    QTest::mouseClick(Form4->Button1, Qt::LeftButton);
    QLineEdit* edit = Form1->Edit1;
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QStringList entries;
    // The menu runs its own event loop: read and closed from a timer while it is open.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu)
        return;
      for (QAction* action : menu->actions())
        if (!action->isSeparator())
          entries << action->text().section(u'\t', 0, 0).remove(u'&');
      menu->close();
      poll.stop();
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    QTRY_VERIFY(!entries.isEmpty());
    QCOMPARE(entries, (QStringList{"Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                                   "Вставить", "Удалить", "Выделить всё"}));
  }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
