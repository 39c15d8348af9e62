// F12 with make as well as MAKE.BAT, the wait after a failed build, and Alt E walking the
// build's messages once the text has no #ERROR line left.
#include <gtest/gtest.h>

#include "shell/build_messages.h"
#include "support/test_machine.h"

using namespace platform::keys;

namespace {

std::string bottomAtBeep(const TestMachine& m, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(m.fake.screenAtBeep[24 * 80 + i].ch);
    return out;
}

} // namespace

TEST(Build, F12RunsMakeBatElseMakeWhereThereIsAMakefile) {
    const struct {
        std::vector<std::string> files;
        const char* tail; // nullptr: nothing runs
    } cases[] = {
        {{"MAKE.BAT"}, "/C MAKE.BAT"},
        {{"Makefile"}, "/C make"},
        {{"makefile"}, "/C make"},
        {{"GNUmakefile"}, "/C make"},
        {{"MAKE.BAT", "Makefile"}, "/C MAKE.BAT"},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.empty() ? "neither" : c.files.front());
        TestMachine m;
        m.file("PROG.ASM", "one\r\n");
        for (const std::string& name : c.files) m.file(name, "all:\n");
        m.type("x").keys({kF12});
        Editor& ed = m.start("PROG.ASM");
        if (c.tail) {
            ASSERT_EQ(m.fake.childRuns.size(), 1u);
            EXPECT_EQ(m.fake.childRuns.front().tail, c.tail);
            EXPECT_EQ(m.read("PROG.ASM"), "xone\r\n");
            continue;
        }
        // Nothing to build: a beep and a word, and nothing saved, released or run.
        EXPECT_TRUE(m.fake.childRuns.empty());
        EXPECT_EQ(m.fake.beeps, 1);
        EXPECT_EQ(bottomAtBeep(m, 41), "No MAKE.BAT or Makefile in this directory");
        EXPECT_EQ(m.read("PROG.ASM"), "one\r\n");
        EXPECT_TRUE(ed.window.modified);
        EXPECT_EQ(m.line(0), "xone");
        EXPECT_TRUE(m.fake.editorScreen);
    }
}

TEST(Build, AFailedBuildWaitsForAKeyOnItsOutput) {
    for (int status : {0, 2}) {
        SCOPED_TRACE(status);
        TestMachine m;
        m.file("PROG.ASM", "one\r\n");
        m.file("Makefile", "all:\n");
        m.fake.childStatus = status;
        m.fake.childOutput = "nasm: fatal: no input file"; // no line end
        m.keys({kF12}).type("q");
        m.start("PROG.ASM");
        ASSERT_EQ(m.fake.childRuns.size(), 1u);
        EXPECT_TRUE(m.fake.childRuns.front().outputKept);
        if (status == 0) {
            // A build that succeeds comes back at once: the key goes to the text.
            EXPECT_EQ(m.fake.normalScreen, "nasm: fatal: no input file");
            EXPECT_EQ(m.line(0), "qone");
        } else {
            EXPECT_EQ(m.fake.normalScreen, "nasm: fatal: no input file\r\n"
                                           "make failed (exit status 2), press any key\r\n");
            EXPECT_EQ(m.line(0), "one");
        }
        EXPECT_TRUE(m.fake.editorScreen);
    }
}

