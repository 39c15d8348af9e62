/*
 * Draws framed boxes on the text screen, and in them the questions asked before a file is left or
 * overwritten and the notices about size limits. A question or notice hands its geometry to
 * drawFrameAt, which stores it in ed.ui and lets drawFrame paint the box and its shadow. The texts
 * must come afterwards, because painting blanks the inside. Writers return the offset behind what
 * they wrote, so the pieces of a line are chained. Questions then wait in readAnswer and return
 * the choice without acting on it, while notices draw the bottom line first and end with
 * readNoticeKey.
 */
#include <array>

#include "core/editor.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/mouse.h"
#include "ui/ui.h"

namespace {

struct Border {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// drawFrame picks the entry with frameStyle & 3, so the order here defines the style numbers:
// style 2 gives double sides with a single top and bottom.
constexpr std::array<Border, 4> kBorders = {{
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3}, // single
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3}, // double horizontal
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA}, // double vertical
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA}, // double
}};

constexpr std::uint8_t kSeparator = 0xC4;
// How long a chosen answer stays highlighted before the box goes.
constexpr int kAnswerPauseMs = 150;
// Cells of a name in the overwrite question: from column 34 to the "?" and the border.
constexpr std::size_t kOverwriteNameCells = 13;

// The two border cells count in width, so a width of 31 leaves 29 cells of fill between them.
void frameRow(Editor& ed, int offset, int width, std::uint8_t left, std::uint8_t fill,
              std::uint8_t right, std::uint8_t a) {
    offset = fillCells(ed, offset, 1, left, a);
    offset = fillCells(ed, offset, width - 2, fill, a);
    fillCells(ed, offset, 1, right, a);
}

// Darkens cells in place, never past the right edge of the row.
void shade(Editor& ed, int row, int column, int count) {
    if (row < 0 || row >= platform::kRows) return;
    // A start left of the screen loses its hidden part: column -1 with count 2 becomes column 0
    // with count 1.
    if (column < 0) {
        count += column;
        column = 0;
    }
    // With 80 columns, two cells from column 79 are cut to one, since the rest would land at the
    // start of the next row. A start at column 80 or beyond leaves zero or less, and the test
    // below skips it.
    if (column + count > platform::kColumns) count = platform::kColumns - column;
    if (count > 0) setAttribute(ed, screenOffset(row, column), count, attr::kShadow);
}

// Callers start it two columns right of the box's left edge and make it four cells shorter than
// the box, so a blank stays beside each border: a 31-cell box at column 20 gets 27 cells from
// column 22.
void separator(Editor& ed, int row, int column, int count) {
    fillCells(ed, screenOffset(row, column), count, kSeparator, attr::kMessage);
}

std::uint8_t upper(std::uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch;
}

} // namespace

// Keeps reading until a key fits. The key is put in upper case before the comparison, so answers
// must list its letters in upper case.
char readAnswer(Editor& ed, std::string_view answers, char cancel) {
    for (;;) {
        const std::uint8_t ch = upper(platform::keys::charOf(readKey(ed)));
        // With a cancel character, Enter and Esc both return it, so in the questions below Enter
        // means N and never confirms. A cancel of 0 turns this off.
        if (cancel != 0 && (ch == platform::keys::kReturnChar || ch == platform::keys::kEscChar))
            return cancel;
        if (ch != 0 && answers.find(static_cast<char>(ch)) != std::string_view::npos)
            return static_cast<char>(ch);
    }
}

