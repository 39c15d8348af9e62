/*
 * Drives the box and line drawing command with scripted keys and checks the text, the screen cells
 * and the editor's state afterwards. A bar in a text line marks the cursor, both in what EditBench
 * is given and in what marked() returns, while lines() leaves it out. Where a test needs a dialog
 * or hint still on the screen, it lets the keys run out, and KeysExhausted ends the run at that
 * point. A refused change ends in ResumeMainLoop instead.
 */
#include <gtest/gtest.h>

#include "asmtools/asmtools.h"
#include "core/resume.h"
#include "edit/edit_bench.h"
#include "resources/messages.h"

namespace {

namespace k = platform::keys;

std::string repeat(char ch, int n) {
    return std::string(static_cast<std::size_t>(n), ch);
}

// Takes ints so that box characters above 0x7F can be listed as plain hex numbers; each is cast to
// char here.
std::string cells(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// The keys of a number typed into a dialog field, then Enter.
std::vector<std::uint16_t> number(int value) {
    // 61 becomes the keys 6, 1 and Enter.
    std::vector<std::uint16_t> out;
    for (char ch : std::to_string(value)) out.push_back(k::typed(static_cast<std::uint8_t>(ch)));
    out.push_back(k::kEnter);
    return out;
}

// Ctrl B, Insert Box, then the three answers.
void boxKeys(EditBench& b, int type, int width, int height) {
    // Insert Box is the choice already selected, so Enter alone takes it. The dialog then asks for
    // type, width and height in that order.
    b.m.fake.keys({k::kEnter});
    for (int v : {type, width, height})
        for (std::uint16_t key : number(v)) b.m.fake.keyQueue.push_back(key);
}

// The four corners, then the horizontal and the vertical line character. The type is text so that
// it can serve as the trace label too.
struct BoxRow {
    const char* type;
    std::uint8_t tl, tr, bl, br, h, v;
};

TEST(InsertBox, EveryTypeAtTheRightEdge) {
    const BoxRow rows[] = {
        {"1", 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
        {"2", 0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
        {"3", 0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
        {"4", 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    };
    for (const BoxRow& r : rows) {
        SCOPED_TRACE(r.type);
        // The cursor is at column 75, so a box of width 5 covers columns 75 to 79, the last ones
        // of an 80-column row.
        EditBench b({repeat('a', 75) + "|bcd", ""});
        boxKeys(b, r.type[0] - '0', 5, 4);
        b.run({boxOrLineDraw});
        // Width and height count the border: width 5 is two corners and three line characters,
        // height 4 is the top, two side rows and the bottom.
        const std::string top = cells({r.tl, r.h, r.h, r.h, r.tr});
        const std::string side = repeat(' ', 75) + cells({r.v}) + "   " + cells({r.v});
        const std::string bottom = repeat(' ', 75) + cells({r.bl, r.h, r.h, r.h, r.br});
        // The text right of the cursor goes below the box, and the cursor stays at the box's top
        // left corner.
        EXPECT_EQ(b.marked(), (std::vector<std::string>{repeat('a', 75) + "|" + top, side, side,
                                                        bottom, "bcd", ""}));
        EXPECT_TRUE(b.ed().window.modified);
    }
}

TEST(InsertBox, DoubleBoxInsideALine) {
    EditBench b({"abcde|fgh", ""});
    boxKeys(b, 4, 10, 3);
    b.run({boxOrLineDraw});
    // Width 10 less the two corners.
    const std::string h8 = repeat('\xCD', 8);
    EXPECT_EQ(b.marked(),
              (std::vector<std::string>{"abcde|\xC9" + h8 + "\xBB", "     \xBA        \xBA",
                                        "     \xC8" + h8 + "\xBC", "fgh", ""}));
}

// The fix: the rest of an indented line moves down once, indented as one Enter indents it,
// not again at every split.
TEST(InsertBox, RestOfAnIndentedLineIsIndentedOnce) {
    EditBench b({"x", "|    mov ax,1", ""});
    boxKeys(b, 1, 3, 3);
    b.run({boxOrLineDraw});
    // The moved line had 4 blanks of its own and gets 4 more from a single Enter, so it ends with
    // 8.
    EXPECT_EQ(b.marked(), (std::vector<std::string>{"x", "|\xDA\xC4\xBF", "\xB3 \xB3",
                                                    "\xC0\xC4\xD9", "        mov ax,1", ""}));
}

TEST(InsertBox, OutOfRangeAnswersAreAskedAgain) {
    // Type 5, width 2, a width past column 80, height 2: each asked again.
    EditBench b({"|", ""});
    // The line is empty, so the cursor stands past its end; the box's rows must be filled with 20
    // blanks up to it.
    b.c.column = 20;
    b.m.fake.keys({k::kEnter});
    // Type 5 is refused and 1 taken; widths 2 and 61 are refused (20 + 61 = 81) and 60 taken;
    // heights 2 and 25 are refused and 3 taken.
    for (int v : {5, 1, 2, 61, 60, 2, 25, 3})
        for (std::uint16_t key : number(v)) b.m.fake.keyQueue.push_back(key);
    b.run({boxOrLineDraw});
    // lastLine counts from 0: it was 1, and the three rows of the box add 3.
    EXPECT_EQ(b.ed().text.lastLine, 4);
    EXPECT_EQ(b.m.line(0), repeat(' ', 20) + "\xDA" + repeat('\xC4', 58) + "\xBF");
    EXPECT_EQ(b.c, (Cursor{0, 20}));
}

TEST(InsertBox, Width64OnlyFromColumn16) {
    // 16 + 64 = 80 just fits, 17 + 64 = 81 does not.
    for (int column : {16, 17}) {
        EditBench b({"|", ""});
        b.c.column = column;
        boxKeys(b, 1, 64, 3);
        // Needed for column 17: with 64 refused, the 3 meant as height answers the width question,
        // and Esc then leaves at the height question. No box is drawn, so lastLine stays 1.
        b.m.fake.keys({k::kEsc});
        b.run({boxOrLineDraw});
        EXPECT_EQ(b.ed().text.lastLine, column == 16 ? 4 : 1) << column;
    }
}

TEST(InsertBox, EscLeavesTheTextAlone) {
    EditBench b({"ab|c", ""});
    // Esc comes at the width question, after a type has been accepted.
    b.m.fake.keys({k::kEnter, k::typed('2'), k::kEnter, k::kEsc});
    b.run({boxOrLineDraw});
    EXPECT_EQ(b.marked(), (std::vector<std::string>{"ab|c", ""}));
    EXPECT_FALSE(b.ed().window.modified);
}

TEST(InsertBox, DialogShowsTheFourTypes) {
    EditBench b({"|", ""});
    b.m.fake.keys({k::kEnter});
    // With no key left for the type question, the dialog stays on the screen for the checks below.
    EXPECT_THROW(b.run({boxOrLineDraw}), platform::KeysExhausted);
    EXPECT_EQ(b.m.row(13, 22, 21), "Select box type      ");
    EXPECT_EQ(b.m.attrAt(13, 22), 0x4E);
    EXPECT_EQ(b.m.attrAt(8, 20), 0x47);
    // The samples show their own side lines: single for types 1 and 2, double for 3 and 4.
    EXPECT_EQ(b.m.row(10, 23, 34), "\xB3  1  \xB3  \xB3  2  \xB3  \xBA  3  \xBA  \xBA  4  \xBA");
    EXPECT_EQ(b.m.attrAt(10, 26), 0x1E);
    EXPECT_EQ(b.m.attrAt(12, 25), 0x47); // the sample boxes have no shadow
}

// The fix: a box whose lines do not fit is refused before anything changes.
TEST(InsertBox, TooFewLinesLeftChangesNothing) {
    EditBench b({"ab|c", ""});
    // Leaves room for four more lines, one fewer than a box of height 5 adds.
    b.ed().text.heapRecords = b.ed().text.heapTop + 4;
    boxKeys(b, 1, 5, 5);
    EXPECT_THROW(b.run({boxOrLineDraw}), ResumeMainLoop);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"abc", ""}));
    EXPECT_FALSE(b.ed().window.modified);
    EXPECT_EQ(b.m.fake.beeps, 1);
    // The screen as it was at the beep, first cell of the bottom row: the message has to be up by
    // then. Its first letter is enough to tell.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b.m.fake.screenAtBeep[24 * 80].ch), 1),
              "N");
}

TEST(InsertBox, FitsWhenTheLinesJustFit) {
    EditBench b({"ab|c", ""});
    // One record more than in the refused case: five lines for five rows, so lastLine goes from 1
    // to 6.
    b.ed().text.heapRecords = b.ed().text.heapTop + 5;
    boxKeys(b, 1, 5, 5);
    b.run({boxOrLineDraw});
    EXPECT_EQ(b.ed().text.lastLine, 6);
}

// Left to us: scrolled sideways, the box starts at the cursor's text column and the view
// keeps its scroll.
TEST(InsertBox, ScrolledViewStartsAtTheTextColumn) {
    // The view starts at column 10, so the cursor at text column 20 shows at screen column 10. A
    // box placed by the screen column would get 10 blanks before it, not the 20 expected below.
    EditBench b({repeat('x', 20) + "|yz", ""}, 10);
    boxKeys(b, 1, 3, 3);
    b.run({boxOrLineDraw});
    EXPECT_EQ(b.ed().window.leftColumn, 10);
    EXPECT_EQ(b.marked(), (std::vector<std::string>{repeat('x', 20) + "|\xDA\xC4\xBF",
                                                    repeat(' ', 20) + "\xB3 \xB3",
                                                    repeat(' ', 20) + "\xC0\xC4\xD9", "yz", ""}));
}

TEST(BoxChoice, EscDoesNothing) {
    EditBench b({"ab|c", ""});
    b.m.fake.keys({k::kDown, k::kUp, k::kEsc});
    b.run({boxOrLineDraw});
    EXPECT_EQ(b.marked(), (std::vector<std::string>{"ab|c", ""}));
    EXPECT_EQ(b.m.row(1, 33, 4), "Text");
    EXPECT_EQ(b.m.attrAt(1, 34), 0x70); // the menu bar is back
}

TEST(BoxChoice, BarFollowsUpAndDown) {
    EditBench b({"|", ""});
    b.m.fake.keys({k::kUp, k::kDown, k::kDown});
    EXPECT_THROW(b.run({boxOrLineDraw}), platform::KeysExhausted);
    EXPECT_EQ(b.m.row(3, 35, 10), "Insert Box");
    EXPECT_EQ(b.m.attrAt(1, 33), 0x1F);
    EXPECT_EQ(b.m.attrAt(3, 34), 0x70);
    // Line Draw, on row 4, is now the selected choice. Its bar covers columns 34 to 45, and column
    // 46 already has the menu's own colour.
    EXPECT_EQ(b.m.attrAt(4, 34), 0x1F);
    EXPECT_EQ(b.m.attrAt(4, 45), 0x1F);
    EXPECT_EQ(b.m.attrAt(4, 46), 0x70);
}

// --- Line Draw

// Ctrl B, Down to Line Draw, Enter, the keys, Esc.
void lineDraw(EditBench& b, const std::vector<std::uint16_t>& keys) {
    b.m.fake.keys({k::kDown, k::kEnter});
    // The keys go between the two that enter the mode and the Esc that leaves it, so a case lists
    // only what is pressed while drawing.
    b.m.fake.keyQueue.insert(b.m.fake.keyQueue.end(), keys.begin(), keys.end());
    b.m.fake.keys({k::kEsc});
    b.run({boxOrLineDraw});
}

struct DrawCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::uint16_t> keys;
    std::vector<std::string> after;
};

TEST(LineDraw, ArrowsDrawAndOverwrite) {
    // Right draws at the cursor and then steps on; Left, Up and Down step first and draw where
    // they land. In DoubleAfterF2, Right replaces the c and moves to column 1, then Up replaces
    // the b above. Literals are split after an escape when a hex digit follows, as C++ would
    // otherwise read "\xC4c" as one escape.
    const DrawCase cases[] = {
        {"Right", {"|abc", ""}, {k::kRight, k::kRight}, {"\xC4\xC4|c", ""}},
        {"KeypadRight", {"|abc", ""}, {0x4D00}, {"\xC4|bc", ""}},
        {"Left",
         {"ab|c", ""},
         {k::kLeft},
         {"a|\xC4"
          "c",
          ""}},
        {"LeftAtColumn0", {"|abc", ""}, {k::kLeft}, {"|abc", ""}},
        {"Down",
         {"|ab", "cd", ""},
         {k::kDown},
         {"ab",
          "|\xB3"
          "d",
          ""}},
        {"Up", {"ab", "c|d", ""}, {k::kUp}, {"a|\xB3", "cd", ""}},
        {"DoubleAfterF2",
         {"ab", "|cd", ""},
         {k::kF2, k::kRight, k::kUp},
         {"a|\xBA",
          "\xCD"
          "d",
          ""}},
        {"OtherKeysIgnored", {"|ab", ""}, {k::typed('x'), k::kEnter, k::kDel}, {"|ab", ""}},
    };
    for (const DrawCase& d : cases) {
        SCOPED_TRACE(d.name);
        EditBench b(d.before);
        lineDraw(b, d.keys);
        EXPECT_EQ(b.marked(), d.after);
        // Drawing overwrites, yet insert mode must be on again afterwards, and the clock that the
        // hint hides must be back.
        EXPECT_TRUE(b.ed().window.insertMode);
        EXPECT_FALSE(b.ed().screen.clockHidden);
    }
}

TEST(LineDraw, RightStopsAtColumn79) {
    EditBench b({repeat('a', 79) + "|b", ""});
    // Column 79 is the last one, so Right neither draws over the b nor moves on.
    lineDraw(b, {k::kRight});
    EXPECT_EQ(b.lines()[0], repeat('a', 79) + "b");
}

TEST(LineDraw, ShowsItsHint) {
    EditBench b({"|", ""});
    b.m.fake.keys({k::kDown, k::kEnter});
    EXPECT_THROW(b.run({boxOrLineDraw}), platform::KeysExhausted);
    EXPECT_EQ(b.m.row(24, 4, 15), "[ \x1B \x18 \x19 \x1A ,<F2>");
    // The blank between the keys has the hint's plain colour, the arrow beside it the highlight.
    EXPECT_EQ(b.m.attrAt(24, 5), 0x71);
    EXPECT_EQ(b.m.attrAt(24, 6), 0x74);
    EXPECT_TRUE(b.ed().screen.clockHidden);
}

TEST(LineDraw, InsertModeOffStaysOff) {
    EditBench b({"|ab", ""});
    b.ed().window.insertMode = false;
    lineDraw(b, {k::kRight});
    // Leaving the mode restores the earlier setting; it does not simply switch insert mode on.
    EXPECT_FALSE(b.ed().window.insertMode);
}

// The fix: insertMode comes back however the mode ends, here a refused line.
TEST(LineDraw, InsertModeBackWhenARefusalEndsIt) {
    // The text has a single line, so Down would need a new one, and no record is free for it. The
    // refusal ends the mode without an Esc.
    EditBench b({"a|b"});
    b.ed().text.heapRecords = b.ed().text.heapTop;
    b.m.fake.keys({k::kDown, k::kEnter, k::kDown});
    EXPECT_THROW(b.run({boxOrLineDraw}), ResumeMainLoop);
    EXPECT_TRUE(b.ed().window.insertMode);
}

TEST(LineDraw, DoubleLinesLastBetweenUses) {
    EditBench b({"|ab", ""});
    lineDraw(b, {k::kF2});
    // Both calls share one bench: the F2 of the first use still counts here, and Right draws a
    // double line.
    lineDraw(b, {k::kRight});
    EXPECT_EQ(b.lines()[0], "\xCD"
                            "b");
}

TEST(CharacterList, CornersAndCrossings) {
    // F10 opens the list with its first character selected, and Enter types the selected one over
    // the text and steps right. Eight moves from the first reach the ninth, the crossing; Tab
    // moves as Right does, and F2 inside the list changes it to double characters. In
    // EscTypesNothing the first Esc closes the list and the one from lineDraw ends the mode.
    const DrawCase cases[] = {
        {"First", {"|ab", ""}, {k::kF10, k::kEnter}, {"\xDA|b", ""}},
        {"Crossing",
         {"|ab", ""},
         {k::kF10, k::kRight, k::kRight, k::kRight, k::kRight, k::kRight, k::kRight, k::kRight,
          k::kRight, k::kEnter},
         {"\xC5|b", ""}},
        {"DoubleCrossing",
         {"|ab", ""},
         {k::kF10, k::kF2, k::kTab, k::kTab, k::kTab, k::kTab, k::kTab, k::kTab, k::kTab, k::kTab,
          k::kEnter},
         {"\xCE|b", ""}},
        {"LeftOnFirstStays", {"|ab", ""}, {k::kF10, k::kLeft, k::kEnter}, {"\xDA|b", ""}},
        {"EscTypesNothing", {"|ab", ""}, {k::kF10, k::kRight, k::kEsc}, {"|ab", ""}},
        // Left to us: Del in the list does nothing.
        {"DelIgnored", {"|ab", ""}, {k::kF10, k::kDel, k::kEnter}, {"\xDA|b", ""}},
        {"ModeGoesOnAfterTheList",
         {"|abc", ""},
         {k::kF10, k::kEnter, k::kRight},
         {"\xDA\xC4|c", ""}},
    };
    for (const DrawCase& d : cases) {
        SCOPED_TRACE(d.name);
        EditBench b(d.before);
        lineDraw(b, d.keys);
        EXPECT_EQ(b.marked(), d.after);
    }
}

TEST(CharacterList, ShowsTheListAndMarksTheLast) {
    EditBench b({"|ab", ""});
    b.m.fake.keys({k::kDown, k::kEnter, k::kF10});
    // 17 moves from the first of 18 characters select the last.
    for (int i = 0; i < 17; ++i) b.m.fake.keyQueue.push_back(k::kRight);
    EXPECT_THROW(b.run({boxOrLineDraw}), platform::KeysExhausted);
    EXPECT_EQ(b.m.row(4, 12, 52), "\xDA  \xBF  \xC0  \xD9  \xC3  \xB4  \xC1  \xC2  \xC5  \xC6  "
                                  "\xB5  \xD4  \xBE  \xD5  \xB8  \xD8  \xD0  \xD2");
    // Each character takes 3 cells, so the last is at 12 + 51 = 63.
    EXPECT_EQ(b.m.attrAt(4, 12 + 3 * 17), 0x17);
    EXPECT_EQ(b.m.attrAt(4, 12), 0x70);
    EXPECT_EQ(b.m.row(24, 8, 10), "[ \x1B   \x1A , ");
    EXPECT_EQ(b.m.attrAt(24, 9), 0x74);
}

TEST(CharacterList, RightFromTheLastGoesToTheFirst) {
    EditBench b({"|ab", ""});
    b.m.fake.keys({k::kDown, k::kEnter, k::kF10});
    // One move more than reaches the last wraps round to the first. Left on the first does not
    // wrap, as LeftOnFirstStays shows.
    for (int i = 0; i < 18; ++i) b.m.fake.keyQueue.push_back(k::kRight);
    b.m.fake.keys({k::kEnter, k::kEsc});
    b.run({boxOrLineDraw});
    EXPECT_EQ(b.lines()[0], "\xDA"
                            "b");
}

} // namespace
