/*
 * Remembers one line in the window state and moves the cursor to a line: either that one or the
 * number typed into a field on the bottom row. Both jumps set topLine first and leave the final
 * placement to settleCursorLine.
 */
#include "edit/position.h"

#include <vector>

#include "core/editor.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/input_line.h"

namespace {

constexpr int kPopRow = 11; // a popped line shows on the twelfth text row
constexpr int kGotoRow = 9; // a line gone to shows on the tenth
constexpr int kFieldColumn = 12;
constexpr int kFieldLength = 4;

} // namespace

Cursor pushPosition(Editor& ed, Cursor c) {
    ed.window.pushedLine = c.line;
    return c;
}

Cursor popPosition(Editor& ed, Cursor c) {
    const int pushed = ed.window.pushedLine;
    // A negative pushedLine means there is nothing to return to. A pop does not clear the value
    // here.
    if (pushed < 0) return c;
    c.line = pushed;
    // Index 30 gives topLine 19; indexes up to 11 give 0.
    ed.window.topLine = pushed - kPopRow > 0 ? pushed - kPopRow : 0;
    return settleCursorLine(ed, c);
}

Cursor gotoLine(Editor& ed, Cursor c) {
    writePlain(ed, screenOffset(24, 0), msg::kGotoLine, attr::kMessage);
    setCursorPosition(ed, 24, kFieldColumn);
    std::vector<std::uint8_t> buffer(kFieldLength + 1, ' ');
    buffer[kFieldLength] = 0;
    Field field;
    field.buffer = buffer;
    field.row = 24;
    field.startColumn = kFieldColumn;
    field.endColumn = kFieldColumn + kFieldLength;
    field.attribute = attr::kMessage;
    field.charClass = CharClass::Digits;
    if (!editField(ed, field).entered()) return c;

    // Typed numbers count from 1, indexes from 0: 25 becomes 24, with topLine 15.
    const int target = static_cast<int>(parseNumber(fieldText(buffer))) - 1;
    ed.window.topLine = target - kGotoRow > 0 ? target - kGotoRow : 0;
    drawBottomLine(ed);
    c.line = target;
    return settleCursorLine(ed, c);
}
