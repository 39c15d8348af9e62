#include <gtest/gtest.h>

#include "core/commands.h"
#include "support/test_machine.h"

using namespace platform::keys;

// A name with blanks opened a new file named by its first word, and a name of more than 47
// characters opened the workspace instead, without a word.
TEST(CommandTail, EachArgumentIsOneWholeName) {
    const struct {
        std::vector<std::string> arguments;
        bool fault; // no name: the host refuses it
    } cases[] = {
        {{"foo.asm", "extra"}, false},
        {{"file with spaces.asm"}, false},
        {{" lead.asm"}, false},
        {{std::string(255, 'n')}, false},
        {{}, false},
        {{""}, true},
        {{"c:foo.asm"}, true},
        {{"src\\foo.asm"}, true},
        {{"src/foo.asm"}, true},
        {{"/x"}, true},
        {{"a\tb"}, true},
        {{std::string(256, 'n')}, true},
    };
    for (const auto& c : cases) {
        const std::string first = c.arguments.empty() ? "(none)" : c.arguments.front();
        SCOPED_TRACE(first);
        const std::string expected = c.arguments.empty() || c.fault ? "" : c.arguments.front();
        EXPECT_EQ(nameFromArguments(c.arguments), expected);
        if (!c.arguments.empty()) {
            EXPECT_EQ(commandNameFault(first).empty(), !c.fault);
        }
    }
}

TEST(StartUp, NameWithBlanksIsOpenedAndCreatedWhole) {
    TestMachine m;
    m.type("x").keys({platform::keys::kF2});
    Editor& ed = m.startWith({"file with spaces.asm"});
    EXPECT_EQ(ed.window.fileName, "file with spaces.asm");
    EXPECT_EQ(m.row(0, 4, 28), "C:\\WORK\\file with spaces.asm");
    EXPECT_EQ(m.read("file with spaces.asm"), "x\r\n");
    EXPECT_FALSE(m.exists("file"));
}

TEST(StartUp, LoadsTheFirstWordAndShowsItAsItIs) {
    TestMachine m;
    m.file("foo.asm", "mov ax,bx\r\n");
    Editor& ed = m.start("foo.asm extra");
    EXPECT_EQ(m.row(0, 0, 4), "[1] ");
    EXPECT_EQ(m.row(0, 4, 15), "C:\\WORK\\foo.asm");
    EXPECT_EQ(m.line(0), "mov ax,bx");
    EXPECT_EQ(ed.text.lastLine, 1);
    EXPECT_FALSE(ed.window.modified);
    EXPECT_EQ(m.row(24, 1, 10), "<ESC> Menu");
    EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2");
}

TEST(StartUp, WithoutUsableNameStartsANewFile) {
    for (const char* line : {"", "c:foo.asm", "src\\foo.asm"}) {
        TestMachine m;
        m.file("foo.asm", "text\r\n");
        m.keys({kEsc}); // leaves the file list
        Editor& ed = m.start(line);
        EXPECT_EQ(ed.window.fileName, "NEWFILE.ASM") << line;
        EXPECT_TRUE(ed.window.newFile);
        EXPECT_EQ(m.row(0, 4, 19), "C:\\WORK\\NEWFILE.ASM");
        EXPECT_EQ(ed.text.lastLine, 0);
    }
}

TEST(StartUp, TooLittleMemoryEndsBeforeTheScreenIsTouched) {
    TestMachine m;
    m.fake.memoryParagraphs = 0x1FFF;
    m.start("A.ASM");
    ASSERT_TRUE(m.exitCode.has_value());
    EXPECT_NE(*m.exitCode, 0);
    EXPECT_EQ(m.fake.normalScreen, "\r\nSystem Memory Low - exiting Mivo\r\n");
    EXPECT_FALSE(m.fake.editorScreen);
}

TEST(StartUp, LimitedMemoryLowersTheLineLimitAndSaysSo) {
    TestMachine m;
    m.fake.memoryParagraphs = 0x1010 + 6 * 1000;
    // The notice waits for one key; the queue runs dry while it is still shown.
    Editor& ed = m.load("A.ASM");
    EXPECT_EQ(ed.text.lineLimit, 1000);
    EXPECT_TRUE(ed.memoryLimited);
    EXPECT_EQ(m.row(9, 22, 27), "Available memory will limit");
    EXPECT_EQ(m.row(10, 23, 25), "file length to 1001 Lines");
    EXPECT_EQ(m.row(12, 22, 26), " Press any key to continue");
}

TEST(StartUp, PlentyOfMemoryKeepsTheDefaultLimit) {
    TestMachine m;
    Editor& ed = m.load("A.ASM");
    EXPECT_EQ(ed.text.lineLimit, 3071);
    EXPECT_FALSE(ed.memoryLimited);
}

