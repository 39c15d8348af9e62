#include <gtest/gtest.h>

#include "block_bench.h"
#include "platform/keys.h"
#include "screen/view.h"

namespace {

using namespace blocktest;
using platform::keys::kCtrlEnd;
using platform::keys::kCtrlHome;
using platform::keys::kCtrlLeft;
using platform::keys::kCtrlPgDn;
using platform::keys::kCtrlPgUp;
using platform::keys::kCtrlRight;
using platform::keys::kDown;
using platform::keys::kEnd;
using platform::keys::kHome;
using platform::keys::kLeft;
using platform::keys::kPgDn;
using platform::keys::kRight;
using platform::keys::kShiftTab;
using platform::keys::kTab;
using platform::keys::kUp;
using platform::keys::typed;

// Both ends are included on each axis, and the columns are those of the text line, not of the
// window.
struct Rectangle {
    int top, bottom, first, last;
    bool operator==(const Rectangle&) const = default;
};

Rectangle rectangleOf(const WindowState& w) {
    return {w.columnTopLine, w.columnBottomLine, w.columnFirst, w.columnLast};
}

// One drag: a start, the keys pressed after Shift F7, and the rectangle they must leave. The
// expected values come in Rectangle's order, both lines before both columns.
struct DragCase {
    const char* name;
    int line, column; // where Shift F7 begins
    std::vector<std::uint16_t> moves;
    Rectangle expected;
};

class ColumnDrag : public ::testing::TestWithParam<DragCase> {};

// The block is still being marked when it is checked, so this sees what the moves alone do. The
// corner where marking began stays put while the cursor carries the other, and the edges must come
// out ordered whichever way it went.
TEST_P(ColumnDrag, RectangleHoldsAnchorAndCursor) {
    const DragCase& k = GetParam();
    BlockBench b(numberedLines(60));
    b.c = {k.line, k.column};
    b.press(kShiftF7);
    for (std::uint16_t key : k.moves) b.press(key);
    EXPECT_TRUE(b.ed().window.columnMarking);
    EXPECT_EQ(rectangleOf(b.ed().window), k.expected) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ColumnDrag,
    ::testing::Values(
        DragCase{"left then tab", 5, 10, {kLeft, kTab}, {5, 5, 10, 16}},
        DragCase{"up three then page down", 10, 4, {kUp, kUp, kUp, kPgDn}, {10, 28, 4, 4}},
        DragCase{"right and down", 2, 0, {kRight, kRight, kDown, kDown}, {2, 4, 0, 2}},
        DragCase{"shift tab from 9", 3, 9, {kShiftTab}, {3, 3, 8, 9}},
        DragCase{"home end and word moves do nothing",
                 3,
                 20,
                 {kHome, kEnd, kCtrlLeft, kCtrlRight, kCtrlHome, kCtrlEnd, kCtrlPgUp, kCtrlPgDn},
                 {3, 3, 20, 20}},
        DragCase{"typing moves the corner too", 3, 2, {typed('x'), typed('y')}, {3, 3, 2, 4}}),
    [](const auto& info) {
        // GoogleTest does not accept blanks in the name of a parameterized test, so the readable
        // case name gets underscores.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Marking, RectangleFollowsTheScrolledTextColumn) {
    BlockBench b(numberedLines(5), 16);
    b.c = {1, 70}; // text column 86
    b.press(kShiftF7);
    b.press(kRight);
    // The window begins at text column 16, so window columns 70 and 71 are recorded as 86 and 87.
    EXPECT_EQ(rectangleOf(b.ed().window), (Rectangle{1, 1, 86, 87}));
}

TEST(Marking, LineBlockEndedAboveItsBeginIsOrderedAndCopied) {
    BlockBench b(numberedLines(50));
    b.c = {40, 0};
    b.press(kF7);
    EXPECT_TRUE(b.ed().window.lineBlockOpen);
    b.c = {10, 0};
    b.press(kF7);
    const WindowState& w = b.ed().window;
    EXPECT_FALSE(w.lineBlockOpen);
    EXPECT_TRUE(w.lineBlockMarked);
    EXPECT_EQ(w.lineBlockFirst, 10);
    EXPECT_EQ(w.lineBlockLast, 40);
    EXPECT_EQ(b.ed().blocks.blockLineCount, 31);
    EXPECT_EQ(b.clipboard().substr(0, 16), "line 10\r\nline 11");
    EXPECT_EQ(b.clipboard().substr(b.clipboard().size() - 9), "\r\nline 40");
}

TEST(Marking, ThirdF7UnmarksButTheClipboardStillPastes) {
    BlockBench b({"alpha", "beta", "gamma", ""});
    b.c = {1, 0};
    // The presses begin, end and unmark a block of one line. Ending wrote "beta" to the clipboard
    // file, and unmarking resets only the mark and the count.
    b.pressAll({kF7, kF7, kF7});
    EXPECT_FALSE(b.ed().window.lineBlockMarked);
    EXPECT_EQ(b.ed().blocks.blockLineCount, 0);
    EXPECT_EQ(b.clipboard(), "beta");
    b.c = {0, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"beta", "alpha", "beta", "gamma", ""}));
}

