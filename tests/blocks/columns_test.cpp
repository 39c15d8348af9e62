/*
 * Checks how a rectangle of text travels through the column buffer when it is copied, cut, deleted
 * and pasted. The tests press keys on a BlockBench and set window or buffer fields by hand to
 * reach states that a restart, a window switch or an earlier rectangle would leave. A paste
 * depends on columnBufferFull, columnWidth and blockLineCount agreeing with the cells in the
 * buffer, so many checks are about these three. A refused command waits for a key, which has to be
 * queued before the press that runs into the refusal.
 */
#include <gtest/gtest.h>

#include "block_bench.h"
#include "platform/keys.h"
#include "text/line_store.h"

namespace {

using namespace blocktest;
using platform::keys::kDown;
using platform::keys::kRight;
using platform::keys::kUp;
using Lines = std::vector<std::string>;

// Marks the rectangle from (top, first) to (bottom, last) with Shift F7 and ends it.
void markRectangle(BlockBench& b, int top, int first, int bottom, int last, bool end = true) {
    // The cursor is placed directly instead of being moved by keys, so updateColumnBlock has to
    // carry the free corner along before the second Shift F7 copies. With end false the rectangle
    // stays in marking and nothing has been copied yet.
    b.c = {top, first};
    b.press(kShiftF7);
    b.c = {bottom, last};
    updateColumnBlock(b.ed(), b.c);
    if (end) b.press(kShiftF7);
}

TEST(ColumnBuffer, SizeLimitIsCellsNotBytesOfTheMessage) {
    BlockBench wide(numberedLines(310));
    // The message comes up inside markRectangle, which passes no keys of its own, so the key that
    // answers it must already be waiting.
    wide.m.fake.keys({kSpace});
    markRectangle(wide, 0, 0, 299, 29); // 30 x 300 = 9000 cells
    EXPECT_EQ(wide.bottomAtKey(20, 41), "[ Column Block is limited to 8092 bytes ]");
    EXPECT_FALSE(wide.ed().window.columnBlockShown);
    EXPECT_FALSE(wide.ed().blocks.columnBufferFull);
    EXPECT_EQ(wide.ed().blocks.blockLineCount, 0);
    EXPECT_EQ(wide.c, (Cursor{0, 0}));
    EXPECT_EQ(wide.m.fake.beeps, 1);

    BlockBench fits(numberedLines(310));
    // This is more than the 8092 the message names and still passes, so the two halves of the test
    // pin the real limit to somewhere from 8096 up to below 9000 cells.
    markRectangle(fits, 0, 0, 252, 31); // 32 x 253 = 8096 cells
    EXPECT_TRUE(fits.ed().blocks.columnBufferFull);
    EXPECT_EQ(fits.ed().blocks.blockLineCount, 253);
    EXPECT_EQ(fits.ed().blocks.columnWidth, 32);
}

TEST(ColumnBufferRegression, WidthTimesHeightDoesNotWrapAtSixteenBits) {
    BlockBench b(numberedLines(700), 16);
    b.m.fake.keys({kSpace});
    markRectangle(b, 0, 0, 682, 79); // text columns 16..95: 80 x 683
    EXPECT_FALSE(b.ed().blocks.columnBufferFull);
    b.ed().window.leftColumn = 0;
    b.ed().window.columnFirst = 0; // 96 x 683 = 65568, 32 past 65536
    b.ed().window.columnLast = 95;
    b.ed().window.columnMarking = true;
    b.ed().window.columnBlockShown = true;
    b.m.fake.keys({kSpace});
    b.press(kCtrlIns);
    EXPECT_FALSE(b.ed().blocks.columnBufferFull);
    EXPECT_FALSE(b.ed().window.columnBlockShown);
}

TEST(ColumnBufferRegression, RefusedCopyPutsTheCursorOnTheScreen) {
    BlockBench b(numberedLines(320), 16);
    b.c = {300, 74}; // text column 90
    b.press(kShiftF7);
    b.c = {0, 0};
    updateColumnBlock(b.ed(), b.c); // 75 x 301 cells
    b.press(kShiftF7, {kSpace});
    // The rectangle begins at text column 90, which as a window column would lie beyond the 80 on
    // the screen. The cursor must end on the top line at column 79, the last one visible.
    EXPECT_EQ(b.c, (Cursor{0, 79}));
}

TEST(ColumnBuffer, CutThenPasteMovesTheRectangle) {
    BlockBench b({"0123456789abcdefghij", "0123456789ABCDEFGHIJ", "0123456789klmnopqrst",
                  "0123456789KLMNOPQRST", "x", "y", "z", ""});
    markRectangle(b, 1, 10, 3, 14);
    b.press(kShiftDel);
    EXPECT_EQ(b.lines()[1], "0123456789FGHIJ");
    EXPECT_EQ(b.lines()[3], "0123456789PQRST");
    // Column 95 is the last cell of the record; after the shift it must hold a blank, not a
    // leftover character.
    EXPECT_EQ(lineRecord(b.ed(), 1)[95], ' ');
    EXPECT_FALSE(b.ed().window.columnBlockShown);
    EXPECT_TRUE(b.ed().blocks.columnBufferFull);
    EXPECT_TRUE(b.ed().window.modified);
    b.c = {4, 1};
    b.press(kShiftIns);
    EXPECT_EQ(b.lines(), (Lines{"0123456789abcdefghij", "0123456789FGHIJ", "0123456789pqrst",
                                "0123456789PQRST", "xABCDE", "yklmno", "zKLMNO", ""}));
    EXPECT_EQ(b.c, (Cursor{4, 1}));
    // A second paste in another place shows that pasting does not use the buffer up.
    b.c = {0, 0};
    b.press(kShiftIns); // the buffer stays full
    EXPECT_EQ(b.lines()[0], "ABCDE0123456789abcdefghij");
}

TEST(ColumnBuffer, PasteNeedsRoomOnEveryTargetLine) {
    BlockBench b({std::string(60, 'a'), std::string(60, 'b'), "", ""});
    // Only the size matters here, so the buffer is declared full without copying anything. With 60
    // characters on the line, 35 more make 95 and are refused, while 34 make 94 and fit.
    b.ed().blocks.columnBufferFull = true;
    b.ed().blocks.columnWidth = 35;
    b.ed().blocks.blockLineCount = 2;
    b.c = {0, 0};
    b.press(kShiftIns, {kSpace});
    EXPECT_EQ(b.bottomAtKey(26, 21), "[ No Room for Block ]");
    EXPECT_EQ(b.m.line(0), std::string(60, 'a'));
    EXPECT_FALSE(b.ed().window.modified);
    b.ed().blocks.columnWidth = 34;
    b.press(kShiftIns);
    EXPECT_EQ(b.m.line(0).size(), 94u);
}

TEST(ColumnBufferRegression, PasteWithNothingCopiedSaysNothingToDo) {
    BlockBench b(numberedLines(4));
    // The size fields outlive the rectangle they belonged to; the paste has to go by
    // columnBufferFull and not by a width and height that happen to be set.
    b.ed().blocks.columnWidth = 96; // whatever an earlier rectangle left
    b.ed().blocks.blockLineCount = 683;
    b.c = {1, 2};
    b.press(kShiftF7); // shown, but nothing copied yet
    b.press(kShiftIns, {kSpace});
    EXPECT_EQ(b.bottomAtKey(26, 17), "[ Nothing to do ]");
    EXPECT_EQ(b.lines(), numberedLines(4));
}

TEST(ColumnBuffer, PastePastTheLastLineAddsLinesForItsRows) {
    BlockBench b({"abc", "def", "x"});
    markRectangle(b, 0, 0, 1, 1);
    b.c = {2, 1};
    b.press(kShiftIns);
    // The second row finds no line below "x", so one is added, and its column 0 is filled with a
    // blank to keep "de" under "ab".
    EXPECT_EQ(b.lines(), (Lines{"abc", "def", "xab", " de"}));
}

TEST(ColumnBufferRegression, PasteThatWouldPushItsOwnCellsOffTheLineIsRefused) {
    BlockBench b({"a", "b", ""});
    markRectangle(b, 0, 0, 1, 0);
    // The line holds a single character, so its length alone would leave plenty of room. The
    // refusal has to come from the target column: two cells from column 95 would need column 96.
    b.ed().window.leftColumn = 16;
    b.c = {0, 79}; // text column 95: the second cell would fall off
    b.ed().blocks.columnWidth = 2;
    b.ed().blocks.blockLineCount = 1;
    b.press(kShiftIns, {kSpace});
    EXPECT_EQ(b.m.line(0), "a");
}

// The buffer may hold another rectangle, or an older state of this one.
TEST(ColumnBufferRegression, CutCopiesTheRectangleAsItNowReads) {
    BlockBench b({"abcd", "efgh", ""});
    markRectangle(b, 0, 1, 1, 2);
    // Both the text and the buffer are changed after the copy. The cut must read the text again,
    // giving "Xc" and "fg" row after row; keeping the old buffer would leave '?' in front.
    lineRecord(b.ed(), 0)[1] = 'X';
    b.ed().blocks.columnBuffer[0] = '?';
    b.press(kShiftDel);
    EXPECT_EQ(
        std::string(b.ed().blocks.columnBuffer.begin(), b.ed().blocks.columnBuffer.begin() + 4),
        "Xcfg");
    EXPECT_EQ(b.lines(), (Lines{"ad", "eh", ""}));
}

// A highlighted rectangle is not always in the buffer: the workspace brings it back empty,
// another window may have filled the buffer since, and its text may have changed.
TEST(ColumnBufferRegression, CtrlInsOnAShownRectangleCopiesItAsItNowReads) {
    BlockBench b({"abcd", "efgh", "ijkl", ""});
    WindowState& w = b.ed().window;
    w.columnBlockShown = true; // as a restart brings it back
    w.columnTopLine = 0;
    w.columnBottomLine = 1;
    w.columnFirst = 1;
    w.columnLast = 2;
    // Nothing has been copied so far, so the paste below can only get "bc" and "fg" if Ctrl Ins
    // reads the text under the rectangle.
    b.press(kCtrlIns);
    b.c = {2, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.lines(), (Lines{"abcd", "efgh", "bcijkl", "fg"}));

    // This time the buffer already holds "ab" from ending the rectangle, and the changed record
    // must replace it with "Ab".
    markRectangle(b, 0, 0, 0, 1);
    lineRecord(b.ed(), 0)[0] = 'A';
    b.press(kCtrlIns);
    b.c = {1, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.m.line(1), "Abefgh");
}

// A line copy whose write fails leaves the column buffer full: its height must stay the
// rectangle's, or the paste brings rows that were never copied.
TEST(ColumnBufferRegression, FailedLineCopyKeepsTheRectangleHeight) {
    BlockBench b({"abcd", "efgh", "ijkl", "mnop", ""});
    markRectangle(b, 0, 0, 1, 1);
    // The buffer now holds two rows, "ab" and "ef", and blockLineCount is 2. Line blocks use the
    // same count, so the failed copy of four lines below could leave 4 behind.
    b.press(kShiftDel);
    WindowState& w = b.ed().window;
    w.lineBlockMarked = true; // another window's block, brought by a switch
    w.lineBlockFirst = 0;
    w.lineBlockLast = 3;
    b.m.dos.faults.writeError = true;
    b.press(kCtrlIns);
    b.m.dos.faults.writeError = false;
    b.c = {4, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.lines(), (Lines{"cd", "gh", "ijkl", "mnop", "ab", "ef"}));
}

TEST(ColumnBuffer, RefusedCutRemovesNothing) {
    BlockBench b(numberedLines(310));
    // The rectangle is left open, so the cut itself is the first to try the copy. Its 9000 cells
    // are refused, and the text must stay because the buffer never received it.
    markRectangle(b, 0, 0, 299, 29, false);
    b.press(kShiftDel, {kSpace});
    EXPECT_EQ(b.m.line(5), "line 5");
    EXPECT_FALSE(b.ed().window.modified);
}

TEST(ColumnBuffer, DeleteRemovesAndEmptiesTheBuffer) {
    BlockBench b({"abcd", "efgh", ""});
    markRectangle(b, 0, 1, 1, 1);
    b.press(kCtrlF8);
    EXPECT_EQ(b.lines(), (Lines{"acd", "egh", ""}));
    EXPECT_FALSE(b.ed().blocks.columnBufferFull);
    EXPECT_EQ(b.ed().blocks.blockLineCount, 0);
    // With the buffer empty, Shift Ins falls back to the line clipboard.
    b.press(kShiftIns, {kSpace}); // the clipboard file has nothing either
    EXPECT_EQ(b.lines(), (Lines{"acd", "egh", ""}));
}

TEST(ColumnBuffer, CtrlInsDuringMarkingCopiesAndMarkingGoesOn) {
    BlockBench b({"abcd", "efgh", ""});
    markRectangle(b, 0, 0, 0, 1, false);
    b.press(kCtrlIns);
    EXPECT_TRUE(b.ed().window.columnMarking);
    EXPECT_TRUE(b.ed().blocks.columnBufferFull);
    b.press(kDown);
    EXPECT_EQ(b.ed().window.columnBottomLine, 1);
    // Going up again and one to the right leaves columns 0 to 2 on one line. The final width of 3
    // shows that the earlier copy of two columns did not fix the rectangle's size.
    b.press(kUp);
    b.press(kRight);
    b.press(kShiftF7);
    EXPECT_EQ(b.ed().blocks.columnWidth, 3);
}

} // namespace
