// The mouse through the fake machine: clicks, drags and the wheel where they mean something,
// and nothing where they do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/search_support.h"
#include "support/test_machine.h"

namespace {

namespace keys = platform::keys;

constexpr std::uint16_t kShiftF7 = 0x5A00, kCtrlF6 = 0x6300, kAltJ = 0x2400, kF3 = 0x3D00;

std::string numberedText(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "line" + std::to_string(i) + "\r\n";
    return text;
}

struct Place {
    int line, column, left, top;
    bool operator==(const Place&) const = default;
};

Place placeOf(const Editor& ed) {
    const WindowState& w = ed.window;
    return {w.cursorLine, w.cursorColumn, w.leftColumn, w.topLine};
}

std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << "line " << p.line << " column " << p.column << " left " << p.left << " top "
               << p.top;
}

// The screen column of a title on the menu bar.
int titleColumn(const TestMachine& m, const std::string& title) {
    return static_cast<int>(m.row(1).find(title));
}

} // namespace

TEST(MouseInText, AClickPlacesTheCursorAsTheMovementKeysWould) {
    struct Case {
        const char* name;
        int top, left;   // the view before the click
        int row, column; // the cell clicked
        Place expected;
    };
    const Case cases[] = {
        {"past the line end", 0, 0, 3, 40, {1, 40, 0, 0}},
        {"the first cell of the text", 0, 0, 2, 0, {0, 0, 0, 0}},
        {"a scrolled view", 50, 10, 7, 7, {55, 7, 10, 50}},
        {"the last text row", 50, 0, 23, 79, {71, 79, 0, 50}},
        // The end marker's row and the empty rows below it: the last line.
        {"below the text", 90, 0, 20, 3, {100, 3, 0, 90}},
    };
    for (const Case& c : cases) {
        TestMachine m;
        m.file("A.ASM", numberedText(100));
        Editor& ed = m.load("A.ASM");
        ed.window.topLine = c.top;
        ed.window.leftColumn = c.left;
        ed.window.cursorLine = c.top;
        m.fake.click(c.row, c.column);
        m.run();
        EXPECT_EQ(placeOf(ed), c.expected) << c.name;
        EXPECT_EQ(m.fake.cursor.row, c.expected.line - c.expected.top + 2) << c.name;
        EXPECT_EQ(m.fake.cursor.column, c.expected.column) << c.name;
    }
}

TEST(MouseInText, CellsWithoutMeaningDoNothing) {
    TestMachine m;
    m.file("A.ASM", numberedText(30));
    Editor& ed = m.load("A.ASM");
    ed.window.cursorLine = 4;
    ed.window.cursorColumn = 6;
    const std::string before = m.screenText();
    // The status rows, the menu bar between titles, the other buttons, a release alone.
    m.fake.click(0, 40).click(24, 10).click(1, 70);
    m.fake.mouse({platform::MouseEvent::kPress, 2, 10, 10});
    m.fake.release(12, 12);
    m.fake.mouse({platform::MouseEvent::kPress, 0, 30, 100}); // a cell past the screen
    m.run();
    EXPECT_EQ(placeOf(ed), (Place{4, 6, 0, 0}));
    EXPECT_FALSE(ed.window.lineBlockOpen || ed.window.lineBlockMarked);
    EXPECT_EQ(m.fake.keyQueue.size(), 0u);
    EXPECT_FALSE(ed.window.modified);
}

TEST(MouseInText, TheColumnBlockFollowsAClick) {
    TestMachine m;
    m.file("A.ASM", numberedText(30));
    Editor& ed = m.load("A.ASM");
    ed.window.cursorLine = 3;
    ed.window.cursorColumn = 5;
    m.keys({kShiftF7});
    m.fake.click(10, 12);
    m.run();
    const WindowState& w = ed.window;
    EXPECT_TRUE(w.columnMarking);
    EXPECT_EQ((std::vector{w.columnTopLine, w.columnBottomLine, w.columnFirst, w.columnLast}),
              (std::vector{3, 8, 5, 12}));
}

