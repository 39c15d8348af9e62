// Character and line editing in the fixed 96-column records.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/cursor.h"

struct Editor;

// Stores one typed character at the cursor (the main loop has taken the undo record). In
// insert mode a full line is split rather than losing its column 95.
Cursor typeCharacter(Editor& ed, Cursor c, std::uint8_t ch);
// The same step, inserting whatever the insert mode; macros and utilities type through this.
Cursor insertCharacter(Editor& ed, Cursor c, std::uint8_t ch);
// Each byte of `text` in order through insertCharacter.
Cursor insertText(Editor& ed, Cursor c, std::string_view text);
Cursor deleteLeft(Editor& ed, Cursor c);
Cursor deleteCharacter(Editor& ed, Cursor c);
Cursor splitLine(Editor& ed, Cursor c);
Cursor toggleInsert(Editor& ed, Cursor c);
Cursor deleteWordRight(Editor& ed, Cursor c);
Cursor deleteWordLeft(Editor& ed, Cursor c);
Cursor deleteToLineEnd(Editor& ed, Cursor c);
Cursor deleteLine(Editor& ed, Cursor c);
// A line cannot be added (table or heap full): beep and abandon the command, nothing changed.
[[noreturn]] void refuseNewLine(Editor& ed);
// A blank line below `line` that moves no text and leaves indentColumn as it was; the caller
// has checked for room.
void openLineBelow(Editor& ed, int line);
