// The mouse in the dialogs: lists and notices read it as the keys that do the same, so each
// keeps its own selection logic. Every other read passes mouse events over.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/platform.h"

struct Editor;

// Screen cells from (top, left) to (bottom, right), both included.
struct CellArea {
    int top = 0, bottom = -1, left = 0, right = -1;
    bool holds(int row, int column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
};

// The area of the frame last drawn (ed.ui's frame parameters), borders included.
CellArea frameArea(const Editor& ed);

// For a list of rows: the wheel reads as Up and Down, a click on a row as the Up or Down
// presses that bring the bar there, and a second click on the row it selected as Enter.
class ListMouse {
  public:
    // The next key (standard read) of a list whose rows fill `rows`, its bar on `barRow`.
    std::uint16_t readKey(Editor& ed, const CellArea& rows, int barRow);
    // A click that came while another field of the dialog had the keys: read it first.
    void replay(const platform::MouseEvent& event) { pending_ = event; }

  private:
    std::deque<std::uint16_t> steps_;
    std::optional<platform::MouseEvent> pending_;
    int clickedRow_ = -1;
};

// A key for a notice that waits for any key (standard read): a click inside `notice` counts
// as Enter.
std::uint16_t readNoticeKey(Editor& ed, const CellArea& notice);
