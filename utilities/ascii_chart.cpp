// The ASCII chart: a scrolling list of the codes 1 to 255 beside the text, whose selected
// character is typed into the text bare or in quotes.
#include "core/editor.h"
#include "edit/editing.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/selection_bar.h"
#include "ui/ui.h"
#include "utilities/utilities.h"

namespace {

namespace keys = platform::keys;

constexpr int kFrameRow = 3, kFrameColumn = 60, kFrameWidth = 13, kFrameHeight = 20;
constexpr int kChartRow = 4, kChartColumn = 61, kChartLines = 16, kLineWidth = 11;
constexpr int kRuleRow = 20, kPreviewRow = 21;
constexpr int kLastCode = 255;
// This is 239: the top line then shows code 240 and the sixteenth line code 255.
constexpr int kLastPageTop = kLastCode - kChartLines; // codes 240 to 255 on the chart
constexpr std::uint8_t kChartAttr = 0x71, kSelectedAttr = 0x4E, kPreviewAttr = 0x17;
constexpr std::uint8_t kFiller = 0xB1, kRule = 0xC4;

constexpr std::string_view kHelp =
    "Press ~<Left>~ to insert character,~<Right>~ to insert with quotes, ~<ESC>~ to Exit ";
// Space, left arrow, the bare character, the quoted one, right arrow.
constexpr std::string_view kPreview = " \x1b   ' ' \x1a ";

struct Chart {
    // Table rows count from 0 and codes from 1, hence the 1 taken off in line(). Moves must keep
    // line() between 0 and kChartLines - 1, or the bar would leave the chart.
    int pageTop = 0;      // table row on the chart's top line
    int selectedCode = 1; // its line is selectedCode - 1 - pageTop
    int line() const { return selectedCode - 1 - pageTop; }
};

// Serves as the bar's plain function, because the default would give a line the bar leaves the
// menu colours instead of the chart's.
void plainChartLine(Editor& ed, int offset, int width) {
    setAttribute(ed, offset, width, kChartAttr);
}

// The highlight on the selected line, the cursor on its character.
SelectionBar selectionOf(const Chart& chart) {
    return {kChartRow + chart.line(),
            kChartColumn,
            kChartColumn + 1,
            kLineWidth,
            kSelectedAttr,
            plainChartLine};
}

// Rewrites all the lines in the plain colour and then lays the bar over them, so an earlier bar
// needs no separate removal.
void drawLines(Editor& ed, const Chart& chart) {
    for (int line = 0; line < kChartLines; ++line) {
        const int row = chart.pageTop + line;
        // Page Down can carry the page beyond kLastPageTop: from top 230 with code 231 selected it
        // goes to top 246 and code 247. Lines from table row 255 on are then filled with ten
        // filler characters, as wide as a real row.
        std::string text =
            row < kLastCode ? asciiChartRow(row + 1) : std::string(10, static_cast<char>(kFiller));
        text += ' ';
        writeCells(ed, screenOffset(kChartRow + line, kChartColumn), text, kChartAttr);
    }
    showSelectionBar(ed, selectionOf(chart));
}

void drawPreview(Editor& ed, const Chart& chart) {
    const int at = screenOffset(kPreviewRow, kChartColumn);
    writeCells(ed, at, kPreview, kPreviewAttr);
    const auto ch = static_cast<std::uint8_t>(chart.selectedCode);
    // Cells 3 and 6 of kPreview are the blank for the bare character and the one between the
    // quotes; each cell takes two bytes of offset.
    fillCells(ed, at + 3 * 2, 1, ch, kPreviewAttr);
    fillCells(ed, at + 6 * 2, 1, ch, kPreviewAttr);
}

void drawChart(Editor& ed, const Chart& chart) {
    drawFrameAt(ed, kFrameRow, kFrameColumn, kFrameWidth, kFrameHeight, 0);
    fillCells(ed, screenOffset(kRuleRow, kChartColumn), kLineWidth, kRule, attr::kMessage);
    drawLines(ed, chart);
}

// For these four codes insertSelected changes nothing, and no quotes are inserted either.
bool insertable(std::uint8_t ch) {
    return ch != keys::kReturnChar && ch != keys::kLineFeedChar && ch != keys::kTabChar &&
           ch != keys::kBackspaceChar;
}

Cursor insertSelected(Editor& ed, Cursor c, const Chart& chart, bool quoted) {
    const auto ch = static_cast<std::uint8_t>(chart.selectedCode);
    if (!insertable(ch)) return c;
    // Each insertion returns the cursor for the next one, so the order of the calls is the order
    // in the text.
    if (quoted) c = insertCharacter(ed, c, '\'');
    c = insertCharacter(ed, c, ch);
    if (quoted) c = insertCharacter(ed, c, '\'');
    // The text shows the change; the chart, drawn again, stays over it with its shadow.
    redrawView(ed, c);
    drawChart(ed, chart);
    return c;
}

// The selection lands on the bottom line: 255 - 1 - 239 = 15.
void selectEnd(Chart& chart) {
    chart.pageTop = kLastPageTop;
    chart.selectedCode = kLastCode;
}

void selectHome(Chart& chart) {
    chart.pageTop = 0;
    chart.selectedCode = 1;
}

} // namespace

