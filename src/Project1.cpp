// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The entry point: the application object, the start-up, the message loop.

#include "Startup.h"
#include "platform/Application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  StartUp(true);
  const int code = Platform::Run();
  Platform::DestroyForms();
  return code;
}
