// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The windows module's one exported function, which the program looks up by this name.
#include "app/Windowed.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int selvarin_windowed_main(int argc, char* argv[]) { return RunWindowed(argc, argv); }
