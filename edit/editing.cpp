#include "edit/editing.h"

#include <algorithm>
#include <cstring>

#include "core/editor.h"
#include "core/resume.h"
#include "edit/movement.h"
#include "edit/undo.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/as_read.h"
#include "text/line_store.h"
#include "ui/ui.h"

namespace {

constexpr int kRecordSize = LineStore::kRecordSize;
constexpr int kLastTextColumn = kRecordSize - 1;

int textColumn(const Editor& ed, Cursor c) {
    return c.column + ed.window.leftColumn;
}

bool blankFrom(const std::uint8_t* rec, int column) {
    for (int i = column; i < kRecordSize; ++i)
        if (rec[i] != ' ') return false;
    return true;
}

int firstNonBlank(const std::uint8_t* rec) {
    int i = 0;
    while (i < kRecordSize && rec[i] == ' ') ++i;
    return i;
}

// Bytes t..94 move right by one; what stood in column 95 is lost.
void insertAt(std::uint8_t* rec, int t, std::uint8_t ch) {
    std::memmove(rec + t + 1, rec + t, static_cast<std::size_t>(kLastTextColumn - t));
    rec[t] = ch;
}

// Bytes from..95 move left to `to`; the freed columns at the end become blanks.
void pullLeft(std::uint8_t* rec, int to, int from) {
    std::memmove(rec + to, rec + from, static_cast<std::size_t>(kRecordSize - from));
    std::memset(rec + kRecordSize - (from - to), ' ', static_cast<std::size_t>(from - to));
}

// The cursor after a character stored at text column t: it moves behind it, the view
// scrolling along; at column 95 it stays on the character.
Cursor advance(Editor& ed, Cursor c, int t) {
    if (t >= kLastTextColumn) return c;
    if (c.column < kLastScreenColumn)
        ++c.column;
    else
        ++ed.window.leftColumn;
    return c;
}

// The text from column t of `line` moves to a new line below, starting at its indent, but
// never further right than `maxIndent`. Callers check canAddLines first.
NewLine splitRecord(Editor& ed, int line, int t, int maxIndent = kLastTextColumn) {
    if (!blankFrom(lineRecord(ed, line), t)) guardLineChange(ed, line);
    NewLine below = insertLineAfter(ed, line);
    below.indent = std::min(below.indent, maxIndent);
    std::uint8_t* from = lineRecord(ed, line);
    std::uint8_t* to = lineRecord(ed, below.position);
    const int count = std::min(kRecordSize - t, kRecordSize - below.indent);
    if (count > 0) std::memcpy(to + below.indent, from + t, static_cast<std::size_t>(count));
    if (t < kRecordSize) std::memset(from + t, ' ', static_cast<std::size_t>(kRecordSize - t));
    followOriginal(ed.text, line, below.position);
    ed.window.modified = true;
    return below;
}

// Makes room for one character at the cursor of a full line: the text from the cursor goes
// to a new line, placed so that none of it and the character are lost, and the cursor
// follows it. At column 95 the character there stays and the new one starts the new line,
// so that characters typed up to the line's end keep their order.
Cursor splitForCharacter(Editor& ed, Cursor c) {
    const int t = textColumn(ed, c);
    if (ed.undo.undoLine >= 0 && c.line <= ed.undo.undoLine) discardUndo(ed);
    const int from = t == kLastTextColumn ? kRecordSize : t;
    const NewLine below = splitRecord(ed, c.line, from, t - 1);
    ed.window.leftColumn = 0;
    return settleCursorLineModified(ed, Cursor{below.position, below.indent});
}

// The one step by which a character goes into the text: typing, and the utilities and
// macros that type. A character lands at the cursor's text column whatever leftColumn is,
// and no line but the cursor line changes, except for the lines a full line splits into.
Cursor putCharacter(Editor& ed, Cursor c, std::uint8_t ch, bool insert) {
    guardLineChange(ed, c.line); // also for the utilities and macros that type without undo
    const bool onLastLine = c.line == ed.text.lastLine;
    const bool splits = insert && lineRecord(ed, c.line)[kLastTextColumn] != ' ';
    // In front of a full line nothing can be split off that would leave room.
    if (splits && textColumn(ed, c) == 0) {
        beep(ed);
        resumeMainLoop();
    }
    // A last line that holds text (a file without a final line break) gets a line below it;
    // splitting it there would break the line the user is typing into. Both a split of a full
    // line and of the last line never apply at once: the split of an empty last line leaves
    // the cursor line blank.
    const bool lastHoldsText = onLastLine && lineLength(lineRecord(ed, c.line)) > 0;
    const int needed = (onLastLine ? 1 : 0) + (splits && (!onLastLine || lastHoldsText) ? 1 : 0);
    if (needed > 0 && !canAddLines(ed.text, needed)) refuseNewLine(ed);

    if (lastHoldsText) {
        openLineBelow(ed, c.line);
    } else if (onLastLine) {
        const Cursor at = c;
        const int leftColumn = ed.window.leftColumn;
        c = splitLine(ed, c);
        c = cursorUp(ed, c);
        c.column = at.column;
        ed.window.leftColumn = leftColumn;
    }
    if (insert && lineRecord(ed, c.line)[kLastTextColumn] != ' ') c = splitForCharacter(ed, c);
    std::uint8_t* rec = lineRecord(ed, c.line);
    const int t = textColumn(ed, c);
    if (insert)
        insertAt(rec, t, ch);
    else
        rec[t] = ch;
    ed.window.modified = true;
    return advance(ed, c, t);
}

// Indent column of a new line below `line`, as insertLineAfter computes it.
int indentBelow(Editor& ed, int line) {
    const int first = firstNonBlank(lineRecord(ed, line));
    if (first < kLastScreenColumn) ed.window.indentColumn = first;
    return ed.window.indentColumn;
}

// The character at the cursor goes; the rest of the line closes up.
void removeAt(Editor& ed, Cursor c) {
    const int t = textColumn(ed, c);
    pullLeft(lineRecord(ed, c.line), t, t + 1);
    ed.window.modified = true;
}

// Where the join cuts a next line that is too long: Home there, then word right.
int joinSplitColumn(Editor& ed, int next, int column) {
    const int leftColumn = ed.window.leftColumn;
    Cursor probe = lineStart(ed, Cursor{next, column});
    probe = wordRight(ed, probe);
    const int split = textColumn(ed, probe);
    ed.window.leftColumn = leftColumn;
    return split;
}

Cursor joinNextLine(Editor& ed, Cursor c) {
    const int t = textColumn(ed, c);
    for (;;) {
        if (c.line >= ed.text.lastLine - 1 || t >= 78) return c;
        discardUndo(ed);
        const int target = std::max(t, ed.window.indentColumn);
        const int next = c.line + 1;
        guardLineChange(ed, c.line);
        guardLineChange(ed, next);
        const std::uint8_t* nextRec = lineRecord(ed, next);
        const int length = lineLength(nextRec);
        const int first = length == 0 ? 0 : firstNonBlank(nextRec);
        // All of the next line's text moves, its last byte included even when End would
        // stand on it (text reaching column 79 or beyond).
        const int moved = length - first;
        if (target + moved > 94) {
            // Too long: the next line keeps its first part, the rest goes to a line of its
            // own, and the join is tried again. A cut that leaves the line as long, or that
            // would move all of it, could go on for ever: a first word that does not fit is
            // not joined at all.
            const int split = joinSplitColumn(ed, next, c.column);
            if (split <= first || split >= length) return c;
            if (!canAddLines(ed.text)) refuseNewLine(ed);
            splitRecord(ed, next, split);
            continue;
        }
        std::memcpy(lineRecord(ed, c.line) + target, nextRec + first,
                    static_cast<std::size_t>(moved));
        deleteLineEntry(ed.text, next);
        discardUndo(ed);
        return settleCursorLineModified(ed, c);
    }
}

} // namespace

