/*
 * Copies, cuts, deletes and pastes a rectangle of text. A copy packs the rows one after another
 * into the buffer in ed.blocks and records their width and count, which a paste needs to find each
 * row again. Cutting is a copy followed by closing up the columns, and deleting is a cut that then
 * marks the buffer empty. Lines are edited in place as fixed-size records, so text shifts inside a
 * record and blanks fill the freed end.
 */
#include <algorithm>
#include <cstring>

#include "blocks/blocks.h"
#include "core/editor.h"
#include "edit/movement.h"
#include "edit/undo.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/line_store.h"
#include "ui/ui.h"

namespace {

constexpr int kRecordSize = LineStore::kRecordSize;
constexpr int kLimitMessageColumn = 20;
constexpr int kPasteLengthLimit = 95; // a target line this long with the rectangle is refused

// Leaves the buffer and its size alone, unlike unmarkBlocks, so a rectangle just cut or pasted can
// be pasted again.
void endColumnBlock(WindowState& w) {
    w.columnMarking = false;
    w.columnCopyPending = false;
    w.columnBlockShown = false;
}

// Room for `count` blank lines behind the last line, within the line limit too.
bool roomForLines(Editor& ed, int count) {
    const LineStore& store = ed.text;
    // pasteColumns passes zero or a negative count when all its rows land on existing lines;
    // nothing has to be added then.
    return count <= 0 || (lineCount(store) + count <= store.lineLimit && canAddLines(store, count));
}

// Call only after roomForLines has agreed to the same count. A count of zero or less adds nothing.
void addBlankLines(Editor& ed, int count) {
    LineStore& store = ed.text;
    for (int i = 0; i < count; ++i) {
        openLineGap(store, store.lastLine + 1, 1);
        store.table[static_cast<std::size_t>(store.lastLine)] =
            static_cast<std::uint16_t>(allocateRecord(store));
    }
}

} // namespace

// Without `always`, a call with no marking under way and no copy pending succeeds and leaves the
// buffer as it was. False means the rectangle was too big and has been unmarked.
bool copyColumnBlock(Editor& ed, Cursor& c, bool always) {
    WindowState& w = ed.window;
    BlockState& b = ed.blocks;
    if (!always && !w.columnMarking && !w.columnCopyPending) return true;
    const int width = w.columnLast - w.columnFirst + 1;
    const int height = w.columnBottomLine - w.columnTopLine + 1;
    b.columnWidth = width;
    b.blockLineCount = height;
    if (static_cast<long>(width) * height > kColumnBufferSize) {
        beep(ed);
        showBottomNotice(ed, msg::kColumnBlockTooBig, {.column = kLimitMessageColumn});
        unmarkBlocks(ed);
        // columnAnchor is a text column; the cursor can only reach the screen's.
        c.line = w.columnTopLine;
        c.column = std::min(w.columnAnchor, kLastScreenColumn);
        c = settleCursorLine(ed, c);
        return false;
    }
    std::uint8_t* out = b.columnBuffer.data();
    // Rows lie `width` bytes apart: at width 5 the third row starts at offset 10.
    for (int line = w.columnTopLine; line <= w.columnBottomLine; ++line, out += width) {
        // A line that is no longer in the text gives a blank row.
        if (line > ed.text.lastLine)
            std::memset(out, ' ', static_cast<std::size_t>(width));
        else
            std::memcpy(out, lineRecord(ed, line) + w.columnFirst, static_cast<std::size_t>(width));
    }
    b.columnBufferFull = true;
    b.columnCopiedInWindow = true;
    w.columnCopyPending = false;
    return true;
}

void removeBlockColumns(Editor& ed) {
    const WindowState& w = ed.window;
    const int width = w.columnLast - w.columnFirst + 1;
    const int bottom = std::min(w.columnBottomLine, ed.text.lastLine);
    // The range is handed over before the first record changes.
    guardLinesChange(ed, w.columnTopLine, bottom);
    for (int line = w.columnTopLine; line <= bottom; ++line) {
        std::uint8_t* rec = lineRecord(ed, line);
        // With columns 4 to 6 marked, the bytes from 7 on move down to 4 and the record's last
        // three become blanks. The ranges can overlap, hence memmove.
        std::memmove(rec + w.columnFirst, rec + w.columnLast + 1,
                     static_cast<std::size_t>(kRecordSize - w.columnLast - 1));
        std::memset(rec + kRecordSize - width, ' ', static_cast<std::size_t>(width));
    }
    ed.window.modified = true;
}

Cursor cutColumnBlock(Editor& ed, Cursor c) {
    WindowState& w = ed.window;
    // The buffer takes the rectangle as it is now: it may hold another one, or none.
    w.columnMarking = false;
    w.columnCopyPending = true;
    const bool copied = copyColumnBlock(ed, c, true);
    // A refused copy must stop here, or the text would be removed with no copy kept.
    if (!copied) return c;
    removeBlockColumns(ed);
    endColumnBlock(w);
    return c;
}

// Going through the cut replaces any rectangle copied earlier, and unmarkBlocks then makes the
// buffer unavailable to pastes.
Cursor deleteColumnBlock(Editor& ed, Cursor c) {
    c = cutColumnBlock(ed, c);
    unmarkBlocks(ed);
    return c;
}

Cursor pasteColumns(Editor& ed, Cursor c) {
    WindowState& w = ed.window;
    const BlockState& b = ed.blocks;
    const int width = b.columnWidth;
    const int height = b.blockLineCount;
    // Line blocks also write blockLineCount, so the shape is checked before it is used to index
    // the buffer.
    if (!b.columnBufferFull || width < 1 || width > kRecordSize || height < 1 ||
        static_cast<long>(width) * height > kColumnBufferSize) {
        showBlockMessage(ed, BlockMessage::NothingToDo);
        return c;
    }
    const int column = c.column + w.leftColumn;
    const int missing = c.line + height - 1 - ed.text.lastLine;
    // All checks come before the first change, so a refused paste leaves the text untouched.
    bool room = column + width <= kRecordSize && roomForLines(ed, missing);
    for (int line = c.line; room && line < c.line + height && line <= ed.text.lastLine; ++line)
        room = lineEndTarget(ed, line) + width < kPasteLengthLimit;
    if (!room) {
        showBlockMessage(ed, BlockMessage::NoRoom);
        w.columnMarking = false;
        w.columnBlockShown = false;
        return c;
    }
    guardLinesChange(ed, c.line, std::min(c.line + height - 1, ed.text.lastLine));
    // A rectangle taller than the lines below the cursor brings blank lines for its rows.
    addBlankLines(ed, missing);
    const std::uint8_t* row = b.columnBuffer.data();
    for (int line = c.line; line < c.line + height; ++line, row += width) {
        std::uint8_t* rec = lineRecord(ed, line);
        // The tail moves right to open the gap; its length is cut by `width` so that it ends at
        // the record's end.
        std::memmove(rec + column + width, rec + column,
                     static_cast<std::size_t>(kRecordSize - column - width));
        std::memcpy(rec + column, row, static_cast<std::size_t>(width));
    }
    endColumnBlock(w);
    w.modified = true;
    return c;
}