TEST(MouseInText, ADragOverThreeLinesMarksThemAsF7Would) {
    TestMachine keyed;
    keyed.file("A.ASM", numberedText(30));
    Editor& byKeys = keyed.load("A.ASM");
    byKeys.window.cursorLine = 4;
    keyed.keys({keys::kF7, keys::kDown, keys::kDown, keys::kF7});
    keyed.run();

    // Press on line 4, drag down over line 5 to line 6, release there.
    TestMachine m;
    m.file("A.ASM", numberedText(30));
    Editor& ed = m.load("A.ASM");
    m.fake.press(6, 3).drag(6, 4).drag(7, 4).drag(8, 2).release(8, 2);
    m.run();
    EXPECT_TRUE(ed.window.lineBlockMarked);
    EXPECT_EQ(ed.window.lineBlockFirst, 4);
    EXPECT_EQ(ed.window.lineBlockLast, 6);
    EXPECT_EQ(ed.blocks.blockLineCount, 3);
    EXPECT_EQ(m.read("MVBLOCK.DAT"), "line5\r\nline6\r\nline7");
    EXPECT_EQ(m.read("MVBLOCK.DAT"), keyed.read("MVBLOCK.DAT"));
    EXPECT_EQ(m.attrAt(6, 0), 0x30);
    EXPECT_EQ(m.attrAt(8, 0), 0x30);
    EXPECT_NE(m.attrAt(9, 0), 0x30);

    // Upwards, over an old block: the old one goes and the new one is copied.
    m.fake.press(12, 0).drag(11, 0).drag(10, 0).release(10, 0);
    m.run();
    EXPECT_EQ(ed.window.lineBlockFirst, 8);
    EXPECT_EQ(ed.window.lineBlockLast, 10);
    EXPECT_EQ(m.read("MVBLOCK.DAT"), "line9\r\nline10\r\nline11");

    // A click, or a drag within one line, marks nothing and keeps the block.
    m.fake.click(4, 0).press(5, 1).drag(5, 9).release(5, 9);
    m.run();
    EXPECT_TRUE(ed.window.lineBlockMarked);
    EXPECT_EQ(ed.window.lineBlockFirst, 8);
    EXPECT_EQ(placeOf(ed), (Place{3, 9, 0, 0}));
}

TEST(MouseInText, TheWheelScrollsThreeLinesAndKeepsTheCursorInView) {
    TestMachine m;
    m.file("A.ASM", numberedText(100));
    Editor& ed = m.load("A.ASM");
    ed.window.cursorColumn = 4;
    m.fake.wheel(true, 10, 10).wheel(true, 10, 10);
    m.run();
    EXPECT_EQ(placeOf(ed), (Place{6, 4, 0, 6})); // the cursor is held on the first text row
    m.fake.wheel(false, 10, 10);
    m.run();
    EXPECT_EQ(placeOf(ed), (Place{6, 4, 0, 3}));
    m.fake.wheel(false, 10, 10).wheel(false, 10, 10);
    m.run();
    EXPECT_EQ(placeOf(ed), (Place{6, 4, 0, 0}));
    EXPECT_EQ(m.row(2, 0, 5), "line1");
    // At the end the last line and the end marker stay on the screen.
    for (int i = 0; i < 40; ++i) m.fake.wheel(true, 10, 10);
    m.run();
    EXPECT_EQ(ed.window.topLine, 100 + 2 - 22);
    EXPECT_EQ(ed.window.cursorLine, 80);
}

// Each run below ends with the queue, wherever the editor then waits: a menu or list still
// open shows on the screen.
TEST(MouseInMenus, TheBarOpensAMenuAndAnItemRunsAsItsKey) {
    const auto machine = [](TestMachine& m) -> Editor& {
        m.file("A.ASM", numberedText(30));
        Editor& ed = m.load("A.ASM");
        ed.window.cursorLine = 2;
        return ed;
    };
    {
        TestMachine m;
        machine(m);
        const int block = titleColumn(m, "Block");
        ASSERT_GT(block, 0);
        m.fake.click(1, block + 2);
        m.run();
        EXPECT_EQ(m.row(3, block + 2, 16), "Block Mark Lines"); // the menu is open
    }
    {
        TestMachine m;
        Editor& ed = machine(m);
        const int block = titleColumn(m, "Block");
        m.fake.click(1, block).click(3, block + 5); // its first item: F7, a line block begins
        m.run();
        EXPECT_TRUE(ed.window.lineBlockOpen);
        EXPECT_EQ(ed.window.lineBlockFirst, 2);
    }
    {
        // A separator and the frame do nothing; a click outside closes the menu, and only that.
        TestMachine m;
        Editor& ed = machine(m);
        const int block = titleColumn(m, "Block");
        m.fake.click(1, block).click(7, block + 5).click(4, block).click(15, 60);
        m.run();
        EXPECT_NE(m.row(3, block + 2, 16), "Block Mark Lines");
        EXPECT_EQ(placeOf(ed), (Place{2, 0, 0, 0}));
        EXPECT_FALSE(ed.window.lineBlockOpen);
    }
    {
        // Another title opens that menu instead; its own title closes it.
        TestMachine m;
        machine(m);
        const int block = titleColumn(m, "Block");
        const int file = titleColumn(m, "File");
        m.fake.click(1, block).click(1, file);
        m.run();
        EXPECT_EQ(m.row(3, file + 2, 8), "New File");
        m.fake.click(1, file).click(1, file);
        m.run();
        EXPECT_NE(m.row(3, file + 2, 8), "New File");
        EXPECT_EQ(m.row(3, 0, 5), "line2");
    }
}

