// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The interface's language for one run, chosen alike by the windows and the command line: the
// program's own texts are Russian, English is their translation (translations/selvarin_en.ts),
// built into this Qt Core library as a resource so that the command line has it without any
// window library. Nothing about it is stored.

#include <QString>
#include <QStringList>

class QTranslator;

namespace Platform {

enum class TLanguage { Russian, English };

// The first of the user's interface languages (most wanted first, as QLocale::uiLanguages
// gives them) that the program has; Russian when it has none of them.
TLanguage LanguageOf(const QStringList& uiLanguages);
// The system's choice: LanguageOf the system locale's interface languages, but Russian when the
// messages' locale is C or POSIX (as the C library then ignores LANGUAGE, so does the program).
TLanguage SystemLanguage();
// "ru" or "en" into language; false for anything else.
bool ParseLanguage(const QString& name, TLanguage& language);

// Loads the program's English, built into it, into translator; false where the build left it out.
bool LoadEnglish(QTranslator& translator);

// Makes language that of the program's own texts: its English translation installed, or none
// for Russian. Needs the application object; the windows add Qt's own texts (SetLanguage).
void SetProgramLanguage(TLanguage language);
TLanguage Language();

}  // namespace Platform
