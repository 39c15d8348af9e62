// The ASCII chart: a scrolling list of the codes 1 to 255 beside the text, whose selected
// character is typed into the text bare or in quotes.
#include "core/editor.h"
#include "edit/editing.h"
#include "edit/undo.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/ui.h"
#include "utilities/utilities.h"

namespace {

constexpr int kFrameRow = 3, kFrameColumn = 60, kFrameWidth = 13, kFrameHeight = 20;
constexpr int kChartRow = 4, kChartColumn = 61, kChartLines = 16, kLineWidth = 11;
constexpr int kRuleRow = 20, kPreviewRow = 21;
constexpr int kLastCode = 255;
constexpr int kLastPageTop = kLastCode - kChartLines; // codes 240 to 255 on the chart
constexpr std::uint8_t kChartAttr = 0x71, kSelectedAttr = 0x4E, kPreviewAttr = 0x17;
constexpr std::uint8_t kFiller = 0xB1, kRule = 0xC4;

constexpr std::string_view kHelp =
    "Press ~<Left>~ to insert character,~<Right>~ to insert with quotes, ~<ESC>~ to Exit ";
// Space, left arrow, the bare character, the quoted one, right arrow.
constexpr std::string_view kPreview = " \x1b   ' ' \x1a ";

struct Chart {
    int pageTop = 0;      // table row on the chart's top line
    int selectedCode = 1; // its line is selectedCode - 1 - pageTop
    int line() const { return selectedCode - 1 - pageTop; }
};

void drawLines(Editor& ed, const Chart& chart) {
    for (int line = 0; line < kChartLines; ++line) {
        const int row = chart.pageTop + line;
        std::string text =
            row < kLastCode ? asciiChartRow(row + 1) : std::string(10, static_cast<char>(kFiller));
        text += ' ';
        const std::uint8_t a = row + 1 == chart.selectedCode ? kSelectedAttr : kChartAttr;
        writeCells(ed, screenOffset(kChartRow + line, kChartColumn), text, a);
    }
    setCursorPosition(ed, kChartRow + chart.line(), kChartColumn + 1);
}

void drawPreview(Editor& ed, const Chart& chart) {
    const int at = screenOffset(kPreviewRow, kChartColumn);
    writeCells(ed, at, kPreview, kPreviewAttr);
    const auto ch = static_cast<std::uint8_t>(chart.selectedCode);
    fillCells(ed, at + 3 * 2, 1, ch, kPreviewAttr);
    fillCells(ed, at + 6 * 2, 1, ch, kPreviewAttr);
}

void drawChart(Editor& ed, const Chart& chart) {
    ed.ui.frameAttribute = attr::kMessage;
    ed.ui.frameNoShadow = false;
    drawFrameAt(ed, kFrameRow, kFrameColumn, kFrameWidth, kFrameHeight, 0);
    fillCells(ed, screenOffset(kRuleRow, kChartColumn), kLineWidth, kRule, attr::kMessage);
    drawLines(ed, chart);
}

bool insertable(int code) {
    return code != 0x0D && code != 0x0A && code != 0x09 && code != 0x08;
}

Cursor insertSelected(Editor& ed, Cursor c, const Chart& chart, bool quoted) {
    const auto ch = static_cast<std::uint8_t>(chart.selectedCode);
    if (!insertable(ch)) return c;
    if (quoted) c = insertCharacter(ed, c, '\'');
    c = insertCharacter(ed, c, ch);
    if (quoted) c = insertCharacter(ed, c, '\'');
    // The text shows the change; the chart, drawn again, stays over it with its shadow.
    redrawView(ed, c);
    drawChart(ed, chart);
    return c;
}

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
    std::string decimal = std::to_string(code);
    if (decimal.size() == 1) decimal = "0" + decimal;
    row += std::string(3 - decimal.size(), ' ') + decimal;
    row += ' ';
    row += hexText(static_cast<std::uint32_t>(code), 2);
    return row += 'H';
}

Cursor asciiUtility(Editor& ed, Cursor c) {
    recordUndo(ed, c.line);
    ed.screen.clockHidden = true;
    Chart chart;
    drawChart(ed, chart);
    writeBracketed(ed, screenOffset(24, 0), kHelp, attr::kBlue);

    for (;;) {
        drawPreview(ed, chart);
        const std::uint16_t key = readUtilityKey(ed, false);
        const std::uint8_t ch = key & 0xFF;
        const std::uint8_t scan = key >> 8;
        if (ch == 0x1B) break;
        if (ch == 0x0D || scan == 0x4B) {
            c = insertSelected(ed, c, chart, false);
            continue;
        }
        switch (scan) {
        case 0x4D:
            c = insertSelected(ed, c, chart, true);
            continue;
        case 0x50: // Down
            if (chart.selectedCode == kLastCode) continue;
            if (chart.line() == kChartLines - 1) ++chart.pageTop;
            ++chart.selectedCode;
            break;
        case 0x48: // Up
            if (chart.selectedCode == 1) continue;
            if (chart.line() == 0) --chart.pageTop;
            --chart.selectedCode;
            break;
        case 0x51: // PgDn
            if (chart.selectedCode + kChartLines > kLastCode) {
                selectEnd(chart);
            } else {
                chart.pageTop += kChartLines;
                chart.selectedCode += kChartLines;
            }
            break;
        case 0x49: // PgUp
            if (chart.pageTop <= kChartLines) {
                selectHome(chart);
            } else {
                chart.pageTop -= kChartLines;
                chart.selectedCode -= kChartLines;
            }
            break;
        case 0x47:
            selectHome(chart);
            break;
        case 0x4F:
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
