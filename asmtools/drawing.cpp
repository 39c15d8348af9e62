#include <array>
#include <optional>

#include "asmtools/asmtools.h"
#include "core/editor.h"
#include "edit/editing.h"
#include "edit/movement.h"
#include "platform/keys.h"
#include "resources/asmtools_texts.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/line_store.h"
#include "ui/selection_bar.h"
#include "ui/ui.h"

namespace {

constexpr std::uint8_t kSingleHorizontal = 0xC4, kSingleVertical = 0xB3;
constexpr std::uint8_t kDoubleHorizontal = 0xCD, kDoubleVertical = 0xBA;
constexpr std::uint8_t kRedBox = 0x47, kRedBoxText = 0x4E, kSampleBox = 0x17;
constexpr std::uint8_t kSampleDigit = 0x1E;

struct BoxCharacters {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// The four box types use the characters of the four frame styles.
constexpr std::array<BoxCharacters, 4> kBoxes = {{
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
}};

constexpr int kListLength = 18;
constexpr std::array<std::uint8_t, kListLength> kSingleList = {0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4,
                                                               0xC1, 0xC2, 0xC5, 0xC6, 0xB5, 0xD4,
                                                               0xBE, 0xD5, 0xB8, 0xD8, 0xD0, 0xD2};
constexpr std::array<std::uint8_t, kListLength> kDoubleList = {0xC9, 0xBB, 0xC8, 0xBC, 0xC7, 0xB6,
                                                               0xCA, 0xCB, 0xCE, 0xCC, 0xB9, 0xD3,
                                                               0xBD, 0xD6, 0xB7, 0xD7, 0xCF, 0xD1};

// Line Draw and its list read with the standard read and take the keys by their scan codes,
// so the grey and the keypad arrows act alike.
using platform::keys::scanOf;
namespace keys = platform::keys;

// --- the choice between Insert Box and Line Draw

enum class Choice { None, Box, LineDraw };

Choice chooseBoxOrLine(Editor& ed) {
    writeCells(ed, screenOffset(1, 33), asmtext::kTextTitle, attr::kBright);
    drawFrameAt(ed, 2, 33, 14, 4, 0);
    writeCells(ed, screenOffset(3, 35), asmtext::kInsertBox, attr::kMessage);
    writeCells(ed, screenOffset(4, 35), asmtext::kLineDraw, attr::kMessage);
    SelectionBar bar{3, 34, 34, 12};
    showSelectionBar(ed, bar);
    Choice choice = Choice::None;
    for (;;) {
        const std::uint16_t key = readKey(ed);
        if (keys::charOf(key) == keys::kReturnChar) {
            choice = bar.row == 3 ? Choice::Box : Choice::LineDraw;
            break;
        }
        if (keys::charOf(key) == keys::kEscChar) break;
        if (key == keys::kPadDown && bar.row == 3) moveSelectionBar(ed, bar, 4);
        if (key == keys::kPadUp && bar.row == 4) moveSelectionBar(ed, bar, 3);
    }
    drawMenuBar(ed);
    return choice;
}

// --- Insert Box

std::optional<int> askNumber(Editor& ed, std::string_view prompt, int column, int length) {
    writePlain(ed, screenOffset(13, 22), prompt, kRedBoxText);
    return askDigits(ed, 13, column, length, attr::kMessage);
}

void drawBoxDialog(Editor& ed) {
    drawFrameAt(ed, 8, 20, 41, 7, 2, {.attribute = kRedBox});
    for (int type = 0; type < 4; ++type) {
        const int left = 23 + 9 * type;
        drawFrameAt(ed, 9, left, 7, 3, type, {.attribute = kSampleBox, .shadow = false});
        const char digit = static_cast<char>('1' + type);
        writeCells(ed, screenOffset(10, left + 3), std::string_view(&digit, 1), kSampleDigit);
    }
}

struct BoxSize {
    int type, width, height;
};

// The dialog's three answers, each asked again until it is in range; false on Esc.
bool askBoxSize(Editor& ed, int screenColumn, BoxSize& box) {
    drawBoxDialog(ed);
    for (;;) {
        const std::optional<int> a = askNumber(ed, asmtext::kSelectBoxType, 41, 1);
        if (!a) return false;
        box.type = *a;
        if (box.type >= 1 && box.type <= 4) break;
    }
    for (;;) {
        const std::optional<int> a = askNumber(ed, asmtext::kBoxLength, 44, 2);
        if (!a) return false;
        box.width = *a;
        if (box.width >= 3 && box.width <= 64 && screenColumn + box.width <= 80) break;
    }
    for (;;) {
        const std::optional<int> a = askNumber(ed, asmtext::kBoxHeight, 44, 2);
        if (!a) return false;
        box.height = *a;
        if (box.height >= 3 && box.height <= 24) return true;
    }
}

// The cursor for typing a box row: the box's text column on `line`. The splits reset the
// scroll, so it is put back for every row.
Cursor boxCursor(Editor& ed, int line, int column, int leftColumn) {
    ed.window.leftColumn = leftColumn;
    return Cursor{line, column};
}

void typeEdge(Editor& ed, Cursor c, std::uint8_t left, std::uint8_t fill, int count,
              std::uint8_t right) {
    c = insertCharacter(ed, c, left);
    for (int i = 0; i < count; ++i) c = insertCharacter(ed, c, fill);
    insertCharacter(ed, c, right);
}

Cursor insertBox(Editor& ed, Cursor c) {
    const Cursor start = c;
    const int leftColumn = ed.window.leftColumn;
    const int topLine = ed.window.topLine;
    BoxSize box{};
    if (!askBoxSize(ed, c.column, box)) return start;
    // Every line the box needs is there before the first one is added.
    if (!canAddLines(ed.text, box.height)) refuseNewLine(ed);

    // Each split is made on the cursor line: the first moves the rest of the line down as
    // Enter does, the others only open blank lines under it. Splitting the new line each
    // time would indent the rest again at every split when it starts with blanks.
    for (int i = 0; i < box.height; ++i)
        splitLine(ed, boxCursor(ed, start.line, start.column, leftColumn));
    const BoxCharacters& b = kBoxes[static_cast<std::size_t>(box.type - 1)];
    const int last = box.height - 1;
    typeEdge(ed, boxCursor(ed, start.line, start.column, leftColumn), b.topLeft, b.horizontal,
             box.width - 2, b.topRight);
    for (int row = 1; row < last; ++row) {
        insertCharacter(ed, boxCursor(ed, start.line + row, start.column, leftColumn), b.vertical);
        insertCharacter(ed,
                        boxCursor(ed, start.line + row, start.column + box.width - 1, leftColumn),
                        b.vertical);
    }
    typeEdge(ed, boxCursor(ed, start.line + last, start.column, leftColumn), b.bottomLeft,
             b.horizontal, box.width - 2, b.bottomRight);
    ed.window.leftColumn = leftColumn;
    ed.window.topLine = topLine;
    return settleCursorLineModified(ed, start);
}

// --- Line Draw

std::uint8_t horizontalOf(const Editor& ed) {
    return ed.asmTools.lineDrawDouble ? kDoubleHorizontal : kSingleHorizontal;
}

std::uint8_t verticalOf(const Editor& ed) {
    return ed.asmTools.lineDrawDouble ? kDoubleVertical : kSingleVertical;
}

const std::array<std::uint8_t, kListLength>& currentList(const Editor& ed) {
    return ed.asmTools.lineDrawDouble ? kDoubleList : kSingleList;
}

// The hints stay on the bottom row while the keys are read.
void showLineDrawHint(Editor& ed) {
    showBottomNotice(ed, asmtext::kLineDrawHint,
                     {.column = 4, .first = attr::kBlue, .waitForKey = false});
    ed.screen.clockHidden = true;
}

// Types a line character and leaves the cursor on it.
Cursor typeAndStay(Editor& ed, Cursor c, std::uint8_t ch) {
    const int scrollBefore = c.line == ed.text.lastLine ? 0 : ed.window.leftColumn;
    const Cursor typed = typeCharacter(ed, c, ch);
    if (typed.column > c.column) return Cursor{typed.line, c.column};
    // At screen column 79 typing scrolled the view instead of moving the cursor.
    if (ed.window.leftColumn > scrollBefore) --ed.window.leftColumn;
    return typed;
}

// Puts insertMode back however Line Draw ends, a refused line on the last line included.
class OverwriteWhileDrawing {
  public:
    explicit OverwriteWhileDrawing(Editor& ed) : ed_(ed), saved_(ed.window.insertMode) {
        ed.window.insertMode = false;
    }
    ~OverwriteWhileDrawing() { ed_.window.insertMode = saved_; }
    OverwriteWhileDrawing(const OverwriteWhileDrawing&) = delete;
    OverwriteWhileDrawing& operator=(const OverwriteWhileDrawing&) = delete;

