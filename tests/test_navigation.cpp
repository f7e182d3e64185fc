// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Moving between the windows, the ways out of the program, the menus and their shortcuts,
// the About window and the help command.

#include "GuiTest.h"
#include "platform/widgets/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace Platform;

namespace {
struct Visibility {
  bool chooser, entry, results;
};
Visibility Now() { return {Form4->isVisible(), Form1->isVisible(), Form2->isVisible()}; }
bool operator==(const Visibility& a, const Visibility& b) {
  return a.chooser == b.chooser && a.entry == b.entry && a.results == b.results;
}
char* toString(const Visibility& v) {
  return qstrdup(qPrintable(QStringLiteral("chooser %1, entry %2, results %3").arg(v.chooser).arg(v.entry).arg(v.results)));
}

}  // namespace

class TestNavigation : public GuiTest {
  Q_OBJECT

  qsizetype helpRequests() const { return opened.size() + started.size(); }
  // On Windows the viewer from the Windows folder on help.chm beside the program, both by
  // full path; elsewhere the HTML page in the browser.
  void checkHelpRequest() const {
#ifdef Q_OS_WIN
    QCOMPARE(opened.size(), 0);
    const QStringList& call = started.last();
    QCOMPARE(call.size(), 2);
    QVERIFY2(QDir::isAbsolutePath(call[0]) && call[0].endsWith("\\hh.exe", Qt::CaseInsensitive), qPrintable(call[0]));
    QCOMPARE(QFileInfo(call[0]).absolutePath().toLower(),
             QDir::fromNativeSeparators(QProcessEnvironment::systemEnvironment().value("SystemRoot")).toLower());
    QCOMPARE(call[1], QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/help.chm"));
#else
    QCOMPARE(started.size(), 0);
    QVERIFY(opened.last().isLocalFile());
    QVERIFY(opened.last().toLocalFile().endsWith("help/index.html"));
#endif
  }

private slots:
  void visibilityAfterEachStep() {
    QCOMPARE(Now(), (Visibility{true, false, false}));
    EnterProblem(4);
    QCOMPARE(Now(), (Visibility{false, true, false}));
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(Now(), (Visibility{false, true, true}));
    Form1->N6->trigger();  // Back in the entry window leaves the results on screen
    QCOMPARE(Now(), (Visibility{true, false, true}));
    ChooseCount(4);
    QCOMPARE(Now(), (Visibility{false, true, true}));  // Next leaves the results window alone
    Form2->N6->trigger();  // Back in the results window
    QCOMPARE(Now(), (Visibility{true, false, false}));
    QCOMPARE(Form1->ProgressBar1->Position(), 0);
    ChooseCount(4);
    QCOMPARE(Now(), (Visibility{false, true, false}));
    QCOMPARE(Form1->ProgressBar1->Position(), 0);
    QVERIFY(user->boxes.empty());
    QVERIFY(!Terminated());
  }

  // Each window shows its colours from its first showing on: the maroon surface, white captions.
  void windowsWearTheirColours() {
    const auto surface = [](QMainWindow* w) {
      return w->grab(QRect(w->centralWidget()->pos() + QPoint(1, 1), QSize(1, 1))).toImage().pixelColor(0, 0);
    };
    const QColor maroon(128, 0, 0);
    QCOMPARE(surface(Form4), maroon);
    EnterProblem(5);
    QCOMPARE(surface(Form1), maroon);
    QCOMPARE(Form1->Label8->palette().color(QPalette::WindowText), QColor(Qt::white));
    QColor results;
    WhenModal(Form2, [&] {
      results = surface(Form2);
      Form2->Hide();
    });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(results, maroon);
    AboutBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
    QCOMPARE(surface(AboutBox), maroon);
  }

  void closingEndsWithoutAQuestion_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("chooser's close box") << "chooser";
    QTest::newRow("entry window's close box") << "entry close";
    QTest::newRow("entry window's Exit") << "entry exit";
  }
  void closingEndsWithoutAQuestion() {
    QFETCH(QString, how);
    EnterProblem(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);  // the results window holds unsaved results
    if (how == "chooser") {
      Form1->N6->trigger();
      Form4->close();
    } else if (how == "entry close") {
      Form1->close();
    } else {
      Form1->N5->trigger();
    }
    QVERIFY(Terminated());
    QVERIFY(user->boxes.empty());
    QVERIFY(!Form1->isVisible());
  }

