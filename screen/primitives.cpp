/*
 * Puts characters and colours into the machine's video cells and passes cursor, sound and input
 * requests on to the machine. The text writers send each character through put and hand back the
 * next offset, so calls can be chained along a row. Offsets count bytes, two to a cell, and cellAt
 * turns them into cell indexes. saveScreen and restoreScreen work as a pair through the copies
 * kept in ed.screen.
 */
#include <algorithm>
#include <cctype>

#include "core/editor.h"
#include "screen/screen.h"

namespace {

platform::Cell& cellAt(Editor& ed, int offset) {
    return ed.machine.video[static_cast<std::size_t>(offset / 2) % ed.machine.video.size()];
}

// An offset outside 0 to 3999 writes nothing yet still advances by 2, so a text that starts off
// the screen keeps its later characters in their right cells. The 4000 bytes are 25 rows of 80
// cells.
int put(Editor& ed, int offset, std::uint8_t ch, std::uint8_t attribute) {
    if (offset >= 0 && offset < 4000) cellAt(ed, offset) = {ch, attribute};
    return offset + 2;
}

} // namespace

void setCursorPosition(Editor& ed, int row, int column) {
    ed.machine.cursor.row = row;
    ed.machine.cursor.column = column;
}

void getCursorPosition(Editor& ed, int& row, int& column) {
    row = ed.machine.cursor.row;
    column = ed.machine.cursor.column;
}

void setCursorShape(Editor& ed, std::uint8_t startLine, std::uint8_t endLine) {
    ed.machine.cursor.startLine = startLine;
    ed.machine.cursor.endLine = endLine;
    ed.machine.cursor.hidden = false;
}

void hideCursor(Editor& ed) {
    ed.machine.cursor.hidden = true;
}

void saveScreen(Editor& ed) {
    // Both copies are taken before the editor screen is switched on and the cursor moved, since
    // restoreScreen needs the earlier state.
    ed.screen.savedCursor = ed.machine.cursor;
    ed.screen.screenSave = ed.machine.video;
    ed.machine.setEditorScreen(true);
    setCursorPosition(ed, 2, 0);
}

void restoreScreen(Editor& ed) {
    ed.machine.video = ed.screen.screenSave;
    // Row and column alone are copied back; the cursor's shape and hidden flag are not taken from
    // the saved state.
    ed.machine.cursor.row = ed.screen.savedCursor.row;
    ed.machine.cursor.column = ed.screen.savedCursor.column;
    ed.machine.setEditorScreen(false);
}

int writeCells(Editor& ed, int offset, std::string_view cells, std::uint8_t attribute) {
    for (char c : cells) offset = put(ed, offset, static_cast<std::uint8_t>(c), attribute);
    return offset;
}

int writePlain(Editor& ed, int offset, std::string_view text, std::uint8_t attribute) {
    for (char c : text) {
        if (c == '^' || c == '\0') break;
        if (c == '~') continue;
        offset = put(ed, offset, static_cast<std::uint8_t>(c), attribute);
    }
    return offset;
}

int writeMarked(Editor& ed, int offset, std::string_view text, std::uint8_t first) {
    std::uint8_t colour = first;
    for (char c : text) {
        if (c == '^') break;
        if (c == '~' || c == '\0') {
            // The mark takes no cell. From 0x74 the colour goes to 0x71 and back at the next mark;
            // a first colour that is neither goes to 0x71.
            colour = colour == 0x71 ? 0x74 : 0x71;
            continue;
        }
        offset = put(ed, offset, static_cast<std::uint8_t>(c), colour);
    }
    return offset;
}

int writeBracketed(Editor& ed, int offset, std::string_view text, std::uint8_t first) {
    offset = put(ed, offset, '[', attr::kMessage);
    offset = writeMarked(ed, offset, text, first);
    return put(ed, offset, ']', attr::kMessage);
}

int writeDimmed(Editor& ed, int offset, std::string_view text) {
    for (char c : text) {
        if (c == '^') break;
        if (c == '~') continue;
        offset = put(ed, offset, static_cast<std::uint8_t>(c), attr::kDimmed);
    }
    return offset;
}

int writePairs(Editor& ed, int offset, std::string_view a, std::string_view b, std::string_view c,
               std::string_view d) {
    offset = writePlain(ed, offset, a, attr::kMessage);
    offset = writePlain(ed, offset, b, attr::kBlue);
    offset = writePlain(ed, offset, c, attr::kMessage);
    return writePlain(ed, offset, d, attr::kBlue);
}

int fillCells(Editor& ed, int offset, int count, std::uint8_t ch, std::uint8_t attribute) {
    for (int i = 0; i < count; ++i) offset = put(ed, offset, ch, attribute);
    return offset;
}

void setAttribute(Editor& ed, int offset, int count, std::uint8_t attribute) {
    for (int i = 0; i < count; ++i, offset += 2)
        if (offset >= 0 && offset < 4000) cellAt(ed, offset).attr = attribute;
}

std::string formatDecimal(std::uint16_t value) {
    // The leading digits come first through recursion: 305 gets "30" from the inner call, then
    // adds "5".
    if (value >= 10)
        return formatDecimal(static_cast<std::uint16_t>(value / 10)) +
               static_cast<char>('0' + value % 10);
    return std::string(1, static_cast<char>('0' + value));
}

int writeNumber(Editor& ed, int offset, std::uint16_t value, std::uint8_t attribute) {
    return writeCells(ed, offset, formatDecimal(value), attribute);
}

std::string fitToCells(std::string_view text, std::size_t cells, std::size_t tail) {
    if (text.size() <= cells) return std::string(text);
    if (cells < 3) return std::string(text.substr(0, cells));
    // One cell goes to the mark and at least one to the start, so the tail gets cells - 2 at most.
    // With 12 characters, 8 cells and a tail of 4, the result is 3 characters, the mark and 4
    // characters.
    tail = std::clamp<std::size_t>(tail, 1, cells - 2);
    std::string shown(text.substr(0, cells - 1 - tail));
    shown += static_cast<char>(kCutMark);
    shown += text.substr(text.size() - tail);
    return shown;
}

void showBottomText(Editor& ed, std::string_view text) {
    writePlain(ed, screenOffset(24, 0), text, attr::kMessage);
}

void beep(Editor& ed) {
    ed.machine.beep();
}

std::uint16_t readKey(Editor& ed) {
    return ed.machine.readKey();
}

std::uint16_t readKeyEnhanced(Editor& ed) {
    return ed.machine.readKeyEnhanced();
}

platform::Input readInput(Editor& ed) {
    return ed.machine.readInput();
}

platform::Input readInputEnhanced(Editor& ed) {
    return ed.machine.readInputEnhanced();
}