TEST(MainLoop, KeysWithoutCommandsAndControlCharacters) {
    TestMachine m;
    m.file("A.ASM", "abc\r\n");
    m.keys({0x1C0A, 0x73E0, 0x0000, 0x6800, typed('x'), 0x1E01});
    Editor& ed = m.start("A.ASM");
    // Ctrl Enter, Ctrl grey Left and the empty code are dropped; Alt F1 does nothing; Ctrl A
    // types character 01h.
    EXPECT_EQ(m.line(0), "x\x01"
                         "abc");
    EXPECT_EQ(ed.text.lastLine, 1);
    EXPECT_TRUE(ed.window.modified);
}

TEST(ExitCommand, UnmodifiedLeavesAtOnceAndCleansUp) {
    TestMachine m;
    m.file("A.ASM", "abc\r\n");
    m.file("MIVOUND.DAT", "x");
    m.file("MVBLOCK.DAT", "y");
    m.keys({kAltX});
    m.start("A.ASM");
    ASSERT_EQ(m.exitCode, 0);
    EXPECT_TRUE(m.exists("MIVOUND.DAT")); // another editor's history: this one never used it
    EXPECT_TRUE(m.exists("MVBLOCK.DAT")); // another editor's, or for the next paste
    EXPECT_EQ(m.read("A.ASM"), "abc\r\n");
    EXPECT_FALSE(m.fake.editorScreen);
    EXPECT_EQ(m.fake.normalScreen, "Mivo v1.2\r\n");
}

TEST(ExitCommand, PromptAnswers) {
    const struct {
        std::uint16_t answer;
        bool leaves;
        const char* file;
    } cases[] = {
        {typed('n'), false, "abc\r\n"}, {kEsc, false, "abc\r\n"},
        {kEnter, false, "abc\r\n"},     {typed('y'), true, "abc\r\n"},
        {typed('Y'), true, "abc\r\n"},  {typed('s'), true, "Zabc\r\n"},
        {typed('S'), true, "Zabc\r\n"},
    };
    for (const auto& c : cases) {
        TestMachine m;
        m.file("A.ASM", "abc\r\n");
        m.type("Z").keys({kAltX, typed(' '), c.answer});
        m.start("A.ASM");
        EXPECT_EQ(m.exitCode.has_value(), c.leaves) << std::hex << c.answer;
        EXPECT_EQ(m.read("A.ASM"), c.file) << std::hex << c.answer;
        if (!c.leaves) {
            EXPECT_EQ(m.line(0), "Zabc");
        }
    }
}

TEST(ExitCommand, PromptShowsItsTexts) {
    TestMachine m;
    m.file("A.ASM", "abc\r\n");
    m.type("Z").keys({kAltX});
    m.start("A.ASM");
    EXPECT_EQ(m.row(9, 23, 25), "The File Has Been Changed");
    EXPECT_EQ(m.row(11, 25, 20), "Exit Without Saving?");
    EXPECT_EQ(m.row(13, 22, 27), "Yes  No  Save File and Exit");
    EXPECT_EQ(m.attrAt(13, 27), 0x1F);
}

TEST(ExitCommand, FailedSaveKeepsEditing) {
    TestMachine m;
    m.file("A.ASM", "abc\r\n");
    m.type("Z").keys({kAltX, typed('s')});
    m.dos.faults.writeError = true;
    Editor& ed = m.start("A.ASM");
    EXPECT_FALSE(m.exitCode.has_value());
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.line(0), "Zabc");
    EXPECT_EQ(m.fake.beeps, 1);
}

TEST(BreakHandler, RunsTheExitCommand) {
    TestMachine m;
    m.file("A.ASM", "abc\r\n");
    m.type("Z");
    m.start("A.ASM");
    m.fake.breakPending = true;
    m.keys({typed('n'), typed('W')});
    m.run();
    EXPECT_FALSE(m.exitCode.has_value());
    EXPECT_EQ(m.line(0), "ZWabc");
    m.fake.breakPending = true;
    m.keys({typed('y')});
    m.run();
    EXPECT_EQ(m.exitCode, 0);
    EXPECT_EQ(m.read("A.ASM"), "abc\r\n");
}

TEST(CriticalError, ReportedAtTheBottomBeforeTheCommandFails) {
    TestMachine m;
    m.file("A.ASM", "abc\r\n");
    m.type("Z").keys({kF2});
    m.dos.faults.readOnly = true;
    Editor& ed = m.start("A.ASM");
    EXPECT_FALSE(ed.criticalError); // it belongs to the command that failed
    std::string bottom;
    for (int c = 0; c < 80; ++c) bottom += static_cast<char>(m.fake.screenAtBeep[24 * 80 + c].ch);
    EXPECT_EQ(bottom.substr(0, 17), "Can not open file");
    EXPECT_EQ(bottom.substr(30, 20), "[ Operation Failed ]");
    EXPECT_TRUE(ed.window.modified);
}

