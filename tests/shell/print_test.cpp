// Printing the text and the marked block to PRN, whose jobs the fake machine records.
#include <gtest/gtest.h>

#include "support/test_machine.h"

using namespace platform::keys;

namespace {

// The bottom row as the beep showed it.
std::string failedLine(const TestMachine& m) {
    std::string text;
    for (int column = 30; column < 50; ++column)
        text += static_cast<char>(m.fake.screenAtBeep[24 * 80 + column].ch);
    return text;
}

} // namespace

TEST(PrintFile, SendsTheLinesAsASaveWritesThem) {
    const struct {
        const char* file;
        const char* job;
    } cases[] = {
        {"A   \r\n\r\nB  ", "A\r\n\r\nB"},
        {"A\r\n\r\nB\r\n", "A\r\n\r\nB\r\n"},
        {"one\xB3two\r\nthree", "one\xB3two\r\nthree"},
    };
    for (const auto& c : cases) {
        TestMachine m;
        m.file("P.ASM", c.file);
        m.keys({kDown, kAltF12});
        Editor& ed = m.start("P.ASM");
        ASSERT_EQ(m.fake.printJobs.size(), 1u) << c.file;
        EXPECT_EQ(m.fake.printJobs.front(), c.job);
        EXPECT_EQ(m.fake.beeps, 0);
        EXPECT_EQ(ed.window.cursorLine, 1);
        EXPECT_EQ(m.dos.openHandles(), 0);
    }
}

TEST(PrintFile, DoesNotSaveFirst) {
    TestMachine m;
    m.file("P.ASM", "A\r\n");
    m.type("x").keys({kAltF12});
    Editor& ed = m.start("P.ASM");
    ASSERT_EQ(m.fake.printJobs.size(), 1u);
    EXPECT_EQ(m.fake.printJobs.front(), "xA\r\n");
    EXPECT_EQ(m.read("P.ASM"), "A\r\n");
    EXPECT_TRUE(ed.window.modified);
}

// The writer's failed write used to end the print with "Can not save file"; the printer's
// own message and one beep are what the user gets, and the job ends there. The notice then
// stayed on the screen for good, as if every later command had failed too: the bottom row is
// drawn again behind the beep.
TEST(PrintFile, AFailingPrinterStopsTheJobWithOneBeep) {
    enum class Fault { NoSpooler, PaperOut, JobRefused };
    for (Fault fault : {Fault::NoSpooler, Fault::PaperOut, Fault::JobRefused}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TestMachine m;
        m.file("P.ASM", "A\r\nB\r\n");
        m.keys({kAltF12});
        Editor& ed = m.load("P.ASM");
        m.fake.spoolerPresent = fault != Fault::NoSpooler;
        m.dos.faults.paperOut = fault == Fault::PaperOut;
        m.fake.spoolerAccepts = fault != Fault::JobRefused;
        m.run();
        EXPECT_EQ(m.fake.beeps, 1);
        EXPECT_EQ(failedLine(m), "[ Operation Failed ]");
        EXPECT_EQ(m.row(24, 0, 17).find("Can not"), std::string::npos);
        EXPECT_FALSE(ed.criticalError);
        EXPECT_EQ(m.dos.openHandles(), 0);
        EXPECT_EQ(m.line(0), "A");
        EXPECT_FALSE(m.exists("PRN"));
        EXPECT_TRUE(fault == Fault::JobRefused || m.fake.printJobs.empty());
    }
}

// "[ Operation Failed ]" went around the video buffer and stayed through every later command.
TEST(PrintRegression, OperationFailedGoesWithTheNextRedrawOfTheBottomRow) {
    TestMachine m;
    m.file("P.ASM", "A\r\nB\r\n");
    m.keys({kAltF12});
    m.load("P.ASM");
    m.fake.spoolerAccepts = false;
    m.run();
    EXPECT_EQ(failedLine(m), "[ Operation Failed ]");
    EXPECT_EQ(m.fake.screenAtBeep[24 * 80 + 30].attr, 0x70);
    EXPECT_EQ(m.row(24, 30, 20), "     Mivo v1.2      ");
}

