/*
 * Calls the functions behind search, replace and the label list directly, without keys or dialogs.
 * Text builds an editor on a test machine and hands out its LineStore; the history and record
 * tests work on plain values instead. A text line is a record of 96 columns, 0 to 95, padded with
 * blanks, and many cases turn on what happens at column 95. For labels the order of calls matters:
 * collectLabels gives text order, sortLabels must run next, and letterTarget relies on the sorted
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asmtools/label_list.h"
#include "search/search.h"
#include "support/test_machine.h"

namespace {

// The span only points into the string, so the string must outlive the call that uses it.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

struct Text {
    explicit Text(const std::vector<std::string>& lines) {
        m.editor = std::make_unique<Editor>(m.fake);
        setLines(*m.editor, lines);
    }
    TestMachine m;
    LineStore& store() { return m.editor->text; }
};

struct FindCase {
    const char* name;
    std::vector<std::string> lines;
    TextPosition from;
    std::string pattern;
    bool caseSensitive;
    std::optional<TextPosition> expected;
};

// GoogleTest calls this to print a parameter, so a failure shows the case name and not raw bytes.
void PrintTo(const FindCase& k, std::ostream* os) {
    *os << k.name;
}

class FindText : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindText, FindsTheFirstMatchInScanOrder) {
    const FindCase& k = GetParam();
    Text t(k.lines);
    EXPECT_EQ(findText(t.store(), k.from, bytes(k.pattern), k.caseSensitive), k.expected);
}

const std::string k95 = std::string(95, '.') + "X"; // X in column 95
const std::string k24(24, 'q');

// "[" and "{" differ in just the bit that separates capitals from small letters, so folding must
// be limited to letters. In the padding case "c  " matches the blanks behind "abc". A pattern does
// not run on into the next line: with "ab" in columns 94 and 95, "abc" is not found although the
// next line is "c".
INSTANTIATE_TEST_SUITE_P(
    Cases, FindText,
    ::testing::Values(
        FindCase{"FoldsLettersOfTheLine",
                 {"nop", "  MOV ax,1", "Mov"},
                 {0, 0},
                 "mov",
                 false,
                 TextPosition{1, 2}},
        FindCase{"CaseSensitiveSkipsOtherCase",
                 {"  MOV ax,1", "Mov", "mov"},
                 {0, 0},
                 "mov",
                 true,
                 TextPosition{2, 0}},
        FindCase{"NoFoldingOutsideLetters", {"{x}", "[x]"}, {0, 0}, "[", false, TextPosition{1, 0}},
        FindCase{"MatchAtColumnZero", {"abc"}, {0, 0}, "ab", false, TextPosition{0, 0}},
        FindCase{"StartColumnIsIncluded", {"ab ab"}, {0, 1}, "ab", false, TextPosition{0, 3}},
        FindCase{"MatchAtColumn95", {k95}, {0, 0}, "x", false, TextPosition{0, 95}},
        FindCase{"NeverAcrossTheLineEnd",
                 {std::string(94, ' ') + "ab", "c"},
                 {0, 0},
                 "abc",
                 false,
                 std::nullopt},
        FindCase{"StartPastTheEndGoesToTheNextLine",
                 {k95, "x"},
                 {0, 96},
                 "x",
                 false,
                 TextPosition{1, 0}},
        FindCase{
            "NoWrapToLinesAbove", {"target", "nothing"}, {1, 0}, "target", false, std::nullopt},
        FindCase{
            "RestOfTheCursorLineOnly", {"target here", "x"}, {0, 1}, "target", false, std::nullopt},
        FindCase{
            "BlanksInTheText", {"mov  ax", "mov ax"}, {0, 0}, "mov ax", false, TextPosition{1, 0}},
        FindCase{"BlanksMatchThePadding", {"abc"}, {0, 0}, "c  ", false, TextPosition{0, 2}},
        FindCase{"TwentyFourCharacters", {"x" + k24}, {0, 0}, k24, false, TextPosition{0, 1}},
        FindCase{"EmptyMatchesNothing", {"abc"}, {0, 0}, "", false, std::nullopt},
        FindCase{"LastLineIsScanned",
                 {"a", "b", "#error"},
                 {0, 1},
                 "#ERROR",
                 false,
                 TextPosition{2, 0}}));

// Makes an entry from at most 24 characters. A NUL follows the text if there is room, and the
// bytes behind it keep the blank entry's filler, which matters because entries are compared whole.
SearchState::Entry entry(const std::string& text) {
    SearchState::Entry e = SearchState::blankEntry();
    std::copy(text.begin(), text.end(), e.begin());
    if (text.size() < 24) e[text.size()] = 0;
    return e;
}

TEST(PushHistories, NewTextMovesTheOthersDown) {
    SearchState s;
    s.searchHistory[0] = entry("first");
    // Slot 0 holds the text in use. The push copies it to slot 1 and moves older texts one slot
    // down.
    pushHistories(s);
    EXPECT_EQ(s.searchHistory[1], entry("first"));
    EXPECT_TRUE(historyEntryBlank(s.searchHistory[2]));
    // The replace history was blank in both entries: nothing moves.
    EXPECT_TRUE(historyEntryBlank(s.replaceHistory[1]));

    s.searchHistory[0] = entry("second");
    pushHistories(s);
    pushHistories(s); // the same text again does not repeat it
    EXPECT_EQ(s.searchHistory[1], entry("second"));
    EXPECT_EQ(s.searchHistory[2], entry("first"));
    EXPECT_TRUE(historyEntryBlank(s.searchHistory[3]));
}

TEST(PushHistories, TheOldestEntryIsDropped) {
    SearchState s;
    // Twelve pushes into slots 1 to 9 keep the last nine: r11 is in slot 1 and r3 in slot 9, while
    // r0 to r2 are gone.
    for (int i = 0; i < 12; ++i) {
        s.replaceHistory[0] = entry("r" + std::to_string(i));
        pushHistories(s);
    }
    EXPECT_EQ(s.replaceHistory[1], entry("r11"));
    EXPECT_EQ(s.replaceHistory[9], entry("r3"));
}

TEST(PushHistories, BytesBehindTheNulCount) {
    SearchState s;
    s.searchHistory[0] = entry("ax");
    s.searchHistory[1] = entry("ax");
    // The NUL is at index 2, so both entries still read "ax". The extra byte at 10 makes them
    // differ, and the old slot 1 moves to slot 2 as a text of its own.
    s.searchHistory[1][10] = 'z';
    pushHistories(s);
    EXPECT_EQ(s.searchHistory[2][10], 'z');
}

struct ReplaceCase {
    const char* name;
    std::string line;
    int t, n;
    std::string replacement;
    bool done;
    std::string after; // the line without trailing blanks
};

void PrintTo(const ReplaceCase& k, std::ostream* os) {
    *os << k.name;
}

class ReplaceInRecord : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceInRecord, KeepsTheLineWithinItsColumns) {
    const ReplaceCase& k = GetParam();
    std::array<std::uint8_t, 96> record;
    record.fill(' ');
    std::copy(k.line.begin(), k.line.end(), record.begin());
    const auto before = record;
    EXPECT_EQ(replaceInRecord(record.data(), k.t, k.n, bytes(k.replacement)), k.done);
    if (!k.done) {
        // A refusal must leave all 96 bytes untouched, not a half-shifted line.
        EXPECT_EQ(record, before);
        return;
    }
    std::string after(record.begin(), record.end());
    after.erase(after.find_last_not_of(' ') + 1);
    EXPECT_EQ(after, k.after);
}

const std::string kTo93 = "mov ax" + std::string(88, '.'); // last character at column 93
const std::string kTo94 = "mov ax" + std::string(89, '.'); // last character at column 94

// Text behind the match may be moved up to column 94 only: kTo93 grows by one and is accepted,
// kTo94 would reach 95 and is refused. The replacement itself may fill column 95: "abc" at 93 ends
// there, but at 94 its "c" would need column 96. Blanks that fall past the end are dropped, so "ab
// " at 94 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceInRecord,
    ::testing::Values(ReplaceCase{"Longer", "mov ax,1", 4, 2, "eax", true, "mov eax,1"},
                      ReplaceCase{"Shorter", "mov eax,1", 4, 3, "ax", true, "mov ax,1"},
                      ReplaceCase{"Empty", "mov ax,1", 3, 1, "", true, "movax,1"},
                      ReplaceCase{"LastCharacterTo94IsDone", kTo93, 4, 2, "eax", true,
                                  "mov eax" + kTo93.substr(6)},
                      ReplaceCase{"LastCharacterTo95IsRefused", kTo94, 4, 2, "eax", false, ""},
                      // Blanks of the tail matched: the replacement itself would pass column 95.
                      ReplaceCase{"ReplacementPastTheEndIsRefused", "nop", 94, 2, "abc", false, ""},
                      ReplaceCase{"ReplacementEndingAt95IsDone", "nop", 93, 2, "abc", true,
                                  "nop" + std::string(90, ' ') + "abc"},
                      ReplaceCase{"TrailingBlanksPastTheEndAreDropped", "nop", 94, 2, "ab ", true,
                                  "nop" + std::string(91, ' ') + "ab"},
                      ReplaceCase{"MatchEndingAt95", std::string(94, '.') + "ax", 94, 2, "bx", true,
                                  std::string(94, '.') + "bx"}));

std::vector<std::string> names(const std::vector<LabelEntry>& labels) {
    std::vector<std::string> out;
    for (const LabelEntry& e : labels) {
        std::string n(e.nameText());
        n.erase(n.find_last_not_of(' ') + 1);
        out.push_back(n + "@" + std::to_string(e.line + 1));
    }
    return out;
}

TEST(CollectLabels, TakesLineStartsByTheListRule) {
    // A label is the first word of a line, starting in column 0 and cut to 16 characters. It keeps
    // its ":", also an inner one as in "start:mov", and ends before a ";". A blank ahead of the
    // ":" rules out "db 'a:b'". Two-character names, "L1:" and "AB:", are left out while "A:" and
    // "ABC:" are listed.
    Text t({"start: mov ax,1", "  indented:", "; note: text", "db 'a:b'",
            "mov ax,1 ; x:", "L1:", "AB:", "A:", "ABC:", "name:  ; comment", "start:mov ax,1",
            "averyveryverylonglabel:", "x:;entry", ":colon", "a,b:", "no colon here"});
    EXPECT_EQ(names(collectLabels(t.store())),
              (std::vector<std::string>{"start:@1", "A:@8", "ABC:@9", "name:@10", "start:mov@11",
                                        "averyveryverylon@12", "x:@13", ":colon@14", "a,b:@15"}));
}

TEST(CollectLabels, StopsAt256InTextOrder) {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) lines.push_back("lab" + std::to_string(i) + ":");
    Text t(lines);
    const std::vector<LabelEntry> labels = collectLabels(t.store());
    ASSERT_EQ(labels.size(), 256u);
    EXPECT_EQ(labels.back().line, 255);
}

TEST(SortLabels, ByUnsignedBytesAndStableForEqualNames) {
    Text t({"LOOP:", "dup:", "LOOP1:", "zeta:", "Beta:", "dup:", "9lives:", "\x82xy:"});
    std::vector<LabelEntry> labels = collectLabels(t.store());
    sortLabels(labels);
    EXPECT_EQ(names(labels),
              (std::vector<std::string>{"9lives:@7", "Beta:@5", "LOOP1:@3", "LOOP:@1", "dup:@2",
                                        "dup:@6", "zeta:@4", "\x82xy:@8"}));
}

TEST(LetterTarget, FirstOfTheLetterElseTheLastBelowElseTheFirst) {
    Text t({"Alpha:", "Bravo:", "Bxy:", "Delta:", "Echo:", "zulu:"});
    std::vector<LabelEntry> labels = collectLabels(t.store());
    sortLabels(labels);
    EXPECT_EQ(letterTarget(labels, 'B'), 1);
    EXPECT_EQ(letterTarget(labels, 'c'), 2); // no C: the last B
    EXPECT_EQ(letterTarget(labels, 'Z'), 4); // "zulu:" is lower case, above Z
    Text lower({"abc:", "def:"});
    labels = collectLabels(lower.store());
    // The key becomes 'D', which lies below both names, so "def:" is not found and the first entry
    // is chosen.
    EXPECT_EQ(letterTarget(labels, 'd'), 0);
}

} // namespace
