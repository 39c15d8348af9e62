/*
 * Runs editor commands on small texts in which "|" marks the cursor, and compares the text, cursor
 * and window state left behind. Most cases are table rows: the Macro fixture builds an EditBench
 * from a row, sets the window state, runs the step and compares marked() with the expected lines.
 * TooLittleRoom cuts down the free records and expects a refusal that changes nothing. The
 * remaining tests cover undo, the date and time texts, the reminder and, through TestMachine, the
 * way from keys to macros.
 */
#include <gtest/gtest.h>

#include "asmtools/asmtools.h"
#include "core/resume.h"
#include "edit/edit_bench.h"
#include "edit/undo.h"
#include "resources/messages.h"
#include "screen/date_time.h"
#include "screen/view.h"

namespace {

std::string repeat(char ch, int n) {
    return std::string(static_cast<std::size_t>(n), ch);
}

// A line of the full 96 characters. Character i is the digit i % 10, so a lost or shifted one
// shows up, and the last, at index 95, is a '5'.
std::string fullLine() {
    std::string s;
    for (int i = 0; i < 96; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

const std::string kFull = fullLine();
const std::string kRule = ";" + repeat('\xC4', 58);

// Rows fill the fields by position and stop where the defaults will do; 0, 0, -1, true is what it
// takes to reach columnMarking. A new field belongs at the end, or existing rows would set the
// wrong ones.
struct MacroCase {
    const char* name;
    std::vector<std::string> before;
    Step step;
    std::vector<std::string> after;
    int indent = 0;
    // Text columns scrolled off to the left. With 11, a cursor in text column 90 stands in screen
    // column 79, the last one.
    int left = 0;
    int leftAfter = -1; // -1: not checked
    bool columnMarking = false;
    bool insert = true;
    int indentAfter = -1; // -1: not checked
};

// gtest finds PrintTo through the namespace of its argument, so it has to stay beside MacroCase.
// Without it a failing case would be reported as raw bytes instead of its name.
void PrintTo(const MacroCase& k, std::ostream* os) {
    *os << k.name;
}

class Macro : public ::testing::TestWithParam<MacroCase> {};

TEST_P(Macro, ChangesTheText) {
    const MacroCase& k = GetParam();
    EditBench b(k.before, k.left);
    b.ed().window.indentColumn = k.indent;
    b.ed().window.columnMarking = k.columnMarking;
    b.ed().window.insertMode = k.insert;
    b.run({k.step});
    EXPECT_EQ(b.marked(), k.after);
    if (k.leftAfter >= 0) {
        EXPECT_EQ(b.ed().window.leftColumn, k.leftAfter);
    }
    if (k.indentAfter >= 0) {
        EXPECT_EQ(b.ed().window.indentColumn, k.indentAfter);
    }
    // The macros insert even in overwrite mode, so one that switches the mode for its own use has
    // to put it back.
    EXPECT_EQ(b.ed().window.insertMode, k.insert);
}

const Step kF9 = commentLine;
// Takes one ";" away, and only from column 0: ";;abc" becomes ";abc", while a ";" behind blanks
// stays and the cursor goes to column 0 of the same line. A last line with text gets a blank line
// below it for the cursor.
const Step kAltF9 = uncommentLine;

// No room for the ";" in front of a full line: refused with a beep, the line kept whole.
TEST(CommentLine, FullLineIsRefused) {
    EditBench b({"|" + kFull, "x", ""});
    EXPECT_THROW(b.run({kF9}), ResumeMainLoop);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{kFull, "x", ""}));
    EXPECT_EQ(b.m.fake.beeps, 1);
}

// The ";" goes to the indent column if the cursor stands right of it, otherwise to column 0: with
// indent 8, a cursor in column 20 puts it in column 8 and one in column 4 puts it in column 0. The
// cursor then moves to that same column of the next line. While columns are being marked the
// cursor's own column is taken: "ab|cd" becomes "ab;cd".
INSTANTIATE_TEST_SUITE_P(
    Comments, Macro,
    ::testing::Values(
        MacroCase{"AtColumnZero", {"|abc", "def", ""}, kF9, {";abc", "|def", ""}},
        MacroCase{"RightOfIndentGoesToIndent",
                  {"        mov ax,bx   |", "next", ""},
                  kF9,
                  {"        ;mov ax,bx", "next    |", ""},
                  8},
        MacroCase{"AtIndentGoesToColumnZero",
                  {"        ;mov", "    |next", ""},
                  kF9,
                  {"        ;mov", ";    next", "|"},
                  8},
        MacroCase{"ScrolledViewStillAtIndent",
                  {repeat('a', 90) + "|", "x", ""},
                  kF9,
                  {";" + repeat('a', 90), "|x", ""},
                  0,
                  11,
                  0},
        MacroCase{"BlankLastLine", {"a", "|"}, kF9, {"a", ";", "|"}},
        // The fix: the text of a last line is not split off before it is commented.
        MacroCase{"LastLineWithTextIsNotSplit", {"ab|c"}, kF9, {";abc", "|"}},
        // The blank line added below an indented last line leaves the indent as it was, so
        // the ";" goes where it goes on any other line.
        MacroCase{"LineAddedBelowLastLineKeepsTheIndent",
                  {"        ab|c"},
                  kF9,
                  {";        abc", "|"},
                  0,
                  0,
                  -1,
                  false,
                  true,
                  0},
        MacroCase{"WhileMarkingColumnsAtTheCursor",
                  {"ab|cd", "x", ""},
                  kF9,
                  {"ab;cd", "x |", ""},
                  0,
                  0,
                  -1,
                  true},
        MacroCase{"InOverwriteModeStillInserts",
                  {"|abc", "d", ""},
                  kF9,
                  {";abc", "|d", ""},
                  0,
                  0,
                  -1,
                  false,
                  false},
        MacroCase{"UncommentRemovesOne", {";;ab|c", "x", ""}, kAltF9, {";abc", "|x", ""}},
        MacroCase{"UncommentLeavesIndentedComment",
                  {"        ;mov|", "x", ""},
                  kAltF9,
                  {"|        ;mov", "x", ""}},
        MacroCase{"UncommentScrolledView",
                  {";" + repeat('a', 90) + "|", "x", ""},
                  kAltF9,
                  {repeat('a', 90), "|x", ""},
                  0,
                  12,
                  0},
        MacroCase{"UncommentBlankLastLine", {"a", "  |"}, kAltF9, {"a", "|", ""}},
        MacroCase{"UncommentLastLineWithTextIsNotSplit", {";ab|c"}, kAltF9, {"abc", "|"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Brings insertLocalLabel, which wants a digit as well, into the two-argument form of a Step. The
// digit is captured by value because the step runs after this call has returned.
Step label(char digit) {
    return [digit](Editor& ed, Cursor c) { return insertLocalLabel(ed, c, digit); };
}

// The cursor's line moves down whole and the cursor goes with it to the indent column, even past
// the text: with indent 8 it ends in column 8 behind "  nop". The indentAfter values make sure
// that the label, which begins in column 0, leaves the remembered indent alone.
INSTANTIATE_TEST_SUITE_P(
    LocalLabels, Macro,
    ::testing::Values(
        MacroCase{"AboveTheLineAtItsIndent",
                  {"x", "    mov a|x,1", ""},
                  label('3'),
                  {"x", "L3:", "    |mov ax,1", ""},
                  4,
                  0,
                  0,
                  false,
                  true,
                  4},
        MacroCase{"KeepsTheRememberedIndent",
                  {"  |nop", ""},
                  label('0'),
                  {"L0:", "  nop   |", ""},
                  8,
                  0,
                  -1,
                  false,
                  true,
                  8},
        MacroCase{"ScrolledViewAtLineStart",
                  {repeat('a', 90) + "|", ""},
                  label('9'),
                  {"L9:", "|" + repeat('a', 90), ""},
                  0,
                  12,
                  0},
        // The fix: the label gets a line of its own instead of pushing the text right.
        MacroCase{"FullLineLosesNothing", {"|" + kFull, ""}, label('1'), {"L1:", "|" + kFull, ""}},
        MacroCase{"OnTheLastLine", {"a", "b|c"}, label('2'), {"a", "L2:", "|bc"}}),
    [](const auto& info) { return std::string(info.param.name); });

const Step kHeader = insertCommentHeader;

// Adds three lines: the rule, a ";" and a blank one for the cursor. A 96-character line above
// keeps 95, and its last one, the '5', lands on the third new line. While columns are being marked
// the break comes at the cursor's column, so a cursor in column 2 splits "abcdef" into "ab" and
// "cdef".
INSTANTIATE_TEST_SUITE_P(
    CommentHeader, Macro,
    ::testing::Values(
        MacroCase{
            "AboveTheCursorLine", {"a", "pr|oc", ""}, kHeader, {"a", kRule, ";", "|", "proc", ""}},
        MacroCase{"CursorBackAtTheIndent",
                  {"    a", "    |proc", ""},
                  kHeader,
                  {"    a", kRule, ";", "    |", "    proc", ""},
                  4,
                  0,
                  0,
                  false,
                  true,
                  4},
        MacroCase{
            "OnTheFirstLineGoesBelowIt", {"pr|oc", ""}, kHeader, {"proc", kRule, ";", "|", ""}},
        // The fix: behind a line reaching column 79 End stands on its last character, which
        // the header would take; the macro goes behind it.
        MacroCase{"LineAboveReachingColumn79KeepsItsEnd",
                  {repeat('x', 86), "|proc", ""},
                  kHeader,
                  {repeat('x', 86), kRule, ";", "|", "proc", ""}},
        MacroCase{"FullLineAboveGivesUpItsLastCharacter",
                  {kFull, "|p", ""},
                  kHeader,
                  {kFull.substr(0, 95), kRule, ";", "|5", "p", ""}},
        MacroCase{"WhileMarkingColumnsSplitsTheLineAbove",
                  {"abcdef", "xy|z", ""},
                  kHeader,
                  {"ab", kRule, ";", "|cdef", "xyz", ""},
                  0,
                  0,
                  -1,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

const Step kString = stringDataMacro;
// With "db '" in front, 76 characters fill exactly 80 columns. The closing "',0" then brings the
// cursor to column 83, which is screen column 79 once the view has scrolled by 4.
const std::string kMessage76 = repeat('m', 76);

// The closing characters go behind the end of the line, except while columns are being marked,
// when they follow the opening quote at once. In the longest case 4 + 90 + 2 characters fill the
// 96 columns, which leaves the "0" for the next line.
INSTANTIATE_TEST_SUITE_P(
    StringData, Macro,
    ::testing::Values(MacroCase{"WrapsTheRestOfTheLine",
                                {"|Hello", ""},
                                kString,
                                {"db 'Hello',0|", ""},
                                0,
                                0,
                                -1,
                                false,
                                false},
                      MacroCase{"FromTheCursor", {"msg |Hi", ""}, kString, {"msg db 'Hi',0|", ""}},
                      MacroCase{"BlankLine", {"    |", ""}, kString, {"    db '',0|", ""}, 4},
                      MacroCase{"WhileMarkingColumnsAtTheCursor",
                                {"|Hello", ""},
                                kString,
                                {"db '',0|Hello", ""},
                                0,
                                0,
                                -1,
                                true},
                      // The fix: an 80-column result is not closed in front of its last character.
                      MacroCase{"Message76Characters",
                                {"|" + kMessage76, ""},
                                kString,
                                {"db '" + kMessage76 + "',0|", ""},
                                0,
                                0,
                                4},
                      // The closing characters keep their order; what does not fit goes
                      // on on a new line, as typing goes on.
                      MacroCase{"NearColumn95GoesOnOnANewLine",
                                {"|" + repeat('m', 90), ""},
                                kString,
                                {"db '" + repeat('m', 90) + "',", "0|", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- refusals: every macro that adds lines checks for all of them first

struct RoomCase {
    const char* name;
    std::vector<std::string> before;
    Step step;
    int room; // records still free
};

void PrintTo(const RoomCase& k, std::ostream* os) {
    *os << k.name;
}

class TooLittleRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(TooLittleRoom, RefusesWithoutChange) {
    const RoomCase& k = GetParam();
    EditBench b(k.before, 3);
    // Sets the limit just above the records in use, so that exactly k.room more can be taken. It
    // has to follow the construction of the bench, which fills the text.
    b.ed().text.heapRecords = b.ed().text.heapTop + k.room;
    const std::vector<std::string> before = b.marked();
    const Cursor c = b.c;
    EXPECT_THROW(b.run({k.step}), ResumeMainLoop);
    // marked() shows the cursor too. A command that throws hands back no new one, so the
    // comparison uses the old.
    b.c = c;
    EXPECT_EQ(b.marked(), before);
    EXPECT_EQ(b.ed().window.leftColumn, 3);
    EXPECT_FALSE(b.ed().window.modified);
    EXPECT_EQ(b.m.fake.beeps, 1);
    std::string bottom;
    for (std::size_t i = 0; i < msg::kNoRoomForLine.size(); ++i)
        bottom += static_cast<char>(b.m.fake.screenAtBeep[24 * 80 + i].ch);
    EXPECT_EQ(bottom, msg::kNoRoomForLine);
}

// The header needs three records and is offered two; checking line by line would leave the rule
// and the ";" behind. The other rows need one and have none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TooLittleRoom,
    ::testing::Values(RoomCase{"CommentOnLastLine", {"a", "ab|c"}, kF9, 0},
                      RoomCase{"CommentOnBlankLastLine", {"a", "   |"}, kF9, 0},
                      RoomCase{"UncommentOnLastLine", {"a", ";ab|c"}, kAltF9, 0},
                      RoomCase{"LocalLabel", {"ab|c", ""}, label('1'), 0},
                      RoomCase{"HeaderWithRoomForTwo", {"a", "ab|c", ""}, kHeader, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Uncomment, RecordsTheLineForUndo) {
    EditBench b({"x", ";ab|c", ""});
    b.run({kAltF9});
    b.run({undoLastChange});
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"x", ";abc", ""}));
}

TEST(Comment, RecordsNothingForUndo) {
    EditBench b({"ab|c", "d", ""});
    b.run({kF9});
    // -1 means that no line is recorded; the stamp test below expects the line number, 0, in the
    // same field.
    EXPECT_EQ(b.ed().undo.undoLine, -1);
}

// --- the date and time texts

struct StampCase {
    platform::DateTime when;
    const char* date;
    const char* time;
    // Loses the leading zero of month and hour that dateText and timeText keep: "3/07/24 9:05 am"
    // against "03/07/24" and "09:05 am".
    const char* typed;
};

TEST(Stamp, DateAndTimeTexts) {
    // Hours 0 and 12 are both shown as 12, the first with am and the second with pm. The year 2000
    // has to come out as 00, not as a single digit.
    const StampCase cases[] = {
        {{2024, 3, 7, 9, 5, 0}, "03/07/24", "09:05 am", "3/07/24 9:05 am"},
        {{2002, 12, 25, 22, 30, 0}, "12/25/02", "10:30 pm", "12/25/02 10:30 pm"},
        {{2024, 1, 2, 0, 15, 0}, "01/02/24", "12:15 am", "1/02/24 12:15 am"},
        {{2024, 1, 2, 12, 0, 0}, "01/02/24", "12:00 pm", "1/02/24 12:00 pm"},
        {{2000, 10, 1, 23, 59, 0}, "10/01/00", "11:59 pm", "10/01/00 11:59 pm"},
    };
    for (const StampCase& k : cases) {
        EXPECT_EQ(dateText(k.when), k.date);
        EXPECT_EQ(timeText(k.when), k.time);
        EditBench b({"ab|c", ""}, 0);
        b.ed().window.insertMode = false; // the stamp inserts all the same
        b.m.fake.clock = k.when;
        b.run({insertDateStamp});
        EXPECT_EQ(b.marked()[0], std::string("ab") + k.typed + "|c");
        EXPECT_EQ(b.ed().undo.undoLine, 0);
    }
}

TEST(Stamp, ClockShowsTheSameTime) {
    EditBench b({"|", ""});
    b.m.fake.clock = {2002, 12, 25, 22, 30, 0};
    drawBottomLine(b.ed());
    drawClock(b.ed());
    EXPECT_EQ(b.m.row(24, 71, 8), "10:30 pm");
    b.m.fake.clock = {2002, 12, 25, 9, 5, 0};
    drawClock(b.ed());
    // The shorter text is followed by a blank; without it the end of the old one would stay and
    // the clock would read "9:05 amm".
    EXPECT_EQ(b.m.row(24, 71, 8), "9:05 am ");
}

TEST(LocalLabelReminder, ShowsUntilAKey) {
    EditBench b({"ab|c", ""});
    // Without a key the read ends the run, so the notice is seen before it goes.
    EXPECT_THROW(b.run({localLabelReminder}), platform::KeysExhausted);
    EXPECT_EQ(b.m.row(24, 3, 27), "[ To insert a local label, ");
    EXPECT_EQ(b.m.attrAt(24, 4), 0x71);
    EXPECT_EQ(b.m.attrAt(24, 30), 0x74);
    b.m.fake.keys({platform::keys::typed('x')});
    b.run({localLabelReminder});
    EXPECT_NE(b.m.row(24).find("Mivo v1.2"), std::string::npos);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"abc", ""}));
}

} // namespace

namespace {

// The keys reach the macros through the main loop and the Text menu.
TEST(MacroKeys, ThroughTheMainLoop) {
    TestMachine m;
    m.file("K.ASM", "    mov ax,1\r\n");
    m.keys({platform::keys::altKey('7'), platform::keys::kEnd, 0x2F00});
    // Answers to the offset command: row 1, column 2 and Enter to paste. (1 * 80 + 2) * 2 = 164
    // goes in behind "ax,1", so the line ends in 1164.
    m.type("1\r2\r\r");
    m.keys({0x1400});
    for (int i = 0; i < 9; ++i) m.keys({platform::keys::kDown}); // Insert Local Label
    m.keys({platform::keys::kEnter, platform::keys::typed('x')});
    m.start("K.ASM");
    EXPECT_EQ(m.line(0), "L7:");
    EXPECT_EQ(m.line(1), "    mov ax,1164"); // the reminder took the "x"
    EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2");
}

} // namespace
