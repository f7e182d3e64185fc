// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The interface's language of a run, chosen alike for the command line and the windows: the
// one «--language ru|en» names (or --language=ru|en, with one dash too, before "--"), else the
// system's (Platform::SystemLanguage).

#include "platform/system/Translation.h"

// Reads the option from the arguments, which stay as they are (on Windows Qt reads them again
// from the system; both parsers of the command line accept the option). Needs no application
// object, so that the windows can take the language before theirs exists. False, having
// printed the usage error in the system's language, for any other value.
bool ReadLanguageOption(int argc, char* argv[]);
// The language that ReadLanguageOption found, else the system's.
Platform::TLanguage ChosenLanguage();
