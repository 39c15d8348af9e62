// The editor-wide search state, with the two text histories that the workspace file keeps.
#pragma once

#include <array>
#include <cstdint>

struct SearchState {
    static constexpr int kHistoryEntries = 10;
    static constexpr int kEntrySize = 25; // 24 characters and a NUL
    static constexpr int kTextSize = 24;
    using Entry = std::array<std::uint8_t, kEntrySize>;
    using History = std::array<Entry, kHistoryEntries>;

    // Entries never filled hold 24 blanks.
    static constexpr Entry blankEntry() {
        Entry e{};
        for (int i = 0; i < kTextSize; ++i) e[static_cast<std::size_t>(i)] = ' ';
        return e;
    }
    static constexpr History blankHistory() {
        History h{};
        for (Entry& e : h) e = blankEntry();
        return h;
    }

    History searchHistory = blankHistory();  // entry 0 is the current search text
    History replaceHistory = blankHistory(); // entry 0 is the current replacement text
    std::array<std::uint8_t, 9> reserved{};  // kept in the workspace behind searchHistory

    int searchLength = 0;  // 1..24 once a text was searched for
    int replaceLength = 0; // 0..24
    bool caseSensitive = false;
    bool findAll = true;
    bool replaceAll = true;
    std::uint32_t foundCount = 0; // matches since F5, Shift F5 or Alt E reset it
    bool autoReplace = false;     // "+" pressed: no more questions in this replace
};
