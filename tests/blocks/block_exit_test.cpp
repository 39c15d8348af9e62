/*
 * Plays whole editor sessions on a TestMachine and checks what outlives them: the marked blocks
 * and the clipboard file MVBLOCK.DAT. For a restart, a second machine gets the first one's
 * MIVO.DAT, which carries the marks, and a text to go with it. The later tests put another
 * editor's text into the clipboard file before or during a session and expect to find it there
 * afterwards.
 */
#include <gtest/gtest.h>

#include "block_bench.h"
#include "platform/keys.h"
#include "windows/windows.h"

namespace {

using namespace blocktest;
using platform::keys::kAltX;
using platform::keys::kDown;
using platform::keys::kRight;
using platform::keys::typed;

constexpr std::string_view kText = "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\n";

TEST(BlocksAtExit, SaveAnswerEndsTheOpenLineBlockAndTheRestartShowsIt) {
    TestMachine m;
    m.file("A.ASM", kText);
    m.keys({typed('Z'), kDown, kF7, kDown, kAltX, typed('s')});
    m.start("A.ASM");
    ASSERT_EQ(m.exitCode, 0);
    EXPECT_FALSE(m.exists("MVBLOCK.DAT"));
    EXPECT_EQ(m.read("A.ASM"), "Zl0\r\nl1\r\nl2\r\nl3\r\nl4\r\n");

    TestMachine again;
    again.file("A.ASM", m.read("A.ASM"));
    again.file("MIVO.DAT", m.read("MIVO.DAT"));
    Editor& ed = again.start();
    EXPECT_TRUE(ed.window.lineBlockMarked);
    EXPECT_EQ(ed.window.lineBlockFirst, 1);
    EXPECT_EQ(ed.window.lineBlockLast, 2);
    EXPECT_EQ(again.attrAt(3, 0), 0x30);
    EXPECT_EQ(again.attrAt(4, 0), 0x30);
    EXPECT_EQ(again.attrAt(5, 0), 0x17);
}

TEST(BlocksAtExit, ColumnBlockComesBackWithItsWindow) {
    TestMachine m;
    m.file("A.ASM", kText);
    m.keys({kShiftF7, kRight, kDown, kShiftF7, typed('Z'), kAltX, typed('s')});
    m.start("A.ASM");
    ASSERT_EQ(m.exitCode, 0);

    TestMachine again;
    again.file("A.ASM", m.read("A.ASM"));
    again.file("MIVO.DAT", m.read("MIVO.DAT"));
    Editor& ed = again.start();
    EXPECT_TRUE(ed.window.columnBlockShown);
    EXPECT_FALSE(ed.window.columnMarking);
    EXPECT_EQ(ed.window.columnTopLine, 0);
    EXPECT_EQ(ed.window.columnBottomLine, 1);
    EXPECT_EQ(ed.window.columnFirst, 0);
    EXPECT_EQ(ed.window.columnLast, 1);
    EXPECT_EQ(again.attrAt(3, 1), 0x31);
}

TEST(BlocksAtExit, LeavingWithoutAPromptUnmarksAndDeletesTheClipboard) {
    TestMachine m;
    m.file("A.ASM", kText);
    // F7 twice on one line marks and copies it without changing the text, so Alt X leaves without
    // a question and no answer is queued.
    m.keys({kF7, kF7, kAltX});
    m.start("A.ASM");
    ASSERT_EQ(m.exitCode, 0);
    EXPECT_FALSE(m.exists("MVBLOCK.DAT"));

    TestMachine again;
    again.file("A.ASM", kText);
    again.file("MIVO.DAT", m.read("MIVO.DAT"));
    Editor& ed = again.start();
    EXPECT_FALSE(ed.window.lineBlockMarked);
    EXPECT_EQ(again.attrAt(2, 0), 0x1F);
}

TEST(BlocksAtExit, EachWindowKeepsItsBlockThroughSwitches) {
    TestMachine m;
    m.file("A.ASM", kText);
    m.file("B.ASM", kText);
    Editor& ed = m.load("A.ASM");
    // Window 2 holds B.ASM with a rectangle; window 1 gets a line block.
    ed.windows.windowCount = 2;
    WindowState b;
    b.fileName = "B.ASM";
    b.filePath = "C:\\WORK\\B.ASM";
    b.columnBlockShown = true;
    b.columnTopLine = b.columnBottomLine = 3;
    b.columnFirst = 1;
    b.columnLast = 1;
    // Slots are indexed by window number and hold encoded states. Window 2 is not the current one,
    // so its state goes into its slot, from where F6 fetches it.
    ed.windows.slots[2] = encodeSlot(b);
    m.keys({kF7, kDown, kF7, platform::keys::kF6});
    m.run();
    EXPECT_EQ(ed.windows.currentWindow, 2);
    EXPECT_TRUE(ed.window.columnBlockShown);
    EXPECT_FALSE(ed.window.lineBlockMarked);
    EXPECT_EQ(ed.blocks.blockLineCount, 2); // the last copy made in any window
    m.keys({platform::keys::kF6});
    m.run();
    EXPECT_TRUE(ed.window.lineBlockMarked);
    EXPECT_EQ(ed.window.lineBlockLast, 1);
}

} // namespace

namespace {

// Another editor in the same directory writes MVBLOCK.DAT while this one runs.
TEST(BlocksAtExit, ExitKeepsTheClipboardAnotherEditorWroteMeanwhile) {
    // Runs once with a clipboard file of this editor's own that gets overwritten, and once
    // without. Having written the file earlier must not be reason enough to delete it at exit.
    for (const bool copiedFirst : {false, true}) {
        SCOPED_TRACE(copiedFirst);
        TestMachine m;
        m.file("A.ASM", kText);
        m.load("A.ASM");
        if (copiedFirst) {
            m.keys({kF7, kF7});
            m.run();
            ASSERT_TRUE(m.exists("MVBLOCK.DAT"));
        }
        m.file("MVBLOCK.DAT", "their block");
        m.keys({kAltX});
        m.run();
        ASSERT_EQ(m.exitCode, 0);
        EXPECT_EQ(m.read("MVBLOCK.DAT"), "their block");
    }
}

TEST(BlocksAtExit, DeletingAnOpenBlockKeepsTheClipboardAnotherEditorWroteMeanwhile) {
    TestMachine m;
    m.file("A.ASM", kText);
    m.load("A.ASM");
    m.keys({kF7, kDown});
    m.run();
    m.file("MVBLOCK.DAT", "their block");
    m.keys({kCtrlF8});
    m.run();
    EXPECT_EQ(m.line(0), "l2");
    EXPECT_EQ(m.read("MVBLOCK.DAT"), "their block");
}

// Editor A cut lines; editor B, started in the same directory later, left first and took
// A's clipboard for its own leftover: A's Shift Ins then had nothing to paste.
TEST(BlocksAtExit, ExitKeepsAClipboardThatWasThereBeforeItStarted) {
    TestMachine m;
    m.file("A.ASM", kText);
    m.file("MVBLOCK.DAT", "their block");
    m.keys({kAltX});
    m.start("A.ASM");
    ASSERT_EQ(m.exitCode, 0);
    EXPECT_EQ(m.read("MVBLOCK.DAT"), "their block");
}

} // namespace
