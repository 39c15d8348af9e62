#include "edit/movement.h"

#include <algorithm>

#include "core/editor.h"
#include "edit/editing.h"
#include "screen/view.h"
#include "text/line_store.h"

namespace {

constexpr int kMaxLeftColumn = 16;
constexpr int kLastTextColumn = LineStore::kRecordSize - 1;
constexpr int kPageLines = 21;

int textColumn(const Editor& ed, Cursor c) {
    return c.column + ed.window.leftColumn;
}

// Word moves scroll the view only as far as the target needs.
Cursor placeJustEnough(Editor& ed, Cursor c, int target) {
    int& left = ed.window.leftColumn;
    if (target < left) {
        left = target;
        c.column = 0;
    } else if (target > left + kLastScreenColumn) {
        left = target - kLastScreenColumn;
        c.column = kLastScreenColumn;
    } else {
        c.column = target - left;
    }
    return c;
}

struct WordTarget {
    int column;
    bool atLineEnd; // only blanks followed: End's own rule places the cursor
};

WordTarget findWordRight(Editor& ed, Cursor c) {
    const int t = textColumn(ed, c);
    if (t >= kLastTextColumn) return {t, false};
    const std::uint8_t* rec = lineRecord(ed, c.line);
    int i = t;
    while (i <= kLastTextColumn && rec[i] != ' ') ++i;
    if (i > kLastTextColumn) return {kLastTextColumn, false};
    while (i <= kLastTextColumn && rec[i] == ' ') ++i;
    if (i <= kLastTextColumn) return {i, false};
    return {lineEndTarget(ed, c.line), true};
}

} // namespace

// Home and End show the line from its start whenever the target fits on the screen.
Cursor placeAtLineEnd(Editor& ed, Cursor c, int target) {
    if (target <= kLastScreenColumn) {
        ed.window.leftColumn = 0;
        c.column = target;
    } else {
        ed.window.leftColumn = target - kLastScreenColumn;
        c.column = kLastScreenColumn;
    }
    return c;
}

int lineEndTarget(Editor& ed, int line) {
    const int length = lineLength(lineRecord(ed, line));
    if (length == 0) return ed.window.indentColumn;
    // Behind the last character, scrolling as far as that needs; a full line ends on it.
    return std::min(length, kLastTextColumn);
}

int wordRightTarget(Editor& ed, Cursor c) {
    if (ed.window.columnMarking) return textColumn(ed, c);
    return findWordRight(ed, c).column;
}

int wordLeftTarget(Editor& ed, Cursor c) {
    const int t = textColumn(ed, c);
    if (ed.window.columnMarking || t == 0) return t;
    const std::uint8_t* rec = lineRecord(ed, c.line);
    int i = t - 1;
    while (i >= 0 && rec[i] == ' ') --i;
    if (i < 0) return 0;
    while (i >= 0 && rec[i] != ' ') --i;
    return i + 1;
}

// Every movement below that does not end in settleCursorLine lets the column block being
// marked follow the cursor itself.

Cursor cursorLeft(Editor& ed, Cursor c) {
    if (c.column > 0) {
        --c.column;
    } else if (ed.window.leftColumn > 0) {
        --ed.window.leftColumn;
    } else {
        c = cursorUp(ed, c);
        c = lineEnd(ed, c);
    }
    updateColumnBlock(ed, c);
    return c;
}

Cursor cursorRight(Editor& ed, Cursor c) {
    if (c.column < kLastScreenColumn) {
        ++c.column;
    } else if (ed.window.leftColumn < kMaxLeftColumn) {
        ++ed.window.leftColumn;
    } else {
        // Down from the last line adds one; refuse before the view moves.
        if (c.line == ed.text.lastLine && !canAddLines(ed.text)) refuseNewLine(ed);
        c.column = 0;
        ed.window.leftColumn = 0;
        c = cursorDown(ed, c);
    }
    updateColumnBlock(ed, c);
    return c;
}

Cursor cursorUp(Editor& ed, Cursor c) {
    if (c.line > 0) --c.line;
    return settleCursorLine(ed, c);
}

Cursor cursorDown(Editor& ed, Cursor c) {
    if (c.line != ed.text.lastLine) {
        ++c.line;
    } else if (lineLength(lineRecord(ed, c.line)) > 0) {
        // A last line that holds text is not split: a new line opens below it, indented as
        // Enter would indent it.
        if (!canAddLines(ed.text)) refuseNewLine(ed);
        const NewLine below = insertLineAfter(ed, c.line);
        ed.window.leftColumn = 0;
        c = settleCursorLineModified(ed, Cursor{below.position, below.indent});
    } else {
        c = splitLine(ed, c);
    }
    return settleCursorLine(ed, c);
}

Cursor pageUp(Editor& ed, Cursor c) {
    c.line -= kPageLines;
    if (c.line < 0) c.line = 0;
    return settleCursorLine(ed, c);
}

Cursor pageDown(Editor& ed, Cursor c) {
    c.line += kPageLines;
    if (c.line > ed.text.lastLine) c.line = ed.text.lastLine;
    return settleCursorLine(ed, c);
}

Cursor lineStart(Editor& ed, Cursor c) {
    if (ed.window.columnMarking) return c;
    const int indent = ed.window.indentColumn;
    return placeAtLineEnd(ed, c, textColumn(ed, c) > indent ? indent : 0);
}

Cursor lineEnd(Editor& ed, Cursor c) {
    if (ed.window.columnMarking) return c;
    return placeAtLineEnd(ed, c, lineEndTarget(ed, c.line));
}

Cursor topOfFile(Editor& ed, Cursor c) {
    if (ed.window.columnMarking) return c;
    c.line = 0;
    ed.window.topLine = 0;
    c = lineStart(ed, c);
    return settleCursorLine(ed, c);
}

Cursor endOfFile(Editor& ed, Cursor c) {
    if (ed.window.columnMarking) return c;
    // The last line stands for the final line break; the text ends on the line before.
    const int target = ed.text.lastLine > 0 ? ed.text.lastLine - 1 : 0;
    ed.window.topLine = target - kPageLines > 0 ? target - kPageLines : 0;
    c.line = target;
    c = lineEnd(ed, c);
    return settleCursorLine(ed, c);
}

Cursor wordLeft(Editor& ed, Cursor c) {
    if (ed.window.columnMarking || textColumn(ed, c) == 0) return c;
    c = placeJustEnough(ed, c, wordLeftTarget(ed, c));
    updateColumnBlock(ed, c);
    return c;
}

Cursor wordRight(Editor& ed, Cursor c) {
    if (ed.window.columnMarking || textColumn(ed, c) >= kLastTextColumn) return c;
    const WordTarget target = findWordRight(ed, c);
    c = target.atLineEnd ? placeAtLineEnd(ed, c, target.column)
                         : placeJustEnough(ed, c, target.column);
    updateColumnBlock(ed, c);
    return c;
}

Cursor tabRight(Editor& ed, Cursor c) {
    c.column += kTabWidth - c.column % kTabWidth;
    if (c.column > kLastScreenColumn) c.column = kLastScreenColumn;
    updateColumnBlock(ed, c);
    return c;
}

Cursor tabLeft(Editor& ed, Cursor c) {
    if (c.column > 0) c.column -= (c.column - 1) % kTabWidth + 1;
    updateColumnBlock(ed, c);
    return c;
}
