#include "edit/paste.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/editor.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/line_store.h"

namespace {

namespace keys = platform::keys;

constexpr int kRecordSize = LineStore::kRecordSize;
constexpr int kTypingScrollLimit = 15;

// The pasted text cut at its line ends. A line never needs more than a record holds, and no
// paste can use more lines than the table has.
std::vector<std::string> pastedLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<std::uint8_t>(text[i]);
        if (ch == keys::kReturnChar || ch == keys::kLineFeedChar) {
            if (ch == keys::kReturnChar && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (lines.size() > LineStore::kTableSize) break;
            lines.emplace_back();
            continue;
        }
        std::string& line = lines.back();
        if (ch == keys::kTabChar) // a pasted TAB is kTabWidth blanks, whatever the column
            line.append(kTabWidth, ' ');
        else if (ch != 0) // no key types NUL either
            line.push_back(static_cast<char>(ch));
        if (line.size() > kRecordSize) line.resize(kRecordSize);
    }
    return lines;
}

// Stores `bytes` from `column` on as far as the record reaches; returns the column behind them.
int putBytes(std::uint8_t* rec, int column, std::string_view bytes) {
    const int count = std::min(static_cast<int>(bytes.size()), kRecordSize - column);
    if (count <= 0) return column;
    std::memcpy(rec + column, bytes.data(), static_cast<std::size_t>(count));
    return column + count;
}

bool showsText(std::string_view bytes, int column) {
    const std::size_t room = static_cast<std::size_t>(kRecordSize - column);
    const std::string_view kept = bytes.substr(0, std::min(bytes.size(), room));
    return kept.find_first_not_of(' ') != std::string_view::npos;
}

// A blank line below `line`, without the automatic indent.
int addLineBelow(Editor& ed, int line) {
    openLineGap(ed.text, line + 1, 1);
    ed.text.table[static_cast<std::size_t>(line + 1)] =
        static_cast<std::uint16_t>(allocateRecord(ed.text));
    return line + 1;
}

bool roomFor(const Editor& ed, int added) {
    if (added == 0) return true;
    return canAddLines(ed.text, added);
}

// The cursor after `count` typed characters: the view scrolls along up to leftColumn 15.
Cursor advance(Editor& ed, Cursor c, int count) {
    for (int i = 0; i < count; ++i) {
        if (++c.column == kLastScreenColumn + 1) {
            c.column = kLastScreenColumn;
            if (ed.window.leftColumn < kTypingScrollLimit) ++ed.window.leftColumn;
        }
    }
    return c;
}

void reportNoRoom(Editor& ed) {
    fillCells(ed, screenOffset(24, 0), 80, ' ', attr::kMessage);
    showBottomText(ed, msg::kNoRoomForLine);
    beep(ed);
}

} // namespace

Cursor pasteText(Editor& ed, Cursor c, std::string_view text) {
    const std::vector<std::string> lines = pastedLines(text);
    if (lines.size() == 1 && lines[0].empty()) return c;

    const int t = c.column + ed.window.leftColumn;
    // A blank last line stands for the file's final line break: text pasted into it gets an
    // empty last line below, as typing there adds one.
    const bool keepLastLineEmpty =
        c.line == ed.text.lastLine && lineLength(lineRecord(ed, c.line)) == 0;
    auto linesNeeded = [&](int last) {
        const bool shows = showsText(lines[static_cast<std::size_t>(last)], last == 0 ? t : 0);
        return last + (keepLastLineEmpty && shows ? 1 : 0);
    };
    if (!roomFor(ed, linesNeeded(0))) {
        reportNoRoom(ed);
        return c;
    }
    int last = 0; // the last pasted line that goes in
    while (last + 1 < static_cast<int>(lines.size()) && roomFor(ed, linesNeeded(last + 1))) ++last;

    // Before anything changes: a full disk abandons the paste with the text untouched.
    if (last == 0)
        recordUndo(ed, c.line);
    else if (ed.undo.undoLine >= 0 && c.line <= ed.undo.undoLine)
        discardUndo(ed);

    std::uint8_t* rec = lineRecord(ed, c.line);
    std::array<std::uint8_t, kRecordSize> rest;
    rest.fill(' ');
    const int restLength = kRecordSize - t;
    std::memcpy(rest.data(), rec + t, static_cast<std::size_t>(restLength));
    std::memset(rec + t, ' ', static_cast<std::size_t>(restLength));

    int line = c.line;
    int start = t;
    int column = t;
    for (int k = 0; k <= last; ++k) {
        if (k > 0) {
            line = addLineBelow(ed, line);
            rec = lineRecord(ed, line);
            start = column = 0;
        }
        column = putBytes(rec, column, lines[static_cast<std::size_t>(k)]);
    }
    // What stood right of the cursor follows the paste, losing what passes column 95.
    putBytes(rec, column,
             std::string_view(reinterpret_cast<const char*>(rest.data()),
                              static_cast<std::size_t>(lineLength(rest.data()))));
    if (keepLastLineEmpty && lineLength(rec) > 0) addLineBelow(ed, line);

    if (last > 0) {
        ed.window.leftColumn = 0;
        c.column = 0;
    }
    c.line = line;
    c = advance(ed, c, column - start);
    c = settleCursorLineModified(ed, c);
    if (last + 1 < static_cast<int>(lines.size())) reportNoRoom(ed);
    return c;
}
