// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// A running Selvarin, as others can see it: on Windows a named mutex (one in the session's and
// one in the global name space) that every run of either program holds until it ends, so that
// the installer and the uninstaller do not replace or remove files that are in use. Elsewhere
// nothing.

namespace Platform {

// The name the installer looks for (with "Local\" and "Global\" in front).
inline constexpr const wchar_t* RunningMutexName = L"SelvarinRunning";

// Marks this process as a running Selvarin until it ends; called once at the start.
void MarkRunning();

// The windowed program's place among the copies running: 0 for the first, 1 for one started
// while it runs, and so on (the first of a few places that no running copy holds, each a named
// mutex held until the process ends), so that a later copy's windows can be put apart from the
// earlier ones'. Always 0 elsewhere.
int TakeWindowPlace();

}  // namespace Platform
