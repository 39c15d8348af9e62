/*
 * Checks an editor's line store and window table for broken state and describes the first fault
 * found, or returns an empty string. Nothing is changed, so the checks can run between keys. Their
 * order matters: counts and limits are tested first, because the loops after them use these values
 * as bounds and indexes. The flags loaded and settled add conditions that a caller asks for only
 * when they must hold.
 */
#include "soak/invariants.h"

#include <vector>

#include "core/editor.h"
#include "screen/view.h"
#include "windows/windows.h"

namespace {

std::string fault(const std::string& what, long value) {
    return what + " (" + std::to_string(value) + ")";
}

} // namespace

std::string lineStoreFault(const Editor& ed, bool loaded) {
    const LineStore& s = ed.text;
    // Each record takes 96 bytes, so 680 records need a heap of exactly 65280.
    if (s.heapRecords < 1 || s.heap.size() != static_cast<std::size_t>(s.heapRecords) * 96)
        return fault("heap size does not match heapRecords", s.heapRecords);
    // heapTop may equal heapRecords: the heap is then full, and the last record used is heapTop -
    // 1.
    if (s.heapTop < 0 || s.heapTop > s.heapRecords)
        return fault("heapTop outside the heap", s.heapTop);
    if (s.lastLine < 0 || s.lastLine >= LineStore::kTableSize)
        return fault("lastLine outside the table", s.lastLine);
    // lastLine counts from 0, so a lineLimit of 1 allows two lines; three lines have lastLine 2
    // and fail.
    if (loaded && s.lastLine > s.lineLimit)
        return fault("more than lineLimit + 1 lines loaded", s.lastLine + 1);
    std::vector<bool> used(static_cast<std::size_t>(s.heapTop), false);
    for (int p = 0; p <= s.lastLine; ++p) {
        const int record = s.table[static_cast<std::size_t>(p)];
        // Must come before the lookup in used, which has just heapTop entries.
        if (record >= s.heapTop)
            return fault("line " + std::to_string(p) + " names a record at or past heapTop",
                         record);
        // Two lines on one record would change together when either is edited.
        if (used[static_cast<std::size_t>(record)])
            return fault("line " + std::to_string(p) + " shares its record", record);
        used[static_cast<std::size_t>(record)] = true;
    }
    return "";
}

std::string windowFault(const Editor& ed, bool settled) {
    const WindowTable& t = ed.windows;
    if (t.windowCount < 1 || t.windowCount > kMaxWindows)
        return fault("windowCount out of range", t.windowCount);
    if (t.currentWindow < 1 || t.currentWindow > t.windowCount)
        return fault("currentWindow out of range", t.currentWindow);
    // Slots are numbered from 1, like currentWindow.
    for (int k = 1; k <= t.windowCount; ++k) {
        if (k == t.currentWindow) continue; // the active window's slot is refreshed on leaving
        if (!slotNumbersValid(t.slots[static_cast<std::size_t>(k)]))
            return fault("stored window holds numbers it cannot read back", k);
    }
    const WindowState& w = ed.window;
    if (w.fileName.size() > 50)
        return fault("fileName too long", static_cast<long>(w.fileName.size()));
    if (w.filePath.size() > 50)
        return fault("filePath too long", static_cast<long>(w.filePath.size()));
    // The live window is encoded as it would be stored and put to the same test as the stored
    // slots.
    if (!slotNumbersValid(encodeSlot(w))) return "the active window holds numbers out of range";
    if (w.cursorLine < 0 || w.topLine < 0) return fault("negative line position", w.cursorLine);
    const platform::CursorState& bios = ed.machine.cursor;
    // Row and column share one number in the message: row 25, column 3 is reported as 2503.
    if (bios.row < 0 || bios.row >= platform::kRows || bios.column < 0 ||
        bios.column >= platform::kColumns)
        return fault("BIOS cursor off the screen", bios.row * 100 + bios.column);
    if (settled) {
        if (w.cursorLine > ed.text.lastLine) return fault("cursorLine past the text", w.cursorLine);
        // The view covers topLine up to topLine + kTextRows - 1.
        if (w.topLine > w.cursorLine || w.cursorLine >= w.topLine + kTextRows)
            return fault("cursorLine not on the view", w.cursorLine - w.topLine);
    }
    return "";
}
