/*
 * Compares a stretch of one screen row with expected text and attribute letters and builds the
 * message for a mismatch. One letter table serves both directions: attributeOfLetter turns
 * expected letters into attributes, and letterOf turns the attributes found back into letters for
 * the report. screenRow walks the cells once, gathering details of mismatches as it goes, and
 * settles on success or failure after the loop.
 */
#include "support/screen_expect.h"

#include <sstream>
#include <string>

#include "platform/cp437.h"

namespace {

struct Letter {
    char letter;
    std::uint8_t attribute;
};

// No letter and no attribute occurs twice, so a lookup in either direction has one answer; keep it
// so when adding a pair.
constexpr Letter kLetters[] = {
    {'t', 0x17}, {'B', 0x1F}, {'c', 0x13}, {'l', 0x1E}, {'L', 0x1C}, {'k', 0x30},
    {'K', 0x31}, {'e', 0x14}, {'m', 0x70}, {'b', 0x71}, {'r', 0x74}, {'d', 0x78},
    {'n', 0x79}, {'o', 0x76}, {'p', 0xF4}, {'s', 0x08}, {'w', 0x07},
};

char letterOf(std::uint8_t attribute) {
    for (const Letter& l : kLetters)
        if (l.attribute == attribute) return l.letter;
    // An attribute outside the table shows as '?' in the row of letters; the entry of a listed
    // cell still gives its hex value.
    return '?';
}

std::string hex(std::uint8_t v) {
    const char* digits = "0123456789ABCDEF";
    return {digits[v >> 4], digits[v & 15], 'h'};
}

std::string glyphs(std::string_view bytes) {
    std::string out;
    // The cast keeps bytes from 80h up from turning negative where char is signed.
    for (char c : bytes) out += platform::cp437::utf8(static_cast<std::uint8_t>(c));
    return out;
}

} // namespace

int attributeOfLetter(char letter) {
    for (const Letter& l : kLetters)
        if (l.letter == letter) return l.attribute;
    // '.' is not in the table and ends here, as does any other unlisted letter: the cell's
    // attribute then goes unchecked.
    return -1;
}

::testing::AssertionResult screenRow(const TestMachine& m, int row, int column,
                                     std::string_view text, std::string_view attributes) {
    const int count = static_cast<int>(text.size());
    const std::string actual = m.row(row, column, count);
    std::string actualLetters;
    std::ostringstream cells;
    int differing = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t ch = static_cast<std::uint8_t>(actual[static_cast<std::size_t>(i)]);
        const std::uint8_t want = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
        const std::uint8_t a = m.attrAt(row, column + i);
        actualLetters += letterOf(a);
        const int wantAttr = i < static_cast<int>(attributes.size())
                                 ? attributeOfLetter(attributes[static_cast<std::size_t>(i)])
                                 : -1;
        if (ch == want && (wantAttr < 0 || wantAttr == a)) continue;
        // Counting goes on past 12 so that the totals stay right: with 15 mismatches, 12 are
        // listed and "... 3 more" follows.
        if (++differing > 12) continue;
        cells << "\n  column " << column + i << ": expected '" << platform::cp437::utf8(want)
              << "'";
        if (wantAttr >= 0) cells << " " << hex(static_cast<std::uint8_t>(wantAttr));
        cells << ", found '" << platform::cp437::utf8(ch) << "' " << hex(a);
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    if (differing > 12) cells << "\n  ... " << differing - 12 << " more";
    return ::testing::AssertionFailure()
           << "row " << row << " from column " << column << ", " << differing
           << " cell(s) differ\n  expected: " << glyphs(text) << "\n  found:    " << glyphs(actual)
           << "\n  expected: " << attributes << "\n  found:    " << actualLetters << cells.str();
}
