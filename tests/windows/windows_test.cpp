#include <gtest/gtest.h>

#include "support/test_machine.h"
#include "windows/windows.h"

using namespace platform::keys;

namespace {

constexpr std::uint16_t kCtrlW = 0x1117, kAltF6 = 0x6D00, kShiftF6 = 0x5900, kCtrlF6 = 0x6300;

// Ctrl W, then the first file starting with `letter` picked from the file list.
void openKeys(TestMachine& m, char letter) {
    m.keys({kCtrlW, kTab, typed(static_cast<std::uint8_t>(letter)), kEnter});
}

// Three windows: A.ASM, B.ASM, C.ASM, with C.ASM active.
Editor& startThree(TestMachine& m) {
    m.file("A.ASM", "a1\r\na2\r\n");
    m.file("B.ASM", "b1\r\nb2\r\n");
    m.file("C.ASM", "c1\r\nc2\r\n");
    openKeys(m, 'B');
    openKeys(m, 'C');
    return m.start("A.ASM");
}

std::uint16_t wordAt(const SlotRecord& s, std::size_t at) {
    return static_cast<std::uint16_t>(s[at] | s[at + 1] << 8);
}

} // namespace

TEST(SlotRecord, EveryFieldAtItsOffset) {
    WindowState w;
    w.fileName = "PROG.ASM";
    w.filePath = "C:\\WORK\\PROG.ASM";
    w.cursorLine = 40;
    w.cursorColumn = 79;
    w.topLine = 30;
    w.leftColumn = 16;
    w.insertMode = true;
    w.lineBlockOpen = false;
    w.lineBlockMarked = true;
    w.lineBlockFirst = 3;
    w.lineBlockLast = 7;
    w.columnMarking = true;
    w.columnCopyPending = true;
    w.columnBlockShown = true;
    w.columnFirst = 10;
    w.columnLast = 95;
    w.columnAnchor = 12;
    w.columnTopLine = 20;
    w.columnBottomLine = 25;
    w.columnAnchorLine = 21;
    w.modified = true;
    w.indentColumn = 4;
    w.newFile = true;
    w.backupDone = true;
    w.pushedLine = 0;

    const SlotRecord s = encodeSlot(w);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data()), 9),
              std::string("PROG.ASM\0", 9));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data() + 51), 17),
              std::string("C:\\WORK\\PROG.ASM\0", 17));
    const struct {
        std::size_t offset;
        std::uint16_t value;
    } words[] = {
        {102, 0xB956 + 80}, {104, 79},          {106, 0xB956 + 60}, {108, 16},          {110, 1},
        {112, 0},           {114, 1},           {116, 0xB956 + 6},  {118, 0xB956 + 14}, {120, 1},
        {122, 1},           {124, 1},           {126, 10},          {128, 95},          {130, 12},
        {132, 0xB956 + 40}, {134, 0xB956 + 50}, {136, 0xB956 + 42}, {138, 1},           {140, 0},
        {142, 4},           {144, 0xFFFF},      {146, 0xFFFF},      {148, 0xB956},
    };
    for (const auto& f : words) EXPECT_EQ(wordAt(s, f.offset), f.value) << f.offset;

    const WindowState back = decodeSlot(s);
    EXPECT_EQ(encodeSlot(back), s);
    EXPECT_EQ(back.fileName, w.fileName);
    EXPECT_EQ(back.cursorLine, 40);
    EXPECT_EQ(back.topLine, 30);
    EXPECT_EQ(back.pushedLine, 0);
    EXPECT_EQ(back.columnAnchorLine, 21);
    EXPECT_TRUE(back.backupDone);
}

TEST(SlotRecord, ClearedStateAndNoPushedLine) {
    // All zero bytes: overwrite mode, no pushed position, and it is written as 0.
    const WindowState cleared = decodeSlot(SlotRecord{});
    EXPECT_FALSE(cleared.insertMode);
    EXPECT_EQ(cleared.pushedLine, -1);
    EXPECT_EQ(cleared.fileName, "");
    WindowState w;
    w.pushedLine = -1;
    EXPECT_EQ(wordAt(encodeSlot(w), 148), 0);
    // Flags are tested as the layout says: insert mode by bit 0, the others for non-zero.
    SlotRecord s{};
    s[110] = 2;
    s[144] = 1;
    EXPECT_FALSE(decodeSlot(s).insertMode);
    EXPECT_TRUE(decodeSlot(s).newFile);
}

