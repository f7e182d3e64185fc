// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The interface's language for one run: the program's own texts are Russian, English is their
// translation built into the program (translations/selvarin_en.ts). Nothing about it is stored.

#include <QString>
#include <QStringList>

class QAction;
class QWidget;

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

// Makes language the interface's: the program's translation for English, and Qt's own texts
// (its dialogs, the edits' context menu) in the same language, Qt's Russian translation from the
// folder beside the program (the Windows package's) or Qt's own. Every window is sent
// LanguageChange. Needs the application object.
void SetLanguage(TLanguage language);
TLanguage Language();

// The «Язык» menu's two entries of a window: choosing one makes it the interface's language;
// the one in use stays checked, whichever window switched it.
void BindLanguageActions(QWidget* window, QAction* russian, QAction* english);

}  // namespace Platform
