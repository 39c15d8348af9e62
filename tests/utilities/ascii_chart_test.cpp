// The ASCII chart through the fake machine: its rows, its cursor over every edge, and what
// it types into the text.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_machine.h"
#include "utilities/utilities.h"

namespace {

namespace k = platform::keys;
// The key that opens the chart from the text. It has to stand in the queue before any key meant
// for the chart itself.
const std::uint16_t kAltA = k::altKey('a');

// Builds one run of a key script; runs are joined with the operator+ below. `n` must not be
// negative, because the cast to std::size_t would turn it into an enormous count.
std::vector<std::uint16_t> times(int n, std::uint16_t key) {
    return std::vector<std::uint16_t>(static_cast<std::size_t>(n), key);
}

// Appends behind whatever is already queued, so keys given earlier through m.keys() are read
// first.
void push(TestMachine& m, const std::vector<std::uint16_t>& keys) {
    m.fake.keyQueue.insert(m.fake.keyQueue.end(), keys.begin(), keys.end());
}

// Opens the chart on A.ASM and leaves it open after `keys`.
void openChart(TestMachine& m, const std::vector<std::uint16_t>& keys,
               const std::string& text = "mov\r\n") {
    m.file("A.ASM", text);
    // Alt A goes in before the caller's keys, and all of them before start(), which works through
    // the queue. Without an Esc in `keys` the chart is still on the screen when the checks run.
    m.keys({kAltA});
    push(m, keys);
    m.start("A.ASM");
}

// A row is ten cells: blank, character, blank, decimal right-aligned in three, blank, two hex
// digits and H. Decimals below 10 get a leading zero, so 5 gives " 05 05H" after the first three
// cells.
TEST(AsciiChart, RowsGiveCharacterDecimalAndHex) {
    EXPECT_EQ(asciiChartRow(65), " A  65 41H");
    // substr(3) drops the character's cells, leaving the two numbers to compare.
    EXPECT_EQ(asciiChartRow(200).substr(3), "200 C8H");
    EXPECT_EQ(asciiChartRow(5).substr(3), " 05 05H");
    EXPECT_EQ(asciiChartRow(10).substr(3), " 10 0AH");
    EXPECT_EQ(asciiChartRow(255), " \xff 255 FFH");
}

TEST(AsciiChart, OpensWithCodeOneSelectedAndTheHelpRow) {
    TestMachine m;
    openChart(m, {});
    // The frame takes columns 60 to 72, which leaves 11 cells inside: the ten of a row and one
    // blank.
    EXPECT_EQ(m.row(3, 60, 13), "\xda" + std::string(11, '\xc4') + "\xbf");
    EXPECT_EQ(m.row(4, 61, 11), asciiChartRow(1) + " ");
    // Sixteen codes fit on screen rows 4 to 19, so with code 1 on top the last line shows 1 + 15 =
    // 16.
    EXPECT_EQ(m.row(19, 61, 11), asciiChartRow(16) + " ");
    EXPECT_EQ(m.attrAt(4, 61), 0x4E);
    // Column 71 is the blank behind the row text; the selection bar covers it as well.
    EXPECT_EQ(m.attrAt(4, 71), 0x4E);
    EXPECT_EQ(m.attrAt(5, 61), 0x71);
    EXPECT_EQ(m.row(20, 61, 11), std::string(11, '\xc4'));
    EXPECT_EQ(m.attrAt(20, 61), 0x70);
    EXPECT_EQ(m.row(21, 61, 11), " \x1b \x01 '\x01' \x1a ");
    // Column 64 holds the bare character of the insertion hint, which follows the selected code.
    EXPECT_EQ(m.attrAt(21, 64), 0x17);
    EXPECT_EQ(m.row(24),
              "[Press <Left> to insert character,<Right> to insert with quotes, <ESC> to "
              "Exit ]");
    EXPECT_EQ(m.attrAt(24, 1), 0x71);
    EXPECT_EQ(m.attrAt(24, 7), 0x74);
    EXPECT_EQ(m.fake.cursor.row, 4);
    // The cursor stands on the character itself, one cell right of the row's leading blank.
    EXPECT_EQ(m.fake.cursor.column, 62);
    EXPECT_EQ(m.attrAt(23, 62), 0x08); // the shadow
}

struct ChartMove {
    const char* what;
    std::vector<std::uint16_t> keys;
    int topCode;  // code on the chart's top line; 0 for a filler row
    int selected; // selected code
};

// Takes `a` by value so that it can be extended and returned. A braced list cannot be an operand
// of +, which is why callers spell out std::vector<std::uint16_t>{...}.
std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a,
                                     const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(AsciiChart, CursorOverEveryEdge) {
    const std::vector<ChartMove> cases = {
        {"Up at code 1", {k::kUp}, 1, 1},
        {"Home at code 1", {k::kHome}, 1, 1},
        {"PgUp on the first page", {k::kDown, k::kPgUp}, 1, 1},
        {"Down to the last line", times(15, k::kDown), 1, 16},
        {"Down past the last line scrolls", times(17, k::kDown), 3, 18},
        {"Up past the first line scrolls", times(17, k::kDown) + times(16, k::kUp), 2, 2},
        {"End", {k::kEnd}, 240, 255},
        {"Down at code 255", {k::kEnd, k::kDown}, 240, 255},
        {"End then Home", {k::kEnd, k::kHome}, 1, 1},
        {"PgDn keeps the line", {k::kDown, k::kDown, k::kPgDn}, 17, 19},
        {"PgDn from 239 on line 0 shows 255 above the fillers",
         times(1, k::kEnd) + times(16, k::kUp) + times(1, k::kPgDn), 255, 255},
        {"PgDn from 230 on line 10 selects 246",
         times(26, k::kDown) + times(5, k::kUp) + times(13, k::kPgDn) + times(1, k::kPgDn), 236,
         246},
        {"PgDn from 245 is End",
         times(26, k::kDown) + times(5, k::kUp) + times(14, k::kPgDn) + times(1, k::kUp) +
             times(1, k::kPgDn),
         240, 255},
        {"PgUp with code 18 on top", times(32, k::kDown) + times(1, k::kPgUp), 2, 17},
        {"PgUp with code 17 on top is Home", times(31, k::kDown) + times(1, k::kPgUp), 1, 1},
        {"Other keys are ignored", {k::kDown, k::typed('x'), k::kF5, k::kTab}, 1, 2},
    };
    for (const ChartMove& move : cases) {
        SCOPED_TRACE(move.what);
        TestMachine m;
        openChart(m, move.keys);
        if (move.topCode == 0)
            EXPECT_EQ(m.row(4, 61, 10), std::string(10, '\xb1'));
        else
            EXPECT_EQ(m.row(4, 61, 10), asciiChartRow(move.topCode));
        // The line is taken from the cursor, then used to check that text, highlight and cursor
        // agree.
        const int line = m.fake.cursor.row - 4;
        // These are ASSERTs because `line` picks the screen row read below; a failure ends the
        // whole test, not just this case.
        ASSERT_GE(line, 0);
        ASSERT_LT(line, 16);
        EXPECT_EQ(m.row(4 + line, 61, 10), asciiChartRow(move.selected));
        EXPECT_EQ(m.fake.cursor.column, 62);
        // Walks all 16 lines to prove that exactly one is highlighted, so a bar left behind by an
        // earlier move is caught.
        for (int l = 0; l < 16; ++l)
            EXPECT_EQ(m.attrAt(4 + l, 61), l == line ? 0x4E : 0x71) << "line " << l;
        EXPECT_EQ(m.row(21, 64, 1), std::string(1, static_cast<char>(move.selected)));
    }
}

TEST(AsciiChart, LastPageShowsFillerRowsThatCannotBeSelected) {
    TestMachine m;
    // End puts 240 on top, 15 Ups reach it and the 16th scrolls to 239. PgDn then makes 255 the
    // top code, and the final Down has nowhere to go.
    openChart(m, times(1, k::kEnd) + times(16, k::kUp) + times(1, k::kPgDn) + times(1, k::kDown));
    EXPECT_EQ(m.row(4, 61, 10), asciiChartRow(255));
    for (int line = 1; line < 16; ++line)
        EXPECT_EQ(m.row(4 + line, 61, 11), std::string(10, '\xb1') + " ");
    EXPECT_EQ(m.fake.cursor.row, 4);
}

// Keys that select a code from the opened chart: n Down presses go to code n + 1.
std::vector<std::uint16_t> select(int code) {
    return times((code - 1) / 16, k::kPgDn) + times((code - 1) % 16, k::kDown);
}

// `line` is the whole first line expected after `key` is pressed on `code`, the file starting out
// as "mov".
struct Insertion {
    int code;
    std::uint16_t key;
    std::string line;
};

TEST(AsciiChart, InsertsBareOrQuotedAndRefusesLineControls) {
    // Codes 8, 9, 10 and 13 leave the text alone with either key, while other control codes such
    // as 1 and 26 go in. Quoting code 39 gives three quotes in a row.
    const std::vector<Insertion> cases = {
        {65, k::kLeft, "Amov"},
        {65, k::kEnter, "Amov"},
        {65, k::kRight, "'A'mov"},
        {39, k::kRight, "'''mov"},
        {26, k::kLeft,
         "\x1a"
         "mov"},
        {1, k::kLeft, "\x01mov"},
        {255, k::kRight, "'\xff'mov"},
        {13, k::kLeft, "mov"},
        {13, k::kRight, "mov"},
        {10, k::kLeft, "mov"},
        {10, k::kRight, "mov"},
        {9, k::kLeft, "mov"},
        {9, k::kRight, "mov"},
        {8, k::kLeft, "mov"},
        {8, k::kRight, "mov"},
    };
    for (const Insertion& c : cases) {
        SCOPED_TRACE(c.code);
        TestMachine m;
        openChart(m, select(c.code) + std::vector<std::uint16_t>{c.key, k::kEsc});
        EXPECT_EQ(m.line(0), c.line);
        // A refused character must not mark the file as modified either.
        EXPECT_EQ(m.editor->window.modified, c.line != "mov");
    }
}

TEST(AsciiChart, InsertionsFollowEachOtherWithTheChartKeptOpen) {
    TestMachine m;
    openChart(m, select(65) + std::vector<std::uint16_t>{k::kLeft, k::kDown, k::kRight});
    EXPECT_EQ(m.line(0), "A'B'mov");
    EXPECT_EQ(m.row(2, 0, 7), "A'B'mov"); // the view shows the change
    EXPECT_EQ(m.row(5, 61, 10), asciiChartRow(66));
    EXPECT_EQ(m.attrAt(5, 61), 0x4E);
    EXPECT_EQ(m.attrAt(23, 62), 0x08);    // the shadow is whole again
    EXPECT_EQ(m.row(24, 0, 6), "[Press"); // no clock over the help row
    EXPECT_EQ(m.row(24, 71, 8), "to Exit ");
    EXPECT_EQ(m.fake.cursor.row, 5);
}

TEST(AsciiChart, EscLeavesTheCursorBehindTheInsertionsAndBringsTheClockBack) {
    TestMachine m;
    openChart(m, select(65) + std::vector<std::uint16_t>{k::kLeft, k::kRight, k::kEsc});
    // One cell for A and three for 'A' put the cursor at column 4.
    EXPECT_EQ(m.editor->window.cursorColumn, 4);
    EXPECT_FALSE(m.editor->screen.clockHidden);
    EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2");
    EXPECT_EQ(m.row(24, 71, 7), "9:05 am");
    EXPECT_EQ(m.row(4, 60, 13), std::string(13, ' ')); // the chart is gone
}

TEST(AsciiChart, OverwriteModeStillInserts) {
    TestMachine m;
    m.file("A.ASM", "mov\r\n");
    // Ins has to come before Alt A, so this test queues its keys itself instead of calling
    // openChart.
    m.keys({k::kIns, kAltA});
    push(m, select(66) + std::vector<std::uint16_t>{k::kLeft, k::kEsc});
    m.start("A.ASM");
    EXPECT_EQ(m.line(0), "Bmov");
}

TEST(AsciiChart, RecordsTheLineForUndoOnce) {
    TestMachine m;
    openChart(m, {k::kEsc});
    EXPECT_EQ(m.line(0), "mov");
    EXPECT_FALSE(m.editor->window.modified);
    EXPECT_EQ(m.editor->undo.undoLine, 0);

    m.keys({kAltA});
    push(m, select(65) + std::vector<std::uint16_t>{k::kLeft, k::kLeft, k::kRight, k::kEsc,
                                                    k::kAltBackspace});
    // Continues on the same machine, with the chart opened a second time.
    m.run();
    EXPECT_EQ(m.line(0), "mov"); // one undo step takes back every insertion
}

// A quoted character at column 94 keeps its order; the next line keeps its text.
TEST(AsciiChartRegression, QuotedAtColumn94KeepsItsOrderAndTheNextLine) {
    TestMachine m;
    m.file("A.ASM", std::string(94, 'a') + "\r\nnext\r\n");
    m.keys({k::kEnd, kAltA});
    push(m, select(65) + std::vector<std::uint16_t>{k::kRight, k::kEsc});
    m.start("A.ASM");
    EXPECT_EQ(m.line(0), std::string(94, 'a') + "'A");
    EXPECT_EQ(m.line(1), "'");
    EXPECT_EQ(m.line(2), "next");
}

} // namespace
