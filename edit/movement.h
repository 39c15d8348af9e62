// Cursor movement and scrolling: every handler takes and returns the command cursor.
#pragma once

#include "core/cursor.h"

struct Editor;

Cursor cursorLeft(Editor& ed, Cursor c);
Cursor cursorRight(Editor& ed, Cursor c);
Cursor cursorUp(Editor& ed, Cursor c);
Cursor cursorDown(Editor& ed, Cursor c);
Cursor pageUp(Editor& ed, Cursor c);
Cursor pageDown(Editor& ed, Cursor c);
Cursor lineStart(Editor& ed, Cursor c); // Home
Cursor lineEnd(Editor& ed, Cursor c);   // End
Cursor topOfFile(Editor& ed, Cursor c);
Cursor endOfFile(Editor& ed, Cursor c);
Cursor wordLeft(Editor& ed, Cursor c);
Cursor wordRight(Editor& ed, Cursor c);
Cursor tabRight(Editor& ed, Cursor c);
Cursor tabLeft(Editor& ed, Cursor c);

// Where word right would put the cursor, as a text column (also used by delete word right).
int wordRightTarget(Editor& ed, Cursor c);
int wordLeftTarget(Editor& ed, Cursor c);
// Column where End puts the cursor on `line`, as a text column.
int lineEndTarget(Editor& ed, int line);
// Puts the cursor on text column `target` as Home and End do.
Cursor placeAtLineEnd(Editor& ed, Cursor c, int target);
