/*
 * Runs the replace command: a dialog with two fields fills entry 0 of both histories and their
 * lengths, then a loop finds a match, asks about it and changes the line. scanToMatch does the
 * finding and moves the cursor; replaceMatch edits the record and says where the next scan begins.
 * The two share autoReplace through the search state: once it is set, questions stop and
 * scanToMatch no longer draws.
 */
#include <algorithm>
#include <array>

#include "core/editor.h"
#include "core/resume.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "resources/search_messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "search/dialog.h"
#include "search/search.h"
#include "text/line_store.h"
#include "ui/input_line.h"
#include "ui/ui.h"

namespace {

namespace keys = platform::keys;

constexpr int kLastColumn = LineStore::kRecordSize - 1;
constexpr std::uint8_t kTooLongAttr = 0xF4;

constexpr int kSearchRow = 8;
constexpr int kReplaceRow = 10;
constexpr int kHistoryColumn = 32;

// Row and columns must agree with the boxes drawReplaceDialog writes, since drawOptionMarks and
// editOptions put marks and cursor there. The member pointer picks the flag behind the second box.
const OptionFields kReplaceOptions{12, 21, 45, &SearchState::replaceAll, attr::kRed, 14, 20};

// autoReplace never outlives the command, however it ends.
struct ReplaceScope {
    SearchState& s;
    explicit ReplaceScope(SearchState& state) : s(state) {}
    ~ReplaceScope() { s.autoReplace = false; }
    ReplaceScope(const ReplaceScope&) = delete;
    ReplaceScope& operator=(const ReplaceScope&) = delete;
};

void drawReplaceDialog(Editor& ed) {
    drawFrameAt(ed, 7, 18, 43, 9, 2);
    writePlain(ed, screenOffset(kSearchRow, 20), msg::kSearchFor, attr::kBlue);
    fillCells(ed, screenOffset(kSearchRow, 58), 1, kHistoryArrow, attr::kRed);
    writePlain(ed, screenOffset(kReplaceRow, 20), msg::kReplaceWith, attr::kBlue);
    int at = screenOffset(kReplaceRow, kSearchFieldColumn);
    for (int i = 0; i < SearchState::kTextSize; ++i) {
        // A NUL ends a short text within the 24 bytes and is shown as a blank.
        const std::uint8_t b = ed.search.replaceHistory[0][static_cast<std::size_t>(i)];
        at = fillCells(ed, at, 1, b == 0 ? ' ' : b, attr::kText);
    }
    fillCells(ed, screenOffset(kReplaceRow, 58), 1, kHistoryArrow, attr::kRed);
    fillCells(ed, screenOffset(11, 20), 38, kDialogRule, attr::kMessage);
    at = writePlain(ed, screenOffset(12, 20), msg::kOptionBox, attr::kMessage);
    at = writePlain(ed, at, msg::kCaseSensitiveGap, attr::kBlue);
    at = writePlain(ed, at, msg::kReplaceAllBox, attr::kMessage);
    writePlain(ed, at, msg::kReplaceAll, attr::kBlue);
    drawOptionMarks(ed, kReplaceOptions);
    writeMarked(ed, screenOffset(14, 20), msg::kListAnswers, attr::kBlue);
}

// The two fields; false when the user leaves the dialog.
bool runReplaceDialog(Editor& ed) {
    SearchState& s = ed.search;
    drawReplaceDialog(ed);
    bool onReplace = false;
    for (;;) {
        if (!onReplace) {
            const FieldResult r =
                editHistoryEntry(ed, s.searchHistory[0], kSearchRow, CharClass::Any);
            if (r.end == FieldEnd::Down) {
                showHistoryList(ed, s.searchHistory, kSearchRow + 1, kHistoryColumn);
                continue;
            }
            if (r.end == FieldEnd::Esc) return false;
            // An empty search text only reopens the field, so the dialog is never accepted with a
            // searchLength of 0.
            if (r.length == 0) continue;
            s.searchLength = r.length;
            // After Tab the options are edited and control still falls to the else below, on to
            // the replacement field; Help stays on the search text.
            if (r.end == FieldEnd::Tab) editOptions(ed, kReplaceOptions);
            if (r.end == FieldEnd::Help)
                showSearchHelp(ed);
            else
                onReplace = true;
            continue;
        }
        const FieldResult r =
            editHistoryEntry(ed, s.replaceHistory[0], kReplaceRow, CharClass::Any);
        if (r.end == FieldEnd::Down) {
            showHistoryList(ed, s.replaceHistory, kReplaceRow + 1, kHistoryColumn);
            continue;
        }
        // Zero is allowed here: an empty replacement deletes the match.
        s.replaceLength = r.length;
        if (r.end == FieldEnd::Esc) return false;
        if (r.end == FieldEnd::Enter) return true;
        if (r.end == FieldEnd::Tab) editOptions(ed, kReplaceOptions);
        if (r.end == FieldEnd::Help) showSearchHelp(ed);
        // Tab and Help lead back to the search field; Enter on the replacement is what starts the
        // scan.
        onReplace = false;
    }
}

[[noreturn]] void refuseTooLong(Editor& ed, Cursor c) {
    if (ed.search.autoReplace) redrawView(ed, c); // "+" drew nothing since it was pressed
    beep(ed);
    showBottomNotice(ed, msg::kLineTooLong, {.column = 20, .first = kTooLongAttr});
    resumeMainLoop();
}

// Replaces the match the cursor stands on; returns where the next scan starts.
TextPosition replaceMatch(Editor& ed, Cursor& c, TextPosition match) {
    SearchState& s = ed.search;
    std::uint8_t* record = lineRecord(ed, match.line);
    std::array<std::uint8_t, LineStore::kRecordSize> changed;
    std::copy_n(record, changed.size(), changed.begin());
    const std::span<const std::uint8_t> replacement(s.replaceHistory[0].data(),
                                                    static_cast<std::size_t>(s.replaceLength));
    if (!replaceInRecord(changed.data(), match.column, s.searchLength, replacement))
        refuseTooLong(ed, c);

    const bool same = std::equal(changed.begin(), changed.end(), record);
    if (!same) {
        // recordUndo has to run while the record still holds the old text.
        recordUndo(ed, match.line);
        std::copy(changed.begin(), changed.end(), record);
        ed.window.modified = true;
    }
    // The cursor stays on the line: behind the new text, or on its last column.
    const int t = std::min(match.column + s.replaceLength, kLastColumn);
    // Column 79 is the last on screen: t = 85 gives leftColumn 6 and cursor column 79, t = 95
    // gives 16 and 79.
    ed.window.leftColumn = t <= 79 ? 0 : t - 79;
    c.column = t - ed.window.leftColumn;
    c = settleCursorLine(ed, c);

    // The next scan starts behind the new text, so replacing "A" by "AA" does not find its own
    // result again. Deleting a blank behind the last character changes nothing and has length 0;
    // only then is one column added, or the loop would not advance.
    TextPosition next{match.line, match.column + s.replaceLength};
    // An unchanged line would be found at the same column again.
    if (same && next.column <= match.column) next.column = match.column + 1;
    return next;
}

void writeReplacePrompt(Editor& ed) {
    fillCells(ed, screenOffset(kSearchBottomRow, 0), 80, ' ', attr::kMessage);
    writeBracketed(ed, screenOffset(kSearchBottomRow, 3), msg::kReplacePrompt, attr::kBlue);
}

} // namespace