  void closingTheResultsWindowAsks() {
    EnterProblem(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    user->expect(Answer::press("Сохранить изменения?", QMessageBox::No));
    Form2->close();  // the close box
    QCOMPARE(user->texts(), QStringList{"Сохранить изменения?"});
    QVERIFY(Terminated());
  }

  // The user gives a queued answer only to the dialog it is meant for: another dialog that
  // comes first is noted (which fails the test at its cleanup) and dismissed, and the answer
  // waits for its own dialog.
  void aDialogOtherThanTheExpectedOneIsNoted_data() {
    QTest::addColumn<bool>("saveDialog");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a box with another text") << false << "the message box \"Сохранить?\"";
    QTest::newRow("the save dialog") << true << "the save dialog";
  }
  void aDialogOtherThanTheExpectedOneIsNoted() {
    QFETCH(bool, saveDialog);
    QFETCH(QString, expected);
    EnterProblem(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    user->expect(saveDialog ? Answer::saveAs("never.txt") : Answer::press("Сохранить?", QMessageBox::Yes));
    Form2->close();
    QVERIFY(Terminated());  // dismissed with Escape, which answers No
    QCOMPARE(user->wrongDialogs,
             QStringList{"the message box \"Сохранить изменения?\" came where the test expected " + expected});
    QCOMPARE(user->answers.size(), 1u);
    user->wrongDialogs.clear();
    user->answers.clear();
  }

  void closingTheModalResultsWindow() {
    EnterProblem(6);
    user->expect(Answer::press("Сохранить изменения?", QMessageBox::No));
    WhenModal(Form2, [] { Form2->close(); });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);  // returns once the modal state ends
    QCOMPARE(user->texts(), QStringList{"Сохранить изменения?"});
    QVERIFY(Terminated());
  }

  void backFromTheModalResultsWindow() {
    EnterProblem(7);
    bool entryTookInput = true;
    WhenModal(Form2, [&] {
      const int before = NextRow;
      ClickThroughWindowSystem(Form1->Button2);  // the entry window takes no input meanwhile
      entryTookInput = NextRow != before;
      QVERIFY(QTest::qWaitForWindowActive(Form2));
      QTest::keyClick(Form2, Qt::Key_Z, Qt::ControlModifier);
    });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(!entryTookInput);
    QCOMPARE(Now(), (Visibility{true, false, false}));
    QVERIFY(user->boxes.empty());
    QVERIFY(!Terminated());
    ChooseCount(7);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    TypeInto(Form1->Edit1, "4");
    ClickThroughWindowSystem(Form1->Button2);
    QCOMPARE(NextRow, 2);
    QCOMPARE(Form1->StringGrid1->Cell(1, 1), "4");
  }

  void entryWindowShortcuts() {
    EnterProblem(4);
    QTest::keyClick(Form1, Qt::Key_F1);
    QCOMPARE(helpRequests(), 1);
    checkHelpRequest();
    QTest::keyClick(Form1, Qt::Key_F1);
    QCOMPARE(helpRequests(), 2);  // every press opens it again

    bool aboutShown = false;
    WhenModal(AboutBox, [&] {
      aboutShown = QApplication::activeModalWidget() == AboutBox;
      QTest::keyClick(AboutBox, Qt::Key_Return);  // OK is the default button
    });
    QTest::keyClick(Form1, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(aboutShown);
    QVERIFY(!AboutBox->isVisible());
    QCOMPARE(AboutBox->ModalResult, 1);
    QVERIFY(QTest::qWaitForWindowActive(Form1));  // the entry window has the keyboard again

    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(Form1->StringGrid1->Cell(1, 1), "0");
    QVERIFY(!Form1->Button5->isEnabled());
    QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Now(), (Visibility{true, false, false}));
  }

  void ctrlZInAnEditIsBack() {
    ChooseCount(4);
    TypeInto(Form1->Edit1, "123");
    QTest::keyClick(Form1->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Now(), (Visibility{true, false, false}));
    QCOMPARE(Form1->Edit1->text(), "123");  // not undone
  }

  void resultsWindowShortcuts() {
    EnterProblem(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QTest::keyClick(Form2, Qt::Key_F1);
    QCOMPARE(helpRequests(), 1);
    checkHelpRequest();
    QTest::keyClick(Form2, Qt::Key_N, Qt::ControlModifier);  // no New here
    QCOMPARE(Form1->StringGrid1->Cell(1, 1), "3");
    bool aboutShown = false;
    WhenModal(AboutBox, [&] {
      aboutShown = true;
      QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
    });
    QTest::keyClick(Form2, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(aboutShown);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QTest::keyClick(Form2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Now(), (Visibility{true, false, false}));
  }

  void aboutOverTheModalResultsWindow() {
    EnterProblem(9);
    bool aboutOnTop = false, backInResults = false;
    WhenModal(Form2, [&] {
      WhenModal(AboutBox, [&] {
        aboutOnTop = QApplication::activeModalWidget() == AboutBox && Form2->isVisible();
        QTest::keyClick(AboutBox, Qt::Key_Enter);
      });
      QVERIFY(QTest::qWaitForWindowActive(Form2));
      QTest::keyClick(Form2, Qt::Key_F1, Qt::ControlModifier);
      backInResults = QApplication::activeModalWidget() == Form2 && !AboutBox->isVisible();
      Form2->N6->trigger();
    });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(aboutOnTop);
    QVERIFY(backInResults);
    QCOMPARE(Now(), (Visibility{true, false, false}));
  }

  // The title-bar buttons of each window as the window system is asked for them.
  void titleBarButtons_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<bool>("close");
    QTest::newRow("chooser") << "TForm4" << false << true;
    QTest::newRow("entry") << "TForm1" << true << true;
    QTest::newRow("results") << "TForm2" << false << true;
    QTest::newRow("about") << "TAboutBox" << false << false;
  }
  void titleBarButtons() {
    QFETCH(QString, window);
    QFETCH(bool, minimize);
    QFETCH(bool, close);
    TForm* form = nullptr;
    for (TForm* f : {static_cast<TForm*>(Form4), static_cast<TForm*>(Form1), static_cast<TForm*>(Form2),
                     static_cast<TForm*>(AboutBox)})
      if (window == f->metaObject()->className())
        form = f;
    QVERIFY(form);
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimize);
    QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), false);
    QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), close);
    QCOMPARE(form->windowType(), window == "TAboutBox" ? Qt::Dialog : Qt::Window);
  }

  void aboutWindow() {
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QCOMPARE(AboutBox->windowTitle(), "О программе");
    // The build's version "major.minor.patch" with the patch level in two digits.
    const QStringList version = QStringLiteral(SELVARIN_VERSION).split(u'.');
    QCOMPARE(version.size(), 3);
    QCOMPARE(AboutBox->Version->text(),
             "Version " + version[0] + "." + version[1] + "." + version[2].rightJustified(2, u'0'));
    QCOMPARE(AboutBox->Label3->text(), QUrl(SELVARIN_WEB_ADDRESS).host());
    WhenModal(AboutBox, [this] {
      QVERIFY(!AboutBox->ProgramIcon->pixmap().isNull());  // the picture, loaded at the first show
      // The address label is as wide as the address: beside it is the panel, which opens nothing.
      const QLabel* address = AboutBox->Label3;
      const QPoint beside = address->parentWidget()->mapTo(
          AboutBox, QPoint(address->x() + address->fontMetrics().horizontalAdvance(address->text()) + 8,
                           address->y() + address->height() / 2));
      QVERIFY(beside.x() < AboutBox->Label3->parentWidget()->geometry().right());
      QTest::mouseClick(AboutBox->windowHandle(), Qt::LeftButton, {}, beside);
      QCOMPARE(opened, QList<QUrl>{});
      QTest::mouseClick(AboutBox->Label1, Qt::LeftButton);  // the e-mail line does nothing
      QTest::mouseClick(AboutBox->Label3, Qt::LeftButton);
      QVERIFY(AboutBox->isVisible());
      QCOMPARE(opened, QList<QUrl>{QUrl(SELVARIN_WEB_ADDRESS)});
      AboutBox->OKButton->click();
    });
    AboutBox->ShowModal();
    QVERIFY(!AboutBox->isVisible());
  }

  // The About window closes by OK and by Enter alone: Escape does nothing, and the window
  // manager's close request (its close button or Alt+F4, where it draws one despite the hints)
  // is refused, except on Windows, where Alt+F4 closes a window without a system menu.
  void aboutClosesByOkOrEnter_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("result");
    QTest::newRow("OK clicked") << "OK" << true << 1;
    QTest::newRow("Enter") << "Enter" << true << 1;
    QTest::newRow("Escape") << "Escape" << false << 0;
