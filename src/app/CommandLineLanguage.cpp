// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLineLanguage.h"

#include "app/CommandLineWords.h"

#include <QCoreApplication>
#include <cstring>
#include <optional>

namespace {

// The language that --language chose for this run, if it did.
std::optional<Platform::TLanguage> languageOption;

}  // namespace

bool ReadLanguageOption(int argc, char* argv[]) {
  languageOption.reset();
  QString refused;
  bool ok = true;
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const char* arg = argv[i];
    const char* value = nullptr;
    if (std::strcmp(arg, "--language") == 0 || std::strcmp(arg, "-language") == 0)
      value = i + 1 < argc ? argv[++i] : "";
    else if (std::strncmp(arg, "--language=", 11) == 0)
      value = arg + 11;
    else if (std::strncmp(arg, "-language=", 10) == 0)
      value = arg + 10;
    if (!value)
      continue;
    Platform::TLanguage language;
    if (Platform::ParseLanguage(QString::fromLocal8Bit(value), language)) {
      languageOption = language;
    } else if (ok) {
      refused = QString::fromLocal8Bit(value);
      ok = false;
    }
  }
  if (ok)
    return true;
  // Said in the system's words, with an application object for them and the program's name.
  int count = argc;
  std::optional<QCoreApplication> app;
  if (!QCoreApplication::instance())
    app.emplace(count, argv);
  Platform::SetProgramLanguage(Platform::SystemLanguage());
  RefuseUsage(CommandLineTexts::tr("неизвестный язык «%1»: --language ru или --language en").arg(refused));
  return false;
}

Platform::TLanguage ChosenLanguage() { return languageOption ? *languageOption : Platform::SystemLanguage(); }