TEST(Windows, OpenWithEscGivesANewEmptyText) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    m.keys({kCtrlW, kEsc});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(ed.windows.windowCount, 2);
    EXPECT_EQ(ed.windows.currentWindow, 2);
    EXPECT_EQ(ed.window.fileName, "NEWFILE.ASM");
    EXPECT_TRUE(ed.window.newFile);
    EXPECT_EQ(ed.text.lastLine, 0);
    EXPECT_EQ(m.row(0, 0, 3), "[2]");
    EXPECT_EQ(m.row(0, 4, 19), "C:\\WORK\\NEWFILE.ASM");
    EXPECT_EQ(decodeSlot(ed.windows.slots[1]).fileName, "A.ASM");
}

TEST(Windows, SwitchingSavesOnlyModifiedTexts) {
    TestMachine m;
    Editor& ed = startThree(m);
    // F6 and Shift F6 from window 3: unmodified C, then modified A.
    m.keys({kF6});
    m.run();
    EXPECT_EQ(ed.windows.currentWindow, 1);
    EXPECT_EQ(m.line(0), "a1");
    EXPECT_FALSE(m.exists("C.BAK"));
    m.type("x").keys({kShiftF6});
    m.run();
    EXPECT_EQ(ed.windows.currentWindow, 3);
    EXPECT_EQ(m.read("A.ASM"), "xa1\r\na2\r\n");
    EXPECT_EQ(m.read("A.BAK"), "a1\r\na2\r\n");
    EXPECT_EQ(m.line(0), "c1");
    EXPECT_EQ(m.row(0, 0, 3), "[3]");
    EXPECT_EQ(m.row(0, 4, 13), "C:\\WORK\\C.ASM");
    // The stored slot keeps modified as it was before the save.
    EXPECT_TRUE(decodeSlot(ed.windows.slots[1]).modified);
    m.keys({kShiftF6});
    m.run();
    EXPECT_EQ(ed.windows.currentWindow, 2);
    EXPECT_FALSE(ed.window.modified);
}

TEST(Windows, OneWindowSwitchesNowhere) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    m.type("x").keys({kF6, kShiftF6});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.line(0), "xa1");
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.read("A.ASM"), "a1\r\n");
}

TEST(Windows, SeventhWindowIsTheLast) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    for (int i = 0; i < 6; ++i) m.keys({kCtrlW, kEsc});
    Editor& ed = m.start("A.ASM");
    ASSERT_EQ(ed.windows.windowCount, 7);
    const std::string before = m.screenText();
    m.keys({kCtrlW}); // the file list would wait for a key that never comes
    m.run();
    EXPECT_EQ(ed.windows.windowCount, 7);
    EXPECT_EQ(ed.windows.currentWindow, 7);
    EXPECT_EQ(m.screenText(), before);
}

TEST(Windows, CloseShowsTheWindowBefore) {
    {
        TestMachine m;
        Editor& ed = startThree(m);
        m.keys({kF6, kAltF6}); // close window 1
        m.run();
        EXPECT_EQ(ed.windows.windowCount, 2);
        EXPECT_EQ(ed.windows.currentWindow, 1);
        EXPECT_EQ(ed.window.fileName, "B.ASM");
        EXPECT_EQ(m.line(0), "b1");
        EXPECT_EQ(decodeSlot(ed.windows.slots[2]).fileName, "C.ASM");
        EXPECT_EQ(ed.windows.slots[3], SlotRecord{});
    }
    {
        TestMachine m;
        Editor& ed = startThree(m);
        m.keys({kAltF6}); // close window 3
        m.run();
        EXPECT_EQ(ed.windows.windowCount, 2);
        EXPECT_EQ(ed.windows.currentWindow, 2);
        EXPECT_EQ(m.line(0), "b1");
        EXPECT_EQ(m.row(0, 0, 3), "[2]");
    }
}

