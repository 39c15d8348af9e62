// The colour chart: the 256 text attributes, each as a sample word, on two pages.
#include "core/editor.h"
#include "platform/keys.h"
#include "screen/screen.h"
#include "ui/ui.h"
#include "utilities/utilities.h"

namespace {

constexpr int kFirstRow = 4, kFirstColumn = 3, kColumnStep = 9, kPageColumns = 8;

// Column k of the chart holds k0h to kFh from top to bottom.
void drawPage(Editor& ed, int page) {
    for (int k = 0; k < kPageColumns; ++k) {
        const int high = page * kPageColumns + k;
        for (int low = 0; low < 16; ++low) {
            const auto a = static_cast<std::uint8_t>(high << 4 | low);
            const int at = screenOffset(kFirstRow + low, kFirstColumn + k * kColumnStep);
            writeCells(ed, writeCells(ed, at, hexText(a, 2) + "H ", attr::kMessage), "ASM", a);
        }
    }
}

} // namespace

Cursor colorChart(Editor& ed, Cursor c) {
    setCursorPosition(ed, 4, 8);
    drawFrameAt(ed, 3, 2, 72, 18, 0);
    for (int page = 0;; page ^= 1) {
        drawPage(ed, page);
        if (platform::keys::charOf(readUtilityKey(ed, false)) == platform::keys::kEscChar) return c;
    }
}
