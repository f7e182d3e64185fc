// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/system/Translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace Platform {

namespace {

TLanguage current = TLanguage::Russian;
QPointer<QTranslator> program;  // the program's English, gone with its application object

bool IsCLocale(const QString& name) {
  return name == u"C" || name.startsWith(QStringLiteral("C.")) || name == u"POSIX";
}

}  // namespace

bool LoadEnglish(QTranslator& translator) { return translator.load(QStringLiteral(":/i18n/selvarin_en.qm")); }

TLanguage LanguageOf(const QStringList& uiLanguages) {
  for (const QString& entry : uiLanguages) {
    const QString language = entry.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    if (language == u"ru")
      return TLanguage::Russian;
    if (language == u"en")
      return TLanguage::English;
  }
  return TLanguage::Russian;
}

TLanguage SystemLanguage() {
  // The locale that names the messages' language, as the C library picks it.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) {
      if (IsCLocale(name))
        return TLanguage::Russian;
      break;
    }
  }
  return LanguageOf(QLocale::system().uiLanguages());
}

bool ParseLanguage(const QString& name, TLanguage& language) {
  if (name == u"ru")
    language = TLanguage::Russian;
  else if (name == u"en")
    language = TLanguage::English;
  else
    return false;
  return true;
}

void SetProgramLanguage(TLanguage language) {
  current = language;
  // Russian needs none: a run in Russian loads nothing.
  if (!program && language == TLanguage::Russian)
    return;
  // One translator for the application object's life, made again for a new one (the command
  // line's drawing follows its Qt Core application with one of Qt Gui).
  if (!program) {
    program = new QTranslator(QCoreApplication::instance());
    // Built into the program by the build; a build without it would show Russian only.
    if (!LoadEnglish(*program))
      qWarning("The English translation is missing from the program");
  }
  // Installed twice it would be listed twice, and one removal would leave it in use.
  QCoreApplication::removeTranslator(program);
  if (language == TLanguage::English)
    QCoreApplication::installTranslator(program);
}

TLanguage Language() { return current; }

}  // namespace Platform
