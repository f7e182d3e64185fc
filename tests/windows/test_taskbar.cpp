// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The task bar under the system's own windows platform: one button, titled with the
// application title, whatever window is visible, and minimising any window minimises them all.

#include "../GuiTest.h"

#include <windows.h>

namespace {
// The windows of this program that the task bar gives a button: visible and either unowned
// and no tool window, or marked as an application window.
QStringList TaskbarButtons() {
  QStringList titles;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId() || !IsWindowVisible(window))
          return TRUE;
        const LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
        if ((ex & WS_EX_APPWINDOW) || (!GetWindow(window, GW_OWNER) && !(ex & WS_EX_TOOLWINDOW))) {
          wchar_t title[256] = {};
          GetWindowTextW(window, title, 256);
          reinterpret_cast<QStringList*>(list)->append(QString::fromWCharArray(title));
        }
        return TRUE;
      },
      LPARAM(&titles));
  return titles;
}

HWND Handle(QWidget* w) { return HWND(w->winId()); }
}  // namespace

class TestTaskbar : public GuiTest {
  Q_OBJECT

private slots:

  void oneButtonWhateverWindowIsVisible() {
    QCOMPARE(QGuiApplication::platformName(), "windows");
    QVERIFY(Platform::ApplicationWindow());
    QCOMPARE(TaskbarButtons(), QStringList{"Selvarin"});
    ChooseCount(4);
    QVERIFY(Form1->isVisible() && !Form4->isVisible());
    QCOMPARE(TaskbarButtons(), QStringList{"Selvarin"});
    AddItem("3", "5");
    AddItem("2", "5");
    AddVolume("4");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form2->isVisible());
    QCOMPARE(TaskbarButtons(), QStringList{"Selvarin"});
    QStringList duringAbout;
    WhenModal(AboutBox, [&] {
      duringAbout = TaskbarButtons();
      AboutBox->Close();
    });
    QTest::keyClick(Form2, Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(duringAbout, QStringList{"Selvarin"});
    for (QWidget* w : std::initializer_list<QWidget*>{Form4, Form1, Form2, AboutBox})
      QCOMPARE(GetWindow(Handle(w), GW_OWNER), HWND(Platform::ApplicationWindow()->winId()));
  }

  void minimisingAWindowMinimisesTheApplication() {
    ChooseCount(4);
    QVERIFY(Platform::ApplicationWindow());
    const HWND application = HWND(Platform::ApplicationWindow()->winId());
    SendMessageW(Handle(Form1), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    QTRY_VERIFY(IsIconic(application));
    QVERIFY(!IsIconic(Handle(Form1)));  // not minimised on its own
    // Windows hides the windows of a minimised owner and shows them again on restoring it;
    // Wine leaves them as they are, so that part is not checked here.
    ShowWindow(application, SW_RESTORE);
    QTRY_VERIFY(!IsIconic(application));
    QVERIFY(IsWindowVisible(Handle(Form1)));
    QVERIFY(Form1->isVisible());
    QCOMPARE(TaskbarButtons(), QStringList{"Selvarin"});
  }
};

QTEST_MAIN(TestTaskbar)
#include "test_taskbar.moc"
