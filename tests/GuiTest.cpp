// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "GuiTest.h"

void GuiTest::init() {
  run_ = std::make_unique<ProgramRun>();
  user = &run_->user;
}

void GuiTest::cleanup() {
  const QStringList wrong = user->wrongDialogs;
  QStringList missed;
  for (const Answer& a : user->answers)
    missed << a.dialog();
  run_.reset();
  user = nullptr;
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
  QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("never came: ") + missed.join(QStringLiteral(", "))));
}
