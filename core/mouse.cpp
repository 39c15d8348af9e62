// The mouse in the edit view: a click places the cursor, the wheel scrolls, a drag over
// lines marks them, and a click on the menu bar opens a menu, each as its keys would.
#include <algorithm>

#include "core/commands.h"
#include "core/editor.h"
#include "platform/keys.h"
#include "screen/view.h"
#include "ui/menu.h"

namespace {

using platform::MouseEvent;

constexpr int kWheelLines = 3;

// The cell's text position, held to the text, and the view settled as after a move. A cell
// above or below the text window is the line just outside it: a drag there scrolls.
Cursor cursorAtCell(Editor& ed, Cursor c, const MouseEvent& e) {
    c.line = ed.window.topLine + e.row - kFirstTextRow;
    c.column = std::clamp(e.column, 0, platform::kColumns - 1);
    return settleCursorLine(ed, c);
}

Cursor scrollView(Editor& ed, Cursor c, int lines) {
    WindowState& w = ed.window;
    // Far enough down for the last line and the end marker below it to stand at the bottom.
    const int lastTop = std::max(0, ed.text.lastLine + 2 - kTextRows);
    w.topLine = std::clamp(w.topLine + lines, 0, std::max(lastTop, w.topLine));
    c.line = std::clamp(c.line, w.topLine, w.topLine + kTextRows - 1);
    return settleCursorLine(ed, c);
}

bool inTextWindow(const MouseEvent& e) {
    return e.row >= kFirstTextRow && e.row < kFirstTextRow + kTextRows && e.column >= 0 &&
           e.column < platform::kColumns;
}

// F7 as the key gives it, at `at`.
Cursor pressF7(Editor& ed, Cursor at) {
    bool redraw = false;
    return dispatchKey(ed, platform::keys::kF7, at, redraw);
}

// The end of a drag that marks: F7 on the line where it ended.
Cursor endDrag(Editor& ed, Cursor c, MouseDrag& drag) {
    const bool marking = drag.marking;
    drag = {};
    return marking ? pressF7(ed, c) : c;
}

} // namespace

Cursor dispatchMouse(Editor& ed, const MouseEvent& e, Cursor c, MouseDrag& drag, bool& redraw) {
    redraw = false;
    switch (e.kind) {
    case MouseEvent::kWheelUp:
    case MouseEvent::kWheelDown:
        redraw = true;
        return scrollView(ed, c, e.kind == MouseEvent::kWheelUp ? -kWheelLines : kWheelLines);
    case MouseEvent::kPress:
        if (e.button != 0) return c;
        if (drag.anchorLine >= 0) { // its release never came
            redraw = true;
            c = endDrag(ed, c, drag);
        }
        if (const std::uint16_t menuKey = menuKeyAt(e.row, e.column)) {
            bool dispatched = false;
            c = dispatchKey(ed, menuKey, c, dispatched);
            redraw = redraw || dispatched;
            return c;
        }
        if (!inTextWindow(e)) return c;
        c = cursorAtCell(ed, c, e);
        drag.anchorLine = c.line;
        redraw = true;
        return c;
    case MouseEvent::kDrag:
        if (drag.anchorLine < 0 || e.button != 0) return c;
        c = cursorAtCell(ed, c, e);
        if (!drag.marking && c.line != drag.anchorLine && !ed.window.columnMarking) {
            // As F7 on the first line would: an old block goes first, an open one is kept.
            // The cursor F7 leaves is not the drag's.
            if (ed.window.lineBlockMarked) pressF7(ed, c);
            if (!ed.window.lineBlockOpen) pressF7(ed, Cursor{drag.anchorLine, c.column});
            drag.marking = true;
        }
        redraw = true;
        return c;
    case MouseEvent::kRelease:
        if (drag.anchorLine < 0) return c;
        redraw = true;
        if (drag.marking && e.row >= 0) c = cursorAtCell(ed, c, e);
        return endDrag(ed, c, drag);
    }
    return c;
}