std::string asciiChartRow(int code) {
    std::string row = " ";
    row += static_cast<char>(code);
    row += ' ';
    // The decimal number has at least two digits, right-aligned in three cells: 7 becomes " 07"
    // and 65 becomes " 65", so code 65 gives " A  65 41H". The padding requires a code of at most
    // three digits.
    std::string decimal = std::to_string(code);
    if (decimal.size() == 1) decimal = "0" + decimal;
    row += std::string(3 - decimal.size(), ' ') + decimal;
    row += ' ';
    row += hexText(static_cast<std::uint32_t>(code), 2);
    return row += 'H';
}

Cursor asciiUtility(Editor& ed, Cursor c) {
    // Recorded once for the cursor's line, before the loop can insert anything.
    recordUndo(ed, c.line);
    ed.screen.clockHidden = true;
    Chart chart;
    drawChart(ed, chart);
    // Without a wait this returns immediately, and the help stays on the row while the loop below
    // reads the keys.
    showBottomNotice(ed, kHelp, {.first = attr::kBlue, .waitForKey = false});

    for (;;) {
        drawPreview(ed, chart);
        const std::uint16_t key = readUtilityKey(ed, false);
        const std::uint8_t ch = keys::charOf(key);
        const std::uint8_t scan = keys::scanOf(key);
        if (ch == keys::kEscChar) break;
        // Enter is recognised by its character but the arrow by its scan code; both insert the
        // bare character.
        if (ch == keys::kReturnChar || scan == keys::kScanLeft) {
            c = insertSelected(ed, c, chart, false);
            continue;
        }
        // A continue here goes back for the next key without redrawing the lines; a break leaves
        // only the switch and reaches drawLines below.
        switch (scan) {
        case keys::kScanRight:
            c = insertSelected(ed, c, chart, true);
            continue;
        case keys::kScanDown:
            if (chart.selectedCode == kLastCode) continue;
            if (chart.line() == kChartLines - 1) ++chart.pageTop;
            ++chart.selectedCode;
            break;
        case keys::kScanUp:
            if (chart.selectedCode == 1) continue;
            if (chart.line() == 0) --chart.pageTop;
            --chart.selectedCode;
            break;
        case keys::kScanPgDn:
            // Page and code move by the same 16, so the bar keeps its line. From code 239 this
            // still reaches 255; from 240 the sum is 256, and the end is selected instead.
            if (chart.selectedCode + kChartLines > kLastCode) {
                selectEnd(chart);
            } else {
                chart.pageTop += kChartLines;
                chart.selectedCode += kChartLines;
            }
            break;
        case keys::kScanPgUp:
            // A top of 16 or less goes straight to code 1: from top 16 with code 20 the result is
            // 1, not 4. Above that the page moves back 16 and the bar keeps its line.
            if (chart.pageTop <= kChartLines) {
                selectHome(chart);
            } else {
                chart.pageTop -= kChartLines;
                chart.selectedCode -= kChartLines;
            }
            break;
        case keys::kScanHome:
            selectHome(chart);
            break;
        case keys::kScanEnd:
            selectEnd(chart);
            break;
        default:
            continue;
        }
        drawLines(ed, chart);
    }
    drawBottomLine(ed);
    return c;
}
