/*
 * Lets the user pick one of the text's labels from a framed list and moves the cursor to its line.
 * The labels are collected first, the box is drawn around them, and a key loop then changes the
 * selection until Enter or Esc ends it. The loop works on two indexes into the labels, the
 * selected entry and the first one shown, and the screen rows are worked out from them. The
 * editor's scroll position and cursor stay as they were until Enter, so Esc just hands back the
 * cursor it was given.
 */
#include <algorithm>
#include <string>

#include "asmtools/asmtools.h"
#include "asmtools/label_list.h"
#include "core/editor.h"
#include "platform/keys.h"
#include "resources/search_messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/mouse.h"
#include "ui/selection_bar.h"
#include "ui/ui.h"

namespace {

namespace keys = platform::keys;

constexpr int kTop = 3;
constexpr int kLeft = 48;
constexpr int kFirstRow = 4;
constexpr int kRows = 15;
constexpr int kLastRow = kFirstRow + kRows - 1;
constexpr int kNameColumn = 49;
constexpr int kRuleColumn = 65;
constexpr int kLineColumn = 66;
constexpr int kNumberColumn = 68;
constexpr int kRightEdge = 72; // last interior column
constexpr int kJumpRow = 9;    // the label shows on the tenth text row
constexpr std::uint8_t kSelectedAttr = 0x1E;

// The methods keep pageTop <= selected < pageTop + kRows, so the bar stays on the 15 list rows.
// With pageTop 10, entry 12 is on screen row 4 + 12 - 10 = 6.
struct LabelBox {
    Editor& ed;
    std::vector<LabelEntry> labels;
    bool sorted = false;
    int selected = 0;
    int pageTop = 0;
    // The selected name in 1Eh; the others are 71h.
    SelectionBar bar{
        kFirstRow,
        kNameColumn,
        kNameColumn,
        LabelEntry::kNameSize,
        kSelectedAttr,
        [](Editor& e, int offset, int width) { setAttribute(e, offset, width, attr::kBlue); }};

    int count() const { return static_cast<int>(labels.size()); }
    int rowOf(int index) const { return kFirstRow + index - pageTop; }

    void drawRule() {
        fillCells(ed, screenOffset(kTop, kRuleColumn), 1, 0xC2, attr::kMessage);
        for (int r = kFirstRow; r <= kLastRow; ++r)
            fillCells(ed, screenOffset(r, kRuleColumn), 1, 0xB3, attr::kMessage);
        // The row under the list is 1 + 16 + 1 + 7 + 1 = 26 cells, the width of the frame; its
        // middle piece falls on column 65, where the rule ends.
        int at = fillCells(ed, screenOffset(kLastRow + 1, kLeft), 1, 0xC3, attr::kMessage);
        at = fillCells(ed, at, 16, 0xC4, attr::kMessage);
        at = fillCells(ed, at, 1, 0xC1, attr::kMessage);
        at = fillCells(ed, at, 7, 0xC4, attr::kMessage);
        fillCells(ed, at, 1, 0xB4, attr::kMessage);
    }

    void drawBox() {
        drawFrameAt(ed, kTop, kLeft, 26, 19, 0);
        drawRule();
        int at = writeNumber(ed, screenOffset(kLastRow + 2, 53),
                             static_cast<std::uint16_t>(count()), attr::kBlue);
        at = writePlain(ed, at, msg::kLabelWord, attr::kBlue);
        if (count() != 1) at = writePlain(ed, at, "s", attr::kBlue);
        writePlain(ed, at, msg::kLabelFound, attr::kBlue);
        const int help = fillCells(ed, screenOffset(24, 0), 2, ' ', attr::kMessage);
        writeBracketed(ed, help, msg::kLabelHelp, attr::kBlue);
    }

    void clearRows() {
        for (int r = kFirstRow; r <= kLastRow; ++r)
            fillCells(ed, screenOffset(r, kNameColumn), kRightEdge - kNameColumn + 1, ' ',
                      attr::kMessage);
        // The blanks covered the rule's column as well.
        drawRule();
    }

    void show() {
        for (int i = pageTop; i < count() && i < pageTop + kRows; ++i) {
            const int row = rowOf(i);
            const LabelEntry& e = labels[static_cast<std::size_t>(i)];
            writeCells(ed, screenOffset(row, kNameColumn), e.nameText(), attr::kBlue);
            // Blanking up to the right edge first removes the digits of a longer line number shown
            // here before; the rule is then put back.
            fillCells(ed, screenOffset(row, kRuleColumn), kRightEdge - kRuleColumn + 1, ' ',
                      attr::kMessage);
            fillCells(ed, screenOffset(row, kRuleColumn), 1, 0xB3, attr::kMessage);
            writeCells(ed, screenOffset(row, kLineColumn), msg::kLabelLine, attr::kMessage);
            writeNumber(ed, screenOffset(row, kNumberColumn),
                        static_cast<std::uint16_t>(e.line + 1), attr::kBlue);
        }
        bar.row = rowOf(selected);
        showSelectionBar(ed, bar);
    }