TEST(MouseInLists, AClickSelectsARowAndASecondTakesIt) {
    const auto machine = [](TestMachine& m) -> Editor& {
        m.file("A.ASM", "a1\r\n");
        m.file("B.ASM", "b1\r\n");
        m.file("C.ASM", "c1\r\n");
        // Ctrl W, then B and then C from the file list.
        for (const char letter : {'b', 'c'})
            m.keys(
                {0x1117, keys::kTab, keys::typed(static_cast<std::uint8_t>(letter)), keys::kEnter});
        Editor& ed = m.start("A.ASM");
        EXPECT_EQ(ed.windows.windowCount, 3);
        return ed;
    };
    TestMachine shown;
    machine(shown);
    shown.keys({kCtrlF6});
    shown.run();
    int firstRow = -1;
    for (int r = 0; r < 25 && firstRow < 0; ++r)
        if (shown.row(r).find("A.ASM") != std::string::npos) firstRow = r;
    ASSERT_GE(firstRow, 0) << shown.screenText();
    // The bar starts on window 1.
    const int column = static_cast<int>(shown.row(firstRow).find("[1]")) + 1;
    const std::uint8_t barAttr = shown.attrAt(firstRow, column);
    ASSERT_NE(shown.attrAt(firstRow + 1, column), barAttr);

    // One click on window 2's row selects it and the list stays.
    TestMachine once;
    Editor& ed1 = machine(once);
    once.keys({kCtrlF6});
    once.fake.click(firstRow + 1, column);
    once.run();
    EXPECT_EQ(ed1.windows.currentWindow, 3);
    EXPECT_EQ(once.attrAt(firstRow + 1, column), barAttr) << once.screenText();
    EXPECT_NE(once.attrAt(firstRow, column), barAttr);

    // The second takes it, as Enter does.
    TestMachine twice;
    Editor& ed2 = machine(twice);
    twice.keys({kCtrlF6});
    twice.fake.click(firstRow + 1, column).click(firstRow + 1, column);
    twice.run();
    EXPECT_EQ(ed2.windows.currentWindow, 2);
    EXPECT_EQ(twice.line(0), "b1");
}

TEST(MouseInLists, TheFileListTakesClicksFromTheNameFieldAndTheWheel) {
    const auto machine = [](TestMachine& m) -> Editor& {
        for (const char* name : {"A.ASM", "B.ASM", "C.ASM", "D.ASM"}) m.file(name, "x\r\n");
        Editor& ed = m.load("A.ASM");
        m.keys({kF3}); // the name field has the focus
        return ed;
    };
    // A click on the third entry's row moves the focus to the list and selects it; a row of
    // fillers below the entries is no entry.
    TestMachine m;
    machine(m);
    m.fake.click(10, 22).click(14, 22);
    m.run();
    EXPECT_EQ(m.attrAt(10, 19), 0x1F) << m.screenText();
    // The wheel moves the selection; a click on the row selected before is a new selection
    // there, and the second click takes it.
    TestMachine taken;
    Editor& ed = machine(taken);
    taken.fake.click(10, 22).wheel(true, 10, 22).click(10, 22).click(10, 22);
    taken.run();
    EXPECT_EQ(ed.window.fileName, "C.ASM");
}

