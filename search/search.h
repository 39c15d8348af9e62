// Search and replace: the editor-wide search state, the two text histories that the workspace
// file keeps, and the scan over the line records that search, replace and next error share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/cursor.h"
#include "search/search_state.h"

struct Editor;
struct LineStore;

// A place in the text: line position and text column (0..95).
struct TextPosition {
    int line = 0;
    int column = 0;
    bool operator==(const TextPosition&) const = default;
};

// The first match of `pattern` at or after `from`, scanning to the end of the line and then
// every later line from column 0, up to the last line; never wraps. A match lies within one
// line's 96 columns. Without case sensitivity a letter of the line also matches its other
// case. An empty pattern matches nothing; a column past 95 starts on the next line.
std::optional<TextPosition> findText(LineStore& text, TextPosition from,
                                     std::span<const std::uint8_t> pattern, bool caseSensitive);

// Both histories: when entry 0 differs from entry 1 it becomes entry 1, the others move down.
void pushHistories(SearchState& s);
bool historyEntryBlank(const SearchState::Entry& e);

// Replaces the n bytes at text column t of a 96-byte record by `replacement`. Refused (false,
// the record unchanged) when a longer text would push the line's last character to column 95
// or beyond, or when any non-blank byte of the replacement would land past column 95.
bool replaceInRecord(std::uint8_t* record, int t, int n, std::span<const std::uint8_t> replacement);

Cursor cmdSearch(Editor& ed, Cursor c);     // F5
Cursor cmdRepeat(Editor& ed, Cursor c);     // Ctrl F5
Cursor cmdReplace(Editor& ed, Cursor c);    // Shift F5
Cursor findNextError(Editor& ed, Cursor c); // Alt E
