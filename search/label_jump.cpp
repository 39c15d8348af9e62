/*
 * Shows the text's labels in a box and moves the cursor to the one chosen. jumpToLabel collects
 * the labels, then turns keys into LabelBox calls that move the selection or the page, until Enter
 * takes the selected label or Esc returns the cursor unchanged. Small moves recolour two rows,
 * while page changes write the list again. On the way out only the bottom row is redrawn here, so
 * the box's cells stay until the view is painted again.
 */
#include <algorithm>
#include <string>

#include "core/editor.h"
#include "resources/search_messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "search/label_list.h"
#include "search/search.h"
#include "ui/ui.h"

namespace {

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
constexpr std::uint8_t kEscChar = 0x1B;
constexpr std::uint8_t kEnterChar = 0x0D;
constexpr std::uint16_t kF2 = 0x3C00;
constexpr std::uint8_t kScanHome = 0x47, kScanUp = 0x48, kScanPgUp = 0x49, kScanEnd = 0x4F,
                       kScanDown = 0x50, kScanPgDn = 0x51;

// selected must stay within pageTop to pageTop + 14, because rowOf turns it into a screen row
// without checking. The moves need at least one label, which jumpToLabel ensures before drawing.
struct LabelBox {
    Editor& ed;
    std::vector<LabelEntry> labels;
    bool sorted = false;
    int selected = 0;
    int pageTop = 0;

    int count() const { return static_cast<int>(labels.size()); }
    int rowOf(int index) const { return kFirstRow + index - pageTop; }

    void drawRule() {
        fillCells(ed, screenOffset(kTop, kRuleColumn), 1, 0xC2, attr::kMessage);
        for (int r = kFirstRow; r <= kLastRow; ++r)
            fillCells(ed, screenOffset(r, kRuleColumn), 1, 0xB3, attr::kMessage);
        // 1 + 16 + 1 + 7 + 1 cells run from column 48 to 73 and put the junction at column 65,
        // under the vertical rule.
        int at = fillCells(ed, screenOffset(kLastRow + 1, kLeft), 1, 0xC3, attr::kMessage);
        at = fillCells(ed, at, 16, 0xC4, attr::kMessage);
        at = fillCells(ed, at, 1, 0xC1, attr::kMessage);
        at = fillCells(ed, at, 7, 0xC4, attr::kMessage);
        fillCells(ed, at, 1, 0xB4, attr::kMessage);
    }

    void drawBox() {
        ed.ui.frameAttribute = attr::kMessage;
        drawFrameAt(ed, kTop, kLeft, 26, 19, 0);
        drawRule();
        ed.screen.numberAttr = attr::kBlue;
        int at =
            writeNumber(ed, screenOffset(kLastRow + 2, 53), static_cast<std::uint16_t>(count()));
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
        // The blanks above also covered the rule between name and number.
        drawRule();
    }

    void mark(bool on) {
        setAttribute(ed, screenOffset(rowOf(selected), kNameColumn), LabelEntry::kNameSize,
                     on ? kSelectedAttr : attr::kBlue);
        setCursorPosition(ed, rowOf(selected), kNameColumn);
    }

    void show() {
        for (int i = pageTop; i < count() && i < pageTop + kRows; ++i) {
            const int row = rowOf(i);
            const LabelEntry& e = labels[static_cast<std::size_t>(i)];
            writeCells(ed, screenOffset(row, kNameColumn), e.nameText(), attr::kBlue);
            // Clears the old number before the new one: 7 written over 1200 would leave digits
            // behind.
            fillCells(ed, screenOffset(row, kRuleColumn), kRightEdge - kRuleColumn + 1, ' ',
                      attr::kMessage);
            fillCells(ed, screenOffset(row, kRuleColumn), 1, 0xB3, attr::kMessage);
            writeCells(ed, screenOffset(row, kLineColumn), msg::kLabelLine, attr::kMessage);
            ed.screen.numberAttr = attr::kBlue;
            writeNumber(ed, screenOffset(row, kNumberColumn),
                        static_cast<std::uint16_t>(e.line + 1));
        }
        mark(true);
    }

    // Makes `index` both the first row and the selection. `clear` is needed when the new page may
    // hold fewer labels than the old, as show leaves unused rows alone.
    void showFrom(int index, bool clear) {
        if (clear) clearRows();
        pageTop = selected = index;
        show();
    }

    void down() {
        if (selected == count() - 1) return;
        if (rowOf(selected) < kLastRow) {
            mark(false);
            ++selected;
            mark(true);
        } else {
            // On the last row the page moves instead of the bar, so the selection stays on that
            // row.
            ++pageTop;
            ++selected;
            show();
        }
    }

    void up() {
        if (rowOf(selected) > kFirstRow) {
            mark(false);
            --selected;
            mark(true);
        } else if (selected > 0) {
            --pageTop;
            --selected;
            show();
        }
    }

    void end() {
        // With 20 labels the page starts at 5, and fourteen steps down reach index 19 on the last
        // row without scrolling.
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
    if (box.labels.empty()) {
        writeBracketed(ed, screenOffset(24, 30), msg::kNoLabels, attr::kRed);
        readKey(ed);
        drawBottomLine(ed);
        return c;
    }
    box.drawBox();
    box.showFrom(0, false);

    for (;;) {
        const std::uint16_t key = readKey(ed);
        const std::uint8_t ch = key & 0xFF;
        const std::uint8_t scan = key >> 8;
        if (ch == kEnterChar) break;
        if (ch == kEscChar) {
            drawBottomLine(ed);
            return c;
        }
        if (key == kF2) {
            if (box.count() < 2) continue;
            if (box.sorted) {
                // F2 on a sorted list undoes the sort by collecting the labels afresh.
                box.labels = collectLabels(ed.text);
                box.sorted = false;
            } else {
                box.sortOnce();
            }
            box.showFrom(0, false);
        } else if (scan == kScanDown) {
            box.down();
        } else if (scan == kScanUp) {
            box.up();
        } else if (scan == kScanPgDn) {
            // With 31 labels the first PgDn goes to 15; from there 16 remain, so the next goes to
            // the end rather than to a page of one label.
            if (box.count() - box.pageTop <= kRows + 1)
                box.end();
            else
                box.showFrom(box.pageTop + kRows, true);
        } else if (scan == kScanPgUp) {
            // A page further up holds at least as many labels as the one left, so no rows need
            // clearing.
            box.showFrom(box.pageTop < kRows ? 0 : box.pageTop - kRows, false);
        } else if (scan == kScanHome) {
            box.showFrom(0, false);
        } else if (scan == kScanEnd) {
            box.end();
        } else if (isLetter(ch)) {
            // Sorting comes before letterTarget looks in the list, and the box stays sorted until
            // F2.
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