void refuseNewLine(Editor& ed) {
    showStatusMessage(ed, msg::kNoRoomForLine);
}

void openLineBelow(Editor& ed, int line) {
    const int indent = ed.window.indentColumn;
    insertLineAfter(ed, line);
    ed.window.indentColumn = indent;
    ed.window.modified = true;
}

Cursor splitLine(Editor& ed, Cursor c) {
    if (!canAddLines(ed.text)) refuseNewLine(ed);
    if (ed.undo.undoLine >= 0 && c.line <= ed.undo.undoLine) discardUndo(ed);
    const NewLine below = splitRecord(ed, c.line, textColumn(ed, c));
    ed.window.leftColumn = 0;
    c.line = below.position;
    c.column = below.indent;
    return settleCursorLineModified(ed, c);
}

Cursor insertCharacter(Editor& ed, Cursor c, std::uint8_t ch) {
    return putCharacter(ed, c, ch, true);
}

Cursor insertText(Editor& ed, Cursor c, std::string_view text) {
    for (char ch : text) c = insertCharacter(ed, c, static_cast<std::uint8_t>(ch));
    return c;
}

Cursor typeCharacter(Editor& ed, Cursor c, std::uint8_t ch) {
    return putCharacter(ed, c, ch, ed.window.insertMode);
}

