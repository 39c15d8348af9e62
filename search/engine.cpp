/*
 * Finds a byte pattern in the text's fixed-size line records, replaces bytes inside one record,
 * and keeps the earlier search and replace texts. A position from findText suits replaceInRecord:
 * its column is `t` on that line's record, and the pattern's length is `n`.
 */
#include <algorithm>

#include "search/search.h"
#include "text/line_store.h"

namespace {

constexpr int kRecord = LineStore::kRecordSize;

bool isLetter(std::uint8_t b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

bool sameCharacter(std::uint8_t lineByte, std::uint8_t patternByte, bool caseSensitive) {
    if (lineByte == patternByte) return true;
    // Flipping bit 0x20 turns 0x41 "A" into 0x61 "a"; the letter test keeps pairs such as "[" and
    // "{" apart.
    return !caseSensitive && isLetter(lineByte) && (lineByte ^ 0x20) == patternByte;
}

bool matchesAt(const std::uint8_t* record, int p, std::span<const std::uint8_t> pattern,
               bool caseSensitive) {
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (!sameCharacter(record[p + static_cast<int>(i)], pattern[i], caseSensitive))
            return false;
    return true;
}

} // namespace

std::optional<TextPosition> findText(LineStore& text, TextPosition from,
                                     std::span<const std::uint8_t> pattern, bool caseSensitive) {
    const int n = static_cast<int>(pattern.size());
    if (n == 0 || n > kRecord) return std::nullopt;
    int column = std::max(0, from.column);
    // The start column counts for the first line alone; later lines are searched from column 0.
    for (int line = std::max(0, from.line); line <= text.lastLine; ++line, column = 0) {
        const std::uint8_t* record = lineRecord(text, line);
        for (int p = column; p + n <= kRecord; ++p)
            if (matchesAt(record, p, pattern, caseSensitive)) return TextPosition{line, p};
    }
    return std::nullopt;
}

bool historyEntryBlank(const SearchState::Entry& e) {
    return std::all_of(e.begin(), e.begin() + SearchState::kTextSize,
                       [](std::uint8_t b) { return b == ' '; });
}

void pushHistories(SearchState& s) {
    for (SearchState::History* h : {&s.searchHistory, &s.replaceHistory}) {
        SearchState::History& history = *h;
        if (std::equal(history[0].begin(), history[0].begin() + SearchState::kTextSize,
                       history[1].begin()))
            continue;
        // Entries from 1 on move one place back and the last drops out, which frees entry 1 for
        // the current text. The ranges overlap, so the copy must run from the end.
        std::copy_backward(history.begin() + 1, history.end() - 1, history.end());
        history[1] = history[0];
    }
}

bool replaceInRecord(std::uint8_t* record, int t, int n,
                     std::span<const std::uint8_t> replacement) {
    const int m = static_cast<int>(replacement.size());
    if (t < 0 || n < 0 || t + n > kRecord) return false;
    const int d = m - n;
    if (d > 0) {
        // Growth must leave the record's last byte free. This and the other checks come before any
        // byte changes, so false means an untouched record.
        const int last = lineLength(record) - 1;
        if (last + d >= kRecord - 1) return false;
    }
    for (int i = 0; i < m; ++i)
        if (t + i >= kRecord && replacement[static_cast<std::size_t>(i)] != ' ') return false;

    if (d > 0) {
        std::copy_backward(record + t, record + kRecord - d, record + kRecord);
    } else if (d < 0) {
        // Replacing 5 bytes by 2 pulls the rest 3 places left, and the last 3 bytes become blanks.
        std::copy(record + t - d, record + kRecord, record + t);
        std::fill(record + kRecord + d, record + kRecord, ' ');
    }
    // Blanks of the replacement that would pass the record's end are dropped.
    std::copy_n(replacement.begin(), std::min(m, kRecord - t), record + t);
    return true;
}