namespace {

// P.ASM of A, a blank line and B, with lines first..last marked.
Editor& marked(TestMachine& m, int first, int last) {
    m.file("P.ASM", "A  \r\n\r\nB\r\nC");
    Editor& ed = m.load("P.ASM");
    ed.window.lineBlockMarked = true;
    ed.window.lineBlockFirst = first;
    ed.window.lineBlockLast = last;
    return ed;
}

} // namespace

TEST(PrintMarkedBlock, EveryLineEndsWithALineBreak) {
    TestMachine m;
    marked(m, 0, 2);
    m.keys({kAltF11});
    m.run();
    ASSERT_EQ(m.fake.printJobs.size(), 1u);
    EXPECT_EQ(m.fake.printJobs.front(), "A\r\n\r\nB\r\n");
    EXPECT_EQ(m.fake.beeps, 0);
}

TEST(PrintMarkedBlock, MarkedWithF7AndNothingOnceCut) {
    TestMachine m;
    m.file("P.ASM", "A  \r\n\r\nB\r\nC");
    m.keys({kF7, kDown, kDown, kF7, kAltF11, kShiftDel, kAltF11});
    m.start("P.ASM");
    ASSERT_EQ(m.fake.printJobs.size(), 1u);
    EXPECT_EQ(m.fake.printJobs.front(), "A\r\n\r\nB\r\n");
    EXPECT_EQ(m.line(0), "C");
}

TEST(PrintMarkedBlock, SavesAModifiedTextFirst) {
    TestMachine m;
    Editor& ed = marked(m, 2, 3);
    m.type("x").keys({kAltF11});
    m.run();
    EXPECT_EQ(m.read("P.ASM"), "xA\r\n\r\nB\r\nC");
    EXPECT_FALSE(ed.window.modified);
    ASSERT_EQ(m.fake.printJobs.size(), 1u);
    EXPECT_EQ(m.fake.printJobs.front(), "B\r\nC\r\n");
}

TEST(PrintMarkedBlock, NothingWithoutAMarkedBlockOrWhenTheSaveFails) {
    {
        TestMachine m;
        Editor& ed = marked(m, 0, 1);
        ed.window.lineBlockMarked = false;
        ed.window.lineBlockOpen = true; // begun, not ended
        m.keys({kAltF11});
        m.run();
        EXPECT_TRUE(m.fake.printJobs.empty());
        EXPECT_EQ(m.fake.beeps, 0);
    }
    {
        TestMachine m;
        marked(m, 0, 1);
        m.dos.faults.writeError = true;
        m.type("x").keys({kAltF11});
        m.run();
        EXPECT_TRUE(m.fake.printJobs.empty());
        std::string shown;
        for (int i = 0; i < 17; ++i)
            shown += static_cast<char>(m.fake.screenAtBeep[24 * 80 + i].ch);
        EXPECT_EQ(shown, "Can not save file");
    }
}

// Through the block writer, a printer that failed showed "Can not open file" or "Can not save
// file" over its own message, and a device that could not be opened left criticalError set.
TEST(PrintMarkedBlock, AFailingPrinterEndsItWithOneBeepAndNoFlagsLeft) {
    enum class Fault { NoSpooler, PaperOut, JobRefused };
    for (Fault fault : {Fault::NoSpooler, Fault::PaperOut, Fault::JobRefused}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TestMachine m;
        Editor& ed = marked(m, 0, 2);
        m.fake.spoolerPresent = fault != Fault::NoSpooler;
        m.dos.faults.paperOut = fault == Fault::PaperOut;
        m.fake.spoolerAccepts = fault != Fault::JobRefused;
        m.keys({kAltF11, kDown});
        m.run();
        EXPECT_EQ(m.fake.beeps, 1);
        std::string shown;
        for (int i = 0; i < 80; ++i)
            shown += static_cast<char>(m.fake.screenAtBeep[24 * 80 + i].ch);
        EXPECT_EQ(shown.substr(30, 20), "[ Operation Failed ]");
        EXPECT_EQ(shown.find("Can not"), std::string::npos) << shown;
        EXPECT_FALSE(ed.criticalError);
        EXPECT_EQ(m.dos.openHandles(), 0);
        EXPECT_EQ(ed.window.cursorLine, 1); // editing goes on
    }
}
