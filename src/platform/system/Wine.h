// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Whether the Windows build runs under Wine rather than on Windows: Wine's own ntdll exports
// wine_get_version, which Windows' does not. Where Wine's system dialogs fail, the program uses
// Qt's own instead.

namespace Platform {

bool RunsUnderWine();  // false on every system but Wine

}  // namespace Platform
