// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Shared by the GUI suites: the four windows created as at start-up, and a user at the
// keyboard who answers every message box, question and file dialog as told.

#include "app/Startup.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <deque>
#include <functional>
#include <memory>

struct SeenBox {
  QString title, text;
  QMessageBox::Icon icon;
  QStringList buttons;
  QPoint offCentre;  // from the centre of the screen
};

// What the user does with the next modal dialog, and which dialog that must be: a message box
// with the given text, or the save dialog.
struct Answer {
  enum Kind { Default, Press, SaveAs, Cancel, Run } kind = Default;
  QMessageBox::StandardButton button = QMessageBox::NoButton;
  QString path;
  std::function<void(QWidget*)> action;
  QString boxText;  // the expected message box's text; null for a file dialog
  bool open = false;  // for the open dialog rather than the save dialog
  bool print = false;  // for the print dialog: print into the PDF file `path`
  static Answer press(const QString& text, QMessageBox::StandardButton b) { return {Press, b, {}, {}, text}; }
  static Answer runOnBox(const QString& text, std::function<void(QWidget*)> f) {
    return {Run, QMessageBox::NoButton, {}, std::move(f), text};
  }
  static Answer saveAs(const QString& p) { return {SaveAs, QMessageBox::NoButton, p, {}, {}}; }
  static Answer cancel() { return {Cancel, QMessageBox::NoButton, {}, {}, {}}; }
  static Answer openFile(const QString& p) { return {SaveAs, QMessageBox::NoButton, p, {}, {}, true}; }
  static Answer cancelOpen() { return {Cancel, QMessageBox::NoButton, {}, {}, {}, true}; }
  static Answer printTo(const QString& pdf) { return {SaveAs, QMessageBox::NoButton, pdf, {}, {}, false, true}; }
  static Answer cancelPrint() { return {Cancel, QMessageBox::NoButton, {}, {}, {}, false, true}; }
  static Answer runOnSaveDialog(std::function<void(QWidget*)> f) {
    return {Run, QMessageBox::NoButton, {}, std::move(f), {}};
  }
  // The real print dialog shown, and f run on it (it accepts or rejects it).
  static Answer runOnPrintDialog(std::function<void(QWidget*)> f) {
    return {Run, QMessageBox::NoButton, {}, std::move(f), {}, false, true};
  }
  bool forBox() const { return !boxText.isNull(); }
  QString dialog() const {
    return forBox() ? QStringLiteral("the message box \"%1\"").arg(boxText)
           : print  ? QStringLiteral("the print dialog")
           : open   ? QStringLiteral("the open dialog")
                    : QStringLiteral("the save dialog");
  }
};

// Answers message boxes and file dialogs as a user would. A queued answer is given only to the
// dialog it names; any other dialog that comes first is noted in wrongDialogs (which fails the
// test, see GuiTest) and dismissed, and the answer waits. Without a queued answer a message box
// gets its Escape answer (OK, or No) and a file dialog is cancelled, unless a policy decides.
// The answers go through the program's dialog seam, the dialogs unshown; the real dialogs are
// shown, and answered from a timer, for a test that sets realDialogs (to check how they look:
// their place, buttons, filters and options), for an answer that acts on the dialog itself
// (run...) and while a policy decides (the black-box suites).
class User : public QObject {
public:
  User() {
    timer_.setInterval(2);
    connect(&timer_, &QTimer::timeout, this, &User::poll);
    timer_.start();
    answerDialogs();
  }
  ~User() override { Platform::SetDialogAnswerer(nullptr); }
  // Puts the dialogs to this user again, after a test answered some in its own way.
  void answerDialogs() {
    Platform::SetDialogAnswerer([this](const Platform::TDialogShown& d) { return throughSeam(d); });
  }
  bool realDialogs = false;
  std::vector<SeenBox> boxes;
  std::deque<Answer> answers;
  QStringList offeredFiles;  // the file name each save dialog offered
  QStringList offeredFolders;  // the folder each file dialog opened in
  QStringList dialogFilters;  // the filter entries each save dialog showed, as shown
  QList<QFileDialog::Options> dialogOptions;
  QStringList wrongDialogs;  // each dialog that came where a queued answer expected another

