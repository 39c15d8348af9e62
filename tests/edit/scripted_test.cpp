// Editing through the main loop on a loaded file.
#include <gtest/gtest.h>

#include "edit/undo.h"
#include "support/test_machine.h"

namespace {

namespace k = platform::keys;

// Two steps left from the end, column 13, lead behind the comma. The new line gets the four blanks
// of the line above.
TEST(EditScripted, EnterThenDelJoinsBack) {
    TestMachine m;
    m.file("A.ASM", "    mov ax,bx\r\nnop\r\n");
    m.keys({k::kEnd, k::kLeft, k::kLeft, k::kEnter});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.line(0), "    mov ax,");
    EXPECT_EQ(m.line(1), "    bx");
    EXPECT_EQ(ed.window.cursorLine, 1);
    EXPECT_EQ(ed.window.cursorColumn, 4);

    // Del behind the text pulls up the next line without its leading blanks, so the line is as it
    // was before Enter.
    m.keys({k::kUp, k::kEnd, k::kDel});
    m.run();
    EXPECT_EQ(m.line(0), "    mov ax,bx");
    EXPECT_EQ(m.line(1), "nop");
    EXPECT_EQ(ed.text.lastLine, 2);
    EXPECT_EQ(m.row(2, 0, 14), "    mov ax,bx ");
}

// The text must keep an empty line at its end, so lastLine goes from 1 to 2.
TEST(EditScripted, TypingOnTheEmptyLastLineAddsALine) {
    TestMachine m;
    m.file("A.ASM", "a\r\n");
    m.keys({k::kDown}).type("bc");
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(ed.text.lastLine, 2);
    EXPECT_EQ(m.line(1), "bc");
    EXPECT_EQ(m.line(2), "");
    EXPECT_EQ(m.row(3, 0, 3), "bc ");
    EXPECT_TRUE(ed.window.modified);
}

TEST(EditScripted, UndoAfterSaveMarksTheTextModified) {
    TestMachine m;
    m.file("A.ASM", "mov\r\nret\r\n");
    m.type("x").keys({k::kF2});
    Editor& ed = m.start("A.ASM");
    ASSERT_FALSE(ed.window.modified);
    ASSERT_EQ(m.read("A.ASM"), "xmov\r\nret\r\n");
    // The file on disk has the "x" and the text no longer does, so the text counts as modified
    // again.
    m.keys({k::kAltBackspace});
    m.run();
    EXPECT_EQ(m.line(0), "mov");
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.dos.openHandles(), 0);
}

TEST(EditScripted, BackspaceAndWordDeletes) {
    TestMachine m;
    m.file("A.ASM", "mov  ax\r\n");
    m.keys({k::kCtrlDel});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.line(0), "ax");
    m.keys({k::kEnd, k::kBackspace, k::kCtrlBackspace});
    m.run();
    EXPECT_EQ(m.line(0), "");
    EXPECT_EQ(ed.window.cursorColumn, 0);
    // The first undo brings back "a", the second "ax"; each delete has its own record.
    m.keys({k::kAltBackspace, k::kAltBackspace});
    m.run();
    EXPECT_EQ(m.line(0), "ax");
}

// The "x" replaces the "d" in column 3.
TEST(EditScripted, OverwriteModeAfterIns) {
    TestMachine m;
    m.file("A.ASM", "abcdef\r\n");
    m.keys({k::kRight, k::kRight, k::kRight, k::kIns}).type("x");
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.line(0), "abcxef");
    EXPECT_FALSE(ed.window.insertMode);
}

TEST(EditScripted, PushAndPopThroughKeys) {
    TestMachine m;
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line\r\n";
    m.file("A.ASM", text);
    m.keys({k::kPgDn, k::kPgDn, k::kDown, k::kAltP, k::kCtrlEnd, k::kCtrlP});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(ed.window.cursorLine, 43);
    EXPECT_EQ(ed.window.topLine, 32);
    EXPECT_EQ(ed.screen.lineNumber, 44);
}

} // namespace