TEST(StartUp, FileOverTheLineLimitOffersTheFileList) {
    std::string big;
    for (int i = 0; i < 700; ++i) big += "nop\r\n";
    auto machine = [&] {
        auto m = std::make_unique<TestMachine>();
        m->fake.memoryParagraphs = 0x2000; // a limit of 680 lines
        m->file("BIG.ASM", big);
        m->file("SMALL.ASM", "ret\r\n");
        return m;
    };
    auto m = machine();
    m->load("BIG.ASM"); // the notice waits for its key
    EXPECT_EQ(m->row(9, 17, 33), "The file exceeds the limit of 681");

    m = machine();
    m->keys({typed(' ')});
    Editor& waiting = m->load("BIG.ASM"); // the file list waits now
    EXPECT_EQ(m->row(8, 39, 7), "2 Files");
    EXPECT_EQ(waiting.text.lastLine, 680); // the text read so far stays meanwhile

    m = machine();
    m->keys({typed(' '), kTab, kDown, kEnter});
    Editor& small = m->start("BIG.ASM");
    EXPECT_EQ(small.window.fileName, "SMALL.ASM");
    EXPECT_EQ(m->line(0), "ret");
}

// Ctrl-Break during start-up ended the program with "internal error": the break hook was armed
// before the main loop, the only place that caught it, existed.
TEST(StartUpBreakFault, ABreakInAnyStartUpDialogEndsAsTheBreakHandlerDoes) {
    const std::string big = [] {
        std::string s;
        for (int i = 0; i < 700; ++i) s += "line\r\n";
        return s;
    }();
    struct Case {
        const char* dialog;
        const char* commandLine;
        std::uint32_t memoryParagraphs;
        const char* file;
        const char* bytes;
    } cases[] = {
        {"file list", "", 0xA000, nullptr, nullptr},
        {"memory notice", "A.ASM", 0x2000, "A.ASM", "mov\r\n"},
        {"too-long notice", "BIG.ASM", 0x2000, "BIG.ASM", nullptr},
        {"list after the too-long notice", "BIG.ASM", 0x2000, "BIG.ASM", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        TestMachine m;
        m.fake.memoryParagraphs = c.memoryParagraphs;
        if (c.file) m.file(c.file, c.bytes ? c.bytes : big);
        // The dialog's first key read meets the break (the list's comes after the notice's).
        m.fake.breakAtRead = std::string_view(c.dialog).starts_with("list after") ? 1 : 0;
        m.keys({typed('k'), typed('k')});
        m.start(c.commandLine);
        // The text is unmodified, so the exit command leaves at once, cleaning up.
        ASSERT_EQ(m.exitCode, 0);
        EXPECT_FALSE(m.fake.editorScreen);
        EXPECT_EQ(m.fake.normalScreen, "Mivo v1.2\r\n");
        EXPECT_EQ(m.dos.openHandles(), 0);
        if (c.file) {
            EXPECT_EQ(m.read(c.file), c.bytes ? c.bytes : big);
        }
    }
}

TEST(StartUpBreakFault, ABreakInTheListChoosesNothingForTheNextStart) {
    TestMachine m;
    m.file("B.ASM", "b\r\n");
    m.fake.breakPending = true;
    m.keys({typed('k')});
    m.start("");
    ASSERT_EQ(m.exitCode, 0);
    // No window was chosen, so the next start offers the list again instead of B.ASM.
    m.exitCode.reset();
    m.keys({kEsc});
    Editor& ed = m.start("");
    EXPECT_EQ(ed.window.fileName, "NEWFILE.ASM");
}

// A break in the file list of Load File left the highlighted entry's name on the window, so
// after No at the exit prompt F2 saved the text over that other file.
TEST(BreakInListFault, TheWindowKeepsItsNameAndF2SavesWhereTheTextCameFrom) {
    TestMachine m;
    m.file("A.ASM", "abc\r\n");
    m.file("B.ASM", "bbb\r\n");
    m.type("Z");
    m.load("A.ASM");
    m.keys({kF3, kTab, kDown}); // B.ASM highlighted in the list
    m.fake.breakAtRead = m.fake.keyReads + 4;
    m.keys({typed('n'), kF2});
    m.run();
    EXPECT_FALSE(m.exitCode.has_value());
    EXPECT_EQ(m.editor->window.fileName, "A.ASM");
    EXPECT_EQ(m.row(0, 4, 13), "C:\\WORK\\A.ASM");
    EXPECT_EQ(m.read("A.ASM"), "Zabc\r\n");
    EXPECT_EQ(m.read("B.ASM"), "bbb\r\n");
}