TEST(Build, MessagesAreFoundInTheFormsBuildsWrite) {
    using M = BuildMessage;
    const struct {
        const char* output;
        std::vector<M> found;
    } cases[] = {
        {"t.asm:3: error: bad operand", {{"t.asm", 3, 0, "error: bad operand"}}},
        {"t.asm:5: warning: label alone [-w+label-orphan]",
         {{"t.asm", 5, 0, "warning: label alone [-w+label-orphan]"}}},
        {"boot.c:12:5: error: expected ';'", {{"boot.c", 12, 5, "error: expected ';'"}}},
        {"t.s: Assembler messages:\nt.s:4: Error: no such instruction: `movv'",
         {{"t.s", 4, 0, "Error: no such instruction: `movv'"}}},
        // ld names a section, not a line.
        {"ld: t.o:(.text+0x1): undefined reference to `foo'", {}},
        {"t.o:(.text+0x1): undefined reference to `foo'", {}},
        {"T.ASM(12): error A2008: syntax error", {{"T.ASM", 12, 0, "error A2008: syntax error"}}},
        {"**Error** t.asm(7) Undefined symbol: FOO",
         {{"t.asm", 7, 0, "**Error** Undefined symbol: FOO"}}},
        // make's own lines, notes and context are no stops; make's error in a makefile is.
        {"make: *** [Makefile:2: all] Error 1\nmake: Nothing to be done for 'all'.", {}},
        {"t.c:3:1: note: declared here\nIn file included from t.c:1:\n  3 | mov ax", {}},
        {"Makefile:5: *** missing separator.  Stop.",
         {{"Makefile", 5, 0, "*** missing separator.  Stop."}}},
        {"src/boot.asm:10: error: x", {{"src/boot.asm", 10, 0, "error: x"}}},
        {"/build/t.asm:2: error: inside\n/elsewhere/t.asm:2: error: outside",
         {{"t.asm", 2, 0, "error: inside"}, {"/elsewhere/t.asm", 2, 0, "error: outside"}}},
        {"make[1]: Entering directory '/build/sub'\nu.asm:1: error: a\n"
         "make[1]: Leaving directory '/build/sub'\nv.asm:2: error: b",
         {{"sub/u.asm", 1, 0, "error: a"}, {"v.asm", 2, 0, "error: b"}}},
        {"t.asm:3: error: one\r\nt.asm:4: warning: two\r\n",
         {{"t.asm", 3, 0, "error: one"}, {"t.asm", 4, 0, "warning: two"}}},
        {"t.asm:0: error: no line\nt.asm:x: error: no number", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(parseBuildMessages(c.output, "/build"), c.found);
    }
}

TEST(Build, AltEGoesToErrorLinesThenTheBuildsMessagesThenNotFound) {
    TestMachine m;
    m.file("T.ASM", "l1\r\n#ERROR in the text\r\nl3\r\nl4 bad\r\n");
    m.file("U.ASM", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7 warned\r\n8\r\n");
    m.file("Makefile", "all:\n");
    m.fake.childStatus = 1;
    m.fake.childOutput = "nasm -f elf T.ASM\r\n"
                         "T.ASM:4:4: error: bad operand\r\n"
                         "GONE.ASM:1: error: a file that is missing\r\n"
                         "T.ASM:99: error: beyond the end\r\n"
                         "T.ASM:2: note: no stop\r\n"
                         "U.ASM:7: warning: " +
                         std::string(100, 'w') + "\r\n";
    m.keys({kF12, kEsc});
    Editor& ed = m.start("T.ASM");
    ASSERT_EQ(ed.build.messages.size(), 4u);

    // The text's own error line comes first, as a search for it; then the build's messages.
    m.keys({kAltE, kSpace, kSpace});
    m.run();
    EXPECT_EQ(ed.window.cursorLine, 1);
    m.keys({kAltE});
    m.run();
    EXPECT_EQ(ed.window.cursorLine, 3);
    EXPECT_EQ(ed.window.cursorColumn, 3);
    EXPECT_EQ(m.row(24), "error: bad operand" + std::string(62, ' '));

    // The next key clears the message and then does its own work.
    m.keys({kLeft});
    m.run();
    EXPECT_EQ(m.row(24).find("error"), std::string::npos);
    EXPECT_EQ(ed.window.cursorColumn, 2);

    // Another file: the changed text is saved as a window change saves it, then the file
    // opens in a window of its own.
    m.type("!").keys({kAltE});
    m.run();
    EXPECT_EQ(m.read("T.ASM"), "l1\r\n#ERROR in the text\r\nl3\r\nl4! bad\r\n");
    EXPECT_EQ(ed.windows.windowCount, 2);
    EXPECT_EQ(ed.window.fileName, "U.ASM");
    EXPECT_EQ(ed.window.cursorLine, 6);
    EXPECT_EQ(m.row(24), "warning: " + std::string(71, 'w')); // cut to the row

    m.keys({kAltE});
    m.run();
    EXPECT_NE(m.row(24).find("[ Not Found ]"), std::string::npos);
    EXPECT_EQ(ed.window.fileName, "U.ASM");
    EXPECT_EQ(ed.window.cursorLine, 6);

    // A message about a file another window holds goes back to that window.
    ed.build.next = 0;
    m.keys({kAltE});
    m.run();
    EXPECT_EQ(ed.windows.windowCount, 2);
    EXPECT_EQ(ed.windows.currentWindow, 1);
    EXPECT_EQ(ed.window.fileName, "T.ASM");
    EXPECT_EQ(ed.window.cursorLine, 3);

    // The next F12 replaces the list.
    m.fake.childStatus = 0;
    m.fake.childOutput = "";
    m.keys({kF12});
    m.run();
    EXPECT_TRUE(ed.build.messages.empty());
}

TEST(Build, AMessageAboutALongNamedFileGoesBackToTheWindowHoldingIt) {
    TestMachine m;
    const std::string longName = std::string(60, 'L') + ".ASM";
    m.file("T.ASM", "t1\r\nt2\r\n");
    m.file(longName, "1\r\n2\r\n3\r\n");
    m.file("Makefile", "all:\n");
    m.fake.childStatus = 1;
    m.fake.childOutput =
        longName + ":2: error: a\r\nT.ASM:1: error: b\r\n" + longName + ":3: error: c\r\n";
    m.keys({kF12, kEsc});
    Editor& ed = m.start("T.ASM");
    ASSERT_EQ(ed.build.messages.size(), 3u);

    m.keys({kAltE, kSpace, kAltE, kSpace, kAltE});
    m.run();
    EXPECT_EQ(ed.windows.windowCount, 2);
    EXPECT_EQ(ed.windows.currentWindow, 2);
    EXPECT_EQ(ed.window.fileName, longName);
    EXPECT_EQ(ed.window.cursorLine, 2);
}
