/*
 * Shows two modal screens, the paged key list and the about box, and hands the caller's cursor
 * back unchanged when Esc is pressed. The key list is first copied into ioBuffer, and pages are
 * then drawn straight from it, with byte offsets as page positions. Nothing else may fill ioBuffer
 * while the key list is open.
 */
#include <algorithm>

#include "core/editor.h"
#include "platform/keys.h"
#include "resources/help_text.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "ui/ui.h"

namespace {

using namespace platform::keys;

constexpr int kPageLines = 15;
// Paging back subtracts this, which lands on a line start only while each stored line takes
// exactly kLineBytes. Paging forward uses the offset where drawing stopped instead.
constexpr int kPageBytes = kPageLines * help::kLineBytes;
constexpr int kLastPageStart = 45 * help::kLineBytes; // line 46
constexpr int kPageCells = 36;
constexpr int kPageRow = 6, kPageColumn = 12;

// Draws 15 lines from `start` in ioBuffer; returns where the following page starts.
int drawHelpPage(Editor& ed, int start) {
    const auto& buffer = ed.files.ioBuffer;
    const int end = static_cast<int>(buffer.size());
    int at = start;
    for (int line = 0; line < kPageLines; ++line) {
        std::uint8_t attribute = attr::kMessage;
        int offset = screenOffset(kPageRow + line, kPageColumn);
        int cells = 0;
        for (; cells < kPageCells && at < end; ++cells, ++at) {
            std::uint8_t ch = buffer[static_cast<std::size_t>(at)];
            if (ch == kReturnChar) break;
            // The tilde takes a cell itself, as a blank, and turns the rest of its line blue.
            if (ch == '~') {
                ch = ' ';
                attribute = attr::kBlue;
            }
            offset = fillCells(ed, offset, 1, ch, attribute);
        }
        fillCells(ed, offset, kPageCells - cells, ' ', attribute);
        // A line that fills all 36 cells stops before its return character, so the line end is
        // skipped here in both cases.
        if (at < end && buffer[static_cast<std::size_t>(at)] == kReturnChar) ++at;
        if (at < end && buffer[static_cast<std::size_t>(at)] == kLineFeedChar) ++at;
    }
    return at;
}

} // namespace

void readHelpText(Editor& ed) {
    std::copy(help::kText.begin(), help::kText.end(), ed.files.ioBuffer.begin());
}

Cursor showCommandKeys(Editor& ed, Cursor c) {
    readHelpText(ed);
    drawFrameAt(ed, 5, 10, 40, 17, 0);
    int page = 0;
    int next = drawHelpPage(ed, page);
    for (;;) {
        const std::uint16_t key = readKey(ed);
        int target = page;
        switch (key) {
        case kEsc:
            return c;
        case kPadHome:
            target = 0;
            break;
        case kPadPgDn:
        case kPadDown:
            if (page < kLastPageStart) target = next;
            break;
        case kPadPgUp:
        case kPadUp:
            if (page > 0) target = page - kPageBytes;
            break;
        case kPadEnd:
            target = kLastPageStart;
            break;
        default:
            // Goes back to readKey without drawing the page again.
            continue;
        }
        page = target;
        next = drawHelpPage(ed, page);
    }
}

Cursor showAbout(Editor& ed, Cursor c) {
    drawFrameAt(ed, 5, 20, 46, 16, 1);
    fillCells(ed, screenOffset(18, 22), 42, 0xC4, attr::kMessage);
    writePlain(ed, screenOffset(6, 25), help::kAboutName, attr::kMessage);
    writeMarked(ed, screenOffset(9, 23), help::kAboutWhat, attr::kBlue);
    writeMarked(ed, screenOffset(19, 22), help::kAboutClose, attr::kRed);
    while (charOf(readKey(ed)) != kEscChar) {
    }
    return c;
}
