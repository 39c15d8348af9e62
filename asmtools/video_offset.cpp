/*
 * Asks for a screen row and column in a red box, shows the video offset of that cell and can
 * insert it into the text. The box starts with one inner row and grows by two for the second
 * question and again for the result. The text to insert is built by filling numbers into fixed
 * slots of two template strings, and it reaches the line only on Enter or F10.
 */
#include <optional>

#include "asmtools/asmtools.h"
#include "core/editor.h"
#include "edit/editing.h"
#include "edit/movement.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "resources/asmtools_texts.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/ui.h"

namespace {

constexpr std::uint8_t kRedBox = 0x47, kRedBoxLabel = 0x4F, kRedBoxText = 0x4E;
constexpr std::uint8_t kField = 0x17;
constexpr int kBoxLeft = 20, kBoxWidth = 31;
constexpr int kFieldColumn = 41, kFieldLength = 2;
constexpr int kHomeFromColumn = 48; // right of this the snippet would not fit the line
constexpr int kMaxRow = 24, kMaxColumn = 79;
constexpr int kInstructionSlot = 10, kInstructionSlotLength = 5;
constexpr int kRowSlot = 7, kRowSlotLength = 2;
constexpr int kColumnSlot = 18, kColumnSlotLength = 3;

// Blanks the slot first, so a number shorter than the slot is followed by blanks and the string
// keeps its length. The digits must fit the slot, or they would overwrite what follows; the
// largest offset, 3998, needs four of its five places.
void fillSlot(std::string& text, int at, int length, int value) {
    const std::string digits = formatDecimal(static_cast<std::uint16_t>(value));
    text.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(length),
                 std::string(static_cast<std::size_t>(length), ' '));
    text.replace(static_cast<std::size_t>(at), digits.size(), digits);
}

// Two more rows of the red box from `row` on, with the bottom border and the shadow moved.
void growBox(Editor& ed, int row) {
    // `row` has to be the row of the present bottom border, which becomes an inner row. The first
    // box covers rows 8 to 10, so growing from 10 puts the border on 12, and growing from 12 puts
    // it on 14.
    const int inner = kBoxWidth - 2;
    for (int r = row; r < row + 2; ++r) {
        int at = fillCells(ed, screenOffset(r, kBoxLeft), 1, 0xBA, kRedBox);
        at = fillCells(ed, at, inner, ' ', kRedBox);
        fillCells(ed, at, 1, 0xBA, kRedBox);
    }
    int at = fillCells(ed, screenOffset(row + 2, kBoxLeft), 1, 0xD3, kRedBox);
    at = fillCells(ed, at, inner, 0xC4, kRedBox);
    fillCells(ed, at, 1, 0xBD, kRedBox);
    for (int r = row; r <= row + 2; ++r)
        setAttribute(ed, screenOffset(r, kBoxLeft + kBoxWidth), 2, attr::kShadow);
    setAttribute(ed, screenOffset(row + 3, kBoxLeft + 2), kBoxWidth, attr::kShadow);
}

// A two-digit field of the box, asked again while the value is above `most`; false on any
// key but Enter.
bool askValue(Editor& ed, int row, std::string_view label, int most, int& value, bool growFirst) {
    for (;;) {
        // The label goes on the second new row, hence row - 1. Growing again after a refused value
        // just repaints the same rows.
        if (growFirst) growBox(ed, row - 1);
        writePlain(ed, screenOffset(row, kBoxLeft + 2), label, kRedBoxLabel);
        const std::optional<int> answer = askDigits(ed, row, kFieldColumn, kFieldLength, kField);
        if (!answer) return false;
        value = *answer;
        if (value <= most) return true;
    }
}

} // namespace

int videoOffset(int row, int column) {
    // Each cell takes two bytes: row 2, column 5 gives (160 + 5) * 2 = 330.
    return (row * 80 + column) * 2;
}

OffsetSnippet offsetSnippet(int row, int column) {
    OffsetSnippet s{std::string(asmtext::kInstruction), std::string(asmtext::kComment)};
    fillSlot(s.instruction, kInstructionSlot, kInstructionSlotLength, videoOffset(row, column));
    fillSlot(s.comment, kRowSlot, kRowSlotLength, row);
    fillSlot(s.comment, kColumnSlot, kColumnSlotLength, column);
    return s;
}

Cursor videoOffsets(Editor& ed, Cursor c) {
    if (c.column >= kHomeFromColumn) c = lineStart(ed, c);
    drawFrameAt(ed, 8, kBoxLeft, kBoxWidth, 3, 2, {.attribute = kRedBox});

    int row = 0, column = 0;
    // A cancelled question returns before the paste hint is shown, so the bottom line needs no
    // redraw here.
    if (!askValue(ed, 9, asmtext::kCursorRow, kMaxRow, row, false)) return c;
    if (!askValue(ed, 11, asmtext::kCursorColumn, kMaxColumn, column, true)) return c;
    growBox(ed, 12);
    writePlain(ed, screenOffset(13, kBoxLeft + 2), asmtext::kVideoOffsetIs, kRedBoxText);
    writeNumber(ed, screenOffset(13, kFieldColumn),
                static_cast<std::uint16_t>(videoOffset(row, column)), kField);
    const OffsetSnippet snippet = offsetSnippet(row, column);

    showBottomNotice(ed, asmtext::kPasteHint, {.waitForKey = false});
    for (;;) {
        const std::uint16_t key = readKey(ed);
        const std::uint8_t ch = platform::keys::charOf(key);
        if (ch == platform::keys::kEscChar) break;
        if (ch == platform::keys::kReturnChar) {
            // The undo record is taken before the insertion changes the line.
            recordUndo(ed, c.line);
            // Only the five-character number slot goes in, its trailing blanks included.
            c = insertText(ed, c, snippet.instruction.substr(kInstructionSlot));
            break;
        }
        if (key == platform::keys::kF10) {
            recordUndo(ed, c.line);
            // The comment is inserted at the cursor that the first insertion returns, so the two
            // parts join into 15 + 21 = 36 characters.
            c = insertText(ed, c, snippet.instruction);
            c = insertText(ed, c, snippet.comment);
            break;
        }
    }
    drawBottomLine(ed);
    return c;
}
