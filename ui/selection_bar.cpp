/*
 * Shows a list's selected row by changing cell attributes, leaving the characters alone. A move
 * recolours the old row through the bar's own plain function, then paints the new one and takes
 * the cursor along.
 */
#include "ui/selection_bar.h"

#include "core/editor.h"
#include "screen/screen.h"

namespace {

int barWidth(const Editor& ed, const SelectionBar& bar) {
    return bar.width > 0 ? bar.width : ed.ui.frameWidth - 2;
}

} // namespace

// The colour is chosen from the characters already on the screen, so the row's text must be
// written first. Once a marker is met, blue holds to the row's end.
void plainMenuRow(Editor& ed, int offset, int width) {
    std::uint8_t a = attr::kMessage;
    for (int i = 0; i < width; ++i, offset += 2) {
        if (offset < 0 || offset >= platform::kRows * platform::kColumns * 2) return;
        const std::uint8_t ch = ed.machine.video[static_cast<std::size_t>(offset / 2)].ch;
        if (ch == '<' || ch == '[') a = attr::kBlue;
        setAttribute(ed, offset, 1, a);
    }
}

void showSelectionBar(Editor& ed, const SelectionBar& bar) {
    setAttribute(ed, screenOffset(bar.row, bar.column), barWidth(ed, bar), bar.attribute);
    setCursorPosition(ed, bar.row, bar.cursorColumn);
}

void moveSelectionBar(Editor& ed, SelectionBar& bar, int row) {
    // Must come before bar.row changes, since the old row's offset is computed from it.
    bar.plain(ed, screenOffset(bar.row, bar.column), barWidth(ed, bar));
    bar.row = row;
    showSelectionBar(ed, bar);
}

void highlightRow(Editor& ed, int offset) {
    setAttribute(ed, offset, ed.ui.frameWidth - 2, attr::kBright);
}

void unhighlightRow(Editor& ed, int offset) {
    plainMenuRow(ed, offset, ed.ui.frameWidth - 2);
}