#ifdef Q_OS_WIN
    QTest::newRow("window manager's close") << "close" << true << 0;
#else
    QTest::newRow("window manager's close") << "close" << false << 0;
#endif
  }
  void aboutClosesByOkOrEnter() {
    QFETCH(QString, way);
    QFETCH(bool, closes);
    QFETCH(int, result);
    bool stayed = false;
    WhenModal(AboutBox, [&] {
      QVERIFY(QTest::qWaitForWindowActive(AboutBox));
      if (way == "OK")
        QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
      else if (way == "Enter")
        QTest::keyClick(AboutBox->windowHandle(), Qt::Key_Return);
      else if (way == "Escape")
        QTest::keyClick(AboutBox->windowHandle(), Qt::Key_Escape);
      else
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(AboutBox->windowHandle());
      QCoreApplication::processEvents();
      stayed = AboutBox->isVisible();
      if (stayed)
        AboutBox->OKButton->click();  // still the way out
    });
    const int modalResult = AboutBox->ShowModal();
    QCOMPARE(!stayed, closes);
    QVERIFY(!AboutBox->isVisible());
    if (closes)
      QCOMPARE(modalResult, result);
  }

  // Maroon is the windows' surface; their menu bars keep the system's look.
  void menuBarsKeepTheSystemLook_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("entry window") << "entry";
    QTest::newRow("results window") << "results";
  }
  void menuBarsKeepTheSystemLook() {
    QFETCH(QString, window);
    TForm* form = window == "entry" ? static_cast<TForm*>(Form1) : static_cast<TForm*>(Form2);
    QMenuBar* bar = form->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QVERIFY(bar);
    if (window == "entry")
      ChooseCount(4);
    else
      Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QColor maroon(128, 0, 0);
    const QImage surface = form->centralWidget()->grab().toImage();
    QCOMPARE(surface.pixelColor(surface.width() - 3, surface.height() - 3), maroon);
    // As the window shows it: a bar that took the window's style would let the maroon through.
    const QImage whole = form->grab().toImage();
    const QPoint end = bar->mapTo(form, QPoint(bar->width() - 3, bar->height() / 2));
    const QColor barColour = whole.pixelColor(end);
    QVERIFY2(barColour != maroon, qPrintable(barColour.name()));
    QCOMPARE(bar->palette().color(QPalette::Window), QApplication::palette(bar).color(QPalette::Window));
    // Bar and menus are drawn by the system's style, not by the window's style sheet.
    QCOMPARE(bar->style(), QApplication::style());
    for (QMenu* menu : bar->findChildren<QMenu*>())
      QCOMPARE(menu->style(), QApplication::style());
  }

  void onlyWebAddressesAreOpened_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://example.org/x" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("program") << "/usr/bin/xterm" << false;
  }
  void onlyWebAddressesAreOpened() {
    QFETCH(QString, address);
    QFETCH(bool, opens);
    OpenAddress(QUrl(address));
    QCOMPARE(opened.size(), opens ? 1 : 0);
  }

  // An address that cannot be opened is told to the user, the About window staying open: when
  // the system refuses it at once (both systems), and when xdg-open ends without finding a
  // browser (here a stand-in that fails as it does).
  void addressThatCannotBeOpenedIsTold_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("told");
    QTest::newRow("opened") << "opens" << false;
    QTest::newRow("refused") << "refuses" << true;
