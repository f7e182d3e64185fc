// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Dropping on a window or a control: a file dragged from a file manager, or text dragged from
// another program (cells of a spreadsheet).

#include <QString>
#include <functional>

class QWidget;

namespace Platform {

// The widget takes drops: a local file (the first of the drop) goes to onFile, text to onText;
// either may be empty, and a drop of a kind it does not take is refused while dragging. The
// handler runs as a command (its errors in the error box) once the drop has been answered, so
// that the program it came from is not kept waiting by a message the handler shows.
void BindDrops(QWidget* target, std::function<void(const QString& file)> onFile,
               std::function<void(const QString& text)> onText = {});

}  // namespace Platform
