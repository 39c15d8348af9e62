#include <algorithm>
#include <array>

#include "blocks/blocks.h"
#include "core/editor.h"
#include "edit/undo.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/ui.h"

namespace {

constexpr int kRecordSize = LineStore::kRecordSize;
constexpr int kMenuRow = 1;
constexpr int kTitleColumn = 33;
constexpr int kFirstItemRow = 3;
constexpr int kItemColumn = 35;
constexpr int kBarColumn = 34;
constexpr int kBarWidth = 7;
constexpr std::uint8_t kScanDown = 0x50, kScanUp = 0x48;
constexpr std::uint8_t kEnterChar = 0x0D, kEscChar = 0x1B;

enum class Scope { Line, Word, Block, Cancelled };
using Convert = void (*)(std::uint8_t*, int);

constexpr std::array<std::string_view, 3> kScopeItems = {"Line ", "Word ", "Block"};

void paintBar(Editor& ed, int selected) {
    for (int i = 0; i < static_cast<int>(kScopeItems.size()); ++i)
        setAttribute(ed, screenOffset(kFirstItemRow + i, kBarColumn), kBarWidth,
                     i == selected ? attr::kBright : attr::kMessage);
    setCursorPosition(ed, kFirstItemRow + selected, kBarColumn);
}

Scope askScope(Editor& ed) {
    setAttribute(ed, screenOffset(kMenuRow, kTitleColumn), 4, attr::kBright);
    ed.ui.frameNoShadow = false;
    drawFrameAt(ed, 2, kTitleColumn, 9, 5, 0);
    for (int i = 0; i < static_cast<int>(kScopeItems.size()); ++i)
        writeCells(ed, screenOffset(kFirstItemRow + i, kItemColumn), kScopeItems[i],
                   attr::kMessage);
    int selected = 0;
    paintBar(ed, selected);
    Scope scope = Scope::Cancelled;
    for (bool done = false; !done;) {
        const std::uint16_t key = readKey(ed);
        const std::uint8_t scan = key >> 8, ch = key & 0xFF;
        if (ch == kEnterChar) {
            scope = static_cast<Scope>(selected);
            done = true;
        } else if (ch == kEscChar) {
            done = true;
        } else if (ch == 0 && scan == kScanDown && selected < 2) {
            paintBar(ed, ++selected);
        } else if (ch == 0 && scan == kScanUp && selected > 0) {
            paintBar(ed, --selected);
        }
    }
    drawMenuBar(ed);
    return scope;
}

void convertLine(Editor& ed, int line, Convert convert) {
    recordUndo(ed, line);
    convert(lineRecord(ed, line), kRecordSize);
}

void convertWord(Editor& ed, Cursor c, Convert convert) {
    recordUndo(ed, c.line);
    std::uint8_t* rec = lineRecord(ed, c.line);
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
    for (int line = w.columnTopLine; line <= bottom; ++line)
        convert(lineRecord(ed, line) + w.columnFirst, w.columnLast - w.columnFirst + 1);
}

void convertLineBlock(Editor& ed, Cursor& c, Convert convert) {
    WindowState& w = ed.window;
    if (!w.lineBlockOpen && !w.lineBlockMarked) {
        showBlockMessage(ed, BlockMessage::NothingToDo);
        return;
    }
    ed.blocks.quietBlockMessages = true;
    copyLineBlock(ed, c);
    const int last = std::min(w.lineBlockLast, ed.text.lastLine);
    for (int line = w.lineBlockFirst; line <= last; ++line) convertLine(ed, line, convert);
    ed.blocks.quietBlockMessages = false;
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