// F3 and Alt F6 made a modified text another file or closed it: the changes were gone
// without a question, no backup and no copy.
TEST(WindowsRegression, ModifiedTextDroppedWithoutAQuestion) {
    const struct Case {
        const char* name;
        bool twoWindows;
        std::uint16_t command;
        char answer;        // to "The file has been changed"
        bool kept;          // the modified text is still the active one
        const char* onDisk; // B.ASM afterwards
    } cases[] = {
        {"F3, go back", false, kF3, 'N', true, "b1\r\n"},
        {"F3, Esc", false, kF3, '\x1b', true, "b1\r\n"},
        {"F3, do not save", false, kF3, 'Y', false, "b1\r\n"},
        {"F3, save", false, kF3, 'S', false, "xb1\r\n"},
        {"Alt F6 of the only window, go back", false, kAltF6, 'N', true, "b1\r\n"},
        {"Alt F6 of the only window, save", false, kAltF6, 'S', false, "xb1\r\n"},
        {"Alt F6, go back", true, kAltF6, 'N', true, "b1\r\n"},
        {"Alt F6, do not save", true, kAltF6, 'Y', false, "b1\r\n"},
        {"Alt F6, save", true, kAltF6, 'S', false, "xb1\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestMachine m;
        m.file("A.ASM", "a1\r\n");
        m.file("B.ASM", "b1\r\n");
        if (k.twoWindows) openKeys(m, 'B');
        if (!k.twoWindows) m.keys({kF3, kTab, typed('B'), kEnter});
        m.type("x").keys({k.command, typed(static_cast<std::uint8_t>(k.answer))});
        // Where the file list comes, A.ASM is picked from it.
        if (!k.kept && !k.twoWindows) m.keys({kTab, typed('A'), kEnter});
        Editor& ed = m.start("A.ASM");
        EXPECT_EQ(m.read("B.ASM"), k.onDisk);
        EXPECT_EQ(m.exists("B.BAK"), std::string(k.onDisk) != "b1\r\n");
        if (k.kept) {
            EXPECT_EQ(ed.window.fileName, "B.ASM");
            EXPECT_TRUE(ed.window.modified);
            EXPECT_EQ(m.line(0), "xb1");
            EXPECT_EQ(ed.windows.windowCount, k.twoWindows ? 2 : 1);
        } else {
            EXPECT_EQ(ed.window.fileName, "A.ASM");
            EXPECT_EQ(m.line(0), "a1");
            EXPECT_EQ(ed.windows.windowCount, 1);
        }
    }
}

// An unmodified text is let go at once, as before: no question waits for a key.
TEST(Windows, UnmodifiedTextIsReplacedWithoutAQuestion) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    m.file("B.ASM", "b1\r\n");
    m.keys({kF3, kTab, typed('B'), kEnter});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.line(0), "b1");
    EXPECT_EQ(decodeSlot(ed.windows.slots[1]).fileName, "B.ASM");
    EXPECT_EQ(m.row(0, 4, 13), "C:\\WORK\\B.ASM");
}

// The view kept the old text's sideways scroll: the new file showed from column 10 on.
TEST(WindowsRegression, LoadFileShowsTheNewTextFromColumnZero) {
    for (std::uint16_t loadKey : {kF3, kAltF6}) { // Alt F6 of the only window loads as F3 does
        TestMachine m;
        m.file("A.ASM", std::string(90, 'a') + "\r\n");
        m.file("B.ASM", "b1\r\n");
        m.keys({kEnd, loadKey, kTab, typed('B'), kEnter});
        Editor& ed = m.start("A.ASM");
        EXPECT_EQ(ed.window.leftColumn, 0);
        EXPECT_EQ(m.row(2, 0, 2), "b1");
        EXPECT_EQ(m.row(0, 74, 4), "C:1 ");
    }
}

// The block marked in the old text stayed on the same lines of the new one: Shift Del then
// removed lines that were never marked, and the clipboard held other lines.
TEST(WindowsRegression, LoadFileLeavesTheOldTextsBlockBehind) {
    TestMachine m;
    m.file("A.ASM", "a1\r\na2\r\na3\r\n");
    m.file("B.ASM", "b1\r\nb2\r\nb3\r\n");
    m.keys({kDown, kF7, kDown, kF7, kF3, kTab, typed('A'), kEnter});
    m.keys({kShiftDel, typed(' '), kShiftIns}); // " Nothing to do " waits for its key
    Editor& ed = m.start("B.ASM");
    EXPECT_FALSE(ed.window.lineBlockMarked);
    EXPECT_EQ(m.line(0), "b2"); // the clipboard's lines are still there to paste
    EXPECT_EQ(m.line(1), "b3");
    EXPECT_EQ(m.line(2), "a1");
    EXPECT_EQ(m.line(3), "a2");
    EXPECT_EQ(m.line(4), "a3");
}

