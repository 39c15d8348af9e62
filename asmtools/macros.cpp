#include <algorithm>

#include "asmtools/asmtools.h"
#include "core/editor.h"
#include "edit/editing.h"
#include "edit/movement.h"
#include "edit/undo.h"
#include "resources/asmtools_texts.h"
#include "screen/date_time.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/line_store.h"
#include "ui/ui.h"

namespace {

constexpr int kHeaderRuleLength = 58;
constexpr std::uint8_t kHeaderRule = 0xC4;

// A macro that adds lines checks for all of them before it changes anything.
void requireRoom(Editor& ed, int lines) {
    if (!canAddLines(ed.text, lines)) refuseNewLine(ed);
}

// Makes sure a line follows the cursor line, so the macros' final Down never adds one. On
// the blank last line that Home, Enter, Up do is harmless; a last line that holds text (a
// file without a final line break) would be split by it, so a blank line goes below instead.
Cursor openLineBelowLast(Editor& ed, Cursor c) {
    if (c.line != ed.text.lastLine) return c;
    requireRoom(ed, 1);
    if (lineLength(lineRecord(ed, c.line)) == 0) {
        c = lineStart(ed, c);
        c = splitLine(ed, c);
        return cursorUp(ed, c);
    }
    openLineBelow(ed, c.line);
    return c;
}

// The line a local label goes on: a blank one above the cursor line.
void openLineAbove(Editor& ed, int line) {
    if (ed.undo.undoLine >= 0 && line <= ed.undo.undoLine) discardUndo(ed);
    openLineGap(ed.text, line, 1);
    ed.text.table[static_cast<std::size_t>(line)] =
        static_cast<std::uint16_t>(allocateRecord(ed.text));
}

} // namespace

Cursor commentLine(Editor& ed, Cursor c) {
    c = openLineBelowLast(ed, c);
    c = lineStart(ed, c);
    c = insertCharacter(ed, c, ';');
    c = cursorLeft(ed, c);
    return cursorDown(ed, c);
}

Cursor uncommentLine(Editor& ed, Cursor c) {
    c = openLineBelowLast(ed, c);
    ed.window.leftColumn = 0;
    c.column = 0;
    if (lineRecord(ed, c.line)[0] != ';') return c;
    c = deleteCharacter(ed, c);
    return cursorDown(ed, c);
}

Cursor insertLocalLabel(Editor& ed, Cursor c, char digit) {
    requireRoom(ed, 1);
    const int indent = ed.window.indentColumn;
    openLineAbove(ed, c.line);
    ed.window.leftColumn = 0;
    c.column = 0;
    const char label[] = {'L', digit, ':'};
    insertText(ed, c, std::string_view(label, sizeof label));
    ed.window.indentColumn = indent;
    return settleCursorLineModified(ed, Cursor{c.line + 1, indent});
}

Cursor localLabelReminder(Editor& ed, Cursor c) {
    showBottomNotice(ed, asmtext::kLocalLabelReminder, {.column = 3, .first = attr::kBlue});
    return c;
}

Cursor insertCommentHeader(Editor& ed, Cursor c) {
    requireRoom(ed, 3);
    const int indent = ed.window.indentColumn;
    ed.window.leftColumn = 0;
    c = cursorUp(ed, c);
    c = lineEnd(ed, c);
    c = splitLine(ed, c);
    c.column = 0;
    c = insertCharacter(ed, c, ';');
    for (int i = 0; i < kHeaderRuleLength; ++i) c = insertCharacter(ed, c, kHeaderRule);
    c = splitLine(ed, c);
    c.column = 0;
    c = insertCharacter(ed, c, ';');
    c = splitLine(ed, c);
    ed.window.indentColumn = indent;
    c.column = indent;
    return c;
}

Cursor insertDateStamp(Editor& ed, Cursor c) {
    recordUndo(ed, c.line);
    const platform::DateTime now = ed.machine.now();
    std::string stamp(withoutLeadingZero(dateText(now)));
    stamp += ' ';
    stamp += withoutLeadingZero(timeText(now));
    return insertText(ed, c, stamp);
}

Cursor stringDataMacro(Editor& ed, Cursor c) {
    c = insertText(ed, c, "db '");
    c = lineEnd(ed, c);
    c = insertText(ed, c, "',0");
    ed.window.modified = true;
    return c;
}
