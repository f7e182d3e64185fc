// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the road of a file that must stay what it is (its links,
// owner, mode, attributes, access lists), written in place after a backup.

#include "platform/files/FileNames.h"

namespace Platform {
namespace FileParts {

void WriteInPlace(const Name& target, const QByteArray& bytes);

}  // namespace FileParts
}  // namespace Platform