TEST(MouseInLists, TheLabelListWheelAndClicks) {
    const auto machine = [](TestMachine& m) -> Editor& {
        m.file("A.ASM", "one:\r\n nop\r\ntwo:\r\n nop\r\nthree:\r\n ret\r\n");
        Editor& ed = m.load("A.ASM");
        m.keys({kAltJ});
        return ed;
    };
    constexpr int kFirstRow = 4, kColumn = 50;
    TestMachine m;
    machine(m);
    m.fake.wheel(true, 0, 0).wheel(true, 0, 0).wheel(false, 0, 0);
    m.run();
    EXPECT_EQ(m.row(kFirstRow + 1, 49, 4), "two:");
    const std::uint8_t bar = m.attrAt(kFirstRow + 1, kColumn);
    EXPECT_NE(m.attrAt(kFirstRow, kColumn), bar);
    EXPECT_NE(m.attrAt(kFirstRow + 2, kColumn), bar);
    // After the wheel a click on the selected row selects it again; the second jumps.
    TestMachine jumped;
    Editor& ed = machine(jumped);
    jumped.fake.wheel(true, 0, 0).click(kFirstRow + 1, kColumn).click(kFirstRow + 1, kColumn);
    jumped.run();
    EXPECT_EQ(ed.window.cursorLine, 2);
    // A click on a row without a label, or on the frame, does nothing.
    TestMachine missed;
    Editor& ed3 = machine(missed);
    missed.fake.click(kFirstRow + 5, kColumn).click(kFirstRow + 5, kColumn).click(3, kColumn);
    missed.fake.click(3, kColumn).keys({keys::kEnter});
    missed.run();
    EXPECT_EQ(ed3.window.cursorLine, 0);
}

namespace {

using search_test::Keys;
using search_test::SearchFixture;
using MouseInDialogs = SearchFixture;
constexpr std::uint16_t kMouse = platform::FakePlatform::kMouseMark;

} // namespace

TEST_F(MouseInDialogs, TheHistoryListTakesTheRowClickedTwice) {
    open({"  nop", "  push bp", "  mov ax,1"});
    SearchState& s = ed().search;
    for (int i = 0; i <= 9; ++i) setEntry(s.searchHistory, i, "text" + std::to_string(i));
    setEntry(s.searchHistory, 3, "push");
    // The mouse events in the order of their marks among the keys.
    for (int i = 0; i < 2; ++i)
        m.fake.mouseQueue.push_back({platform::MouseEvent::kPress, 0, 13, 40});
    play({{{keys::kF5, keys::kDown, kMouse},
           [&] {
               EXPECT_EQ(m.attrAt(11, 33), 0x70);
               EXPECT_EQ(m.attrAt(13, 33), 0x1F);
           }},
          {{kMouse}, [&] { EXPECT_EQ(m.row(9, 34, 5), "push "); }}});
}

TEST_F(MouseInDialogs, AClickOnANoticeCountsAsAKeyOnlyInsideIt) {
    open({"  nop"});
    m.fake.mouseQueue.push_back({platform::MouseEvent::kPress, 0, 20, 5});  // outside
    m.fake.mouseQueue.push_back({platform::MouseEvent::kPress, 0, 11, 40}); // on the notice
    play({{{keys::kF5, keys::kDown, kMouse},
           [&] { EXPECT_EQ(m.row(11, 34, 24), "[ No History Available ]"); }},
          {{kMouse},
           [&] { EXPECT_EQ(m.row(11, 22, 36), "[ ] Case Sensitive      [X] Find all"); }}});
}

TEST_F(MouseInDialogs, TheSearchEndReportTakesAClickOnTheBottomRow) {
    open({"a", "b", "a"});
    setEntry(ed().search.searchHistory, 0, "a");
    ed().search.searchLength = 1;
    ed().search.findAll = true;
    ed().search.foundCount = 1;                                             // a search ran before
    m.fake.mouseQueue.push_back({platform::MouseEvent::kPress, 0, 10, 30}); // in the text
    m.fake.mouseQueue.push_back({platform::MouseEvent::kPress, 0, 24, 40}); // on the report
    play({{{search_test::kCtrlF5, keys::typed(' '), kMouse},
           [&] { EXPECT_EQ(m.row(24, 26, 24), "[ String found 2 times ]"); }},
          {{kMouse}, [&] {
               EXPECT_EQ(m.row(24, 1, 10), "<ESC> Menu");
               EXPECT_EQ(ed().window.cursorLine, 2); // the click moved nothing
           }}});
}