  private:
    Editor& ed_;
    bool saved_;
};

void drawCharacterList(Editor& ed, int marked) {
    const auto& list = currentList(ed);
    for (int i = 0; i < kListLength; ++i) {
        const std::uint8_t ch = list[static_cast<std::size_t>(i)];
        const int at = screenOffset(4, 12 + 3 * i);
        fillCells(ed, at, 1, ch, i == marked ? kSampleBox : attr::kMessage);
        if (i + 1 < kListLength) fillCells(ed, at + 2, 2, ' ', attr::kMessage);
    }
}

// F10: picks a junction or corner character; Enter types it at the cursor.
Cursor characterList(Editor& ed, Cursor c) {
    drawFrameAt(ed, 3, 9, 58, 3, 0);
    showBottomNotice(ed, asmtext::kCharacterListHint, {.column = 8, .waitForKey = false});
    int marked = 0;
    for (;;) {
        drawCharacterList(ed, marked);
        const std::uint16_t key = readKey(ed);
        const std::uint8_t scan = scanOf(key);
        if (scan == keys::kScanRight || scan == keys::kScanTab) {
            marked = marked + 1 < kListLength ? marked + 1 : 0;
        } else if (scan == keys::kScanLeft) {
            if (marked > 0) --marked;
        } else if (scan == keys::kScanF2) {
            ed.asmTools.lineDrawDouble = !ed.asmTools.lineDrawDouble;
            marked = 0;
        } else if (scan == keys::kScanEnter || keys::charOf(key) == keys::kReturnChar) {
            c = typeCharacter(ed, c, currentList(ed)[static_cast<std::size_t>(marked)]);
            break;
        } else if (scan == keys::kScanEsc) {
            break;
        }
    }
    return c;
}

Cursor lineDraw(Editor& ed, Cursor c) {
    showLineDrawHint(ed);
    const OverwriteWhileDrawing overwrite(ed);
    for (;;) {
        redrawView(ed, c);
        placeCursor(ed, c);
        const std::uint8_t scan = scanOf(readKey(ed));
        if (scan == keys::kScanRight) {
            if (c.column < kLastScreenColumn) c = typeCharacter(ed, c, horizontalOf(ed));
        } else if (scan == keys::kScanLeft) {
            if (c.column > 0) {
                --c.column;
                c = typeAndStay(ed, c, horizontalOf(ed));
            }
        } else if (scan == keys::kScanUp) {
            c = typeAndStay(ed, cursorUp(ed, c), verticalOf(ed));
        } else if (scan == keys::kScanDown) {
            c = typeAndStay(ed, cursorDown(ed, c), verticalOf(ed));
        } else if (scan == keys::kScanF2) {
            ed.asmTools.lineDrawDouble = !ed.asmTools.lineDrawDouble;
        } else if (scan == keys::kScanF10) {
            c = characterList(ed, c);
            redrawView(ed, c);
            showLineDrawHint(ed);
        } else if (scan == keys::kScanEsc) {
            break;
        }
    }
    drawBottomLine(ed);
    return c;
}

} // namespace

Cursor boxOrLineDraw(Editor& ed, Cursor c) {
    const Choice choice = chooseBoxOrLine(ed);
    if (choice == Choice::None) return c;
    redrawView(ed, c);
    if (choice == Choice::Box) return insertBox(ed, c);
    placeCursor(ed, c);
    return lineDraw(ed, c);
}