#ifdef Q_OS_UNIX
    QTest::newRow("xdg-open finds no browser") << "xdg-open 3" << true;
    QTest::newRow("xdg-open opens it") << "xdg-open 0" << false;
#endif
  }
  void addressThatCannotBeOpenedIsTold() {
    QFETCH(QString, opener);
    QFETCH(bool, told);
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
    if (opener.startsWith("xdg-open")) {
      QFile script(bin.filePath("xdg-open"));
      QVERIFY(script.open(QIODevice::WriteOnly));
      script.write("#!/bin/sh\necho \"$1\" >\"$0.called\"\nexit " + opener.section(u' ', 1).toLatin1() + "\n");
      script.close();
      QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
      qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
      Platform::SetUrlOpener(nullptr);
    } else {
      Platform::SetUrlOpener([this, opener](const QUrl& url) {
        opened << url;
        return opener == "opens";
      });
    }
    const QString message = QStringLiteral("Не удалось открыть адрес ") + QUrl(SELVARIN_WEB_ADDRESS).toDisplayString();
    ChooseCount(4);
    WhenModal(AboutBox, [&] {
      QTest::mouseClick(AboutBox->Label3, Qt::LeftButton);
      if (opener.startsWith("xdg-open")) {  // the stand-in ran, on the address
        QTRY_VERIFY(QFile::exists(bin.filePath("xdg-open.called")));
        QTRY_COMPARE(ReadFile(bin.filePath("xdg-open.called")), QByteArray(SELVARIN_WEB_ADDRESS "\n"));
        QTest::qWait(50);  // its end is heard
      }
      if (told)
        QTRY_COMPARE(user->texts(), QStringList{message});
      else
        QCOMPARE(user->texts(), QStringList{});
      QVERIFY(AboutBox->isVisible());
      AboutBox->OKButton->click();
    });
    AboutBox->ShowModal();
  }

  // F1 where the help cannot be opened says so: the viewer or the browser refused at once
  // (both systems), and xdg-open ending without finding a browser (a stand-in failing as it does).
  void helpThatCannotBeOpenedIsTold_data() {
    QTest::addColumn<bool>("xdgOpen");
    QTest::newRow("refused") << false;
#ifdef Q_OS_UNIX
    QTest::newRow("xdg-open finds no browser") << true;
#endif
  }
  void helpThatCannotBeOpenedIsTold() {
    QFETCH(bool, xdgOpen);
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
    if (xdgOpen) {
      QFile script(bin.filePath("xdg-open"));
      QVERIFY(script.open(QIODevice::WriteOnly));
      script.write("#!/bin/sh\nexit 3\n");
      script.close();
      QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
      qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
      Platform::SetUrlOpener(nullptr);
    } else {
      Platform::SetUrlOpener([](const QUrl&) { return false; });
      Platform::SetProgramStarter([](const QString&, const QStringList&) { return false; });
    }
#ifdef Q_OS_WIN
    const QString help = CompiledHelpFile();
#else
    const QString help = HelpPage();
#endif
    EnterProblem(4);
    QTest::keyClick(Form1, Qt::Key_F1);
    QTRY_COMPARE(user->texts(), QStringList{QStringLiteral("Не удалось открыть справку ") + QDir::toNativeSeparators(help)});
  }

  void runEndsWhenTheChooserCloses() {
    QTimer::singleShot(20, [] { Form4->close(); });
    QCOMPARE(Run(), 0);
    QVERIFY(Terminated());
  }
};

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