  QStringList texts() const {
    QStringList t;
    for (const auto& b : boxes)
      t << b.text;
    return t;
  }
  void expect(Answer a) { answers.push_back(std::move(a)); }
  // Decides for dialogs that no queued answer covers.
  std::function<Answer(QWidget*)> policy;

private:
  Platform::TDialogAnswer throughSeam(const Platform::TDialogShown& d) {
    if (d.Kind == Platform::TDialogShown::Print) {
      // The print dialog is answered here, the tests printing into a PDF file, unless the answer
      // acts on the real dialog.
      if (!answers.empty() && answers.front().print && answers.front().kind == Answer::Run)
        return {};
      const Answer a = takePrint();
      return {true, false, a.kind == Answer::SaveAs ? a.path : QString()};
    }
    if (realDialogs || policy || (!answers.empty() && answers.front().kind == Answer::Run))
      return {};
    if (d.Kind != Platform::TDialogShown::Save && d.Kind != Platform::TDialogShown::Open) {
      // Where it stands on the screen only a shown box tells: no test can pass on this one.
      boxes.push_back({d.Title, d.Text, QMessageBox::Icon(d.Icon), d.Buttons, QPoint(1 << 20, 1 << 20)});
      const Answer a = take(true, d.Text, false);
      const bool yes = a.kind == Answer::Press ? a.button == QMessageBox::Yes || a.button == QMessageBox::Ok
                                               : d.Kind != Platform::TDialogShown::Question;
      return {true, yes, {}};
    }
    offeredFiles << QFileInfo(d.FileName).fileName();
    offeredFolders << d.Directory;
    const Answer a = take(false, {}, d.Kind == Platform::TDialogShown::Save);
    return {true, false, a.kind == Answer::SaveAs ? a.path : QString()};
  }
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || busy_)
      return;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (!box->isVisible())
        return;
      busy_ = true;
      SeenBox seen{box->windowTitle(), box->text(), box->icon(), {},
                   box->geometry().center() - box->screen()->geometry().center()};
      for (QAbstractButton* b : box->buttons())
        seen.buttons << b->text();
      boxes.push_back(seen);
      Answer a = take(true, box->text(), false);
      if (a.kind == Answer::Run)
        a.action(box);
      else if (a.kind == Answer::Press)
        box->button(a.button)->click();
      else if (box->escapeButton())
        box->escapeButton()->click();
      else
        box->buttons().front()->click();
      busy_ = false;
    } else if (auto* print = qobject_cast<QPrintDialog*>(w)) {
      if (!print->isVisible())
        return;
      busy_ = true;
      const Answer a = takePrint();
      if (a.kind == Answer::Run)
        a.action(print);
      else
        print->reject();
      busy_ = false;
    } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
      if (!dialog->isVisible())
        return;
      busy_ = true;
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      offeredFiles << (edit ? edit->text() : QString());
      if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
          shown << types->itemText(i);
        dialogFilters << shown.join(u';');
      } else {
        dialogFilters << dialog->nameFilters().join(u';');
      }
      dialogOptions << dialog->options();
      Answer a = take(false, {}, dialog->acceptMode() == QFileDialog::AcceptSave);
      if (a.kind == Answer::SaveAs && edit) {
        // Typing a name drops the dialog's preselected file, as the typing user's focus does.
        if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
          list->clearSelection();
        edit->setText(a.path);
        QMetaObject::invokeMethod(dialog, "accept");
      } else if (a.kind == Answer::Run) {
        a.action(dialog);
      } else {
        dialog->reject();
      }
      busy_ = false;
    }
  }
  // The queued answer if this dialog (a box with this text, or a file dialog that is or is not
  // the save dialog) is the one it expects, else the policy's or the default answer.
  Answer take(bool box, const QString& boxText, bool saveDialog) {
    if (answers.empty())
      return policy ? policy(QApplication::activeModalWidget()) : Answer{};
    const Answer& next = answers.front();
    if (box ? !next.forBox() || next.boxText != boxText : next.forBox() || next.print || next.open == saveDialog) {
      const QString shown = box          ? QStringLiteral("the message box \"%1\"").arg(boxText)
                            : saveDialog ? QStringLiteral("the save dialog")
                                         : QStringLiteral("the open dialog");
      wrongDialogs << shown + QStringLiteral(" came where the test expected ") + next.dialog();
      return {};
    }
    Answer a = std::move(answers.front());
    answers.pop_front();
    return a;
  }
  // The queued answer if it is for the print dialog; else it waits, and the printing is cancelled.
  Answer takePrint() {
    if (answers.empty())
      return {};
    if (!answers.front().print) {
      wrongDialogs << QStringLiteral("the print dialog came where the test expected ") + answers.front().dialog();
      return {};
    }
    Answer a = std::move(answers.front());
    answers.pop_front();
    return a;
  }
  QTimer timer_;
  bool busy_ = false;
};