// The window's first save had made B.BAK; the file loaded next was then saved without its own.
TEST(WindowsRegression, LoadFileGivesTheNewFileItsBackup) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    m.file("B.ASM", "b1\r\n");
    m.type("x").keys({kF2, kF3, kTab, typed('A'), kEnter}).type("y").keys({kF2});
    m.start("B.ASM");
    EXPECT_EQ(m.read("B.BAK"), "b1\r\n");
    EXPECT_EQ(m.read("A.ASM"), "ya1\r\n");
    ASSERT_TRUE(m.exists("A.BAK"));
    EXPECT_EQ(m.read("A.BAK"), "a1\r\n");
}

// A new text loaded after a Linux text took over its LF line ends: it takes its directory's.
TEST(WindowsRegression, LoadFileStartsANewTextWithDosLineEnds) {
    TestMachine m;
    m.file("L.ASM", "l1\nl2\n");
    m.file("D1.ASM", "d\r\n");
    m.file("D2.ASM", "d\r\n");
    m.keys({kF3, kEsc}).type("a").keys({kEnter}).type("b").keys({kF2});
    Editor& ed = m.start("L.ASM");
    EXPECT_EQ(ed.window.fileName, "NEWFILE.ASM");
    EXPECT_EQ(m.read("NEWFILE.ASM"), "a\r\nb\r\n");
}

TEST(Windows, PositionsInsertModeAndBlocksSurviveASwitch) {
    TestMachine m;
    std::string text;
    for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\r\n";
    m.file("A.ASM", text);
    m.file("B.ASM", "b1\r\n");
    Editor& ed = m.load("A.ASM");
    WindowState& w = ed.window;
    w.topLine = 30;
    w.leftColumn = 8;
    w.insertMode = false;
    w.lineBlockMarked = true;
    w.lineBlockFirst = 33;
    w.lineBlockLast = 36;
    w.pushedLine = 12;
    w.indentColumn = 4;
    const WindowState before = [&] {
        WindowState s = w;
        s.cursorLine = 41;
        s.cursorColumn = 17;
        return s;
    }();
    openKeys(m, 'B');
    Cursor c = openWindow(ed, Cursor{41, 17});
    ASSERT_EQ(ed.window.fileName, "B.ASM");
    c = nextWindow(ed, c);
    EXPECT_EQ(c, (Cursor{41, 17}));
    EXPECT_EQ(encodeSlot(ed.window), encodeSlot(before));
    EXPECT_EQ(ed.undo.undoDepth, 0);
}

TEST(Windows, CursorPastTheEndOfAShortenedFileIsSettled) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    Editor& ed = m.load("A.ASM");
    WindowState w = ed.window;
    w.fileName = "GONE.ASM";
    w.cursorLine = 500;
    w.topLine = 495;
    w.lineBlockMarked = true;
    w.lineBlockFirst = 400;
    w.lineBlockLast = 420;
    ed.windows.slots[1] = encodeSlot(w);
    const Cursor c = loadWindow(ed).cursor;
    EXPECT_EQ(c.line, 0);
    EXPECT_EQ(ed.window.topLine, 0);
    EXPECT_TRUE(ed.window.newFile);
    EXPECT_FALSE(ed.window.lineBlockMarked);
}

TEST(WindowList, OneWindow) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    m.keys({kCtrlF6, kDown, kUp, kF1});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.row(8, 20, 1), "\xD6");
    EXPECT_EQ(m.row(9, 22, 17), "[1] C:\\WORK\\A.ASM");
    EXPECT_EQ(m.row(10, 22, 38), std::string(38, '\xC4'));
    EXPECT_EQ(m.row(11, 22, 37), "OK <Enter>   Cancel <Esc>   Help <F1>");
    EXPECT_EQ(m.attrAt(11, 22), 0x71);
    EXPECT_EQ(m.attrAt(11, 24), 0x74);
    EXPECT_EQ(m.row(12, 20, 1), "\xD3");
    EXPECT_EQ(m.attrAt(9, 21), 0x1F);
    EXPECT_EQ(m.attrAt(9, 60), 0x1F);
    m.keys({kEnter});
    m.run();
    EXPECT_EQ(ed.windows.currentWindow, 1);
    EXPECT_EQ(m.row(9, 22, 3), "   ");
}

