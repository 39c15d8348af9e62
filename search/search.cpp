/*
 * Holds the F5 dialog, the repeat and next-error commands, and the scan and dialog parts that
 * replace uses as well. A command puts its text in entry 0 of the search history and its length in
 * searchLength; searchText then calls scanToMatch, which finds a match, moves the view and marks
 * it, until a key or the end of the text stops the loop. foundCount links the steps: scanToMatch
 * raises it, showEndReport prints it and cmdRepeat refuses to run while it is zero.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/editor.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "resources/search_messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "search/dialog.h"
#include "shell/build_messages.h"
#include "ui/input_line.h"
#include "ui/mouse.h"
#include "ui/selection_bar.h"
#include "ui/ui.h"

namespace {

namespace keys = platform::keys;

constexpr int kLastTextRow = kFirstTextRow + kTextRows - 1;
// A record has 96 columns and the screen 80, so scrolling by 16 brings the last one into view.
constexpr int kMaxLeftColumn = 16;
constexpr int kMatchRow = 4; // a match below the view shows on the fifth text row
constexpr std::uint8_t kMatchAttr = 0xF1;

// Dialog of F5.
constexpr int kTop = 8;
constexpr int kLeft = 20;
constexpr int kFieldRow = 9;
constexpr int kOptionRow = 11;
constexpr int kHistoryRow = 10;
constexpr int kHistoryColumn = 32;

// The same layout record as in the replace dialog, with findAll behind the second box; its columns
// must agree with those drawSearchDialog writes.
const OptionFields kSearchOptions{kOptionRow, 23, 47, &SearchState::findAll, attr::kBlue, 13, 22};

// Only the first 24 bytes are looked at: a text that fills them, and an entry of 24 blanks, both
// have length 24.
int entryLength(const SearchState::Entry& e) {
    const auto nul = std::find(e.begin(), e.begin() + SearchState::kTextSize, std::uint8_t{0});
    return static_cast<int>(nul - e.begin());
}

// The current search text as shown on the bottom row: entry 0 up to its NUL.
void writeSearchText(Editor& ed) {
    const SearchState::Entry& e = ed.search.searchHistory[0];
    const std::string text(e.begin(), e.begin() + entryLength(e));
    writeCells(ed, screenOffset(kSearchBottomRow, 0), text, attr::kBlue);
}

void clearBottomRow(Editor& ed) {
    fillCells(ed, screenOffset(kSearchBottomRow, 0), 80, ' ', attr::kMessage);
}

void drawSearchDialog(Editor& ed) {
    drawFrameAt(ed, kTop, kLeft, 41, 7, 2);
    writePlain(ed, screenOffset(kFieldRow, 22), msg::kSearchFor, attr::kBlue);
    fillCells(ed, screenOffset(kFieldRow, 58), 1, kHistoryArrow, attr::kRed);
    fillCells(ed, screenOffset(10, 22), 37, kDialogRule, attr::kMessage);
    int at = writePlain(ed, screenOffset(kOptionRow, 22), msg::kOptionBox, attr::kMessage);
    at = writePlain(ed, at, msg::kCaseSensitive, attr::kBlue);
    at = writePlain(ed, at, msg::kOptionBoxGap, attr::kMessage);
    writePlain(ed, at, msg::kFindAll, attr::kBlue);
    drawOptionMarks(ed, kSearchOptions);
    writeMarked(ed, screenOffset(13, 22), msg::kListAnswers, attr::kBlue);
}

} // namespace

// Sets up the one kind of field that both dialogs use. How the field was left and how long the
// text is go back to the caller, which must store the length itself.
FieldResult editHistoryEntry(Editor& ed, SearchState::Entry& entry, int row, CharClass charClass) {
    Field field;
    field.buffer = entry;
    field.row = row;
    field.startColumn = kSearchFieldColumn;
    field.endColumn = kSearchFieldColumn + SearchState::kTextSize;
    field.attribute = attr::kText;
    field.charClass = charClass;
    field.allowSpaces = true;
    field.wordMode = true;
    setCursorPosition(ed, row, kSearchFieldColumn);
    return editField(ed, field);
}

namespace {

// The search from `from` with the dialog's rules: with Find all each key but Esc steps on.
Cursor searchText(Editor& ed, Cursor c, TextPosition from) {
    SearchState& s = ed.search;
    for (;;) {
        // The row is written anew before each scan, so it is already in place when the match is
        // shown and the key is awaited.
        if (s.findAll) {
            clearBottomRow(ed);
            writeSearchText(ed);
            writeBracketed(ed, screenOffset(kSearchBottomRow, 25), msg::kNextMatch, attr::kBlue);
        }
        const std::optional<TextPosition> match = scanToMatch(ed, c, from);
        // A failed scan leaves c alone, so the cursor stays on the last match or where it started.
        if (!match) {
            showEndReport(ed, c);
            return c;
        }
        // The key is read before findAll is tested: a single search also waits for one key with
        // the match marked, but then returns whatever the key was.
        if (keys::charOf(readKey(ed)) == keys::kEscChar || !s.findAll) return c;
        // One column on, so searching "AA" in "AAA" finds columns 0 and 1.
        from = {match->line, match->column + 1};
    }
}

// Every search command ends by giving the bottom row back.
Cursor endSearch(Editor& ed, Cursor c) {
    drawBottomLine(ed);
    return c;
}

} // namespace

// The dialog helpers call this again after drawBottomLine, so that the clock stays hidden while
// the dialog is open.
void hideClock(Editor& ed) {
    ed.screen.clockHidden = true;
}

// Turns the screen column into a text column and steps one past it; otherwise a repeat would find
// the match under the cursor again. From column 95 this gives 96, which findText takes as the
// start of the next line.
TextPosition afterCursor(Editor& ed, Cursor c) {
    return {c.line, c.column + ed.window.leftColumn + 1};
}

void drawOptionMarks(Editor& ed, const OptionFields& o) {
    const char first = ed.search.caseSensitive ? 'X' : ' ';
    // The member pointer lets one routine serve findAll and replaceAll.
    const char second = ed.search.*o.second ? 'X' : ' ';
    writeCells(ed, screenOffset(o.row, o.firstColumn), std::string_view(&first, 1), attr::kBlue);
    writeCells(ed, screenOffset(o.row, o.secondColumn), std::string_view(&second, 1), attr::kBlue);
}

// A blank flips the flag in the search state at once, so leaving with Esc keeps the changes. The
// first Tab goes to the second box, the next one leaves. The answers line is dimmed meanwhile and
// written again at the end.
void editOptions(Editor& ed, const OptionFields& o) {
    fillCells(ed, screenOffset(kSearchBottomRow, 0), 16, ' ', attr::kRed);
    writeBracketed(ed, screenOffset(kSearchBottomRow, 16), msg::kOptionHint, o.hintColour);
    writeDimmed(ed, screenOffset(o.answerRow, o.answerColumn), msg::kListAnswers);
    bool onSecond = false;
    for (;;) {
        setCursorPosition(ed, o.row, onSecond ? o.secondColumn : o.firstColumn);
        const std::uint8_t ch = keys::charOf(readKey(ed));
        if (ch == ' ') {
            bool& flag = onSecond ? ed.search.*o.second : ed.search.caseSensitive;
            flag = !flag;
            drawOptionMarks(ed, o);
        } else if (ch == keys::kTabChar && !onSecond) {
            onSecond = true;
        } else if (ch == keys::kTabChar || ch == keys::kEscChar) {
            break;
        }
    }
    writeMarked(ed, screenOffset(o.answerRow, o.answerColumn), msg::kListAnswers, attr::kBlue);
    drawBottomLine(ed);
    hideClock(ed);
}

void showSearchHelp(Editor& ed) {
    showBottomNotice(ed, msg::kSearchHelp, {.column = 14, .clearRow = false});
    hideClock(ed);
}

void showHistoryList(Editor& ed, SearchState::History& history, int row, int column) {
    constexpr int kSavedRows = 14, kSavedColumns = 30, kWidth = 28, kShown = 7;
    std::vector<platform::Cell> saved;
    // Saves more than the largest list needs, which is 11 rows by 28 columns, and clips at the
    // screen edges. The loops in restore must run in the same order and with the same limits,
    // since saved holds the cells without their positions.
    for (int r = row; r < row + kSavedRows && r < platform::kRows; ++r)
        for (int k = column; k < column + kSavedColumns && k < platform::kColumns; ++k)
            saved.push_back(ed.machine.video[static_cast<std::size_t>(r * 80 + k)]);
    auto restore = [&] {
        std::size_t i = 0;
        for (int r = row; r < row + kSavedRows && r < platform::kRows; ++r)
            for (int k = column; k < column + kSavedColumns && k < platform::kColumns; ++k)
                ed.machine.video[static_cast<std::size_t>(r * 80 + k)] = saved[i++];
    };

    // The list starts at entry 2: entry 0 is the text being edited and entry 1 the copy
    // pushHistories keeps of the text before it.
    if (historyEntryBlank(history[2])) {
        drawFrameAt(ed, row, column, kWidth, 3, 0);
        writeBracketed(ed, screenOffset(row + 1, column + 2), msg::kNoHistory, attr::kRed);
        readNoticeKey(ed, frameArea(ed));
        drawBottomLine(ed);
        hideClock(ed);
        restore();
        return;
    }

    int count = 0;
    // Entries 2 to 8 at most, ending at the first blank one. Entry 2 was tested above, so count is
    // 1 to 7 and the bar has a row to stand on.
    while (count < kShown && !historyEntryBlank(history[static_cast<std::size_t>(2 + count)]))
        ++count;
    // Beside the entries come two borders, the rule and the answers: with count 3 the entries are
    // on row + 1 to row + 3, the rule on row + 4, the answers on row + 5.
    drawFrameAt(ed, row, column, kWidth, count + 4, 2);
    for (int i = 0; i < count; ++i) {
        const SearchState::Entry& e = history[static_cast<std::size_t>(2 + i)];
        std::string text(e.begin(), e.begin() + SearchState::kTextSize);
        std::replace(text.begin(), text.end(), '\0', ' ');
        writeCells(ed, screenOffset(row + 1 + i, column + 2), text, attr::kMessage);
    }
    int at = fillCells(ed, screenOffset(row + count + 1, column), 1, 0xC7, attr::kMessage);
    at = fillCells(ed, at, kWidth - 2, kDialogRule, attr::kMessage);
    fillCells(ed, at, 1, 0xB6, attr::kMessage);
    writeMarked(ed, screenOffset(row + count + 2, column + 2), msg::kHistoryAnswers, attr::kRed);

    // Entries may hold "<" or "[": the bar leaves them in plain 70h.
    SelectionBar bar{
        row + 1,
        column + 1,
        column + 2,
        kWidth - 2,
        attr::kBright,
        [](Editor& e, int offset, int width) { setAttribute(e, offset, width, attr::kMessage); }};
    showSelectionBar(ed, bar);
    ListMouse mouse;
    for (;;) {
        const std::uint16_t key =
            mouse.readKey(ed, {row + 1, row + count, column + 1, column + kWidth - 2}, bar.row);
        const std::uint8_t ch = keys::charOf(key);
        // Counts from 0: with row 10 and the bar on row 13, selected is 2 and the text comes from
        // entry 4.
        const int selected = bar.row - row - 1;
        if (ch == keys::kReturnChar) {
            // Only entry 0 changes. The callers reopen the field afterwards, and the length is
            // taken from there.
            std::copy_n(history[static_cast<std::size_t>(2 + selected)].begin(),
                        SearchState::kTextSize, history[0].begin());
            break;
        }
        if (ch == keys::kEscChar) break;
        // The bar stops at both ends and does not wrap.
        if (key == keys::kPadDown && selected + 1 < count) moveSelectionBar(ed, bar, bar.row + 1);
        if (key == keys::kPadUp && selected > 0) moveSelectionBar(ed, bar, bar.row - 1);
    }
    restore();
}

// Needs searchLength to fit the text in entry 0. On a miss it returns before cursor, view or count
// are touched.
std::optional<TextPosition> scanToMatch(Editor& ed, Cursor& c, TextPosition from) {
    SearchState& s = ed.search;
    const SearchState::Entry& e = s.searchHistory[0];
    const std::span<const std::uint8_t> pattern(e.data(), static_cast<std::size_t>(s.searchLength));
    const std::optional<TextPosition> match = findText(ed.text, from, pattern, s.caseSensitive);
    if (!match) return match;

    WindowState& w = ed.window;
    c.line = match->line;
    if (c.line >= w.topLine + kTextRows - 1) w.topLine = std::max(0, c.line - kMatchRow);
    // Scrolls just far enough to show the whole match: column 85 with length 5 gives 11, so it
    // covers screen columns 74 to 78. Columns below 80 need no scrolling to show the start.
    w.leftColumn =
        match->column < 80 ? 0 : std::min(kMaxLeftColumn, match->column + s.searchLength - 79);
    c.column = match->column - w.leftColumn;
    c = settleCursorLine(ed, c);
    ++s.foundCount;
    if (s.autoReplace) {
        // Nobody looks at each match of "+"; the view is drawn once at the end.
        w.cursorLine = c.line;
        w.cursorColumn = c.column;
        return match;
    }
    // Drawing comes first, as it would wipe out the match colour set below.
    redrawView(ed, c);
    const int row = c.line - w.topLine + kFirstTextRow;
    // A match may run over the right edge: at column 78 with length 5 only 2 cells are coloured,
    // and the next row is left alone.
    const int cells = std::min(s.searchLength, 80 - c.column);
    if (row >= kFirstTextRow && row <= kLastTextRow)
        setAttribute(ed, screenOffset(row, c.column), cells, kMatchAttr);
    placeCursor(ed, c);
    return match;
}

// Ends a scan that found nothing more, for search and replace alike. Both branches only write; the
// single key wait at the end serves them both.
void showEndReport(Editor& ed, Cursor c) {
    SearchState& s = ed.search;
    if (s.autoReplace) redrawView(ed, c);
    if (s.foundCount == 0) {
        // The row is not cleared first, so a search text written at its left stays beside the
        // notice; the fill below blanks what lies behind it.
        showBottomNotice(ed, msg::kNotFound,
                         {.column = 25, .clearRow = false, .waitForKey = false});
        const int behind = 25 + static_cast<int>(msg::kNotFound.size()) + 2;
        fillCells(ed, screenOffset(kSearchBottomRow, behind), 40, ' ', attr::kMessage);
    } else {
        clearBottomRow(ed);
        writeSearchText(ed);
        int at = writeCells(ed, screenOffset(kSearchBottomRow, 26), "[", attr::kMessage);
        at = writePlain(ed, at, msg::kStringFound, attr::kRed);
        at = writePlain(ed, at, std::to_string(s.foundCount), attr::kRed);
        at = writePlain(ed, at, msg::kTime, attr::kRed);
        if (s.foundCount != 1) at = writePlain(ed, at, "s", attr::kRed);
        at = writeCells(ed, at, " ]", attr::kMessage);
        fillCells(ed, at, 24, ' ', attr::kMessage);
    }
    readNoticeKey(ed, {kSearchBottomRow, kSearchBottomRow, 25, platform::kColumns - 1});
}

Cursor cmdSearch(Editor& ed, Cursor c) {
    SearchState& s = ed.search;
    s.foundCount = 0;
    // Saves the previous text before the field can overwrite entry 0.
    pushHistories(s);
    hideClock(ed);
    drawSearchDialog(ed);
    for (;;) {
        const FieldResult r =
            editHistoryEntry(ed, s.searchHistory[0], kFieldRow, CharClass::FileName);
        // Esc leaves before searchLength is stored. Tab, Down and Help come back to the field, and
        // an empty text ends the command like Esc.
        if (r.end == FieldEnd::Esc) return endSearch(ed, c);
        if (r.end == FieldEnd::Tab) {
            editOptions(ed, kSearchOptions);
        } else if (r.end == FieldEnd::Down) {
            showHistoryList(ed, s.searchHistory, kHistoryRow, kHistoryColumn);
        } else if (r.end == FieldEnd::Help) {
            showSearchHelp(ed);
        } else {
            if (r.length == 0) return endSearch(ed, c);
            s.searchLength = r.length;
            break;
        }
    }
    redrawView(ed, c); // the dialog goes before the scan
    return endSearch(ed, searchText(ed, c, afterCursor(ed, c)));
}

Cursor cmdRepeat(Editor& ed, Cursor c) {
    SearchState& s = ed.search;
    // Zero means the last search found nothing or none has run, so there is nothing to repeat.
    // Otherwise the count is not reset, and the final report covers all matches since the search
    // began.
    if (s.foundCount == 0) return c;
    pushHistories(s);
    hideClock(ed);
    return endSearch(ed, searchText(ed, c, afterCursor(ed, c)));
}

Cursor findNextError(Editor& ed, Cursor c) {
    SearchState& s = ed.search;
    // Without an #ERROR line ahead, the last build's messages come next.
    const std::span<const std::uint8_t> errorText(
        reinterpret_cast<const std::uint8_t*>(msg::kErrorText.data()), msg::kErrorText.size());
    // The build message is tried only if no match lies ahead, and on success it has already moved
    // c. If both fail, the search below runs anyway and reports that nothing was found.
    if (!findText(ed.text, afterCursor(ed, c), errorText, s.caseSensitive) &&
        goToNextBuildMessage(ed, c))
        return c;
    SearchState::Entry& e = s.searchHistory[0];
    // Does the dialog's work by hand: blanks, the text, a NUL behind it and the matching length.
    // cmdRepeat can then go on from here.
    std::fill(e.begin(), e.begin() + SearchState::kTextSize, ' ');
    std::copy(msg::kErrorText.begin(), msg::kErrorText.end(), e.begin());
    e[msg::kErrorText.size()] = 0;
    s.foundCount = 0;
    s.searchLength = static_cast<int>(msg::kErrorText.size());
    hideClock(ed);
    return endSearch(ed, searchText(ed, c, afterCursor(ed, c)));
}