// The windows of one test, made by the program's own start-up with fresh shared values.
inline void CreateWindows() {
  Platform::ResetTerminated();
  ItemCount = VectorCount = NextRow = Volume = RestLength = VectorPriority = 0;
  StartUp();
  Form4->Show();
  QVERIFY(QTest::qWaitForWindowExposed(Form4));
}

inline void DestroyWindows() {
  Platform::DestroyForms();
  Form1 = nullptr;
  Form2 = nullptr;
  Form4 = nullptr;
  AboutBox = nullptr;
}

// One run of the program: the windows made by its start-up, and a user who answers the
// dialogs. A GUI test function runs in one of its own (see GuiTest.h).
struct ProgramRun {
  ProgramRun() { CreateWindows(); }
  ~ProgramRun() { DestroyWindows(); }
  User user;
};

// The user's steps in the chooser and the entry window.
inline void ChooseCount(int n) {
  QTest::mouseClick(Form4->RadioButton(n), Qt::LeftButton);
  QTest::mouseClick(Form4->Button1, Qt::LeftButton);
  if (Form1->isVisible())
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

inline void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

inline void AddItem(const QString& length, const QString& priority) {
  TypeInto(Form1->Edit1, length);
  TypeInto(Form1->Edit2, priority);
  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
}

inline void AddVolume(const QString& volume) {
  TypeInto(Form1->Edit3, volume);
  QTest::mouseClick(Form1->Button6, Qt::LeftButton);
}

// A small problem that Solve accepts: two items and a volume below their total length.
inline void EnterProblem(int n) {
  ChooseCount(n);
  AddItem("3", "5");
  AddItem("2", "5");
  AddVolume("4");
}

// Runs f once, as soon as the form is shown modally with nothing over it. The poll lives as
// the form's child, so it never outlasts the windows; deleting it cancels f.
inline QPointer<QTimer> WhenModal(Platform::TForm* form, std::function<void()> f) {
  auto* timer = new QTimer(form);
  timer->setInterval(2);
  QObject::connect(timer, &QTimer::timeout, [timer, form, f] {
    if (form->Modal() && QApplication::activeModalWidget() == form) {
      timer->stop();
      timer->deleteLater();
      f();
    }
  });
  timer->start();
  return timer;
}

// A click that goes through the window system, so that modality applies as for a user.
inline void ClickThroughWindowSystem(QWidget* w) {
  QWidget* top = w->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

// One step of a user on a grid: a key ("Down", "Shift+Down", "Ctrl+A", "Tab", "Backtab") sent
// to the widget with the focus, or a click on a cell given as grid row and column
// ("click 3,1", "Shift+click 5,0", "Ctrl+click 4,2").
inline void OnGrid(Platform::TStringGrid* grid, const QString& step) {
  const QStringList words = step.split(u' ');
  QStringList keys = words[0].split(u'+');
  const QString last = keys.takeLast();
  Qt::KeyboardModifiers modifiers;
  for (const QString& m : keys)
    modifiers |= m == u"Shift" ? Qt::ShiftModifier : Qt::ControlModifier;
  if (last == u"click") {
    const QStringList cell = words.value(1).split(u',');
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->CellRect(cell.value(1).toInt(), cell.value(0).toInt()).center());
    return;
  }
  const QKeySequence key(last);
  QVERIFY2(key.count() == 1, qPrintable(step));
  QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
  const Qt::Key k = last == u"Backtab" ? Qt::Key_Backtab : key[0].key();
  QTest::keyClick(to, k, modifiers);
}

inline QStringList Row(const Platform::TStringGrid* grid, int row, int cols) {
  QStringList cells;
  for (int c = 0; c < cols; ++c)
    cells << grid->Cell(c, row);
  return cells;
}

// A file's bytes as they are on disk (empty when it cannot be read), and a file written whole.
inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

// A drag that enters the control (a table's viewport) and is dropped there, as the window
// system delivers it.
inline bool Drop(QWidget* target, QMimeData* data) {
  QWidget* surface = target;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
    surface = area->viewport();
  const QPoint at = surface->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &enter);
  if (!enter.isAccepted())
    return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &drop);
  return drop.isAccepted();
}

// A file as a file manager drags it; the caller owns it.
inline QMimeData* FileDrop(const QString& path) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(path)});
  return data;
}
