// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The interface's language for one run in the windows: the program's own texts and Qt's.

#include "platform/system/Translation.h"

class QAction;
class QWidget;

namespace Platform {

// Makes language the interface's: the program's translation for English, and Qt's own texts
// (its dialogs, the edits' context menu) in the same language, Qt's Russian translation from the
// folder beside the program (the Windows package's) or Qt's own. Every window is sent
// LanguageChange. Needs the application object.
void SetLanguage(TLanguage language);

// The «Язык» menu's two entries of a window: choosing one makes it the interface's language;
// the one in use stays checked, whichever window switched it.
void BindLanguageActions(QWidget* window, QAction* russian, QAction* english);

}  // namespace Platform
