/*
 * Paints the editor's screen into video memory: status and menu rows on top, coloured source lines
 * below, hints and clock at the bottom. redrawView first stores the cursor in the window and the
 * screen state, because drawStatus reads its numbers from there, then draws the visible lines
 * through drawTextRow and blanks what is left. drawScreenFrame lays down the fixed parts and
 * leaves the text rows empty. Titles go through shownPath so that they fit their cells.
 */
#include <algorithm>
#include <array>

#include "core/editor.h"
#include "resources/messages.h"
#include "screen/date_time.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/labels.h"
#include "text/line_store.h"

namespace {

constexpr int kStatusRow = 0;
constexpr int kMenuRow = 1;
constexpr int kBottomRow = 24;
constexpr int kLastTextRow = kFirstTextRow + kTextRows - 1;
constexpr int kTitleColumn = 4;
constexpr int kCountColumn = 56; // line count (row 0) and block count (row 1), 9 cells
constexpr int kCountWidth = 9;
constexpr int kLineColumn = 66;
constexpr int kColumnColumn = 74;
constexpr int kClockColumn = 71;
constexpr int kClockWidth = 8;
// Columns 4 to 53, which ends the title before the count field at column 56.
constexpr std::size_t kFilePathRoom = 50;
// Columns of the letters drawMenuBar recolours in msg::kMenuBar; they must move with that text.
constexpr std::array<int, 7> kMenuInitials = {0, 7, 16, 24, 33, 40, 48};

// Takes its bounds in either order, as the cursor may stand above or below the line where the open
// block began.
bool between(int value, int a, int b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

int writeNumberIn(Editor& ed, int offset, int value, std::uint8_t attribute) {
    return writeNumber(ed, offset, static_cast<std::uint16_t>(value), attribute);
}

// "[" count "]" with the count in its own colour.
void writeCountField(Editor& ed, int row, int value, std::uint8_t attribute) {
    int at = writeCells(ed, screenOffset(row, kCountColumn), "[", attr::kMessage);
    at = writeNumberIn(ed, at, value, attribute);
    writeCells(ed, at, "]", attr::kMessage);
}

// Writes the row's 80 cells from left to right and recolours some of them: a label backwards from
// its colon, a local reference forwards from its arrow. `line` must be a line of the text, since
// its record is fetched without a check here.
void drawTextRow(Editor& ed, int row, int line, int cursorLine) {
    const WindowState& w = ed.window;
    const std::uint8_t* rec = lineRecord(ed, line);
    const bool cursorRow = line == cursorLine;
    const bool opening = w.lineBlockOpen && between(line, w.lineBlockFirst, cursorLine);
    const bool marked = w.lineBlockMarked && line >= w.lineBlockFirst && line <= w.lineBlockLast;
    const bool columnRows =
        w.columnBlockShown && line >= w.columnTopLine && line <= w.columnBottomLine;
    const int base = screenOffset(row, 0);
    auto& video = ed.machine.video;
    auto cell = [&](int column) -> platform::Cell& {
        return video[static_cast<std::size_t>(base / 2 + column)];
    };
    auto byteAt = [&](int textColumn) -> std::uint8_t {
        // Past the record's end the row reads as blanks, so a view scrolled to the right does not
        // run beyond it.
        return textColumn < LineStore::kRecordSize ? rec[textColumn] : ' ';
    };

    bool comment = false;
    int firstArrow = -1; // screen column of the line's first ">"
    for (int column = 0; column < 80; ++column) {
        const int textColumn = w.leftColumn + column;
        const std::uint8_t ch = byteAt(textColumn);
        std::uint8_t a = attr::kText;
        if (opening) {
            a = attr::kBlock;
        } else {
            if (ch == ';') comment = true;
            a = comment ? attr::kComment : attr::kText;
            // Block colours win over the cursor row's, and the column block over the line block; a
            // cursor row outside both is bright even in its comment.
            if (columnRows && textColumn >= w.columnFirst && textColumn <= w.columnLast)
                a = attr::kColumnBlock;
            else if (marked)
                a = attr::kBlock;
            else if (cursorRow)
                a = attr::kBright;
        }
        cell(column) = {ch, a};
        if (ch == '>' && firstArrow < 0) firstArrow = column;

        // Every ":" re-tests the text before it, so a chain like "a:b:" colours as one label.
        if (ch == ':' && !cursorRow && a != attr::kBlock && a != attr::kColumnBlock &&
            labels::endsLabel(rec, textColumn)) {
            const std::uint8_t colour =
                labels::isLocalLabel(rec) ? attr::kLocalLabel : attr::kLabel;
            // Reaches back to screen column 0 and leaves column block cells alone, so the block
            // stays visible over a label.
            for (int k = 0; k <= column; ++k)
                if (cell(k).attr != attr::kColumnBlock) cell(k).attr = colour;
        }
    }

    // A marked line has the block colour up to its last cell, so cell 79 tells whether the row
    // belongs to a block. A column block that reaches this cell also stops the reference
    // colouring.
    const std::uint8_t lastAttr = cell(79).attr;
    if (firstArrow < 0 || w.lineBlockOpen || lastAttr == attr::kBlock ||
        lastAttr == attr::kColumnBlock)
        return;
    // The arrow's screen column is turned back into a text column: leftColumn 10 and screen column
    // 5 give 15.
    if (!labels::isLocalReference(rec, w.leftColumn + firstArrow)) return;
    for (int k = firstArrow; k < 80; ++k) {
        const std::uint8_t ch = cell(k).ch;
        if (ch == ' ' || ch == ',' || ch == ';') break;
        cell(k).attr = attr::kLocalLabel;
    }
}

} // namespace

void drawClock(Editor& ed) {
    const platform::DateTime t = ed.machine.now();
    // fillCells returns the offset behind the 8 blanks, and 16 bytes back is the field's start
    // again. Blanking first matters because "9:05 am" is a cell shorter than "12:05 pm".
    const int at =
        fillCells(ed, screenOffset(kBottomRow, kClockColumn), kClockWidth, ' ', attr::kMessage) -
        kClockWidth * 2;
    writePlain(ed, at, withoutLeadingZero(timeText(t)), attr::kMessage);
}

void drawStatus(Editor& ed) {
    writeNumberIn(ed, screenOffset(kStatusRow, 1), ed.windows.currentWindow, attr::kBlue);
    writeCells(ed, screenOffset(kStatusRow, 3), ed.window.modified ? "*" : " ", attr::kBlue);

    if (!ed.noFileChosen) {
        fillCells(ed, screenOffset(kStatusRow, kCountColumn), kCountWidth, ' ', attr::kMessage);
        writeCountField(ed, kStatusRow, lineCount(ed.text), attr::kLineCount);
    }

    fillCells(ed, screenOffset(kStatusRow, kLineColumn), 80 - kLineColumn, ' ', attr::kMessage);
    int at = writeCells(ed, screenOffset(kStatusRow, kLineColumn), "L:", attr::kMessage);
    writeNumberIn(ed, at, ed.screen.lineNumber, attr::kBlue);
    at = writeCells(ed, screenOffset(kStatusRow, kColumnColumn), "C:", attr::kMessage);
    writeNumberIn(ed, at, ed.window.cursorColumn + ed.window.leftColumn + 1, attr::kBlue);

    fillCells(ed, screenOffset(kMenuRow, kCountColumn), kCountWidth, ' ', attr::kMessage);
    if (ed.blocks.blockLineCount != 0)
        writeCountField(ed, kMenuRow, ed.blocks.blockLineCount, attr::kBlockCount);

    if (!ed.screen.clockHidden) drawClock(ed);
}

void drawMenuBar(Editor& ed) {
    writePlain(ed, screenOffset(kMenuRow, 0), msg::kMenuBar, attr::kMessage);
    for (int column : kMenuInitials)
        setAttribute(ed, screenOffset(kMenuRow, column), 1, attr::kBlue);
}

void drawBottomLine(Editor& ed) {
    fillCells(ed, screenOffset(kBottomRow, 0), 80, ' ', attr::kMessage);
    const int at = writePlain(ed, screenOffset(kBottomRow, 1), msg::kMenuHintKey, attr::kRed);
    writePlain(ed, at, msg::kMenuHint, attr::kBlue);
    writePlain(ed, screenOffset(kBottomRow, 35), msg::kProgramName, attr::kMessage);
    // The fill above also wiped the clock; clearing the flag lets the next drawStatus draw it
    // again.
    ed.screen.clockHidden = false;
}

void drawScreenFrame(Editor& ed) {
    fillCells(ed, screenOffset(kStatusRow, 0), 2 * 80, ' ', attr::kMessage);
    fillCells(ed, screenOffset(kFirstTextRow, 0), (kBottomRow - kFirstTextRow + 1) * 80, ' ',
              attr::kText);
    writeCells(ed, screenOffset(kStatusRow, 0), "[", attr::kBlue);
    writeCells(ed, screenOffset(kStatusRow, 2), "]", attr::kBlue);
    writeTitle(ed, ed.noFileChosen ? ed.screen.currentDirectory : ed.window.filePath);
    drawStatus(ed);
    drawMenuBar(ed);
    drawBottomLine(ed);
}

void redrawView(Editor& ed, Cursor c) {
    WindowState& w = ed.window;
    w.cursorLine = c.line;
    w.cursorColumn = c.column;
    ed.screen.lineNumber = c.line + 1;
    drawStatus(ed);

    const int lastDrawn = std::min(w.topLine + kTextRows - 1, ed.text.lastLine);
    int row = kFirstTextRow;
    for (int line = w.topLine; line <= lastDrawn; ++line, ++row) drawTextRow(ed, row, line, c.line);
    // The marker never leaves the text window: a blank last line on row 23 gives way to it,
    // but a last line that holds text (no final line break) stays in sight.
    const bool markerFits = row <= kLastTextRow || lineLength(lineRecord(ed, lastDrawn)) == 0;
    if (lastDrawn == ed.text.lastLine && markerFits) {
        // Twenty-two drawn lines leave row at 24, and the marker then goes back to row 23 over the
        // blank last line.
        row = std::min(row, kLastTextRow);
        const int at = writeCells(ed, screenOffset(row, 0), msg::kEofMarker, attr::kEof);
        fillCells(ed, at, 80 - static_cast<int>(msg::kEofMarker.size()), ' ', attr::kText);
        ++row;
    }
    if (row <= kLastTextRow)
        fillCells(ed, screenOffset(row, 0), (kLastTextRow - row + 1) * 80, ' ', attr::kText);
}

void placeCursor(Editor& ed, Cursor c) {
    const std::uint8_t endLine = ed.screen.cursorShape & 0xFF;
    const std::uint8_t startLine = ed.window.insertMode ? ed.screen.cursorShape >> 8 : 0;
    setCursorShape(ed, startLine, endLine);
    setCursorPosition(ed, c.line - ed.window.topLine + kFirstTextRow, c.column);
}

namespace {

constexpr std::size_t kPathHeadRoom = 8; // cells of a cut path's start beside a whole name

} // namespace

std::string titleFor(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    if (path.empty() || path.back() != '\\') path += '\\';
    path += fileName;
    return path;
}

std::string shownPath(std::string_view path, std::size_t cells) {
    // The name is what tells windows apart: the directory gives way first, and a name too
    // long for that keeps its start and its end.
    const std::size_t slash = path.rfind('\\');
    // The name's length includes its backslash; without one the whole path counts as the name.
    // When a path is cut to 50 cells, a name of up to 42 is kept whole, and a longer one gets a
    // tail of 25.
    const std::size_t name = slash == std::string_view::npos ? path.size() : path.size() - slash;
    return fitToCells(path, cells, name + kPathHeadRoom <= cells ? name : cells / 2);
}

void writeTitle(Editor& ed, std::string_view title) {
    writeCells(ed, screenOffset(kStatusRow, kTitleColumn), shownPath(title, kFilePathRoom),
               attr::kBlue);
}

void drawTitle(Editor& ed) {
    ed.window.filePath = titleFor(ed.screen.currentDirectory, ed.window.fileName);
    writeTitle(ed, ed.window.filePath);
}

void showProcessing(Editor& ed) {
    int at = writeCells(ed, screenOffset(kBottomRow, 30), "[", attr::kMessage);
    at = writeCells(ed, at, msg::kProcessing, attr::kProcessing);
    writeCells(ed, at, " ]", attr::kMessage);
}