    // show() leaves the rows below the last entry as they are, so clear is needed when the new
    // page may fill fewer rows than the old one. A page that starts at 0 or is full can do
    // without.
    void showFrom(int index, bool clear) {
        if (clear) clearRows();
        pageTop = selected = index;
        show();
    }

    void down() {
        if (selected == count() - 1) return;
        if (rowOf(selected) < kLastRow) {
            ++selected;
            moveSelectionBar(ed, bar, rowOf(selected));
        } else {
            // On the last row both indexes grow, so the bar keeps its row and the names scroll
            // under it.
            ++pageTop;
            ++selected;
            show();
        }
    }

    void up() {
        if (rowOf(selected) > kFirstRow) {
            --selected;
            moveSelectionBar(ed, bar, rowOf(selected));
        } else if (selected > 0) {
            --pageTop;
            --selected;
            show();
        }
    }

    void end() {
        // Of 40 labels the page starts at 25, and down() then takes the bar from row 4 to row 18,
        // entry 39, without scrolling.
        showFrom(std::max(0, count() - kRows), false);
        while (selected < count() - 1) down();
    }

    void sortOnce() {
        if (sorted || count() < 2) return;
        sortLabels(labels);
        sorted = true;
    }
};

bool isLetter(std::uint8_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

} // namespace

Cursor jumpToLabel(Editor& ed, Cursor c) {
    drawBottomLine(ed);
    LabelBox box{ed, collectLabels(ed.text)};
    // An empty list has to leave here, because the jump at the end reads labels[selected].
    if (box.labels.empty()) {
        showBottomNotice(ed, msg::kNoLabels, {.column = 30, .clearRow = false});
        return c;
    }
    box.drawBox();
    box.showFrom(0, false);

    ListMouse mouse;
    for (;;) {
        // Worked out anew for each key, as pageTop moves: with 40 labels and pageTop 30, the mouse
        // area is the 10 rows 4 to 13.
        const int shown = std::min(kRows, box.count() - box.pageTop);
        const CellArea rows{kFirstRow, kFirstRow + shown - 1, kLeft + 1, kRightEdge};
        const std::uint16_t key = mouse.readKey(ed, rows, box.bar.row);
        const std::uint8_t ch = keys::charOf(key);
        const std::uint8_t scan = keys::scanOf(key);
        if (ch == keys::kReturnChar) break;
        if (ch == keys::kEscChar) {
            drawBottomLine(ed);
            return c;
        }
        if (key == keys::kF2) {
            if (box.count() < 2) continue;
            if (box.sorted) {
                // Sorting loses the text order, so going back to it means collecting again.
                box.labels = collectLabels(ed.text);
                box.sorted = false;
            } else {
                box.sortOnce();
            }
            box.showFrom(0, false);
        } else if (scan == keys::kScanDown) {
            box.down();
        } else if (scan == keys::kScanUp) {
            box.up();
        } else if (scan == keys::kScanPgDn) {
            // With 16 entries left, a full step would show a single one, so the last full page is
            // shown instead. Of 31 labels, pageTop 15 goes to 16; of 32, it goes to 30 and two
            // entries show.
            if (box.count() - box.pageTop <= kRows + 1)
                box.end();
            else
                box.showFrom(box.pageTop + kRows, true);
        } else if (scan == keys::kScanPgUp) {
            box.showFrom(box.pageTop < kRows ? 0 : box.pageTop - kRows, false);
        } else if (scan == keys::kScanHome) {
            box.showFrom(0, false);
        } else if (scan == keys::kScanEnd) {
            box.end();
        } else if (isLetter(ch)) {
            // letterTarget expects sorted names, so a letter also switches the list to name order.
            box.sortOnce();
            box.showFrom(letterTarget(box.labels, ch), true);
        } else {
            box.showFrom(box.selected, true);
        }
    }

    const int line = box.labels[static_cast<std::size_t>(box.selected)].line;
    ed.window.topLine = std::max(0, line - kJumpRow);
    c.line = line;
    c = settleCursorLine(ed, c);
    drawBottomLine(ed);
    return c;
}
