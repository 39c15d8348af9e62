// The file commands that report their own failures: Save File (F2) and Save File As
// (Shift F2) with the file-name dialog that Save Block shares.
#pragma once

#include <string_view>

#include "core/cursor.h"

struct Editor;

// Saves the modified text; a failure ends the command with its message.
Cursor saveFile(Editor& ed, Cursor c);
// Asks for a name and saves the text under it; the title follows the new name. The window's
// slot is the caller's to update.
Cursor saveFileAs(Editor& ed, Cursor c);
// The frame, `title` and answer line of the file-name dialog.
void showSaveDialog(Editor& ed, std::string_view title);
