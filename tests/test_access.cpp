// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Keyboard and screen-reader users: the focus shown on every control, the checked radio button
// plain, the About window's address reachable, the menus' access letters, every control named,
// and the grids as tables that a screen reader reads cell by cell on request and hears about
// as the current cell and the selection change.

#include "GuiTest.h"
#include "ScreenReader.h"

#include <QAccessible>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOption>
#include <cmath>

using namespace Platform;

namespace {

// Relative luminance and contrast ratio as the usual accessibility guidance defines them.
double Luminance(const QColor& c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The control as its window shows it: a grab of the control alone lacks the window's surface.
QImage AsShown(QWidget* w) {
  QWidget* top = w->window();
  return top->grab(QRect(w->mapTo(top, QPoint()), w->size())).toImage();
}

// Shows the window a row names, active, with a small problem entered where it needs one, and
// runs f there; the About window is modal, so f runs while it is shown.
void InWindow(const QString& window, const std::function<void(QWidget*)>& f) {
  if (window == "chooser") {
    QTest::mouseClick(Form4->RadioButton(7), Qt::LeftButton);  // «Далее» is enabled from here on
    f(Form4);
  } else if (window == "entry") {
    EnterProblem(4);  // «Добавить объем» and «Решение» are enabled from here on
    f(Form1);
  } else if (window == "results") {
    EnterProblem(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    f(Form2);
  } else {
    ChooseCount(4);
    bool ran = false;
    WhenModal(AboutBox, [&] {
      ran = true;
      const auto close = qScopeGuard([] { AboutBox->Hide(); });
      QVERIFY(QTest::qWaitForWindowActive(AboutBox));  // the keyboard comes to it a little later on Windows
      f(AboutBox);
    });
    AboutBox->ShowModal();
    QVERIFY(ran);
  }
}

// The Alt key sequence of a menu's access letter, as the keyboard sends it.
void PressLetter(QWidget* to, QChar letter, Qt::KeyboardModifiers modifiers) {
  const int key = letter == u'?' ? int(Qt::Key_Question) : int(letter.toUpper().unicode());
  QTest::sendKeyEvent(QTest::Click, to, Qt::Key(key), QString(letter), modifiers);
}

// The number of interfaces met by a walk of the tree under iface, given up beyond limit.
int Walk(QAccessibleInterface* iface, int limit) {
  int seen = 1;
  for (int i = 0; i < iface->childCount() && seen <= limit; ++i)
    if (QAccessibleInterface* child = iface->child(i))
      seen += Walk(child, limit - seen);
  return seen;
}

}  // namespace

class TestAccess : public GuiTest {
  Q_OBJECT

private slots:
  // Every control that takes the focus shows it plainly however the focus came (here set by
  // the program, as Enter moving on does): at least a frame's worth of pixels (the control's
  // perimeter) changes, each by a contrast of 3:1 or more.
  void focusIsShown_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    for (const char* control : {"RadioButton7", "RadioButton8", "Button1"})
      QTest::addRow("chooser %s", control) << "chooser" << control;
    for (const char* control :
         {"Edit1", "Edit2", "Edit3", "Button2", "Button3", "Button4", "Button6", "Button5", "StringGrid1"})
      QTest::addRow("entry %s", control) << "entry" << control;
    for (const char* control : {"StringGrid1", "Button1"})
      QTest::addRow("results %s", control) << "results" << control;
    for (const char* control : {"OKButton", "Label3"})
      QTest::addRow("About %s", control) << "about" << control;
  }
  void focusIsShown() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    InWindow(window, [&](QWidget* form) {
      auto* w = form->findChild<QWidget*>(control);
      QVERIFY(w && w->isVisible() && w->isEnabled());
      QVERIFY(w->focusPolicy() != Qt::NoFocus);
      w->clearFocus();
      QVERIFY(!w->hasFocus());
      const QImage before = AsShown(w);
      w->setFocus(Qt::OtherFocusReason);
      QVERIFY(w->hasFocus());
      const QImage after = AsShown(w);
      QCOMPARE(after.size(), before.size());
      int changed = 0;
      for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
          if (Contrast(after.pixelColor(x, y), before.pixelColor(x, y)) >= 3)
            ++changed;
      // A table shows the focus on its current cell.
      const auto* view = qobject_cast<QAbstractItemView*>(w);
      const QSize part = view ? view->visualRect(view->currentIndex()).size() : w->size();
      QVERIFY(!part.isEmpty());
      const int perimeter = 2 * (part.width() + part.height());
      QVERIFY2(changed >= perimeter, qPrintable(QStringLiteral("%1 of %2 pixels").arg(changed).arg(perimeter)));
    });
  }

