// The file commands that report their own failures: Save File (F2) and Save File As
// (Shift F2) with the file-name dialog that Save Block shares.
#pragma once

#include <optional>
#include <string>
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
// The file-name dialog with `offered` in nameInput: a name that is neither empty nor the
// printer, which may be written (an existing file was agreed to be emptied); nothing when
// given up. The field holds names of up to kNameRoom bytes.
std::optional<std::string> askSaveName(Editor& ed, std::string_view title,
                                       std::string_view offered);
// Before a command drops the active text: when it is modified, the question Alt X asks.
// Yes goes on without saving, Save File saves first (a failure ends the command with its
// message), No returns false and nothing has changed. An unmodified text is dropped at once.
bool mayDropText(Editor& ed, Cursor c);
