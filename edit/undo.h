// Undo of the changes to one line, through 98-byte snapshots in MIVOUND.DAT, or in a private
// file while another editor in the same directory holds that one.
#pragma once

#include "core/cursor.h"

struct Editor;

inline constexpr const char* kUndoFileName = "MIVOUND.DAT";

// Before `line` changes: a line kept as read (a character without a glyph) refuses, with a
// beep and a message; the first change to a line shown cut says that its end will go.
void guardLineChange(Editor& ed, int line);
// The same for each line from `first` to `last`, before any of them changes.
void guardLinesChange(Editor& ed, int first, int last);
// Records `line` before it changes, after guardLineChange. A full disk ends the command with "Disk
// Full ?".
void recordUndo(Editor& ed, int line);
// Writes the records a burst gathered; a full disk says "Disk Full ?" as a record's write does.
void writeGatheredUndo(Editor& ed);
Cursor undoLastChange(Editor& ed, Cursor cursor);
// Forgets the history; the file stays open, emptied, for the next one.
void discardUndo(Editor& ed);
// At exit: the file is closed and MIVOUND.DAT deleted.
void closeUndo(Editor& ed);
