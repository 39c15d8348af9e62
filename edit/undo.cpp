#include "edit/undo.h"

#include <cstring>

#include "core/editor.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/as_read.h"
#include "ui/ui.h"

namespace {

constexpr int kRecordBytes = LineStore::kRecordSize + 2; // the line, CR, LF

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

void recordUndo(Editor& ed, int line) {
    guardLineChange(ed, line);
    if (undoOff(ed)) return;
    platform::Dos& dos = ed.machine.dos;
    UndoState& u = ed.undo;
    if (u.handle < 0) {
        u.handle = dos.openOwnFile(kUndoFileName, u.named);
        u.undoDepth = 0;
        if (u.handle < 0) return recordUnwritable(ed);
    } else if (line != u.undoLine) {
        u.undoDepth = 0;
        if (!dos.truncate(u.handle)) return recordUnwritable(ed);
    }
    ed.undo.undoLine = line;
    ed.undo.undoTopLine = ed.window.topLine;

    std::uint8_t record[kRecordBytes];
    std::memcpy(record, lineRecord(ed, line), LineStore::kRecordSize);
    record[LineStore::kRecordSize] = 0x0D;
    record[LineStore::kRecordSize + 1] = 0x0A;
    const long written = dos.seek(u.handle, 0, platform::Dos::kFromEnd) < 0
                             ? -1
                             : dos.write(u.handle, record, kRecordBytes);
    if (written < 0) return recordUnwritable(ed);
    if (written < kRecordBytes) {
        // A piece of a record would throw every later position off: start over.
        if (written > 0) {
            discardUndo(ed);
            ed.undo.undoLine = -1;
        }
        showStatusMessage(ed, msg::kDiskFull);
    }
}

Cursor undoLastChange(Editor& ed, Cursor c) {
    UndoState& u = ed.undo;
    if (u.undoLine < 0 || undoOff(ed)) return c;
    platform::Dos& dos = ed.machine.dos;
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
    UndoState& u = ed.undo;
    u.undoDepth = 0;
    if (undoOff(ed) || u.handle < 0) return;
    ed.machine.dos.closeOwnFile(u.handle, kUndoFileName, u.named);
    u.handle = -1;
}