Cursor deleteLeft(Editor& ed, Cursor c) {
    if (c.line == 0 && textColumn(ed, c) == 0) return c;
    recordUndo(ed, c.line);
    c = cursorLeft(ed, c);
    // Never a join: the character at the new place goes, even a blank behind the text.
    removeAt(ed, c);
    return c;
}

Cursor deleteCharacter(Editor& ed, Cursor c) {
    const int t = textColumn(ed, c);
    if (blankFrom(lineRecord(ed, c.line), t)) return joinNextLine(ed, c);
    recordUndo(ed, c.line);
    removeAt(ed, c);
    return c;
}

Cursor toggleInsert(Editor& ed, Cursor c) {
    ed.window.insertMode = !ed.window.insertMode;
    return c;
}

Cursor deleteWordRight(Editor& ed, Cursor c) {
    recordUndo(ed, c.line);
    const int t = textColumn(ed, c);
    const int u = wordRightTarget(ed, c);
    if (u > t) {
        pullLeft(lineRecord(ed, c.line), t, u);
        ed.window.modified = true;
    }
    return c;
}

Cursor deleteWordLeft(Editor& ed, Cursor c) {
    recordUndo(ed, c.line);
    const int t = textColumn(ed, c);
    const int u = wordLeftTarget(ed, c);
    if (u < t) {
        pullLeft(lineRecord(ed, c.line), u, t);
        ed.window.modified = true;
    }
    // The cursor goes to u, scrolling the view back only when u lies left of it.
    if (u < ed.window.leftColumn) {
        ed.window.leftColumn = u;
        c.column = 0;
    } else {
        c.column = u - ed.window.leftColumn;
    }
    return c;
}

Cursor deleteToLineEnd(Editor& ed, Cursor c) {
    const bool onLastLine = c.line == ed.text.lastLine;
    if (onLastLine && !canAddLines(ed.text)) refuseNewLine(ed);
    recordUndo(ed, c.line);
    const int t = textColumn(ed, c);
    std::memset(lineRecord(ed, c.line) + t, ' ', static_cast<std::size_t>(kRecordSize - t));
    if (onLastLine) {
        // The empty line below takes no indent, and indentColumn stays as it was.
        const int indent = ed.window.indentColumn;
        ed.window.indentColumn = 0;
        insertLineAfter(ed, c.line);
        ed.window.indentColumn = indent;
    }
    ed.window.leftColumn = 0;
    return settleCursorLineModified(ed, c);
}

Cursor deleteLine(Editor& ed, Cursor c) {
    ed.window.modified = true;
    if (c.line == ed.text.lastLine) {
        std::memset(lineRecord(ed, c.line), ' ', kRecordSize);
        const int indent = c.line > 0 ? indentBelow(ed, c.line - 1) : 0;
        ed.window.leftColumn = 0;
        c.column = indent;
        return c;
    }
    if (ed.undo.undoLine >= 0 && c.line <= ed.undo.undoLine) discardUndo(ed);
    deleteLineEntry(ed.text, c.line);
    c.column = 0;
    return settleCursorLine(ed, c);
}