  // Enter moves on from field to field and to «Добавить», which then shows the focus too.
  void enterMovesTheFocusVisibly() {
    ChooseCount(4);
    QVERIFY(Form1->Edit1->hasFocus());
    const QImage before = AsShown(Form1->Button2);
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    QVERIFY(Form1->Edit2->hasFocus());
    QTest::keyClick(Form1->Edit2, Qt::Key_Return);
    QVERIFY(Form1->Button2->hasFocus());
    QVERIFY(AsShown(Form1->Button2) != before);
  }

  // The checked radio button's dot stands out from its disc by 3:1 or more: the dot is what
  // checking changes, measured against the same pixels unchecked.
  void checkedRadioButtonIsPlain() {
    QRadioButton* button = Form4->RadioButton(7);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QVERIFY(!indicator.isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    Form4->Button1->setFocus();  // no focus frame on the button measured
    const QImage on = AsShown(button).copy(indicator);
    QTest::mouseClick(Form4->RadioButton(8), Qt::LeftButton);
    QVERIFY(!button->isChecked());
    Form4->Button1->setFocus();
    const QImage off = AsShown(button).copy(indicator);
    QList<double> dot, disc;
    for (int y = 0; y < on.height(); ++y)
      for (int x = 0; x < on.width(); ++x)
        if (on.pixel(x, y) != off.pixel(x, y)) {
          dot << Luminance(on.pixelColor(x, y));
          disc << Luminance(off.pixelColor(x, y));
        }
    QVERIFY2(dot.size() >= 9, qPrintable(QStringLiteral("%1 pixels").arg(dot.size())));
    std::sort(dot.begin(), dot.end());
    std::sort(disc.begin(), disc.end());
    const double a = dot[dot.size() / 2], b = disc[disc.size() / 2];
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("contrast %1:1").arg(ratio)));
  }

  // The About window's address: Tab reaches it from OK (where the focus starts, so that Enter
  // still closes the window), Enter and a screen reader's press open it as a click does, and
  // the e-mail line is no stop.
  void aboutAddressByKeyboard() {
    ChooseCount(4);
    const QUrl address(QStringLiteral(SELVARIN_WEB_ADDRESS));
    WhenModal(AboutBox, [&] {
      const auto close = qScopeGuard([] { AboutBox->Hide(); });  // also when a check fails
      QVERIFY(QTest::qWaitForWindowActive(AboutBox));
      QCOMPARE(QApplication::focusWidget(), AboutBox->OKButton);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), AboutBox->Label3);
      QTest::keyClick(AboutBox->Label3, Qt::Key_Return);
      QCOMPARE(opened, QList<QUrl>{address});
      QVERIFY(AboutBox->isVisible());
      QTest::keyClick(AboutBox->Label3, Qt::Key_Enter, Qt::KeypadModifier);
      QCOMPARE(opened.size(), 2);
      QAccessibleInterface* link = QAccessible::queryAccessibleInterface(AboutBox->Label3);
      QVERIFY(link && link->actionInterface());
      QCOMPARE(link->role(), QAccessible::Link);
      QCOMPARE(link->text(QAccessible::Name), AboutBox->Label3->text());
      QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
      link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      QCOMPARE(opened, (QList<QUrl>{address, address, address}));
      QTest::keyClick(AboutBox->Label3, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), AboutBox->OKButton);
      QCOMPARE(AboutBox->Label1->focusPolicy(), Qt::NoFocus);
      QTest::keyClick(AboutBox->OKButton, Qt::Key_Return);
      QVERIFY(!AboutBox->isVisible());
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(!AboutBox->isVisible());
    QCOMPARE(opened.size(), 3);
  }

  // Alt and a menu's access letter open it, and an item's letter in the open menu chooses
  // it, as on Windows; the captions read as before.
  void menuAccessLetters_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QChar>("menuLetter");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QChar>("letter");
    const auto row = [](const char* window, const char* menu, const char* title, QChar menuLetter, const char* item,
                        const char* caption, QChar letter) {
      QTest::addRow("%s %s", window, item) << window << menu << title << menuLetter << item << caption << letter;
    };
    row("entry", "N3", "Файл", u'ф', "N4", "Новый", u'н');
    row("entry", "N3", "Файл", u'ф', "N6", "Назад", u'з');
    row("entry", "N3", "Файл", u'ф', "N5", "Выход", u'в');
    row("entry", "N1", "?", u'?', "N7", "Помощь", u'п');
    row("entry", "N1", "?", u'?', "N2", "О программе...", u'о');
    row("results", "N3", "Файл", u'ф', "N9", "График", u'г');
    row("results", "N3", "Файл", u'ф', "N10", "Сохранить отчёт (PDF)…", u'о');
    row("results", "N3", "Файл", u'ф', "N11", "Печать…", u'п');
    row("results", "N3", "Файл", u'ф', "N6", "Назад", u'з');
    row("results", "N3", "Файл", u'ф', "N5", "Выход", u'в');
    row("results", "N1", "?", u'?', "N7", "Помощь", u'п');
    row("results", "N1", "?", u'?', "N2", "О программе...", u'о');
  }
  void menuAccessLetters() {
    QFETCH(QString, window);
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QChar, menuLetter);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QChar, letter);
    InWindow(window, [&](QWidget* form) {
      auto* popup = form->findChild<QMenu*>(menu);
      auto* action = form->findChild<QAction*>(item);
      QVERIFY(popup && action && action->isEnabled());
      QCOMPARE(QString(popup->title()).remove(u'&'), title);
      QCOMPARE(QString(action->text()).remove(u'&'), caption);
      QSignalSpy triggered(action, &QAction::triggered);
      QPointer<QTimer> about;
      if (item == "N2")
        about = WhenModal(AboutBox, [] { AboutBox->Hide(); });
      if (item == "N5" && window == "results")
        user->expect(Answer::press("Сохранить изменения?", QMessageBox::No));
      PressLetter(QApplication::focusWidget(), menuLetter, Qt::AltModifier);
      QTRY_VERIFY(popup->isVisible());
      PressLetter(popup, letter, Qt::NoModifier);
      QTRY_COMPARE(triggered.count(), 1);
      QTRY_VERIFY(!popup->isVisible());
      delete about;
    });
  }

  // Every control of every window has a name a screen reader can say: all but the containers
  // (the windows' client areas, frames, menu bars and the status bar, whose text is spoken as
  // it changes), and every item of the menu bars.
  void everyControlIsNamed_data() {
    QTest::addColumn<QString>("window");
    for (const char* w : {"chooser", "entry", "results", "about"})
      QTest::newRow(w) << w;
  }
  void everyControlIsNamed() {
    QFETCH(QString, window);
    InWindow(window, [&](QWidget* form) {
      const QList<QAccessible::Role> containers{QAccessible::Client, QAccessible::Border, QAccessible::Grouping,
                                                QAccessible::MenuBar, QAccessible::PopupMenu, QAccessible::StatusBar,
                                                QAccessible::ScrollBar};
      QStringList unnamed;
      int controls = 0;
      for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->objectName().startsWith(u"qt_") || qobject_cast<QStatusBar*>(w->parentWidget()))
          continue;
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w);
        QVERIFY(control);
        if (containers.contains(control->role()) || control->role() == QAccessible::NoRole)
          continue;
        ++controls;
        if (control->text(QAccessible::Name).trimmed().isEmpty())
          unnamed << w->objectName();
      }
      for (QMenuBar* bar : form->findChildren<QMenuBar*>()) {
        QAccessibleInterface* menus = QAccessible::queryAccessibleInterface(bar);
        for (int i = 0; i < menus->childCount(); ++i, ++controls)
          if (menus->child(i)->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("menu %1").arg(i);
      }
      QVERIFY(controls >= 3);
      QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    });
  }

  // A screen reader hears the new current cell of either table however it became current: the
  // arrows, Tab back into the table, a click. Each step is followed by the last focus event
  // heard ("row,column" of the table's data cells, or the control's name).
  void focusEventForTheCurrentCell_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("entry arrows") << "entry" << QStringList{"Backtab", "Down", "Right", "Down", "Up"}
                                  << QStringList{"0,0", "1,0", "1,1", "2,1", "1,1"};
    QTest::newRow("entry Tab") << "entry" << QStringList{"Backtab", "Down", "Tab", "Backtab"}
                               << QStringList{"0,0", "1,0", "Edit1", "1,0"};
    QTest::newRow("entry click") << "entry" << QStringList{"click 3,2", "click 1,0"}
                                 << QStringList{"2,2", "0,0"};
    QTest::newRow("results arrows") << "results" << QStringList{"Down", "Right", "Shift+Down"}
                                    << QStringList{"1,0", "1,1", "2,1"};
    QTest::newRow("results Tab") << "results" << QStringList{"Down", "Tab", "Backtab"}
                                 << QStringList{"1,0", "Button1", "1,0"};
    QTest::newRow("results click") << "results" << QStringList{"click 4,2", "Ctrl+click 2,3", "Shift+click 6,1"}
                                   << QStringList{"3,2", "1,3", "5,1"};
  }
  void focusEventForTheCurrentCell() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    InWindow(window, [&](QWidget* form) {
      auto* grid = form->findChild<TStringGrid*>(QStringLiteral("StringGrid1"));
      if (window == "entry")
        Form1->Edit1->setFocus();
      if (window == "results") {
        grid->setFocus();
        QVERIFY(grid->hasFocus());
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));
      }
      ScreenReader reader;
      QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
      for (int i = 0; i < steps.size(); ++i) {
        OnGrid(grid, steps[i]);
        const QStringList focus = reader.take({QAccessible::Focus});
        QVERIFY2(!focus.isEmpty(), qPrintable(steps[i] + ": nothing heard"));
        QCOMPARE(focus.last(), "Focus " + heard[i]);
        if (grid->hasFocus()) {  // the cell it names is the table's, and focused
          const QModelIndex current = grid->currentIndex();
          QCOMPARE(QStringLiteral("%1,%2").arg(current.row()).arg(current.column()), heard[i]);
          QVERIFY(table->cellAt(current.row(), current.column())->state().focused);
        }
      }
    });
  }

  // A screen reader hears each cell that becomes selected or unselected: in the entry table one
  // cell, in the results table whole rows (events listed sorted, by the table's rows).
  void selectionEvents_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");
    const auto row = [](int r) {
      QStringList cells;
      for (int c = 0; c < 4; ++c)
        cells << QStringLiteral("%1,%2").arg(r).arg(c);
      return cells;
    };
    QTest::newRow("entry click") << "entry" << "click 3,1" << QStringList{"2,1"} << QStringList{"0,0"};
    QTest::newRow("entry arrow") << "entry" << "Right" << QStringList{"0,1"} << QStringList{"0,0"};
    QTest::newRow("results click") << "results" << "click 3,1" << row(2) << row(0);
    QTest::newRow("results Ctrl+click adds") << "results" << "Ctrl+click 5,2" << row(4) << QStringList{};
    QTest::newRow("results Ctrl+click removes") << "results" << "Ctrl+click 1,2" << QStringList{} << row(0);
    QTest::newRow("results Shift+Down") << "results" << "Shift+Down" << row(1) << QStringList{};
    QStringList others;  // the small problem's eleven other ranked rows
    for (int r = 1; r <= 11; ++r)
      others << row(r);
    QTest::newRow("results Ctrl+A") << "results" << "Ctrl+A" << others << QStringList{};
  }
  void selectionEvents() {
    QFETCH(QString, window);
    QFETCH(QString, step);
    QFETCH(QStringList, added);
    QFETCH(QStringList, removed);
    InWindow(window, [&](QWidget* form) {
      auto* grid = form->findChild<TStringGrid*>(QStringLiteral("StringGrid1"));
      // The first cell selected, and the focus in the table, to start from.
      OnGrid(grid, QStringLiteral("click 1,0"));
      QVERIFY(grid->hasFocus());
      ScreenReader reader;
      OnGrid(grid, step);
      QStringList heardAdded, heardRemoved;
      for (const QString& line : reader.take({QAccessible::SelectionAdd, QAccessible::SelectionRemove})) {
        const QStringList words = line.split(u' ');
        (words[0] == "SelectionAdd" ? heardAdded : heardRemoved) << words[1];
      }
      heardAdded.sort();
      heardRemoved.sort();
      added.sort();
      removed.sort();
      QCOMPARE(heardAdded, added);
      QCOMPARE(heardRemoved, removed);
      // And what the events said is what the table says.
      QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
      for (const QString& cell : added + removed) {
        const QStringList at = cell.split(u',');
        QCOMPARE(table->cellAt(at[0].toInt(), at[1].toInt())->state().selected, added.contains(cell));
      }
    });
  }

  // The entry table's cells report the focus only while the table has it.
  void entryCellFocusedOnlyWithTheTable() {
    ChooseCount(4);
    TStringGrid* grid = Form1->StringGrid1;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(table && table->tableInterface());
    QAccessibleTableInterface* cells = table->tableInterface();
    const auto focused = [&] {
      QStringList found;
      for (int r = 0; r < cells->rowCount(); ++r)
        for (int c = 0; c < cells->columnCount(); ++c)
          if (cells->cellAt(r, c)->state().focused)
            found << QStringLiteral("%1,%2").arg(r).arg(c);
      return found;
    };
    QVERIFY(Form1->Edit1->hasFocus());
    QCOMPARE(focused(), QStringList{});
    QTest::keyClick(Form1->Edit1, Qt::Key_Backtab);
    QVERIFY(grid->hasFocus());
    QCOMPARE(focused(), QStringList{"0,0"});
    QCOMPARE(table->focusChild(), cells->cellAt(0, 0));
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(Form1->Edit1->hasFocus());
    QCOMPARE(focused(), QStringList{});
    QCOMPARE(table->focusChild(), nullptr);
  }

  // 8191 ranked rows: a screen reader has the table's counts and any cell at once, the table's
  // children are its header and the rows in view, and the window's whole tree can be walked.
  void resultsTableReadOnDemand() {
    ChooseCount(13);
    for (int i = 0; i < 13; ++i)
      AddItem("1", "1");
    AddVolume("12");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form2->isVisible());
    TStringGrid* grid = Form2->StringGrid1;
    QCOMPARE(grid->RowCount(), 8192);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(table && table->tableInterface());
    QAccessibleTableInterface* cells = table->tableInterface();
    QCOMPARE(cells->rowCount(), 8191);
    QCOMPARE(cells->columnCount(), 4);
    QCOMPARE(cells->columnDescription(2), "Приоритет");
    QAccessibleInterface* number = cells->cellAt(7999, 3);
    QVERIFY(number);
    QCOMPARE(number->text(QAccessible::Name), "8000");
    QAccessibleInterface* vector = cells->cellAt(7999, 0);
    QCOMPARE(vector->text(QAccessible::Name), grid->Cell(0, 8000));
    QCOMPARE(vector->tableCellInterface()->rowIndex(), 7999);
    QCOMPARE(vector->parent(), table);
    QCOMPARE(vector->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), "Вектор");
    QCOMPARE(cells->cellAt(8191, 0), nullptr);
    const int inView = grid->viewport()->height() / grid->rowHeight(0) + 2;
    QVERIFY2(table->childCount() <= 4 * (1 + inView), qPrintable(QString::number(table->childCount())));
    for (int i = 0; i < table->childCount(); ++i)
      QCOMPARE(table->indexOfChild(table->child(i)), i);
    const int seen = Walk(QAccessible::queryAccessibleInterface(Form2), 5000);
    QVERIFY2(seen <= 1000, qPrintable(QString::number(seen)));
    // Selecting all rows is heard for the cells in view and once for the whole table.
    grid->setFocus();
    ScreenReader reader;
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(cells->selectedRowCount(), 8191);
    const QStringList heard = reader.take({QAccessible::SelectionAdd, QAccessible::SelectionWithin});
    QVERIFY2(heard.size() <= 4 * (1 + inView) + 1, qPrintable(QString::number(heard.size())));
    QCOMPARE(heard.count("SelectionWithin StringGrid1"), 1);
  }
};

QTEST_MAIN(TestAccess)
#include "test_access.moc"
