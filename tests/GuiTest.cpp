// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "GuiTest.h"

#include "platform/widgets/Shell.h"

// Sets the recording hooks before the run is built, so that calls made during start-up are noted
// too, and removes them only once the run is destroyed.
void GuiTest::init() {
  opened.clear();
  started.clear();
  Platform::SetUrlOpener([this](const QUrl& url) {
    opened << url;
    return true;
  });
  Platform::SetProgramStarter([this](const QString& program, const QStringList& arguments) {
    started << (QStringList{program} + arguments);
    return true;
  });
  run_ = std::make_unique<ProgramRun>();
  user = &run_->user;
}

void GuiTest::cleanup() {
  // Copied out first, as the User is destroyed with run_.
  const QStringList wrong = user->wrongDialogs;
  QStringList missed;
  for (const Answer& a : user->answers)
    missed << a.dialog();
  run_.reset();
  user = nullptr;
  Platform::SetUrlOpener(nullptr);
  Platform::SetProgramStarter(nullptr);
  // Checked last: a failing QVERIFY2 returns at once and would skip the teardown.
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
  QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("never came: ") + missed.join(QStringLiteral(", "))));
}
