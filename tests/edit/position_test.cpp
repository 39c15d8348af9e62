/*
 * Checks the jumps between lines: pushing and popping a position, and the prompt that takes a line
 * number. The functions get the cursor and return the new one, so a caller has to store the
 * result, while the scroll position is changed in the editor's window. Most tests call them
 * directly on a text of equal lines; the last three go through the main loop to see the bottom row
 * of the screen.
 */
#include <gtest/gtest.h>

#include "edit/position.h"
#include "edit_bench.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "screen/view.h"

namespace {

namespace k = platform::keys;

// There is no empty last line here, so the last position is lines - 1.
EditBench textOf(int lines) {
    return EditBench(std::vector<std::string>(static_cast<std::size_t>(lines), "text"));
}

TEST(Position, PopBeforeAnyPushDoesNothing) {
    EditBench b = textOf(100);
    b.c = {50, 3};
    b.ed().window.topLine = 40;
    b.c = popPosition(b.ed(), b.c);
    EXPECT_EQ(b.c, (Cursor{50, 3}));
    EXPECT_EQ(b.ed().window.topLine, 40);
}

// The line comes back but the column does not: it stays 9, not the 5 of the push. The top line is
// 39 - 11 = 28. The second pop gives the same line again, because popping does not use up the
// position.
TEST(Position, PopReturnsToThePushedLineOnTheTwelfthRow) {
    EditBench b = textOf(300);
    b.c = {39, 5};
    b.c = pushPosition(b.ed(), b.c);
    b.c = {199, 9};
    b.ed().window.topLine = 190;
    b.c = popPosition(b.ed(), b.c);
    EXPECT_EQ(b.c, (Cursor{39, 9}));
    EXPECT_EQ(b.ed().window.topLine, 28);
    b.c.line = 120;
    b.c = popPosition(b.ed(), b.c);
    EXPECT_EQ(b.c.line, 39);
    EXPECT_EQ(b.ed().window.topLine, 28);
}

TEST(Position, PopNearTheTopAndPastAShorterText) {
    EditBench b = textOf(100);
    b.c = pushPosition(b.ed(), Cursor{4, 0});
    b.c = popPosition(b.ed(), Cursor{60, 0});
    EXPECT_EQ(b.c.line, 4);
    EXPECT_EQ(b.ed().window.topLine, 0);

    b.c = pushPosition(b.ed(), Cursor{90, 0});
    // The pop goes to the last line that is left, but the stored line remains 90.
    b.ed().text.lastLine = 49; // lines removed since the push
    b.c = popPosition(b.ed(), Cursor{0, 0});
    EXPECT_EQ(b.c.line, 49);
    EXPECT_EQ(b.ed().window.pushedLine, 90);
}

struct GotoCase {
    const char* name;
    std::vector<std::uint16_t> keys;
    int lines;
    int line;    // expected cursor line position
    int topLine; // expected topLine
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const GotoCase& k, std::ostream* os) {
    *os << k.name;
}

class GotoLine : public ::testing::TestWithParam<GotoCase> {};

TEST_P(GotoLine, MovesToTheLineTyped) {
    const GotoCase& g = GetParam();
    EditBench b = textOf(g.lines);
    b.c = {30, 6};
    b.ed().window.topLine = 25;
    b.ed().window.leftColumn = 2;
    b.m.fake.keyQueue.assign(g.keys.begin(), g.keys.end());
    b.c = gotoLine(b.ed(), b.c);
    EXPECT_EQ(b.c, (Cursor{g.line, 6}));
    EXPECT_EQ(b.ed().window.topLine, g.topLine);
    EXPECT_EQ(b.ed().window.leftColumn, 2);
    // The prompt must also take the closing key; one left over would reach the editor as a
    // command.
    EXPECT_TRUE(b.m.fake.keyQueue.empty());
}

std::vector<std::uint16_t> digits(std::string_view text, std::uint16_t end = k::kEnter) {
    std::vector<std::uint16_t> out;
    for (char ch : text) out.push_back(k::typed(static_cast<std::uint8_t>(ch)));
    out.push_back(end);
    return out;
}

// Typed numbers count from 1, so 120 is position 119, with the top nine lines above at 110. Beyond
// the end the top is worked out from the number typed and then held to the last line: 52 gives 51
// - 9 = 42, while 80 gives 70 and is cut to 49.
INSTANTIATE_TEST_SUITE_P(
    Cases, GotoLine,
    ::testing::Values(GotoCase{"Line120OnTheTenthRow", digits("120"), 300, 119, 110},
                      GotoCase{"Line3NearTheTop", digits("3"), 300, 2, 0},
                      GotoCase{"Zero", digits("0"), 300, 0, 0},
                      GotoCase{"EmptyField", digits(""), 300, 0, 0},
                      GotoCase{"BeyondTheEnd", digits("80"), 50, 49, 49},
                      GotoCase{"JustBeyondTheEnd", digits("52"), 50, 49, 42},
                      GotoCase{"EscMovesNothing", digits("12", k::kEsc), 300, 30, 25},
                      GotoCase{"TabMovesNothing", digits("12", k::kTab), 300, 30, 25},
                      GotoCase{"OnlyDigitsAreTaken", digits("1-x 2"), 300, 11, 2},
                      GotoCase{"FourDigitsAtMost", digits("12345"), 3000, 1233, 1224}),
    [](const auto& info) { return std::string(info.param.name); });

// The prompt takes 12 columns and the field four, so after two digits the cursor is in column 14.
TEST(GotoLineScreen, PromptAndFieldOnTheBottomRow) {
    TestMachine m;
    m.file("A.ASM", "a\r\nb\r\n");
    m.keys({k::kAltG}).type("12"); // the keys run out inside the field
    m.start("A.ASM");
    EXPECT_EQ(m.row(24, 0, 16), std::string(msg::kGotoLine) + "12  ");
    EXPECT_EQ(m.attrAt(24, 0), 0x70);
    EXPECT_EQ(m.attrAt(24, 12), 0x70);
    EXPECT_EQ(m.fake.cursor.row, 24);
    EXPECT_EQ(m.fake.cursor.column, 14);
}

TEST(GotoLineScreen, EnterMovesAndRestoresTheBottomRow) {
    TestMachine m;
    m.file("A.ASM", "a\r\nb\r\nc\r\n");
    m.keys({k::kAltG}).type("2").keys({k::kEnter});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(ed.window.cursorLine, 1);
    EXPECT_NE(m.row(24, 0, 11), "Go to Line ");
}

TEST(GotoLineScreen, EscLeavesThePrompt) {
    TestMachine m;
    m.file("A.ASM", "a\r\nb\r\n");
    m.keys({k::kAltG}).type("2").keys({k::kEsc});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.row(24, 0, 12), std::string(msg::kGotoLine));
    EXPECT_EQ(ed.window.cursorLine, 0);
}

} // namespace
