// Block commands driven through the main loop's dispatch, on a text built in memory.
#pragma once

#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "core/commands.h"
#include "core/resume.h"
#include "edit/edit_bench.h"
#include "platform/keys.h"
#include "screen/view.h"

namespace blocktest {

using platform::keys::kCtrlIns;
using platform::keys::kF7;
using platform::keys::kShiftDel;
using platform::keys::kShiftIns;
inline constexpr std::uint16_t kShiftF7 = 0x5A00, kCtrlF8 = 0x6500, kCopyAppend = 0x9000,
                               kCutAppend = 0x8E00, kCtrlF2 = 0x5F00, kAltU = 0x1600,
                               kAltL = 0x2600;
// Keys of the standard read, as the prompts and the scope menu see them.
inline constexpr std::uint16_t kMenuDown = 0x5000, kMenuUp = 0x4800, kReturnKey = 0x1C0D,
                               kEscKey = 0x011B, kSpace = 0x3920;

// "line 0" ... "line n-1", then the empty last line.
inline std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    lines.push_back("");
    return lines;
}

struct BlockBench : EditBench {
    using EditBench::EditBench;

    // One main-loop pass per key; the keys that commands wait for come from `waits`.
    Cursor press(std::uint16_t key, std::initializer_list<std::uint16_t> waits = {}) {
        m.fake.keys(waits);
        bool redraw = false;
        try {
            c = dispatchKey(ed(), key, c, redraw);
            updateColumnBlock(ed(), c); // as the main loop does before each redraw
        } catch (const ResumeMainLoop&) {
            // Abandoned: the main loop goes on from the cursor it had.
        }
        return c;
    }
    void pressAll(std::initializer_list<std::uint16_t> keys) {
        for (std::uint16_t k : keys) press(k);
    }
    std::string clipboard() const { return m.read(kClipboardFileName); }
    std::string bottom(int column = 0, int count = 80) const { return m.row(24, column, count); }
    // The bottom row as a command's wait for a key, or the last beep, showed it.
    std::string bottomAtKey(int column, int count) const {
        return rowOf(m.fake.screenAtKeyRead, 24, column, count);
    }
    std::string bottomAtBeep(int column, int count) const {
        return rowOf(m.fake.screenAtBeep, 24, column, count);
    }
    static std::string rowOf(const platform::Video& v, int row, int column, int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += static_cast<char>(v[static_cast<std::size_t>(row * 80 + column + i)].ch);
        return out;
    }
    std::uint8_t attrAtKey(int row, int column) const {
        return m.fake.screenAtKeyRead[static_cast<std::size_t>(row * 80 + column)].attr;
    }
};

} // namespace blocktest
