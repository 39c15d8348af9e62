/*
 * Shows the windows in a framed list, lets keys or the mouse move a bar over it, and makes the
 * picked window active. The caller's cursor waits in ed.saveRestoreSlot meanwhile and is returned
 * unchanged on Escape or when the pick is already current. Otherwise the active state goes to its
 * slot, its text is released, and the chosen window is loaded and drawn.
 */
#include "core/editor.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/mouse.h"
#include "ui/selection_bar.h"
#include "ui/ui.h"
#include "windows/windows.h"

namespace {

constexpr int kTop = 8;
constexpr int kLeft = 20;
constexpr int kWidth = 42;
constexpr int kFirstRow = kTop + 1;
constexpr int kBarColumn = kLeft + 1;
constexpr int kNumberColumn = 22;
constexpr int kPathColumn = 26;
constexpr int kRuleWidth = 38;
constexpr int kPathCells = 35; // from kPathColumn to the frame

namespace keys = platform::keys;

void drawList(Editor& ed) {
    const int count = ed.windows.windowCount;
    // Four rows besides the windows: two borders, the rule and the answers. Three windows take
    // rows 8 to 14.
    drawFrameAt(ed, kTop, kLeft, kWidth, 4 + count, 2);
    for (int n = 1; n <= count; ++n) {
        const int row = kTop + n;
        // One digit is enough because there are at most kMaxWindows (7) windows.
        const char number[] = {'[', static_cast<char>('0' + n), ']'};
        writeCells(ed, screenOffset(row, kNumberColumn), std::string_view(number, 3), attr::kBlue);
        const SlotRecord& slot = ed.windows.slots[static_cast<std::size_t>(n)];
        // A path starting with a blank leaves its row with the number alone, except for window 1.
        if (n == 1 || slot[kFilePathOffset] != ' ')
            writeCells(ed, screenOffset(row, kPathColumn),
                       shownPath(storedWindow(ed, n).filePath, kPathCells), attr::kBlue);
    }
    fillCells(ed, screenOffset(kFirstRow + count, kNumberColumn), kRuleWidth, 0xC4, attr::kMessage);
    writeMarked(ed, screenOffset(kFirstRow + count + 1, kNumberColumn), msg::kListAnswers,
                attr::kBlue);
}

} // namespace

Cursor windowList(Editor& ed, Cursor c) {
    ed.saveRestoreSlot = c;
    drawList(ed);
    const int lastRow = kTop + ed.windows.windowCount;
    // Moves in step with the bar: two rows down from row 9 gives 6, so window 3.
    int selection = 2; // window number times two
    SelectionBar bar{kFirstRow, kBarColumn, kBarColumn};
    showSelectionBar(ed, bar);
    ListMouse mouse;
    const CellArea rows{kFirstRow, lastRow, kLeft + 1, kLeft + kWidth - 2};

    for (;;) {
        const std::uint16_t key = mouse.readKey(ed, rows, bar.row);
        const std::uint8_t scan = keys::scanOf(key);
        const std::uint8_t ch = keys::charOf(key);
        if (ch == keys::kEscChar) return ed.saveRestoreSlot;
        if (ch == keys::kReturnChar) break;
        int move = 0;
        if (scan == keys::kScanDown && bar.row < lastRow) move = 1;
        if (scan == keys::kScanUp && bar.row > kFirstRow) move = -1;
        if (move == 0) continue;
        moveSelectionBar(ed, bar, bar.row + move);
        selection += 2 * move;
    }

    c = ed.saveRestoreSlot;
    const int chosen = selection / 2;
    if (chosen == ed.windows.currentWindow) return c;
    // The slot is written from ed.window, so the cursor must be put there first.
    ed.window.cursorLine = c.line;
    ed.window.cursorColumn = c.column;
    saveActiveToSlot(ed);
    // Saved before the window number changes, so a failed save leaves the table as it was.
    releaseText(ed);
    // loadWindow picks its slot by currentWindow, so this must precede the call.
    ed.windows.currentWindow = chosen;
    const WindowLoad load = loadWindow(ed);
    abandonOnFailure(ed, load.status);
    c = load.cursor;
    drawScreenFrame(ed);
    setCursorPosition(ed, c.line - ed.window.topLine + kFirstTextRow, ed.window.cursorColumn);
    return c;
}
