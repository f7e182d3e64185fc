// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The base of the GUI suites: every test function runs in a run of the program of its own,
// with a user who answers its dialogs, and the two calls into the desktop (opening an address,
// starting a program) are noted instead of made. A suite that needs more around each test
// function declares its own init and cleanup and calls these from them.

#include "Fixture.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <memory>

class GuiTest : public QObject {
  Q_OBJECT

protected:
  User* user = nullptr;
  QList<QUrl> opened;         // each address opened
  QList<QStringList> started;  // program and arguments of each program started

protected slots:
  void init();
  // Fails the test function if a dialog came that its queued answer was not meant for, or if
  // a dialog it expected never came.
  void cleanup();

private:
  std::unique_ptr<ProgramRun> run_;
};