TEST(Marking, ShiftF7TwiceCopiesOneCell) {
    BlockBench b({"abcdef", ""});
    b.c = {0, 3};
    // Without a move between the presses both corners lie on column 3, and the ends being included
    // makes that one cell, not none.
    b.pressAll({kShiftF7, kShiftF7});
    const Editor& ed = b.ed();
    EXPECT_FALSE(ed.window.columnMarking);
    EXPECT_TRUE(ed.window.columnBlockShown);
    EXPECT_FALSE(ed.window.columnCopyPending);
    EXPECT_TRUE(ed.blocks.columnBufferFull);
    EXPECT_EQ(ed.blocks.columnWidth, 1);
    EXPECT_EQ(ed.blocks.blockLineCount, 1);
    EXPECT_EQ(ed.blocks.columnBuffer[0], 'd');
}

TEST(Marking, OneKindOfBlockReplacesTheOther) {
    BlockBench b(numberedLines(6));
    b.c = {1, 0};
    b.pressAll({kF7, kDown, kF7});
    ASSERT_TRUE(b.ed().window.lineBlockMarked);
    // Beginning a rectangle drops the line mark at once, before the rectangle is ended.
    b.press(kShiftF7);
    EXPECT_FALSE(b.ed().window.lineBlockMarked);
    EXPECT_TRUE(b.ed().window.columnBlockShown);
    b.pressAll({kRight, kShiftF7});
    ASSERT_TRUE(b.ed().blocks.columnBufferFull);
    // Beginning a line block also empties the column buffer. Were it still full, a later Shift Ins
    // would insert the old rectangle instead of the lines.
    b.press(kF7);
    EXPECT_TRUE(b.ed().window.lineBlockOpen);
    EXPECT_FALSE(b.ed().window.columnBlockShown);
    EXPECT_FALSE(b.ed().blocks.columnBufferFull);
    EXPECT_EQ(b.ed().blocks.blockLineCount, 0);
}

TEST(Marking, HomeAndEndWorkAgainOnceTheColumnBlockIsEnded) {
    BlockBench b({"    mov ax,1", ""});
    b.c = {0, 6};
    // End is ignored while the rectangle is being marked, so the cursor stays at column 6. After
    // the second Shift F7 it goes to 12, just behind the twelve characters of the line.
    b.pressAll({kShiftF7, kEnd});
    EXPECT_EQ(b.c.column, 6);
    b.pressAll({kShiftF7, kEnd});
    EXPECT_EQ(b.c.column, 12);
}

TEST(Marking, EnterAboveAMarkedBlockLeavesTheLineNumbers) {
    BlockBench b(numberedLines(6));
    b.c = {3, 0};
    b.pressAll({kF7, kDown, kF7});
    b.c = {1, 0};
    b.press(kEnter);
    EXPECT_EQ(b.ed().window.lineBlockFirst, 3);
    EXPECT_EQ(b.ed().window.lineBlockLast, 4);
    EXPECT_EQ(b.m.line(3), "line 2");
}

// The view: 30h rows for a line block, 31h cells for a column block, the count on row 1.
TEST(BlockDisplay, OpenLineBlockRunsFromItsBeginToTheCursorEitherWay) {
    BlockBench b(numberedLines(8));
    b.c = {4, 0};
    b.press(kF7);
    b.pressAll({kUp, kUp});
    redrawView(b.ed(), b.c);
    for (int line = 0; line < 7; ++line) {
        const bool in = line >= 2 && line <= 4;
        EXPECT_EQ(b.m.attrAt(2 + line, 0), in ? 0x30 : (line == 2 ? 0x1F : 0x17)) << line;
        if (in) {
            // The block colour covers the full width of the row, also behind the end of the text.
            EXPECT_EQ(b.m.attrAt(2 + line, 79), 0x30) << line;
        }
    }
}

TEST(BlockDisplay, ColumnCellsAndTheBlockCount) {
    BlockBench b(numberedLines(8));
    b.c = {1, 2};
    b.pressAll({kShiftF7, kDown, kDown, kRight, kShiftF7});
    // The cursor leaves the rows examined below, so that the colour of its own line does not mix
    // with that of the rectangle.
    b.c = {6, 0};
    redrawView(b.ed(), b.c);
    for (int line = 0; line < 5; ++line)
        for (int column = 0; column < 6; ++column) {
            const bool in = line >= 1 && line <= 3 && column >= 2 && column <= 3;
            EXPECT_EQ(b.m.attrAt(2 + line, column), in ? 0x31 : 0x17) << line << "," << column;
        }
    EXPECT_EQ(b.m.row(1, 56, 9), "[3]      ");
    EXPECT_EQ(b.m.attrAt(1, 56), 0x70);
    EXPECT_EQ(b.m.attrAt(1, 57), 0x76);
    EXPECT_EQ(b.m.attrAt(1, 58), 0x70);
}

TEST(BlockDisplay, MarkedLineBlockCoversTheCursorLineAndLabels) {
    BlockBench b({"start: nop ; x", "jmp >L1", "", ""});
    b.pressAll({kF7, kDown, kF7});
    redrawView(b.ed(), b.c);
    // These columns fall on the label, its colon, the comment and the blank end of the first line.
    // The block colour must win over whatever colour the text would have there, and on the second
    // line over that of the cursor line.
    for (int column : {0, 5, 12, 79}) {
        EXPECT_EQ(b.m.attrAt(2, column), 0x30);
        EXPECT_EQ(b.m.attrAt(3, column), 0x30);
    }
    EXPECT_EQ(b.m.row(1, 56, 3), "[2]");
}

} // namespace