// A path longer than the box ran over its border, and a long name on into the next rows;
// the whole name of a window past its slot's 50 bytes was not shown at all.
TEST(WindowList, LongPathsAreCutAtTheFrameWithTheirNameKept) {
    const std::string name = std::string(60, 'w') + ".asm";
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    m.file(name, "w\r\n");
    m.keys({kCtrlW, kHome}).type(name).keys({kEnter, kCtrlF6});
    m.start("A.ASM");
    EXPECT_EQ(m.row(10, 22, 4), "[2] ");
    const std::string shown = m.row(10, 26, 35);
    EXPECT_EQ(shown.substr(0, 8), "C:\\WORK\\");
    EXPECT_NE(shown.find('\xAF'), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 6), "ww.asm");
    EXPECT_EQ(m.row(10, 61, 1), "\xBA"); // the frame stays
    EXPECT_EQ(m.row(11, 22, 38), std::string(38, '\xC4'));
}

TEST(WindowList, StartsOnWindowOneAndMovesWithinTheList) {
    {
        TestMachine m;
        startThree(m);
        m.keys({kCtrlF6});
        m.run();
        EXPECT_EQ(m.row(9, 22, 17), "[1] C:\\WORK\\A.ASM");
        EXPECT_EQ(m.row(11, 22, 17), "[3] C:\\WORK\\C.ASM");
        EXPECT_EQ(m.attrAt(9, 30), 0x1F);
        EXPECT_EQ(m.attrAt(11, 30), 0x71);
        EXPECT_EQ(m.attrAt(11, 22), 0x71);
        EXPECT_EQ(m.fake.cursor.row, 9);
    }
    {
        // Down stops on the last window's row.
        TestMachine m;
        startThree(m);
        m.keys({kCtrlF6, kDown, kDown, kDown});
        m.run();
        EXPECT_EQ(m.attrAt(11, 30), 0x1F);
        EXPECT_EQ(m.attrAt(9, 30), 0x71);
        EXPECT_EQ(m.attrAt(9, 21), 0x70);
        EXPECT_EQ(m.fake.cursor.row, 11);
    }
}

TEST(WindowList, EnterOnTheActiveWindowKeepsTheText) {
    TestMachine m;
    Editor& ed = startThree(m);
    // Window 3 is active; its unsaved change would be gone after a reload.
    m.type("x").keys({kCtrlF6, kDown, kDown, kEnter});
    m.run();
    EXPECT_EQ(ed.windows.currentWindow, 3);
    EXPECT_EQ(m.line(0), "xc1");
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.read("C.ASM"), "c1\r\nc2\r\n");
}

TEST(WindowList, SwitchingSavesLikeF6) {
    TestMachine m;
    Editor& ed = startThree(m);
    m.keys({kDown, kEnd}).type("x").keys({kCtrlF6, kDown, kEnter});
    m.run();
    EXPECT_EQ(ed.windows.currentWindow, 2);
    EXPECT_EQ(m.line(0), "b1");
    EXPECT_EQ(m.read("C.ASM"), "c1\r\nc2x\r\n");
    EXPECT_EQ(m.row(0, 0, 3), "[2]");
    const WindowState left = decodeSlot(ed.windows.slots[3]);
    EXPECT_EQ(left.cursorLine, 1);
    EXPECT_EQ(left.cursorColumn, 3);
    m.keys({kCtrlF6, kDown, kDown, kEnter});
    m.run();
    EXPECT_EQ(ed.windows.currentWindow, 3);
    EXPECT_EQ(ed.window.cursorLine, 1);
    EXPECT_EQ(ed.window.cursorColumn, 3);
}

TEST(Windows, ReadErrorIsReportedByTheCommandAndEditingGoesOn) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    m.file("B.ASM", "b1\r\n");
    Editor& ed = m.load("A.ASM");
    m.dos.faults.readError = true;
    m.keys({kF3, kTab, typed('B'), kEnter, typed('z')});
    m.run();
    std::string bottom;
    for (int i = 0; i < 19; ++i) bottom += static_cast<char>(m.fake.screenAtBeep[24 * 80 + i].ch);
    EXPECT_EQ(bottom, " Error Reading File");
    EXPECT_EQ(m.fake.beeps, 1);
    EXPECT_EQ(ed.window.fileName, "B.ASM");
    EXPECT_EQ(m.line(0), "z");
    EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2"); // the repaint after the message
    EXPECT_EQ(m.dos.openHandles(), 0);
}
