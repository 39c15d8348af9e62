/*
 * Keeps the cursor line inside the text, scrolls the window just far enough to show it, and then
 * stretches a column block being marked to it.
 */
#include <algorithm>

#include "core/editor.h"
#include "screen/view.h"

void updateColumnBlock(Editor& ed, Cursor c) {
    WindowState& w = ed.window;
    if (!w.columnMarking) return;
    const int column = c.column + w.leftColumn;
    w.columnTopLine = std::min(w.columnAnchorLine, c.line);
    w.columnBottomLine = std::max(w.columnAnchorLine, c.line);
    w.columnFirst = std::min(w.columnAnchor, column);
    w.columnLast = std::max(w.columnAnchor, column);
}

Cursor settleCursorLine(Editor& ed, Cursor c) {
    if (c.line < 0) c.line = 0;
    if (c.line > ed.text.lastLine) c.line = ed.text.lastLine;
    WindowState& w = ed.window;
    if (c.line < w.topLine) w.topLine = c.line;
    if (c.line > w.topLine + kTextRows - 1) w.topLine = c.line - (kTextRows - 1);
    updateColumnBlock(ed, c);
    return c;
}

Cursor settleCursorLineModified(Editor& ed, Cursor c) {
    ed.window.modified = true;
    return settleCursorLine(ed, c);
}
