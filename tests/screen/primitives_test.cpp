/*
 * Checks the functions that write text straight into screen cells, by reading back characters,
 * attributes and the returned end offset. Each test starts at row 5, column 10 of a new machine,
 * and texts written later in a test overwrite the earlier ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screen/screen.h"
#include "support/test_machine.h"

namespace {

struct Writers : ::testing::Test {
    TestMachine m;
    // Refers to the editor that m owns, so m has to be declared first.
    Editor& ed = *(m.editor = std::make_unique<Editor>(m.fake));
    const int start = screenOffset(5, 10);

    // A cell takes two bytes, character and attribute.
    int cells(int end) const { return (end - start) / 2; }
};

TEST_F(Writers, MarkedTreatsNulAsTildeAndStopsOnlyAtCaret) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the text after the embedded NUL. NUL and tilde each switch the colour:
    // "ab" is 0x71, "cd" 0x74, "e" 0x71 again.
    const int end = writeMarked(ed, start, "ab\0cd~e^xy"sv, 0x71);
    EXPECT_EQ(cells(end), 5);
    EXPECT_EQ(m.row(5, 10, 5), "abcde");
    EXPECT_EQ(m.attrAt(5, 10), 0x71);
    EXPECT_EQ(m.attrAt(5, 12), 0x74);
    EXPECT_EQ(m.attrAt(5, 14), 0x71);
}

TEST_F(Writers, MarkedSwitchesAtEveryTilde) {
    // Two tildes in a row cancel out, so b keeps a's colour.
    writeMarked(ed, start, "a~~b~c", 0x74);
    EXPECT_EQ(m.row(5, 10, 3), "abc");
    EXPECT_EQ(m.attrAt(5, 10), 0x74);
    EXPECT_EQ(m.attrAt(5, 11), 0x74);
    EXPECT_EQ(m.attrAt(5, 12), 0x71);
}

TEST_F(Writers, PlainStopsAtNulOrCaretAndDropsTilde) {
    using namespace std::string_view_literals;
    int end = writePlain(ed, start, "All Files ~<F2>\0more"sv, 0x78);
    EXPECT_EQ(cells(end), 14);
    // The fifteenth cell is still blank, so nothing after the NUL was written.
    EXPECT_EQ(m.row(5, 10, 15), "All Files <F2> ");
    EXPECT_EQ(m.attrAt(5, 20), 0x78);
    end = writePlain(ed, start, "ab^cd", 0x70);
    EXPECT_EQ(cells(end), 2);
}

TEST_F(Writers, BracketedAndDimmed) {
    // The brackets stay 0x70 whatever attribute is passed, and they count towards the returned
    // end.
    int end = writeBracketed(ed, start, "a~b", 0x74);
    EXPECT_EQ(m.row(5, 10, 4), "[ab]");
    EXPECT_EQ(m.attrAt(5, 10), 0x70);
    EXPECT_EQ(m.attrAt(5, 11), 0x74);
    EXPECT_EQ(m.attrAt(5, 12), 0x71);
    EXPECT_EQ(m.attrAt(5, 13), 0x70);
    EXPECT_EQ(cells(end), 4);
    end = writeDimmed(ed, start, "x~y^z");
    EXPECT_EQ(cells(end), 2);
    // The tilde is dropped without switching the colour.
    EXPECT_EQ(m.attrAt(5, 11), 0x78);
}

TEST_F(Writers, NumberHasNoFill) {
    EXPECT_EQ(cells(writeNumber(ed, start, 0, 0x79)), 1);
    EXPECT_EQ(m.row(5, 10, 1), "0");
    EXPECT_EQ(m.attrAt(5, 10), 0x79);
    EXPECT_EQ(cells(writeNumber(ed, start, 65535, 0x79)), 5);
    EXPECT_EQ(m.row(5, 10, 5), "65535");
}

} // namespace
