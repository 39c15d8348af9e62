/*
 * Runs the editing commands on small texts and compares the resulting lines, with "|" marking the
 * cursor before and after. Table rows go through EditBench: it loads the marked text, runs the
 * row's steps on one cursor and renders the text back with its mark. One fixture expects the
 * modified flag, one expects nothing to change, and one takes away the room for another line and
 * expects ResumeMainLoop with a single beep. Tests outside the tables cover window state and whole
 * ranges of lengths and scrolls. Mode, indent and limits are set after the bench is built, because
 * its constructor creates the editor, and before the steps run.
 */
#include <gtest/gtest.h>

#include "core/resume.h"
#include "edit/editing.h"
#include "edit/movement.h"
#include "edit_bench.h"
#include "resources/messages.h"

namespace {

// Takes an int so that column arithmetic in the cases needs no casts. A negative count would
// become a huge size and make the string constructor throw.
std::string repeat(char ch, int n) {
    return std::string(static_cast<std::size_t>(n), ch);
}

// 96 distinct-looking characters: a full line.
std::string fullLine() {
    std::string s;
    // Column i holds the digit i % 10, so a piece shows where it was cut: the text from column 10
    // starts with 0 again, and column 95 holds 5.
    for (int i = 0; i < 96; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

// Rows are filled by position, so the order of the fields is part of every table. A row that sets
// the last field must spell out the two before it, as the Overwrite row does with -1, 0, false.
struct EditCase {
    const char* name;
    // One string per line. A trailing "" is the empty last line of a text that ends with a line
    // break; without it the last line itself holds text, which several commands treat differently.
    std::vector<std::string> before;
    // Columns the view is scrolled by at the start. The mark counts text columns, so a mark at 93
    // with 14 here puts the cursor at screen column 79.
    int left;
    // Run in order, each step getting the cursor the one before returned.
    std::vector<Step> steps;
    std::vector<std::string> after;
    int leftAfter = -1; // -1: not checked
    // Starting value of the window's indent column. The table test does not compare it afterwards;
    // EditingIndent does that for two commands.
    int indent = 0;
    bool insert = true;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const EditCase& k, std::ostream* os) {
    *os << k.name;
}

// Holds no state: the test body builds a new bench for each row, so neither text nor cursor
// carries over.
class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, ChangesTheText) {
    const EditCase& k = GetParam();
    EditBench b(k.before, k.left);
    b.ed().window.indentColumn = k.indent;
    b.ed().window.insertMode = k.insert;
    b.run(k.steps);
    // Rendering pads the cursor's line with blanks up to the mark, so a cursor standing behind the
    // text is compared together with the text.
    EXPECT_EQ(b.marked(), k.after);
    if (k.leftAfter >= 0) {
        EXPECT_EQ(b.ed().window.leftColumn, k.leftAfter);
    }
    // Expected even of the BackspaceAtLineStart rows, where the lines stay the same and only the
    // cursor moves up. A command that must leave the flag alone belongs in EditingNothing.
    EXPECT_TRUE(b.ed().window.modified);
}

const std::string kFull = fullLine();

// The edges are the 96-column line and the 80-column view. PastRightEdge starts at 93 - 14 =
// screen column 79; two characters move the text column to 95 and the scroll to 16, so the cursor
// stays at 79. IntoFullLineAtItsIndent moves 92 characters plus the typed one: at indent 4 that
// would need 97 columns, so the new line starts at column 3 and ends exactly at 96.
INSTANTIATE_TEST_SUITE_P(
    Typing, Editing,
    ::testing::Values(
        EditCase{"Insert", {"abc|def", ""}, 0, {typing('x')}, {"abcx|def", ""}},
        EditCase{"Overwrite", {"abc|def", ""}, 0, {typing('x')}, {"abcx|ef", ""}, -1, 0, false},
        EditCase{"OnEmptyLastLineAddsALineFirst", {"a", "|"}, 0, {typing('x')}, {"a", "x|", ""}},
        // A last line that holds text is a file without a final line break: typing adds a
        // line below it and moves no text.
        EditCase{"TypingOnALastLineThatHoldsTextNeverSplitsIt",
                 {"ab|cd"},
                 0,
                 {typing('x')},
                 {"abx|cd", ""}},
        EditCase{"TypingIntoAFullLastLineSplitsItOnce",
                 {kFull.substr(0, 10) + "|" + kFull.substr(10)},
                 0,
                 {typing('x')},
                 {kFull.substr(0, 10), "x|" + kFull.substr(10), ""}},
        EditCase{"OnLastLineKeepsTheTextColumn",
                 {repeat(' ', 20) + "|"},
                 10,
                 {typing('x')},
                 {repeat(' ', 20) + "x|", ""},
                 10},
        EditCase{"IntoFullLineSplitsAtCursor",
                 {kFull.substr(0, 10) + "|" + kFull.substr(10), ""},
                 0,
                 {typing('x')},
                 {kFull.substr(0, 10), "x|" + kFull.substr(10), ""}},
        EditCase{"IntoFullLineAtColumn79Scrolled15SplitsAndLeavesTheNextLine",
                 {kFull.substr(0, 94) + "|" + kFull.substr(94), "next", ""},
                 15,
                 {typing('x')},
                 {kFull.substr(0, 94), "x|" + kFull.substr(94), "next", ""},
                 0},
        // The moved text starts left of the indent when the indent would push it out.
        EditCase{"IntoFullLineAtItsIndentLosesNothing",
                 {"    |" + kFull.substr(0, 92), ""},
                 0,
                 {typing('x')},
                 {"", "   x|" + kFull.substr(0, 92), ""},
                 0},
        // Left to us: at column 79 with less scroll the line splits too, and nothing is lost.
        EditCase{"IntoFullLineAtColumn79SplitsFirst",
                 {kFull.substr(0, 79) + "|" + kFull.substr(79), ""},
                 0,
                 {typing('x')},
                 {kFull.substr(0, 79), "x|" + kFull.substr(79), ""},
                 0},
        EditCase{"OverwriteIntoFullLineReplaces",
                 {kFull.substr(0, 10) + "|" + kFull.substr(10), ""},
                 0,
                 {typing('x')},
                 {kFull.substr(0, 10) + "x|" + kFull.substr(11), ""},
                 -1,
                 0,
                 false},
        EditCase{"PastRightEdgeScrollsBehindEachCharacter",
                 {repeat('a', 93) + "|", ""},
                 14,
                 {typing('x'), typing('y')},
                 {repeat('a', 93) + "xy|", ""},
                 16},
        EditCase{"InsertCharacterIgnoresOverwriteMode",
                 {"abc|def", ""},
                 0,
                 {[](Editor& ed, Cursor c) { return insertCharacter(ed, c, 'x'); }},
                 {"abcx|def", ""},
                 -1,
                 0,
                 false},
        EditCase{"InsertCharacterSplitsAFullLineAndLosesNothing",
                 {kFull.substr(0, 1) + "|" + kFull.substr(1)},
                 0,
                 {[](Editor& ed, Cursor c) { return insertCharacter(ed, c, 'x'); }},
                 {kFull.substr(0, 1), "x|" + kFull.substr(1), ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Joins and splits are worked out against the same 96 columns. In DelJoinsOnlyTheFirstWordsThatFit
// the next line has 56 characters and the cursor is at 50, 106 in all, so only "alpha" moves up.
// In EnterDropsWhatPassesColumn95 an indent of 4 pushes a full line to 100 columns, and 4 of its
// 92 letters are lost. In AltSlashKeepsScreenColumnDropsScroll text column 30 under a scroll of 10
// is screen column 20; with the scroll back at 0 the cursor stands at text column 20.
INSTANTIATE_TEST_SUITE_P(
    Deleting, Editing,
    ::testing::Values(
        EditCase{"BackspaceInLine", {"abc|d", ""}, 0, {deleteLeft}, {"ab|d", ""}},
        EditCase{"BackspaceAtLineStartGoesBehindLineAbove",
                 {"mov ax", "|bx", ""},
                 0,
                 {deleteLeft},
                 {"mov ax|", "bx", ""}},
        EditCase{"BackspaceAtLineStartGoesBehindALongLine",
                 {repeat('a', 79) + "b", "|x", ""},
                 0,
                 {deleteLeft},
                 {repeat('a', 79) + "b|", "x", ""}},
        EditCase{"DelInLine", {"a|bc", ""}, 0, {deleteCharacter}, {"a|c", ""}},
        EditCase{"DelJoinsAtCursor",
                 {"mov ax,|", "    bx", ""},
                 0,
                 {deleteCharacter},
                 {"mov ax,|bx", ""},
                 -1,
                 4},
        EditCase{"DelJoinsAtIndentWhenCursorIsLeftOfIt",
                 {"ab|", "cd", ""},
                 0,
                 {deleteCharacter},
                 {"ab|    cd", ""},
                 -1,
                 6},
        EditCase{
            "DelJoinsABlankLine", {"abc|", "", "x", ""}, 0, {deleteCharacter}, {"abc|", "x", ""}},
        // The whole next line moves, also its last character where End stands on it.
        EditCase{"DelJoinsALineReachingColumn85",
                 {"abcde|", repeat('z', 86), ""},
                 0,
                 {deleteCharacter},
                 {"abcde|" + repeat('z', 86), ""}},
        EditCase{"DelJoinsOnlyTheFirstWordsThatFit",
                 {repeat('x', 50) + "|", "alpha " + repeat('b', 50), ""},
                 0,
                 {deleteCharacter},
                 {repeat('x', 50) + "|alpha", repeat('b', 50), ""}},
        EditCase{"DelJoinCutsAtTheWordAfterTheIndent",
                 {repeat('x', 70) + "|", "ab cd " + repeat('e', 20) + " " + repeat('f', 20), ""},
                 0,
                 {deleteCharacter},
                 {repeat('x', 70) + "|ab cd", repeat('e', 20) + " " + repeat('f', 20), ""},
                 -1,
                 3},
        EditCase{"EnterSplitsAndIndents",
                 {"    mov ax,|bx", ""},
                 0,
                 {splitLine},
                 {"    mov ax,", "    |bx", ""},
                 0},
        EditCase{"EnterInLeadingBlanksAddsIndent",
                 {"|    nop", ""},
                 0,
                 {splitLine},
                 {"", "    |    nop", ""},
                 0},
        EditCase{"EnterOnBlankLineUsesIndentColumn",
                 {"|", ""},
                 0,
                 {splitLine},
                 {"", "      |", ""},
                 0,
                 6},
        EditCase{"EnterDropsWhatPassesColumn95",
                 {"|" + repeat(' ', 4) + repeat('q', 92), ""},
                 0,
                 {splitLine},
                 {"", repeat(' ', 4) + "|" + repeat(' ', 4) + repeat('q', 88), ""},
                 0},
        EditCase{
            "EnterInOverwriteMode", {"ab|cd", ""}, 0, {splitLine}, {"ab", "|cd", ""}, 0, 0, false},
        EditCase{"EnterScrolledBackToColumn0",
                 {repeat('a', 90) + "|b", ""},
                 11,
                 {splitLine},
                 {repeat('a', 90), "|b", ""},
                 0},
        EditCase{"CtrlDelDeletesToNextWord", {"|mov  ax", ""}, 0, {deleteWordRight}, {"|ax", ""}},
        EditCase{"CtrlDelInLastWordDeletesToEnd",
                 {"mov a|x   ", ""},
                 0,
                 {deleteWordRight},
                 {"mov a|", ""}},
        EditCase{
            "CtrlBackspaceDeletesToWordStart", {"mov  |ax", ""}, 0, {deleteWordLeft}, {"|ax", ""}},
        EditCase{
            "CtrlBackspaceInsideWord", {"mov ax|,bx", ""}, 0, {deleteWordLeft}, {"mov |,bx", ""}},
        EditCase{"AltSlashBlanksToTheEnd",
                 {"abc|def", "x", ""},
                 0,
                 {deleteToLineEnd},
                 {"abc|", "x", ""},
                 0},
        EditCase{"AltSlashKeepsScreenColumnDropsScroll",
                 {repeat('a', 30) + "|bcd", ""},
                 10,
                 {deleteToLineEnd},
                 {repeat('a', 20) + "|" + repeat('a', 10), ""},
                 0},
        EditCase{"AltSlashOnLastLineAddsAnEmptyLine",
                 {"    ab|cd"},
                 0,
                 {deleteToLineEnd},
                 {"    ab|", ""},
                 0,
                 2},
        EditCase{"AltBackslashRemovesTheLine",
                 {"a", "bcde|f", "  d", ""},
                 3,
                 {deleteLine},
                 {"a", "  d|", ""},
                 3},
        EditCase{"AltBackslashOnLastLineBlanksIt",
                 {"    a", "x|y"},
                 0,
                 {deleteLine},
                 {"    a", "    |"},
                 0},
        EditCase{"AltBackslashOnOnlyLine", {"  x|y"}, 0, {deleteLine}, {"|"}, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A row for a command that finds nothing to do. It has one step and starts unscrolled in the
// editor's default mode.
struct NoChange {
    const char* name;
    std::vector<std::string> before;
    Step step;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const NoChange& k, std::ostream* os) {
    *os << k.name;
}

class EditingNothing : public ::testing::TestWithParam<NoChange> {};

TEST_P(EditingNothing, LeavesTextAndCursor) {
    const NoChange& k = GetParam();
    EditBench b(k.before);
    // Rendered from the bench instead of taken from the row, so any padding is the same on both
    // sides of the comparison.
    const std::vector<std::string> before = b.marked();
    b.run({k.step});
    EXPECT_EQ(b.marked(), before);
    // A command without effect must not make an untouched text count as changed.
    EXPECT_FALSE(b.ed().window.modified);
}

// Some rows refuse although text follows. DelJoinAtColumn78 would need only 79 columns and still
// does nothing, while DelJoinOfOneLongWord would need 50 + 60 = 110 and has no blank to cut at.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditingNothing,
    ::testing::Values(
        NoChange{"BackspaceAtTextStart", {"|abc", ""}, deleteLeft},
        NoChange{"DelBehindSecondToLastLine", {"abc", "def|", ""}, deleteCharacter},
        NoChange{"DelBehindLastLine", {"abc", "def|"}, deleteCharacter},
        NoChange{"DelJoinAtColumn78", {repeat(' ', 78) + "|", "x", ""}, deleteCharacter},
        // A first word that cannot fit: the join ends without a change.
        NoChange{
            "DelJoinOfOneLongWord", {repeat('x', 50) + "|", repeat('y', 60), ""}, deleteCharacter},
        NoChange{"CtrlDelInTrailingBlanks", {"ab   |", ""}, deleteWordRight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditingToggle, InsTogglesTheMode) {
    // Relies on a new editor starting in insert mode: the first toggle has to switch it off.
    EditBench b({"|"});
    b.run({toggleInsert});
    EXPECT_FALSE(b.ed().window.insertMode);
    b.run({toggleInsert});
    EXPECT_TRUE(b.ed().window.insertMode);
}

TEST(EditingIndent, AltSlashKeepsIndentColumnAndAltBackslashUpdatesIt) {
    EditBench b({"        deep", "x|y"});
    b.ed().window.indentColumn = 2;
    b.run({deleteToLineEnd});
    // Still the value set by hand, although the line above is indented by 8.
    EXPECT_EQ(b.ed().window.indentColumn, 2);
    b.c.line = 2; // the new last line
    b.run({deleteLine});
    EXPECT_EQ(b.ed().window.indentColumn, 0); // as for a new line below "x"
    EXPECT_EQ(b.ed().text.lastLine, 2);
}

// With no room for a line, every command that would add one beeps and changes nothing.
struct FullStoreCase {
    const char* name;
    std::vector<std::string> before;
    // Starting scroll, and also the scroll expected after the refusal.
    int left;
    Step step;
    // Inverted into the insert mode by both tests. Overwriting needs room too when the cursor is
    // on the last line, because a line is added below it.
    bool overwrite = false;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const FullStoreCase& k, std::ostream* os) {
    *os << k.name;
}

// Shared by two tests, so each row is tried once with no free record and once at the line limit.
class FullStore : public ::testing::TestWithParam<FullStoreCase> {};

TEST_P(FullStore, RefusesWithoutChange) {
    const FullStoreCase& k = GetParam();
    EditBench b(k.before, k.left);
    b.ed().window.insertMode = !k.overwrite;
    // Has to follow the construction of the bench, since loading the row's lines needs records
    // itself.
    b.ed().text.heapRecords = b.ed().text.heapTop; // every record in use
    const std::vector<std::string> before = b.marked();
    const Cursor c = b.c;
    // The exception leaves the command before it returns a cursor, so the mark below is drawn at
    // the position the command started from.
    EXPECT_THROW(b.run({k.step}), ResumeMainLoop);
    b.c = c;
    EXPECT_EQ(b.marked(), before);
    // Catches a command that scrolls the view before it finds out that there is no room.
    EXPECT_EQ(b.ed().window.leftColumn, k.left);
    EXPECT_FALSE(b.ed().window.modified);
    EXPECT_EQ(b.m.fake.beeps, 1);
    std::string bottom;
    // Reads the first 24 cells of the bottom row, 1920 to 1943, from the screen as it was at the
    // beep. The comparison is for the whole string, so the message has to be exactly 24 characters
    // long.
    for (int i = 0; i < 24; ++i) bottom += static_cast<char>(b.m.fake.screenAtBeep[24 * 80 + i].ch);
    EXPECT_EQ(bottom, msg::kNoRoomForLine);
}

// The same commands on a text of lineLimit lines: a save of it must load back whole.
TEST_P(FullStore, RefusesAtTheLineLimit) {
    const FullStoreCase& k = GetParam();
    EditBench b(k.before, k.left);
    b.ed().window.insertMode = !k.overwrite;
    // lastLine is an index, so one more is the number of lines: a text of one line gets a limit of
    // 1. Records are left alone here, which makes the limit the only reason to refuse.
    b.ed().text.lineLimit = b.ed().text.lastLine + 1;
    const std::vector<std::string> before = b.marked();
    const Cursor c = b.c;
    EXPECT_THROW(b.run({k.step}), ResumeMainLoop);
    b.c = c;
    EXPECT_EQ(b.marked(), before);
    EXPECT_EQ(b.m.fake.beeps, 1);
}

// Each row must be a command that needs another line. JoinThatMustCut qualifies although the same
// join, when it succeeds in the Deleting table, ends with as many lines as it began with. The
// scrolled rows put the cursor at screen column 79, for example 94 - 15 or 95 - 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullStore,
    ::testing::Values(FullStoreCase{"TypeOnLastLine", {"ab|c"}, 0, typing('x')},
                      FullStoreCase{"TypeOverwriteOnLastLine", {"ab|c"}, 0, typing('x'), true},
                      FullStoreCase{"TypeIntoFullLine",
                                    {fullLine().substr(0, 10) + "|" + fullLine().substr(10), ""},
                                    0,
                                    typing('x')},
                      FullStoreCase{"TypeIntoFullLineAtColumn79",
                                    {fullLine().substr(0, 80) + "|" + fullLine().substr(80), ""},
                                    1,
                                    typing('x')},
                      FullStoreCase{"TypeIntoFullLineAtColumn79Scrolled15",
                                    {fullLine().substr(0, 94) + "|" + fullLine().substr(94), ""},
                                    15,
                                    typing('x')},
                      FullStoreCase{"Enter", {"ab|c", ""}, 0, splitLine},
                      FullStoreCase{"DownOnLastLine", {"ab|c"}, 0, cursorDown},
                      FullStoreCase{
                          "RightAtColumn95OfLastLine", {repeat('r', 95) + "|r"}, 16, cursorRight},
                      FullStoreCase{"AltSlashOnLastLine", {"ab|c"}, 0, deleteToLineEnd},
                      FullStoreCase{"JoinThatMustCut",
                                    {repeat('x', 50) + "|", "alpha " + repeat('b', 50), ""},
                                    0,
                                    deleteCharacter}),
    [](const auto& info) { return std::string(info.param.name); });

// End, then typing, on lines of 70 to 96 columns from any view: each character lands where
// the cursor stands, in order, and what does not fit goes on on a new line; the next line is
// never touched. Once scrolled to 15, End stopped on the last character and typing went in
// front of it or into the next line.
TEST(TypingRegression, EndAndTypeNearColumn95KeepOrderAndTheNextLine) {
    // Lengths run up to the full line, and scrolls up to 16, where text column 95 reaches screen
    // column 79.
    for (int length = 70; length <= 96; ++length) {
        for (int left = 0; left <= 16; ++left) {
            SCOPED_TRACE("length " + std::to_string(length) + " leftColumn " +
                         std::to_string(left));
            // The different last character shows the order: a Q typed in front of the end would
            // come out as "QZ".
            const std::string line = repeat('y', length - 1) + "Z";
            EditBench end({line, "next", ""}, left);
            // Without a mark the bench would place the cursor at 0 - left, a negative screen
            // column for a scrolled view. Screen column 0 is text column `left`.
            end.c = Cursor{0, 0};
            end.run({lineEnd, typing('Q')});
            // At length 95 the Q still fits and fills the line. At 96 there is no column left, so
            // it gets a line of its own.
            if (length < 96) {
                EXPECT_EQ(end.lines(), (std::vector<std::string>{line + "Q", "next", ""}));
            } else {
                EXPECT_EQ(end.lines(), (std::vector<std::string>{line, "Q", "next", ""}));
            }

            // Typed from a view scrolled by `left`, one blank behind the text.
            const int at = std::min(length, 95);
            const std::string text = repeat('a', length);
            // Raises the scroll where needed so that column `at` is in view: for 95 it is at least
            // 16, for 90 at least 11.
            EditBench typed({text, "next", ""}, std::max(left, at - 79));
            typed.c = Cursor{0, at - typed.ed().window.leftColumn};
            // Makes the one blank between text and typing: from column 70 the cursor goes to 71,
            // and column 70 stays blank.
            typed.run({cursorRight});
            for (const char ch : std::string("XYZW")) typed.run({typing(ch)});
            std::vector<std::string> want;
            // Five characters are added, the blank and XYZW. Length 91 fills the line exactly to
            // 96; length 94 would give 99, so the blank and X stay and "YZW" goes on a new line
            // above "next".
            if (length < 95) {
                const std::string all = text + " XYZW";
                want = {all.substr(0, 96)};
                if (all.size() > 96) want.push_back(all.substr(96));
                want.insert(want.end(), {"next", ""});
            } else {
                want = {text, "XYZWnext", ""}; // Right at column 95 went to the next line
            }
            EXPECT_EQ(typed.lines(), want);
        }
    }
}

// Nothing can be split off in front of a full line that would make room there.
TEST(Typing, AtColumn0OfAFullLineBeepsAndChangesNothing) {
    // Both modes run on the same text, because only inserting needs a free column.
    for (const bool overwrite : {false, true}) {
        EditBench b({"|" + fullLine(), "next", ""});
        b.ed().window.insertMode = !overwrite;
        if (overwrite) {
            // Overwriting replaces the character at column 0, so the full line keeps its length
            // and no split is needed.
            b.run({typing('x')});
            EXPECT_EQ(b.lines()[0], "x" + fullLine().substr(1));
            continue;
        }
        // Moving everything from column 0 down would give another full line. With blanks in front
        // of the cursor it works, as in IntoFullLineAtItsIndent, where the moved text starts
        // further left.
        EXPECT_THROW(b.run({typing('x')}), ResumeMainLoop);
        EXPECT_EQ(b.lines(), (std::vector<std::string>{fullLine(), "next", ""}));
        EXPECT_EQ(b.m.fake.beeps, 1);
        EXPECT_FALSE(b.ed().window.modified);
    }
}

} // namespace
