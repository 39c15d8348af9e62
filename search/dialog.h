// Pieces the search and replace dialogs and their scans share.
#pragma once

#include <cstdint>
#include <optional>

#include "core/cursor.h"
#include "search/search.h"
#include "ui/input_line.h"

struct Editor;

inline constexpr int kSearchBottomRow = 24;
inline constexpr int kSearchFieldColumn = 34;       // both dialogs' text fields
inline constexpr std::uint8_t kHistoryArrow = 0x19; // right of a field with a history
inline constexpr std::uint8_t kDialogRule = 0xC4;

// The two option marks of a dialog and what they flip.
struct OptionFields {
    int row;
    int firstColumn;
    int secondColumn;
    bool SearchState::*second; // findAll or replaceAll
    std::uint8_t hintColour;   // first colour of the bottom-row hint
    int answerRow;
    int answerColumn;
};

void drawOptionMarks(Editor& ed, const OptionFields& o);
void editOptions(Editor& ed, const OptionFields& o);
void showSearchHelp(Editor& ed);
// The dialogs' text fields edit their history's entry 0 in place.
FieldResult editHistoryEntry(Editor& ed, SearchState::Entry& entry, int row, CharClass charClass);
// The Down list of earlier texts (entries 2 on); Enter copies the chosen one into entry 0.
void showHistoryList(Editor& ed, SearchState::History& history, int row, int column);

// One scan from `from`: on a match the cursor and the view go there, it is counted and
// highlighted (not drawn while "+" replaces without asking). Nothing moves without a match.
std::optional<TextPosition> scanToMatch(Editor& ed, Cursor& c, TextPosition from);
// " Not Found " or the count over the view at `c`; waits for a key.
void showEndReport(Editor& ed, Cursor c);
// The text column one right of the cursor, where F5, Ctrl F5 and Alt E start.
TextPosition afterCursor(Editor& ed, Cursor c);
// While a search command runs the clock stays off the bottom row.
void hideClock(Editor& ed);
