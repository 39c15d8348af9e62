// Undo of the changes to one line, through 98-byte snapshots in MIVOUND.DAT, or in a private
// file while another editor in the same directory holds that one.
#pragma once

#include <cstdint>
#include <vector>

#include "core/cursor.h"

struct Editor;

struct UndoState {
    int undoLine = -1;            // line the history belongs to; -1: nothing recorded
    int undoTopLine = 0;          // topLine when the last record was written
    int undoDepth = 0;            // bytes back from the end of the file the next undo reads
    bool unwritableNoted = false; // the bottom row has said once that undo is off
    int handle = -1;              // the undo file, held open from the first record to the exit
    bool named = false;           // it is MIVOUND.DAT, not a private file of this process
    long stored = 0;              // bytes of history in the file
    // While more typed keys of a burst are in hand, their records wait here and go to the
    // file together, with one write.
    bool gather = false;
    std::vector<std::uint8_t> pending;
};

inline constexpr const char* kUndoFileName = "MIVOUND.DAT";

// Before `line` changes: a line kept as read (a character without a glyph) refuses, with a
// beep and a message; the first change to a line shown cut says that its end will go.
void guardLineChange(Editor& ed, int line);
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
