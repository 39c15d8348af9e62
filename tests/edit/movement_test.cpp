/*
 * Runs cursor commands on small texts in which a "|" marks the cursor, then compares the text, the
 * cursor and the view. The table cases go through one parameterized test: EditBench is built from
 * the marked lines, run() applies the handlers in order, and marked() gives the text back with the
 * cursor drawn in. The page and file tests below read the cursor and window fields directly,
 * because the marked text does not show which line is at the top of the window.
 */
#include <gtest/gtest.h>

#include "core/commands.h"
#include "edit/movement.h"
#include "edit_bench.h"

namespace {

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string repeat(char ch, int n) {
    return std::string(static_cast<std::size_t>(n), ch);
}

// One row of the table. The column of "|" is a position in the whole line, not on the screen, so a
// row also gives the view's left column before and after. A closing "" in the lists is the empty
// last line of the text. indent comes last with a default, so that just the rows about Home and
// End on blank lines need to give it.
struct MoveCase {
    const char* name;
    std::vector<std::string> before;
    int left;
    std::vector<Step> steps;
    std::vector<std::string> after;
    int leftAfter; // -1: not checked
    int indent = 0;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const MoveCase& k, std::ostream* os) {
    *os << k.name;
}

class Movement : public ::testing::TestWithParam<MoveCase> {};

// marked() shows blanks up to the cursor or the last other character, whichever is further right.
// That is why the blanks behind "mov ax,bx" are gone from the expected line once Home has moved
// the cursor away from them.
TEST_P(Movement, MovesTheCursor) {
    const MoveCase& k = GetParam();
    EditBench b(k.before, k.left);
    // Must be set before run(), because Home and End read the indent while they move.
    b.ed().window.indentColumn = k.indent;
    b.run(k.steps);
    EXPECT_EQ(b.marked(), k.after);
    if (k.leftAfter >= 0) {
        EXPECT_EQ(b.ed().window.leftColumn, k.leftAfter);
    }
}

// End puts the cursor behind this text, in column 86. The view then has to start at 86 - 79 = 7 to
// keep the cursor on the last screen column.
const std::string k85 = repeat('a', 86); // last character in column 85

// Most left columns follow from an 80-column screen: the cursor must stay within left + 79. Right
// from 82 to 83 needs 4, End in column 95 needs 16, and a word starting in column 85 needs 6. To
// the left, a word starting in column 7 pulls the view to 7. Tab stops are counted on the screen:
// column 13 with left 3 is screen column 10, the next stop is 16, and 16 + 3 gives 19. From screen
// column 78 the stop would be 80, so the cursor halts at 79.
INSTANTIATE_TEST_SUITE_P(
    Cases, Movement,
    ::testing::Values(
        MoveCase{"LeftInLine", {"ab|c", ""}, 0, {cursorLeft}, {"a|bc", ""}, 0},
        MoveCase{"LeftAtLineStartGoesBehindLineAbove",
                 {"abc", "|x", ""},
                 0,
                 {cursorLeft},
                 {"abc|", "x", ""},
                 0},
        MoveCase{
            "LeftAtTextStartGoesToEndOfFirstLine", {"|abc", ""}, 0, {cursorLeft}, {"abc|", ""}, 0},
        MoveCase{"LeftAtScreenColumn0Scrolls",
                 {repeat('x', 3) + "|y", ""},
                 3,
                 {cursorLeft},
                 {"xx|xy", ""},
                 2},
        MoveCase{"RightScrollsAtColumn79",
                 {repeat(' ', 82) + "|", ""},
                 3,
                 {cursorRight},
                 {repeat(' ', 83) + "|", ""},
                 4},
        MoveCase{"RightAtColumn95GoesToNextLine",
                 {repeat(' ', 95) + "|", "next", ""},
                 16,
                 {cursorRight},
                 {"", "|next", ""},
                 0},
        MoveCase{
            "UpKeepsTheColumn", {"abcdef", "ab|", ""}, 0, {cursorUp}, {"ab|cdef", "ab", ""}, 0},
        MoveCase{"UpOnFirstLineStays", {"a|b", ""}, 0, {cursorUp}, {"a|b", ""}, 0},
        MoveCase{
            "DownKeepsTheColumn", {"ab|", "abcdef", ""}, 0, {cursorDown}, {"ab", "ab|cdef", ""}, 0},
        MoveCase{"DownOnALastLineThatHoldsTextNeverSplitsIt",
                 {"ab|cd"},
                 0,
                 {cursorDown},
                 {"abcd", "|"},
                 0},
        MoveCase{
            "DownOnLastLineIndents", {"    mov| ax"}, 0, {cursorDown}, {"    mov ax", "    |"}, 0},
        MoveCase{"DownOnEmptyLastLineAddsALine", {"a", "|"}, 0, {cursorDown}, {"a", "", "|"}, 0},
        MoveCase{"HomeGoesToIndentThenToStart",
                 {repeat(' ', 8) + "mov ax,bx   |", ""},
                 0,
                 {lineStart},
                 {repeat(' ', 8) + "|mov ax,bx", ""},
                 0,
                 8},
        MoveCase{"HomeTwiceReachesColumn0",
                 {repeat(' ', 8) + "mov ax,bx   |", ""},
                 0,
                 {lineStart, lineStart},
                 {"|" + repeat(' ', 8) + "mov ax,bx", ""},
                 0,
                 8},
        MoveCase{"HomeScrollsBack",
                 {repeat('x', 90) + "|", ""},
                 11,
                 {lineStart},
                 {"|" + repeat('x', 90), ""},
                 0},
        MoveCase{"EndBehindText", {"|mov ax", ""}, 0, {lineEnd}, {"mov ax|", ""}, 0},
        MoveCase{
            "EndBehindALineReachingColumn85", {"|" + k85, ""}, 0, {lineEnd}, {k85 + "|", ""}, 7},
        MoveCase{"EndOnAFullLineStandsOnItsLastCharacter",
                 {"|" + repeat('f', 96), ""},
                 0,
                 {lineEnd},
                 {repeat('f', 95) + "|f", ""},
                 16},
        MoveCase{"EndOnBlankLineGoesToIndent",
                 {"abc|", "", ""},
                 0,
                 {cursorDown, lineEnd},
                 {"abc", "     |", ""},
                 0,
                 5},
        MoveCase{"WordLeftToWordStart", {"mov  ax|", ""}, 0, {wordLeft}, {"mov  |ax", ""}, 0},
        MoveCase{"WordLeftFromWordStart", {"mov  |ax", ""}, 0, {wordLeft}, {"|mov  ax", ""}, 0},
        MoveCase{"WordLeftOverBlanksOnly", {"   |x", ""}, 0, {wordLeft}, {"|   x", ""}, 0},
        MoveCase{"WordLeftAtColumn0Stays", {"a", "|x", ""}, 0, {wordLeft}, {"a", "|x", ""}, 0},
        MoveCase{"WordLeftScrollsJustEnough",
                 {repeat(' ', 4) + "ab " + repeat('x', 88) + "|x"},
                 16,
                 {wordLeft},
                 {repeat(' ', 4) + "ab |" + repeat('x', 89)},
                 7},
        MoveCase{"WordRightToNextWord", {"|mov  ax", ""}, 0, {wordRight}, {"mov  |ax", ""}, 0},
        MoveCase{
            "WordRightInLastWordGoesToEnd", {"mov  a|x", ""}, 0, {wordRight}, {"mov  ax|", ""}, 0},
        MoveCase{"WordRightWithoutBlankGoesTo95",
                 {"|" + repeat('x', 96)},
                 0,
                 {wordRight},
                 {repeat('x', 95) + "|x"},
                 16},
        MoveCase{"WordRightScrollsJustEnough",
                 {"|a" + repeat(' ', 84) + "b"},
                 0,
                 {wordRight},
                 {"a" + repeat(' ', 84) + "|b"},
                 6},
        MoveCase{"WordRightToLineEndUsesEndRule",
                 {"ab|c" + repeat(' ', 10)},
                 2,
                 {wordRight},
                 {"abc|"},
                 0},
        MoveCase{
            "TabToNextStop", {"|", ""}, 0, {tabRight, tabRight}, {repeat(' ', 16) + "|", ""}, 0},
        MoveCase{"TabFrom78StopsAt79",
                 {repeat(' ', 78) + "|", ""},
                 0,
                 {tabRight},
                 {repeat(' ', 79) + "|", ""},
                 0},
        MoveCase{"TabCountsFromScreenEdge",
                 {repeat(' ', 13) + "|", ""},
                 3,
                 {tabRight},
                 {repeat(' ', 19) + "|", ""},
                 3},
        MoveCase{"ShiftTabFrom9",
                 {repeat(' ', 9) + "|", ""},
                 0,
                 {tabLeft},
                 {repeat(' ', 8) + "|", ""},
                 0},
        MoveCase{"ShiftTabFrom8", {repeat(' ', 8) + "|", ""}, 0, {tabLeft}, {"|", ""}, 0},
        MoveCase{"ShiftTabAt0", {"|", ""}, 0, {tabLeft}, {"|", ""}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MovementPages, PageDownAndUpMoveTheCursorAcrossTheWindow) {
    std::vector<std::string> lines(100, "x");
    lines[0] = "|x";
    EditBench b(lines);
    b.run({pageDown});
    EXPECT_EQ(b.c.line, 21);
    EXPECT_EQ(b.ed().window.topLine, 0); // on the last text row
    b.run({pageDown});
    EXPECT_EQ(b.c.line, 42);
    EXPECT_EQ(b.ed().window.topLine, 21);
    b.run({pageUp}); // from the last row: only the cursor crosses the window
    EXPECT_EQ(b.c.line, 21);
    EXPECT_EQ(b.ed().window.topLine, 21);
    b.run({pageUp});
    EXPECT_EQ(b.c.line, 0);
    EXPECT_EQ(b.ed().window.topLine, 0);
    // The line is set without moving the view. The page would end beyond the text, so the cursor
    // stops on the last line, 99, and the view ends with it: 99 - 21 = 78.
    b.c.line = 90;
    b.run({pageDown});
    EXPECT_EQ(b.c.line, 99);
    EXPECT_EQ(b.ed().window.topLine, 78);
    b.run({pageUp, pageUp, pageUp, pageUp, pageUp});
    EXPECT_EQ(b.c.line, 0);
}

// The target of endOfFile is on the last window row, so the top line is 58 - 21 = 37. Column 8 is
// right behind "last one".
TEST(MovementPages, TopAndEndOfFile) {
    std::vector<std::string> lines(60, "    line");
    lines[30] = "    l|ine";
    lines[58] = "last one";
    lines[59] = "";
    EditBench b(lines, 0);
    b.ed().window.topLine = 20;
    b.ed().window.indentColumn = 4;
    b.run({endOfFile});
    EXPECT_EQ(b.c.line, 58); // the line before the empty last line
    EXPECT_EQ(b.textColumn(), 8);
    EXPECT_EQ(b.ed().window.topLine, 37);
    b.run({topOfFile});
    EXPECT_EQ(b.c.line, 0);
    EXPECT_EQ(b.ed().window.topLine, 0);
    EXPECT_EQ(b.textColumn(), 4); // Home: the indent first
}

// The last line holds text here, so it is itself the target; there is no line before it to step
// back to.
TEST(MovementPages, EndOfFileOnOneLineText) {
    EditBench b({"ab|c"});
    b.run({endOfFile});
    EXPECT_EQ(b.marked(), (std::vector<std::string>{"abc|"}));
}

// A line has columns 0 to 95, so the cursor has to go on to a line that does not exist yet.
// lastLine is a position, hence 1 for two lines.
TEST(MovementPages, RightAtColumn95OfLastLineAddsALine) {
    EditBench b({repeat(' ', 95) + "|"}, 16);
    b.run({cursorRight});
    EXPECT_EQ(b.ed().text.lastLine, 1);
    EXPECT_EQ(b.c.line, 1);
    EXPECT_EQ(b.c.column, 0);
    EXPECT_EQ(b.ed().window.leftColumn, 0);
}

// The cursor is put inside "next", where each of these handlers would otherwise change its line or
// its column. A new bench for each handler keeps one result from hiding another.
TEST(MovementPages, ColumnMarkingFreezesLineAndWordMoves) {
    const std::vector<std::string> text = {"  mov ax,b|x  ; c", "next", ""};
    const Handler handlers[] = {lineStart, lineEnd, wordLeft, wordRight, topOfFile, endOfFile};
    for (Handler h : handlers) {
        EditBench b(text);
        b.ed().window.columnMarking = true;
        b.c.line = 1;
        b.c.column = 3;
        const Cursor before = b.c;
        b.run({h});
        EXPECT_EQ(b.c, before);
        EXPECT_EQ(b.ed().window.topLine, 0);
    }
}

} // namespace
