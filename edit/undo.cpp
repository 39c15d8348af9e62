#include "edit/undo.h"

#include <cstring>

#include "core/editor.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/as_read.h"
#include "text/line_store.h"
#include "ui/ui.h"

namespace {

constexpr int kRecordBytes = LineStore::kRecordSize + 2; // the line, CR, LF
// A burst that never pauses still writes now and then.
constexpr std::size_t kGatherLimit = 64 * kRecordBytes;

bool undoOff(Editor& ed) {
    return ed.machine.dos.currentDrive() == 'A';
}

// No record could be written: this change goes without undo, and editing carries on.
void recordUnwritable(Editor& ed) {
    discardUndo(ed);
    ed.undo.undoLine = -1;
    ed.undo.undoDepth = 0;
    if (ed.undo.unwritableNoted) return;
    ed.undo.unwritableNoted = true;
    fillCells(ed, screenOffset(24, 0), 80, ' ', attr::kMessage);
    showBottomText(ed, msg::kUndoOff);
}

// The file is opened at the first record and kept to the exit: a new line's history reuses
// it, so typing costs the same in a directory of any size.
bool openUndoFile(Editor& ed) {
    UndoState& u = ed.undo;
    if (u.handle >= 0) return true;
    u.handle = ed.machine.dos.openOwnFile(kUndoFileName, u.named);
    u.stored = 0;
    u.undoDepth = 0;
    return u.handle >= 0;
}

// Room for a new history: the file is emptied in place. One that cannot be emptied is let
// go, so that its old records are never read as the new line's.
bool emptyUndoFile(Editor& ed) {
    UndoState& u = ed.undo;
    u.pending.clear();
    u.undoDepth = 0;
    if (u.handle < 0 || u.stored == 0) return true;
    if (ed.machine.dos.truncate(u.handle)) {
        u.stored = 0;
        return true;
    }
    closeUndo(ed);
    return false;
}

enum class Written { kAll, kNothing, kPart, kError };

// The waiting records, appended with one seek and one write.
Written writePending(Editor& ed) {
    UndoState& u = ed.undo;
    if (u.pending.empty()) return Written::kAll;
    platform::Dos& dos = ed.machine.dos;
    const long want = static_cast<long>(u.pending.size());
    const long written = dos.seek(u.handle, 0, platform::Dos::kFromEnd) < 0
                             ? -1
                             : dos.write(u.handle, u.pending.data(), u.pending.size());
    u.pending.clear();
    if (written < 0) return Written::kError;
    u.stored += written;
    if (written == want) return Written::kAll;
    return written > 0 ? Written::kPart : Written::kNothing;
}

// A full disk: a piece of a record would throw every later position off, and records lost
// from a burst would skip its changes, so the history starts over then.
[[noreturn]] void undoDiskFull(Editor& ed, bool startOver) {
    if (startOver) {
        discardUndo(ed);
        ed.undo.undoLine = -1;
    }
    showStatusMessage(ed, msg::kDiskFull);
}

} // namespace

void guardLineChange(Editor& ed, int line) {
    LineOriginal* original = originalOf(ed.text, line);
    if (!original) return;
    if (original->locked) showStatusMessage(ed, msg::kLineKeptAsRead);
    if (original->long_ && !original->noticed) {
        original->noticed = true;
        fillCells(ed, screenOffset(24, 0), 80, ' ', attr::kMessage);
        showBottomText(ed, msg::kLongLineChanged);
    }
}

void guardLinesChange(Editor& ed, int first, int last) {
    for (int line = first; line <= last; ++line) guardLineChange(ed, line);
}

void recordUndo(Editor& ed, int line) {
    guardLineChange(ed, line);
    if (undoOff(ed)) return;
    UndoState& u = ed.undo;
    if (!openUndoFile(ed)) return recordUnwritable(ed);
    if (line != u.undoLine && !emptyUndoFile(ed)) return recordUnwritable(ed);
    u.undoLine = line;
    u.undoTopLine = ed.window.topLine;

    const std::uint8_t* rec = lineRecord(ed, line);
    u.pending.insert(u.pending.end(), rec, rec + LineStore::kRecordSize);
    u.pending.push_back(0x0D);
    u.pending.push_back(0x0A);
    if (u.gather && u.pending.size() < kGatherLimit) return;
    const bool gathered = u.pending.size() > static_cast<std::size_t>(kRecordBytes);
    switch (writePending(ed)) {
    case Written::kAll:
        return;
    case Written::kError:
        return recordUnwritable(ed);
    case Written::kPart:
        undoDiskFull(ed, true);
    case Written::kNothing:
        undoDiskFull(ed, gathered);
    }
}

void writeGatheredUndo(Editor& ed) {
    if (ed.undo.pending.empty()) return;
    switch (writePending(ed)) {
    case Written::kAll:
        return;
    case Written::kError:
        return recordUnwritable(ed);
    case Written::kPart:
    case Written::kNothing:
        undoDiskFull(ed, true);
    }
}

Cursor undoLastChange(Editor& ed, Cursor c) {
    UndoState& u = ed.undo;
    if (u.undoLine < 0 || undoOff(ed)) return c;
    platform::Dos& dos = ed.machine.dos;
    writeGatheredUndo(ed);
    if (u.handle < 0) return c;
    const long size = dos.seek(u.handle, 0, platform::Dos::kFromEnd);
    if (size < 0) return c;
    if (size < u.undoDepth + kRecordBytes) {
        discardUndo(ed);
        return c;
    }
    std::uint8_t record[kRecordBytes];
    const long at = size - (u.undoDepth + kRecordBytes);
    if (dos.seek(u.handle, at, platform::Dos::kFromStart) != at ||
        dos.read(u.handle, record, kRecordBytes) != kRecordBytes)
        return c;
    // Whatever does not end as a record does (a damaged or foreign file) never reaches a line.
    if (record[LineStore::kRecordSize] != 0x0D || record[LineStore::kRecordSize + 1] != 0x0A) {
        discardUndo(ed);
        return c;
    }
    // Lines removed below the history's line do not discard it; a line gone is not restored.
    if (u.undoLine > ed.text.lastLine) return c;
    u.undoDepth += kRecordBytes;

    if (c.line != u.undoLine) {
        ed.window.topLine = u.undoTopLine;
        c.line = u.undoLine;
        c = settleCursorLine(ed, c);
    }
    std::memcpy(lineRecord(ed, c.line), record, LineStore::kRecordSize);
    ed.window.modified = true;
    return c;
}

void discardUndo(Editor& ed) {
    if (undoOff(ed)) return;
    emptyUndoFile(ed);
}

void closeUndo(Editor& ed) {
    UndoState& u = ed.undo;
    u.pending.clear();
    u.undoDepth = 0;
    u.stored = 0;
    if (u.handle < 0) return;
    ed.machine.dos.closeOwnFile(u.handle, kUndoFileName, u.named);
    u.handle = -1;
}
