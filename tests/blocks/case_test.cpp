/*
 * Converts text to upper or lower case through the same key dispatch as the main loop and checks
 * the text, the marks, undo and the clipboard. press() sends Alt U or Alt L as the command key,
 * while the choice in the scope menu comes from the keys queued as its waits. Blocks are marked
 * first with F7 or Shift F7, by moving the cursor or setting it directly.
 */
#include <gtest/gtest.h>

#include "block_bench.h"
#include "edit/undo.h"
#include "platform/keys.h"

namespace {

using namespace blocktest;
using platform::keys::kAltBackspace;
using platform::keys::kDown;
using Lines = std::vector<std::string>;

// The menu opens on the line scope, with word and block below it, so the number of Down keys picks
// the scope. Return has to be queued last, or the menu would still be waiting.
const std::initializer_list<std::uint16_t> kLineScope = {kReturnKey};
const std::initializer_list<std::uint16_t> kWordScope = {kMenuDown, kReturnKey};
const std::initializer_list<std::uint16_t> kBlockScope = {kMenuDown, kMenuDown, kReturnKey};

TEST(CaseConversion, LineTurnsOnlyAsciiLetters) {
    // "b" and "c" are written as \x62 and \x63 because they are hex digits themselves and would be
    // read as part of the \x84 escape. That byte is no ASCII letter and stays as it is.
    BlockBench b({"mov ax,[bx+si] ; \x84\x62\x63", ""});
    b.press(kAltU, kLineScope);
    EXPECT_EQ(b.m.line(0), "MOV AX,[BX+SI] ; \x84\x42\x43");
    EXPECT_TRUE(b.ed().window.modified);
    b.press(kAltL, kLineScope);
    EXPECT_EQ(b.m.line(0), "mov ax,[bx+si] ; \x84\x62\x63");
}

TEST(CaseConversion, ScopeMenuLooksAsTheTextMenuDoes) {
    BlockBench b({"abc", ""});
    b.press(kAltU, {kMenuDown, kEscKey});
    const platform::Video& v = b.m.fake.screenAtKeyRead; // while Esc was read
    auto cell = [&](int r, int c) { return v[static_cast<std::size_t>(r * 80 + c)]; };
    EXPECT_EQ(cell(1, 33).attr, 0x1F);
    EXPECT_EQ(cell(2, 33).ch, 0xDA);
    EXPECT_EQ(cell(2, 41).ch, 0xBF);
    EXPECT_EQ(cell(6, 33).ch, 0xC0);
    EXPECT_EQ(cell(4, 35).ch, 'W');
    // One Down has moved the bar from row 3 to row 4, the word scope. Columns 34 to 40 are the
    // inside of the frame.
    for (int column = 34; column < 41; ++column) {
        EXPECT_EQ(cell(3, column).attr, 0x70);
        EXPECT_EQ(cell(4, column).attr, 0x1F);
    }
    EXPECT_EQ(b.m.attrAt(1, 33), 0x71); // the title is put back, its initial in blue
    EXPECT_EQ(b.m.attrAt(1, 34), 0x70);
    EXPECT_EQ(b.m.line(0), "abc");
    EXPECT_FALSE(b.ed().window.modified);
}

TEST(CaseConversion, WordRunsFromTheCursorToTheNextBlank) {
    BlockBench b({"LOOP1: dec cx", ""});
    b.c = {0, 2};
    b.press(kAltL, kWordScope);
    EXPECT_EQ(b.m.line(0), "LOop1: dec cx");
    // Column 6 is the blank behind "LOOP1:", so there is no word to convert.
    b.c = {0, 6};
    b.press(kAltU, kWordScope);
    EXPECT_EQ(b.m.line(0), "LOop1: dec cx");
}

TEST(CaseConversionRegression, WordStartsAtTheTextColumnOfAScrolledView) {
    BlockBench b({std::string(20, ' ') + "abc def", ""}, 16);
    b.c = {0, 4}; // text column 20
    b.press(kAltU, kWordScope);
    // Taking the screen column 4 for the text column would find a blank there and change nothing.
    EXPECT_EQ(b.m.line(0), std::string(20, ' ') + "ABC def");
}

TEST(CaseConversion, LineConversionCanBeUndone) {
    BlockBench b({"abc", ""});
    b.press(kAltU, kLineScope);
    b.press(kAltBackspace);
    EXPECT_EQ(b.m.line(0), "abc");
}

TEST(CaseConversion, OpenLineBlockIsEndedConvertedAndCopiedConverted) {
    BlockBench b({"one", "two", "three", ""});
    b.press(kF7);
    b.c = {1, 0};
    b.press(kAltU, kBlockScope);
    EXPECT_EQ(b.lines(), (Lines{"ONE", "TWO", "three", ""}));
    EXPECT_TRUE(b.ed().window.lineBlockMarked);
    // The copy is made after the conversion, and the last line of the block goes in without a line
    // end.
    EXPECT_EQ(b.clipboard(), "ONE\r\nTWO");
}

TEST(CaseConversion, NoBlockSaysNothingToDoAndChangesNothing) {
    BlockBench b({"one", ""});
    b.press(kAltU, {kMenuDown, kMenuDown, kReturnKey, kSpace});
    EXPECT_EQ(b.bottomAtKey(26, 17), "[ Nothing to do ]");
    EXPECT_EQ(b.m.line(0), "one");
    EXPECT_FALSE(b.ed().window.modified);
}

TEST(CaseConversion, ColumnBlockIsConvertedWithoutUndoOrClipboard) {
    BlockBench b({"abcd", "efgh", "ijkl", ""});
    b.c = {0, 1};
    b.press(kShiftF7);
    b.pressAll({kDown});
    b.press(kShiftF7);
    b.press(kAltU, kBlockScope);
    EXPECT_EQ(b.lines(), (Lines{"aBcd", "eFgh", "ijkl", ""}));
    EXPECT_FALSE(b.m.exists(kUndoFileName));
    EXPECT_FALSE(b.m.exists("MVBLOCK.DAT"));
}

TEST(CaseConversion, RectangleStillConvertsAfterItWasPasted) {
    BlockBench b({"abcd", "efgh", "ijkl", ""});
    b.c = {0, 0};
    b.pressAll({kShiftF7, kShiftF7});
    b.c = {2, 0};
    b.press(kShiftIns); // nothing is shown now; the buffer stays full
    ASSERT_FALSE(b.ed().window.columnBlockShown);
    b.press(kAltU, kBlockScope);
    EXPECT_EQ(b.lines(), (Lines{"Abcd", "efgh", "aijkl", ""}));
}

// Another window's rectangle says nothing about this text: the marked line block is meant.
TEST(CaseConversionRegression, ColumnBufferOfAnotherWindowLeavesTheLineBlockToConvert) {
    BlockBench b({"abcd", "efgh", ""});
    b.pressAll({kF7, kF7});
    b.ed().blocks.columnBufferFull = true; // filled before this window became active
    b.ed().blocks.columnCopiedInWindow = false;
    b.press(kAltU, kBlockScope);
    EXPECT_EQ(b.lines(), (Lines{"ABCD", "efgh", ""}));
}

TEST(CaseConversion, TooLongLineBlockIsRefusedButStillConverted) {
    BlockBench b(numberedLines(1030));
    b.press(kF7);
    b.c = {1025, 0};
    b.press(kAltU, {kMenuDown, kMenuDown, kReturnKey, kSpace});
    EXPECT_EQ(b.m.line(0), "LINE 0");
    EXPECT_EQ(b.m.line(1025), "LINE 1025");
    EXPECT_EQ(b.m.line(1026), "line 1026");
    EXPECT_EQ(b.bottomAtKey(26, 17), "[ Nothing to do ]");
    EXPECT_TRUE(b.m.fake.keyQueue.empty());
}

} // namespace
