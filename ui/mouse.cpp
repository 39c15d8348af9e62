/*
 * Reads input for lists and notices and gives mouse events back as key codes. ListMouse keeps its
 * state between calls: queued steps go out first, then a replayed click, and only then is new
 * input read. The caller passes its bar's current row each time, so it must act on one key before
 * asking for the next.
 */
#include "ui/mouse.h"

#include <utility>

#include "core/editor.h"
#include "platform/keys.h"
#include "screen/screen.h"

namespace keys = platform::keys;
using platform::MouseEvent;

CellArea frameArea(const Editor& ed) {
    const int top = ed.ui.frameOffset / 2 / platform::kColumns;
    const int left = ed.ui.frameOffset / 2 % platform::kColumns;
    // A height below 2 counts as 2, the two border rows.
    const int height = ed.ui.frameHeight < 2 ? 2 : ed.ui.frameHeight;
    return {top, top + height - 1, left, left + ed.ui.frameWidth - 1};
}

std::uint16_t ListMouse::readKey(Editor& ed, const CellArea& rows, int barRow) {
    for (;;) {
        if (!steps_.empty()) {
            const std::uint16_t step = steps_.front();
            steps_.pop_front();
            return step;
        }
        platform::Input in;
        if (pending_)
            in.mouse = std::exchange(pending_, std::nullopt);
        else
            in = readInput(ed);
        if (!in.mouse) {
            // A key or the wheel between two clicks makes the next click a first one again.
            clickedRow_ = -1;
            return in.key;
        }
        const MouseEvent& e = *in.mouse;
        if (e.kind == MouseEvent::kWheelUp || e.kind == MouseEvent::kWheelDown) {
            clickedRow_ = -1;
            return e.kind == MouseEvent::kWheelUp ? keys::kPadUp : keys::kPadDown;
        }
        if (!e.leftPress() || !rows.holds(e.row, e.column)) continue;
        // Both must match: the row was clicked before and the bar has arrived there.
        if (e.row == barRow && clickedRow_ == barRow) {
            clickedRow_ = -1;
            return keys::kEnter;
        }
        clickedRow_ = e.row;
        // With the bar on row 5, a click on row 8 queues three Downs, returned one per call. A
        // click on the bar's own row queues nothing and is only remembered.
        for (int row = barRow; row < e.row; ++row) steps_.push_back(keys::kPadDown);
        for (int row = barRow; row > e.row; --row) steps_.push_back(keys::kPadUp);
    }
}

std::uint16_t readNoticeKey(Editor& ed, const CellArea& notice) {
    for (;;) {
        const platform::Input in = readInput(ed);
        if (!in.mouse) return in.key;
        if (in.mouse->leftPress() && notice.holds(in.mouse->row, in.mouse->column))
            return keys::kEnter;
    }
}
