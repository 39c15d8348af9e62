#include <algorithm>

#include "core/editor.h"
#include "resources/help_text.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "ui/ui.h"

namespace {

constexpr int kPageLines = 15;
constexpr int kPageBytes = kPageLines * help::kLineBytes;
constexpr int kLastPageStart = 45 * help::kLineBytes; // line 46
constexpr int kPageCells = 36;
constexpr int kPageRow = 6, kPageColumn = 12;
constexpr std::uint8_t kReturn = 0x0D, kLineFeed = 0x0A;
constexpr std::uint8_t kEscChar = 0x1B;
constexpr std::uint16_t kEsc = 0x011B, kHome = 0x4700, kEnd = 0x4F00;
constexpr std::uint16_t kPgDn = 0x5100, kDown = 0x5000, kPgUp = 0x4900, kUp = 0x4800;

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
            if (ch == kReturn) break;
            if (ch == '~') {
                ch = ' ';
                attribute = attr::kBlue;
            }
            offset = fillCells(ed, offset, 1, ch, attribute);
        }
        fillCells(ed, offset, kPageCells - cells, ' ', attribute);
        if (at < end && buffer[static_cast<std::size_t>(at)] == kReturn) ++at;
        if (at < end && buffer[static_cast<std::size_t>(at)] == kLineFeed) ++at;
    }
    return at;
}

} // namespace

void readHelpText(Editor& ed) {
    std::copy(help::kText.begin(), help::kText.end(), ed.files.ioBuffer.begin());
}

Cursor showCommandKeys(Editor& ed, Cursor c) {
    readHelpText(ed);
    ed.ui.frameNoShadow = false;
    drawFrameAt(ed, 5, 10, 40, 17, 0);
    int page = 0;
    int next = drawHelpPage(ed, page);
    for (;;) {
        const std::uint16_t key = readKey(ed);
        int target = page;
        switch (key) {
        case kEsc:
            return c;
        case kHome:
            target = 0;
            break;
        case kPgDn:
        case kDown:
            if (page < kLastPageStart) target = next;
            break;
        case kPgUp:
        case kUp:
            if (page > 0) target = page - kPageBytes;
            break;
        case kEnd:
            target = kLastPageStart;
            break;
        default:
            continue;
        }
        page = target;
        next = drawHelpPage(ed, page);
    }
}

Cursor showAbout(Editor& ed, Cursor c) {
    ed.ui.frameNoShadow = false;
    drawFrameAt(ed, 5, 20, 46, 16, 1);
    fillCells(ed, screenOffset(18, 22), 42, 0xC4, attr::kMessage);
    writePlain(ed, screenOffset(6, 25), help::kAboutName, attr::kMessage);
    writeMarked(ed, screenOffset(9, 23), help::kAboutWhat, attr::kBlue);
    writeMarked(ed, screenOffset(19, 22), help::kAboutClose, attr::kRed);
    while ((readKey(ed) & 0xFF) != kEscChar) {
    }
    return c;
}