void drawFrame(Editor& ed, FrameLook look) {
    const UiState& ui = ed.ui;
    const Border& b = kBorders[static_cast<std::size_t>(ui.frameStyle & 3)];
    // frameOffset counts bytes, two to a cell. With 80 columns, 1320 is cell 660, which is row 8,
    // column 20.
    const int top = ui.frameOffset / 2 / platform::kColumns;
    const int left = ui.frameOffset / 2 % platform::kColumns;
    const int width = ui.frameWidth;
    // A top and a bottom row are drawn even for a height of 0 or 1.
    const int height = ui.frameHeight < 2 ? 2 : ui.frameHeight;

    const std::uint8_t a = look.attribute;
    frameRow(ed, ui.frameOffset, width, b.topLeft, b.horizontal, b.topRight, a);
    for (int r = 1; r < height - 1; ++r)
        frameRow(ed, screenOffset(top + r, left), width, b.vertical, ' ', b.vertical, a);
    frameRow(ed, screenOffset(top + height - 1, left), width, b.bottomLeft, b.horizontal,
             b.bottomRight, a);

    if (!look.shadow) return;
    // The shadow lies one row down and two columns right. For a 31 by 7 box at row 8, column 20,
    // this darkens row 15 from column 22 to 52, and the loop darkens columns 51 and 52 on rows 9
    // to 14, so the strips meet at the corner.
    shade(ed, top + height, left + 2, width);
    for (int r = 1; r < height; ++r) shade(ed, top + r, left + width, 2);
}

void drawFrameAt(Editor& ed, int row, int column, int width, int height, int style,
                 FrameLook look) {
    ed.ui.frameOffset = screenOffset(row, column);
    ed.ui.frameWidth = width;
    ed.ui.frameHeight = height;
    ed.ui.frameStyle = style;
    drawFrame(ed, look);
}

ExitAnswer askExit(Editor& ed) {
    drawFrameAt(ed, 8, 20, 31, 7, 2);
    writePlain(ed, screenOffset(9, 23), msg::kFileChanged, attr::kRed);
    separator(ed, 10, 22, 27);
    writePlain(ed, screenOffset(11, 25), msg::kExitWithoutSaving, attr::kRed);
    int at = writeMarked(ed, screenOffset(13, 22), msg::kExitYes, attr::kBlue);
    at = writePlain(ed, at, msg::kExitNo, attr::kBright);
    writeMarked(ed, at, msg::kExitSave, attr::kRed);
    setCursorPosition(ed, 13, 27);

    const char answer = readAnswer(ed, "YNS", 'N');
    // The answer line is written again from its first cell with the choice bright, and the pause
    // keeps it visible before the caller goes on. No skips this, as it was drawn bright from the
    // start.
    if (answer == 'Y') {
        setCursorPosition(ed, 13, 22);
        at = writePlain(ed, screenOffset(13, 22), msg::kExitYesChosen, attr::kBright);
        writeMarked(ed, at, msg::kExitYesRest, attr::kBlue);
        ed.machine.pause(kAnswerPauseMs);
        return ExitAnswer::Yes;
    }
    if (answer == 'S') {
        setCursorPosition(ed, 13, 31);
        at = writeMarked(ed, screenOffset(13, 22), msg::kExitSaveLead, attr::kBlue);
        at = writePlain(ed, at, msg::kExitSaveChosen, attr::kBright);
        writePlain(ed, at, msg::kExitSaveRest, attr::kRed);
        ed.machine.pause(kAnswerPauseMs);
        return ExitAnswer::Save;
    }
    return ExitAnswer::No;
}

bool askSaveOverChange(Editor& ed) {
    drawFrameAt(ed, 8, 18, 42, 8, 2);
    const std::string_view name = ed.window.fileName;
    // At most 36 bytes fit the line: they end at column 56, short of the border at column 59. A
    // shorter name is shown whole.
    writePlain(ed, screenOffset(9, 21), name.substr(0, 36), attr::kRed);
    writePlain(ed, screenOffset(10, 21), msg::kChangedOnDisk, attr::kRed);
    separator(ed, 11, 20, 38);
    writePlain(ed, screenOffset(12, 21), msg::kSaveOverIt, attr::kRed);
    const int at = writeMarked(ed, screenOffset(14, 21), msg::kExitYes, attr::kBlue);
    writePlain(ed, at, msg::kExitNo, attr::kBright);
    setCursorPosition(ed, 14, 26);
    return readAnswer(ed, "YN", 'N') == 'Y';
}