Cursor cmdReplace(Editor& ed, Cursor c) {
    SearchState& s = ed.search;
    ReplaceScope scope(s);
    s.foundCount = 0;
    // This comes before the dialog, because its fields edit entry 0.
    pushHistories(s);
    hideClock(ed);
    const Cursor start = c;
    const int startLeft = ed.window.leftColumn;

    if (runReplaceDialog(ed)) {
        c = start;
        ed.window.leftColumn = startLeft;
        redrawView(ed, c);
        // Unlike afterCursor this adds no column, so a match right under the cursor counts.
        TextPosition from{c.line, c.column + startLeft};
        for (;;) {
            const std::optional<TextPosition> match = scanToMatch(ed, c, from);
            if (!match) {
                showEndReport(ed, c);
                break;
            }
            if (s.replaceAll && !s.autoReplace) writeReplacePrompt(ed);
            // With autoReplace set no key is read and the preset Enter means replace.
            char answer = '\r';
            if (!s.autoReplace) answer = readAnswer(ed, "\r +\x1B");
            if (answer == '\x1B') break;
            if (answer == ' ') {
                // Skipping moves one column, not the whole match, so overlapping matches are
                // offered too.
                from = {match->line, match->column + 1};
                continue;
            }
            if (answer == '+') s.autoReplace = true;
            from = replaceMatch(ed, c, *match);
            // Without Replace all the command ends after one replacement, though any number of
            // matches may be skipped before it.
            if (!s.replaceAll) break;
        }
    }
    drawBottomLine(ed);
    return c;
}
