// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The careful save of the command line's files (the results, the report, the chart), as the
// results window saves: the whole file or its earlier content, each fault told as --output tells it.

#include "platform/files/Files.h"

#include <QByteArray>
#include <QString>

// Writes a file with the careful save, a fault told under `name` as the user wrote it; returns
// the exit status.
int WriteFileCarefully(const QString& name, const Platform::SystemFileName& file, const QByteArray& bytes);
