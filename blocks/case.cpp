/*
 * Asks whether a line, a word or a block is meant, then changes the case of its ASCII letters
 * directly in the line records. Both commands run the same path and differ only in the byte
 * converter they hand down. The block choice goes to the column rectangle or to the line block,
 * depending on state shared through the window and the editor-wide block fields. A line block is
 * copied once before the change and again after it, so the clipboard ends up with the converted
 * text.
 */
#include <algorithm>
#include <array>

#include "blocks/blocks.h"
#include "core/editor.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/line_store.h"
#include "ui/selection_bar.h"
#include "ui/ui.h"

namespace {

namespace keys = platform::keys;

constexpr int kRecordSize = LineStore::kRecordSize;
constexpr int kMenuRow = 1;
constexpr int kTitleColumn = 33;
constexpr int kFirstItemRow = 3;
constexpr int kItemColumn = 35;
constexpr int kBarColumn = 34;
constexpr int kBarWidth = 7;

enum class Scope { Line, Word, Block, Cancelled };
using Convert = void (*)(std::uint8_t*, int);

// Same order as the first three Scope values, because the chosen row is cast straight to Scope;
// the padding makes each item five cells wide.
constexpr std::array<std::string_view, 3> kScopeItems = {"Line ", "Word ", "Block"};

// The items have no key names: a row the bar leaves is plain 70h.
void plainRow(Editor& ed, int offset, int width) {
    setAttribute(ed, offset, width, attr::kMessage);
}

// Loops until Return or Esc; Esc leaves the initial Cancelled in place. The bar stops at rows 3
// and 5 without wrapping, and other keys are ignored.
Scope askScope(Editor& ed) {
    setAttribute(ed, screenOffset(kMenuRow, kTitleColumn), 4, attr::kBright);
    drawFrameAt(ed, 2, kTitleColumn, 9, 5, 0);
    for (int i = 0; i < static_cast<int>(kScopeItems.size()); ++i)
        writeCells(ed, screenOffset(kFirstItemRow + i, kItemColumn), kScopeItems[i],
                   attr::kMessage);
    SelectionBar bar{kFirstItemRow, kBarColumn, kBarColumn, kBarWidth, attr::kBright, plainRow};
    showSelectionBar(ed, bar);
    const int lastRow = kFirstItemRow + static_cast<int>(kScopeItems.size()) - 1;
    Scope scope = Scope::Cancelled;
    for (bool done = false; !done;) {
        const std::uint16_t key = readKey(ed);
        const std::uint8_t ch = keys::charOf(key);
        if (ch == keys::kReturnChar) {
            // Return on row 4 gives 4 - 3 = 1, which is Word.
            scope = static_cast<Scope>(bar.row - kFirstItemRow);
            done = true;
        } else if (ch == keys::kEscChar) {
            done = true;
        } else if (ch == 0 && keys::scanOf(key) == keys::kScanDown && bar.row < lastRow) {
            moveSelectionBar(ed, bar, bar.row + 1);
        } else if (ch == 0 && keys::scanOf(key) == keys::kScanUp && bar.row > kFirstItemRow) {
            moveSelectionBar(ed, bar, bar.row - 1);
        }
    }
    drawMenuBar(ed);
    return scope;
}

// Undo is recorded first, while the record still holds the old text.
void convertLine(Editor& ed, int line, Convert convert) {
    recordUndo(ed, line);
    convert(lineRecord(ed, line), kRecordSize);
}

// Converts from the cursor to the next space or the record's end, not back to the word's start: in
// "foo bar" with the cursor on the "a", start is 5, end is 7 and only "ar" changes. On a space the
// count is zero.
void convertWord(Editor& ed, Cursor c, Convert convert) {
    recordUndo(ed, c.line);
    std::uint8_t* rec = lineRecord(ed, c.line);
    // The cursor column is relative to the window, so the horizontal scroll is added to index the
    // record.
    const int start = c.column + ed.window.leftColumn;
    int end = start;
    while (end < kRecordSize && rec[end] != ' ') ++end;
    convert(rec + start, end - start);
}

void convertColumns(Editor& ed, Cursor& c, Convert convert) {
    WindowState& w = ed.window;
    if (w.columnMarking)
        copyColumnBlock(ed, c); // a refusal unmarks; the text is converted all the same
    const int bottom = std::min(w.columnBottomLine, ed.text.lastLine);
    guardLinesChange(ed, w.columnTopLine, bottom);
    // Both edge columns belong to the rectangle, hence the + 1: columns 4 to 6 are three bytes.
    for (int line = w.columnTopLine; line <= bottom; ++line)
        convert(lineRecord(ed, line) + w.columnFirst, w.columnLast - w.columnFirst + 1);
}

void convertLineBlock(Editor& ed, Cursor& c, Convert convert) {
    WindowState& w = ed.window;
    if (!w.lineBlockOpen && !w.lineBlockMarked) {
        showBlockMessage(ed, BlockMessage::NothingToDo);
        return;
    }
    // This copy also ends a block still open, so the block's bounds are read only after it.
    copyLineBlock(ed, c, {.quiet = true});
    const int last = std::min(w.lineBlockLast, ed.text.lastLine);
    guardLinesChange(ed, w.lineBlockFirst, last); // all of the block, or none of it
    for (int line = w.lineBlockFirst; line <= last; ++line) convertLine(ed, line, convert);
    ed.window.modified = true;
    // The clipboard holds the block as it now reads.
    copyLineBlock(ed, c);
}

Cursor changeCase(Editor& ed, Cursor c, Convert convert) {
    const Scope scope = askScope(ed);
    switch (scope) {
    case Scope::Cancelled:
        return c;
    case Scope::Line:
        convertLine(ed, c.line, convert);
        break;
    case Scope::Word:
        convertWord(ed, c, convert);
        break;
    case Scope::Block: {
        const BlockState& b = ed.blocks;
        // The column buffer counts only when this window filled it: another window's rectangle
        // says nothing about this text.
        if (ed.window.columnBlockShown || (b.columnBufferFull && b.columnCopiedInWindow)) {
            convertColumns(ed, c, convert);
        } else {
            convertLineBlock(ed, c, convert);
            // Returns past the shared modified flag: convertLineBlock sets it itself, and leaves
            // it alone when no block is marked.
            return c;
        }
        break;
    }
    }
    ed.window.modified = true;
    return c;
}

} // namespace

void upperCaseBytes(std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (bytes[i] >= 'a' && bytes[i] <= 'z')
            bytes[i] = static_cast<std::uint8_t>(bytes[i] - 0x20);
}

void lowerCaseBytes(std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (bytes[i] >= 'A' && bytes[i] <= 'Z')
            bytes[i] = static_cast<std::uint8_t>(bytes[i] + 0x20);
}

Cursor upperCaseCommand(Editor& ed, Cursor c) {
    return changeCase(ed, c, upperCaseBytes);
}

Cursor lowerCaseCommand(Editor& ed, Cursor c) {
    return changeCase(ed, c, lowerCaseBytes);
}
