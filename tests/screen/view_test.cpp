/*
 * Draws the editor's view on a simulated machine and reads the screen back as characters and
 * attribute bytes. Tests set fields of the Editor, such as the text, the window and the block
 * marks, call a drawing function and compare cells with literal values. Row 0 holds the title and
 * status fields, row 1 the menu, rows 2 to 23 the text and row 24 the bottom line. Text line
 * topLine is drawn in row 2, so a line's row is its number minus topLine plus 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "screen/view.h"
#include "support/test_machine.h"

namespace {

// One letter per attribute, so a row's colours read as a string.
char attrLetter(std::uint8_t a) {
    // In the cases below 'l' is the colour of names made of a letter and digits, such as "L1:" and
    // ">a12", and 'L' that of other labels. 'B' is the cursor line, 'K' a line block and 'k' a
    // column block.
    switch (a) {
    case 0x17:
        return '.';
    case 0x13:
        return 'c';
    case 0x1F:
        return 'B';
    case 0x1E:
        return 'L';
    case 0x1C:
        return 'l';
    case 0x30:
        return 'K';
    case 0x31:
        return 'k';
    case 0x14:
        return 'E';
    default:
        return '?';
    }
}

std::string attrs(const TestMachine& m, int row, int column, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += attrLetter(m.attrAt(row, column + i));
    return out;
}

struct ViewTest : ::testing::Test {
    TestMachine m;
    // The assignment stores the Editor in the machine and ed refers to that object, so m must be
    // declared before ed, and m.editor must not be replaced while ed is in use.
    Editor& ed = *(m.editor = std::make_unique<Editor>(m.fake));

    void SetUp() override { ed.screen.currentDirectory = "C:\\WORK"; }

    // Lines 0 and following; the cursor sits on `cursorLine`.
    void show(const std::vector<std::string>& lines, int cursorLine, int column = 0) {
        setLines(ed, lines);
        redrawView(ed, {cursorLine, column});
    }
};

struct ColourCase {
    const char* line;
    bool onCursorLine;
    const char* expected; // the first cells of row 2
};

class RowColours : public ViewTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(RowColours, MatchTheAssemblySource) {
    const ColourCase& c = GetParam();
    show({c.line, "", ""}, c.onCursorLine ? 0 : 1);
    const std::string expected = c.expected;
    EXPECT_EQ(m.row(2, 0, static_cast<int>(std::string(c.line).size())), c.line);
    EXPECT_EQ(attrs(m, 2, 0, static_cast<int>(expected.size())), expected) << c.line;
}

// The expected strings run past the end of the text. In the first case the ";" is at column 16,
// and 'c' goes on to column 29 although the text ends at 20. On the cursor line labels and
// comments lose their colour while a reference such as ">L1" keeps it. A ":" behind a blank, as in
// "es:[bx]", makes no label.
INSTANTIATE_TEST_SUITE_P(
    View, RowColours,
    ::testing::Values(ColourCase{"start: mov ax,1 ; set", false, "LLLLLL..........cccccccccccccc"},
                      ColourCase{"start: mov ax,1 ; set", true, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"},
                      ColourCase{"L1: nop", false, "lll..........................."},
                      ColourCase{"jmp >L1", false, "....lll......................."},
                      ColourCase{"jmp >L1", true, "BBBBlllBBBBBBBBBBBBBBBBBBBBBBB"},
                      ColourCase{"; jmp >L1", false, "cccccccccccccccccccccccccccccc"},
                      ColourCase{"mov ax, es:[bx]", false, ".............................."},
                      ColourCase{"a:b: nop", false, "LLLL.........................."},
                      ColourCase{"x: jmp >L1 ; c", false, "LL.....lll.ccccccccccccccccccc"},
                      ColourCase{"jmp >a12,x", false, "....llll......................"},
                      ColourCase{"jmp >LL", false, ".............................."},
                      // Only the first ">" of a line counts.
                      ColourCase{"cmp al,'>' >L1", false, ".............................."},
                      ColourCase{"mov ax,bx ; x:y", false, "..........cccccccccccccccccccc"}));

TEST_F(ViewTest, MarkedLineBlockCoversCursorLineAndHidesReferences) {
    ed.window.lineBlockMarked = true;
    ed.window.lineBlockFirst = 1;
    ed.window.lineBlockLast = 2;
    show({"a", "L1: jmp >L2 ; c", "x", "y"}, 2);
    EXPECT_EQ(attrs(m, 2, 0, 4), "....");
    EXPECT_EQ(attrs(m, 3, 0, 80), std::string(80, 'K'));
    EXPECT_EQ(attrs(m, 4, 0, 80), std::string(80, 'K'));
    EXPECT_EQ(attrs(m, 5, 0, 4), "....");
}

TEST_F(ViewTest, LineBlockBeingMarkedRunsToTheCursorInEitherOrder) {
    ed.window.lineBlockOpen = true;
    ed.window.lineBlockFirst = 3;
    show({"a", "b", "c", "d", "jmp >L1"}, 1);
    EXPECT_EQ(attrs(m, 2, 0, 2), "..");
    for (int row = 3; row <= 5; ++row) EXPECT_EQ(attrs(m, row, 0, 80), std::string(80, 'K'));
    // While a block is being marked no reference is coloured, not even outside it.
    EXPECT_EQ(attrs(m, 6, 0, 8), "........");
}

TEST_F(ViewTest, ColumnBlockCells) {
    WindowState& w = ed.window;
    w.columnBlockShown = true;
    w.columnTopLine = 0;
    w.columnBottomLine = 1;
    w.columnFirst = 4;
    w.columnLast = 5;
    show({"ab:cdefg", "; abcdef", "ab:cdefg"}, 2);
    // The label still colours: its ":" lies outside the block.
    EXPECT_EQ(attrs(m, 2, 0, 8), "LLL.kk..");
    EXPECT_EQ(attrs(m, 3, 0, 8), "cccckkcc");
    EXPECT_EQ(attrs(m, 4, 0, 8), "BBBBBBBB");

    // Columns 1 and 2 now cover the ":" at column 2, so the "a" turns plain as well although it
    // lies outside the block.
    w.columnFirst = 1;
    w.columnLast = 2;
    redrawView(ed, {2, 0});
    EXPECT_EQ(attrs(m, 2, 0, 8), ".kk.....") << "a \":\" inside the block is no label";
}

TEST_F(ViewTest, ColumnBlockOnCursorLine) {
    WindowState& w = ed.window;
    w.columnBlockShown = true;
    w.columnFirst = 1;
    w.columnLast = 2;
    // A column block wins over the cursor colour only in its own cells, unlike a line block, which
    // fills the row.
    show({"abcd"}, 0);
    EXPECT_EQ(attrs(m, 2, 0, 4), "BkkB");
}

TEST_F(ViewTest, ShortTextEndsWithMarkerAndBlankRows) {
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) lines.push_back("line " + std::to_string(i));
    // The filler shows up any cell that the redraw fails to write.
    for (auto& cell : m.fake.video) cell = {'X', 0x07};
    show(lines, 0);
    // Ten lines fill rows 2 to 11, so the marker comes in row 12. Its colour ends with its nine
    // characters.
    EXPECT_EQ(m.row(11, 0, 6), "line 9");
    EXPECT_EQ(m.row(12), "<< EOF >>" + std::string(71, ' '));
    EXPECT_EQ(attrs(m, 12, 0, 10), "EEEEEEEEE.");
    for (int row = 13; row <= 23; ++row) {
        EXPECT_EQ(m.row(row), std::string(80, ' ')) << row;
        EXPECT_EQ(attrs(m, row, 0, 80), std::string(80, '.')) << row;
    }
    EXPECT_EQ(m.row(24, 0, 1), "X") << "the bottom row is not the view's";
}

TEST_F(ViewTest, MarkerTakesRow23WhenLastLineIsThere) {
    std::vector<std::string> lines;
    for (int i = 0; i < 24; ++i) lines.push_back("line " + std::to_string(i));
    lines.push_back(""); // the blank last line of a file that ends with a line break
    setLines(ed, lines);
    ed.window.topLine = 3; // lastLine 24 == topLine + 21
    redrawView(ed, {10, 0});
    EXPECT_EQ(m.row(2, 0, 6), "line 3");
    EXPECT_EQ(m.row(22, 0, 7), "line 23");
    EXPECT_EQ(m.row(23, 0, 9), "<< EOF >>");

    ed.window.topLine = 2; // one line more than the window: no marker
    redrawView(ed, {10, 0});
    EXPECT_EQ(m.row(23, 0, 9), "line 23  ");
}

// A file without a final line break ends in a line that holds text; on row 23 the marker hid
// it, with the cursor on it.
TEST_F(ViewTest, TheMarkerNeverHidesALastLineThatHoldsText) {
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) lines.push_back("line " + std::to_string(i));
    setLines(ed, lines);
    ed.window.topLine = 3; // lastLine 24 == topLine + 21
    redrawView(ed, {24, 0});
    EXPECT_EQ(m.row(23, 0, 9), "line 24  ");
}

TEST_F(ViewTest, LeftColumnShiftsTextAndColumnField) {
    std::string line(96, ' ');
    line.replace(0, 5, "start");
    line.replace(16, 5, "shown");
    line[95] = 'Z';
    ed.window.leftColumn = 16;
    // The cursor column is counted from the window's left edge. With leftColumn 16, column 2 is
    // text column 18, shown as 19 because the field counts from 1. Cell 79 shows text column 16 +
    // 79 = 95.
    show({line}, 0, 2);
    EXPECT_EQ(m.row(2, 0, 5), "shown");
    EXPECT_EQ(m.row(2, 79, 1), "Z");
    EXPECT_EQ(m.row(0, 74, 6), "C:19  ");
}

TEST_F(ViewTest, StatusFields) {
    ed.windows.currentWindow = 3;
    ed.window.modified = true;
    ed.blocks.blockLineCount = 7;
    m.fake.clock.hour = 14;
    m.fake.clock.minute = 7;
    std::vector<std::string> lines(120, "x");
    setLines(ed, lines);
    ed.window.topLine = 90;
    redrawView(ed, {99, 4});

    EXPECT_EQ(ed.window.cursorLine, 99);
    EXPECT_EQ(ed.window.cursorColumn, 4);
    EXPECT_EQ(ed.screen.lineNumber, 100);
    // redrawView writes the window number and the "*" of a modified text but not the brackets
    // around the number; those come with drawScreenFrame, which is not called here.
    EXPECT_EQ(m.row(0, 1, 3), "3 *");
    EXPECT_EQ(m.attrAt(0, 1), 0x71);
    EXPECT_EQ(m.attrAt(0, 3), 0x71);
    EXPECT_EQ(m.row(0, 56, 24), "[120]     L:100   C:5   ");
    EXPECT_EQ(m.attrAt(0, 56), 0x70);
    EXPECT_EQ(m.attrAt(0, 57), 0x79);
    EXPECT_EQ(m.attrAt(0, 60), 0x70);
    EXPECT_EQ(m.attrAt(0, 66), 0x70);
    EXPECT_EQ(m.attrAt(0, 68), 0x71);
    EXPECT_EQ(m.attrAt(0, 74), 0x70);
    EXPECT_EQ(m.attrAt(0, 76), 0x71);
    EXPECT_EQ(m.row(1, 56, 9), "[7]      ");
    EXPECT_EQ(m.attrAt(1, 57), 0x76);
    EXPECT_EQ(m.row(24, 71, 8), "2:07 pm ");
    EXPECT_EQ(m.attrAt(24, 71), 0x70);

    // Fields shrink without leaving digits behind.
    ed.window.modified = false;
    // A count of 0 blanks the field of nine cells and does not show "[0]".
    ed.blocks.blockLineCount = 0;
    setLines(ed, {"a", "b"});
    ed.window.topLine = 0;
    redrawView(ed, {1, 0});
    EXPECT_EQ(m.row(0, 3, 1), " ");
    EXPECT_EQ(m.row(0, 56, 24), "[2]       L:2     C:1   ");
    EXPECT_EQ(m.row(1, 56, 9), std::string(9, ' '));
}

TEST_F(ViewTest, LineCountOnlyWithAFileAndClockOnlyWhenShown) {
    for (auto& cell : m.fake.video) cell = {'X', 0x07};
    ed.noFileChosen = true;
    ed.screen.clockHidden = true;
    show({"a"}, 0);
    // The two fields are skipped, not blanked, so the filler stays in their cells.
    EXPECT_EQ(m.row(0, 56, 9), std::string(9, 'X'));
    EXPECT_EQ(m.row(24, 71, 8), std::string(8, 'X'));
    EXPECT_EQ(m.row(0, 66, 3), "L:1");
}

TEST_F(ViewTest, ScreenFrame) {
    ed.window.filePath = "C:\\WORK\\A.ASM";
    m.fake.clock.hour = 9;
    m.fake.clock.minute = 5;
    drawScreenFrame(ed);
    EXPECT_EQ(m.row(0, 0, 17), "[1] C:\\WORK\\A.ASM");
    EXPECT_EQ(m.attrAt(0, 0), 0x71);
    EXPECT_EQ(m.attrAt(0, 2), 0x71);
    EXPECT_EQ(m.attrAt(0, 4), 0x71);
    EXPECT_EQ(m.attrAt(0, 30), 0x70);
    EXPECT_EQ(m.row(1, 0, 52), "File   Window   Block   Search   Text   Other   Help");
    for (int column = 0; column < 52; ++column) {
        const bool initial = column == 0 || column == 7 || column == 16 || column == 24 ||
                             column == 33 || column == 40 || column == 48;
        EXPECT_EQ(m.attrAt(1, column), initial ? 0x71 : 0x70) << column;
    }
    EXPECT_EQ(m.attrAt(5, 10), 0x17);
    EXPECT_EQ(m.row(24, 0, 45), " <ESC> Menu" + std::string(24, ' ') + "Mivo v1.2 ");
    EXPECT_EQ(m.attrAt(24, 1), 0x74);
    EXPECT_EQ(m.attrAt(24, 6), 0x71);
    EXPECT_EQ(m.attrAt(24, 35), 0x70);

    // Without a file the title is only the directory, and the rest of the longer old title must be
    // blanked.
    ed.noFileChosen = true;
    drawScreenFrame(ed);
    EXPECT_EQ(m.row(0, 4, 9), "C:\\WORK  ");
}

TEST_F(ViewTest, BottomLineClearsClockHidden) {
    ed.screen.clockHidden = true;
    drawBottomLine(ed);
    // drawBottomLine lowers the flag that suppresses the clock, so the time can appear again. The
    // test sets no time: 9:05 is what the fake clock starts with.
    EXPECT_FALSE(ed.screen.clockHidden);
    drawClock(ed);
    EXPECT_EQ(m.row(24, 71, 8), "9:05 am ");
}

TEST_F(ViewTest, TitleJoinsDirectoryAndTheNameAsItIs) {
    ed.window.fileName = "a.asm";
    drawTitle(ed);
    EXPECT_EQ(ed.window.fileName, "a.asm");
    EXPECT_EQ(ed.window.filePath, "C:\\WORK\\a.asm");
    EXPECT_EQ(m.row(0, 4, 13), "C:\\WORK\\a.asm");
    EXPECT_EQ(m.attrAt(0, 4), 0x71);

    ed.screen.currentDirectory = "C:\\";
    drawTitle(ed);
    EXPECT_EQ(ed.window.filePath, "C:\\a.asm");
}

// The title was cut to its 50 cells from the end: a long directory left one letter of the
// name, and windows on different files showed the same title.
TEST_F(ViewTest, TitleNeverPassesFiftyCellsAndKeepsTheName) {
    // Both shown texts are 50 cells long, with one \xAF cell for what was left out. In the first
    // the directory is cut and the name stays whole: 3 + 33 + 1 + 1 + 12 = 50. In the second the
    // name alone has 64 characters, so it is cut in its middle and keeps its ending: 7 + 17 + 1 +
    // 21 + 4 = 50.
    const struct {
        std::string directory, name, shown;
    } cases[] = {
        {"C:\\" + std::string(45, 'd'), "LONGNAME.ASM",
         "C:\\" + std::string(33, 'd') + "\xAF\\LONGNAME.ASM"},
        {"C:\\SRC", std::string(60, 'n') + ".asm",
         "C:\\SRC\\" + std::string(17, 'n') + "\xAF" + std::string(21, 'n') + ".asm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ed.screen.currentDirectory = c.directory;
        ed.window.fileName = c.name;
        for (auto& cell : m.fake.video) cell = {'X', 0x07};
        drawTitle(ed);
        EXPECT_EQ(ed.window.filePath, c.directory + "\\" + c.name); // the text is kept whole
        EXPECT_EQ(m.row(0, 4, 50), c.shown);
        EXPECT_EQ(m.row(0, 54, 1), "X");
    }
}

TEST_F(ViewTest, CursorShapeAndPosition) {
    ed.window.topLine = 5;
    ed.window.insertMode = true;
    placeCursor(ed, {8, 12});
    EXPECT_EQ(m.fake.cursor.row, 5);
    EXPECT_EQ(m.fake.cursor.column, 12);
    EXPECT_EQ(m.fake.cursor.startLine, 6);
    EXPECT_EQ(m.fake.cursor.endLine, 7);

    ed.window.insertMode = false;
    // In overwrite mode the end line comes from the low byte of cursorShape, 0x0D = 13. The start
    // line is 0, not the 12 of the high byte.
    ed.screen.cursorShape = 0x0C0D;
    placeCursor(ed, {5, 0});
    EXPECT_EQ(m.fake.cursor.row, 2);
    EXPECT_EQ(m.fake.cursor.startLine, 0);
    EXPECT_EQ(m.fake.cursor.endLine, 13);
}

TEST_F(ViewTest, ProcessingIndicator) {
    showProcessing(ed);
    EXPECT_EQ(m.row(24, 30, 19), "[ Processing File ]");
    EXPECT_EQ(m.attrAt(24, 30), 0x70);
    for (int column = 31; column < 47; ++column) EXPECT_EQ(m.attrAt(24, column), 0xF4) << column;
    EXPECT_EQ(m.attrAt(24, 47), 0x70);
    EXPECT_EQ(m.attrAt(24, 48), 0x70);
}

TEST(ViewScripted, LoadedFileShowsTitleTextAndMarker) {
    TestMachine m;
    m.file("A.ASM", "start: mov ax,1 ; set\r\nL1: nop\r\n");
    m.keys({platform::keys::kDown});
    m.start("a.asm");
    EXPECT_EQ(m.row(0, 0, 17), "[1] C:\\WORK\\A.ASM") << m.screenText();
    EXPECT_EQ(m.row(2, 0, 6), "start:");
    EXPECT_EQ(m.attrAt(2, 0), 0x1E);
    EXPECT_EQ(m.attrAt(3, 0), 0x1F) << "the cursor went down to L1";
    EXPECT_EQ(m.row(0, 66, 3), "L:2");
    EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2");
}

} // namespace