bool askOverwrite(Editor& ed, std::string_view name) {
    drawFrameAt(ed, 9, 22, 28, 5, 1);
    int at = writePlain(ed, screenOffset(10, 24), msg::kOverwrite, attr::kBlue);
    at = writeCells(ed, at, fitToCells(name, kOverwriteNameCells, kOverwriteNameCells / 2),
                    attr::kBlue);
    // Two bytes are one cell, so a blank from the frame stays before the question mark. A 13-cell
    // name from column 34 ends at 46, the mark goes to 48 and the border is at 49.
    writePlain(ed, at + 2, "?", attr::kBlue);
    writeMarked(ed, screenOffset(12, 31), msg::kOverwriteAnswers, attr::kRed);
    setCursorPosition(ed, 12, 38);

    // Nothing is emptied here: the save that follows replaces the file only once it is written.
    return readAnswer(ed, "YN", 'N') == 'Y';
}

void showMemoryLimit(Editor& ed) {
    drawBottomLine(ed);
    drawFrameAt(ed, 8, 20, 31, 6, 2);
    writePlain(ed, screenOffset(9, 22), msg::kMemoryLimit1, attr::kMessage);
    int at = writePlain(ed, screenOffset(10, 23), msg::kMemoryLimit2, attr::kMessage);
    // The number shown is one more than lineLimit: a limit of 9999 reads as 10000.
    at = writeNumber(ed, at, static_cast<std::uint16_t>(ed.text.lineLimit + 1), attr::kMessage);
    writePlain(ed, at, msg::kMemoryLimit3, attr::kMessage);
    separator(ed, 11, 22, 27);
    writePlain(ed, screenOffset(12, 22), msg::kPressAnyKey, attr::kBlue);
    readNoticeKey(ed, frameArea(ed));
}

void showLinesCut(Editor& ed) {
    drawBottomLine(ed);
    // Cut lines take precedence: long lines are reported only when none were cut. Whether there is
    // anything to report is for the caller to test.
    if (ed.text.cutLines == 0) {
        const int count = ed.text.longLines;
        drawFrameAt(ed, 8, 10, 58, 6, 2);
        const int at =
            writeNumber(ed, screenOffset(9, 13), static_cast<std::uint16_t>(count), attr::kMessage);
        writePlain(ed, at, count == 1 ? msg::kLongLine1 : msg::kLongLines1, attr::kMessage);
        writePlain(ed, screenOffset(10, 13), count == 1 ? msg::kLongLine2 : msg::kLongLines2,
                   attr::kMessage);
        separator(ed, 11, 12, 54);
        writePlain(ed, screenOffset(12, 13), msg::kPressAnyKey, attr::kMessage);
        readNoticeKey(ed, frameArea(ed));
        return;
    }
    drawFrameAt(ed, 8, 10, 58, 5, 2);
    const int count = ed.text.cutLines;
    const int at =
        writeNumber(ed, screenOffset(9, 13), static_cast<std::uint16_t>(count), attr::kRed);
    writePlain(ed, at, count == 1 ? msg::kLineCut : msg::kLinesCut, attr::kRed);
    separator(ed, 10, 12, 54);
    writePlain(ed, screenOffset(11, 13), msg::kPressAnyKey, attr::kMessage);
    readNoticeKey(ed, frameArea(ed));
}

void showFileTooLong(Editor& ed) {
    drawBottomLine(ed);
    drawFrameAt(ed, 8, 15, 44, 5, 2);
    int at = writePlain(ed, screenOffset(9, 17), msg::kTooLong1, attr::kRed);
    at = writeNumber(ed, at, static_cast<std::uint16_t>(ed.text.lineLimit + 1), attr::kRed);
    writePlain(ed, at, msg::kTooLong2, attr::kRed);
    separator(ed, 10, 17, 40);
    writePlain(ed, screenOffset(11, 19), msg::kTooLong3, attr::kMessage);
    readNoticeKey(ed, frameArea(ed));
}
