#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "block_bench.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "text/line_store.h"
#include "windows/windows.h"

namespace {

using namespace blocktest;
using platform::keys::kDown;
using platform::keys::kF2;
using platform::keys::kUp;
using platform::keys::typed;
using Lines = std::vector<std::string>;

// Lines 3 to 5 (positions 2 to 4) marked with F7 twice; the records carry trailing blanks.
BlockBench threeLines() {
    return BlockBench({"one", "two", "three   ", "four", "five  ", "six", ""});
}

void markLines(BlockBench& b, int first, int last) {
    b.c = {first, 0};
    b.press(kF7);
    b.c = {last, 0};
    b.press(kF7);
}

TEST(Clipboard, EndedBlockIsWrittenWithoutTrailingBlanksOrFinalBreak) {
    BlockBench b = threeLines();
    markLines(b, 2, 4);
    EXPECT_EQ(b.clipboard(), "three\r\nfour\r\nfive");
    EXPECT_EQ(b.ed().blocks.blockLineCount, 3);
    EXPECT_EQ(b.m.fake.offeredClipboard, Lines{"three\r\nfour\r\nfive"});
}

TEST(Clipboard, BlankLinesComeBackWithTheirCount) {
    BlockBench b({"a", "   ", "x", ""});
    markLines(b, 0, 1);
    EXPECT_EQ(b.clipboard(), "a\r\n");
    b.c = {3, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.lines(), (Lines{"a", "", "x", "a", "", ""}));

    BlockBench blank({"   ", "x", ""});
    markLines(blank, 0, 0);
    EXPECT_EQ(blank.clipboard(), "");
    blank.c = {1, 0};
    blank.press(kShiftIns);
    EXPECT_EQ(blank.lines(), (Lines{"", "", "x", ""}));
}

TEST(Clipboard, CtrlInsTwiceHoldsTheBlockOnceAsItNowReads) {
    BlockBench b = threeLines();
    markLines(b, 2, 4);
    lineRecord(b.ed(), 3)[2] = ' '; // "fo r"
    lineRecord(b.ed(), 3)[3] = ' ';
    b.pressAll({kCtrlIns, kCtrlIns});
    EXPECT_EQ(b.clipboard(), "three\r\nfo\r\nfive");
}

TEST(Clipboard, CopyAndAppendOnAMarkedBlockShowsTheFirstLengthAndAddsTheBlock) {
    BlockBench b = threeLines();
    markLines(b, 2, 4);
    b.press(kCtrlPadPlus, {kSpace});
    EXPECT_EQ(b.clipboard(), "three\r\nfour\r\nfive\r\nthree\r\nfour\r\nfive");
    EXPECT_EQ(b.bottomAtKey(70, 10), "17        ");
    EXPECT_EQ(b.attrAtKey(24, 70), 0x71);
    EXPECT_TRUE(b.m.fake.keyQueue.empty()); // the length waited for its key
}

// The clock covers only part of the length's area: a digit left there reads as the time's.
TEST(ClipboardRegression, AppendedLengthGoesWithItsKey) {
    BlockBench b = threeLines();
    markLines(b, 2, 4);
    b.press(kCtrlPadPlus, {kSpace});
    EXPECT_EQ(b.bottom(70, 1), " ");
}

// The append commands collect blocks: ending an open block with them keeps the clipboard.
TEST(ClipboardRegression, CopyAndAppendOnAnOpenBlockAddsToTheClipboard) {
    BlockBench b = threeLines();
    markLines(b, 0, 0);
    b.press(kF7); // unmarked; the clipboard keeps "one"
    b.c = {2, 0};
    b.press(kF7);
    b.c = {3, 0};
    b.press(kCtrlPadPlus, {kSpace});
    EXPECT_EQ(b.clipboard(), "one\r\nthree\r\nfour");
    b.press(kF7); // unmark
    b.c = {5, 0};
    b.press(kF7);
    b.press(kCtrlPadMinus, {kSpace});
    EXPECT_EQ(b.clipboard(), "one\r\nthree\r\nfour\r\nsix");
    EXPECT_EQ(b.lines(), (Lines{"one", "two", "three", "four", "five", ""}));
    // Without the append commands, a block end starts the clipboard afresh.
    markLines(b, 1, 1);
    EXPECT_EQ(b.clipboard(), "two");
}

// A marked block is in the clipboard since its end: cutting it with the append key wrote it a
// second time behind itself, where the cut alone leaves it once.
TEST(ClipboardRegression, CutAndAppendOnAMarkedBlockLeavesItInTheClipboardOnce) {
    BlockBench b = threeLines();
    markLines(b, 2, 4);
    b.press(kCtrlPadMinus);
    EXPECT_EQ(b.clipboard(), "three\r\nfour\r\nfive");
    EXPECT_EQ(b.lines(), (Lines{"one", "two", "six", ""}));
}

// The clipboard holds lines of a text that may be private: it was made readable by everyone.
TEST(ClipboardFileModeFault, TheClipboardIsReadableByItsOwnerAlone) {
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "an old clipboard file" : "a new one");
        BlockBench b = threeLines();
        const std::string path = b.m.dir.path() + "/MVBLOCK.DAT";
        if (stale) {
            b.m.file("MVBLOCK.DAT", "old");
            ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        }
        markLines(b, 2, 4);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

// The soak found it: a break or a hang-up during the wait left the clipboard file open.
TEST(ClipboardRegression, AppendLengthWaitLeavesNoHandleOpenWhenInterrupted) {
    BlockBench b = threeLines();
    markLines(b, 1, 1);
    EXPECT_THROW(b.press(kCtrlPadPlus), platform::KeysExhausted);
    EXPECT_EQ(b.m.dos.openHandles(), 0);
}

TEST(ClipboardRegression, AppendToAMissingClipboardStartsWithoutABlankLine) {
    BlockBench b = threeLines();
    b.c = {0, 0};
    b.press(kF7);
    b.press(kCtrlPadPlus, {kSpace});
    EXPECT_EQ(b.clipboard(), "one");
    EXPECT_EQ(b.bottomAtKey(70, 1), "0");
}

// A marked block is in the clipboard since Copy and Append put it there behind another: the cut
// wrote the clipboard anew and lost what the append had collected.
TEST(ClipboardRegression, CutOfABlockAnAppendCollectedKeepsTheClipboard) {
    for (const std::uint16_t cut : {kShiftDel, kCtrlPadMinus}) {
        BlockBench b({"one", "two", "three", ""});
        markLines(b, 0, 0);
        b.press(kF7); // unmarked; the clipboard keeps "one"
        b.c = {1, 0};
        b.press(kF7);
        b.press(kCtrlPadPlus, {kSpace});
        ASSERT_EQ(b.clipboard(), "one\r\ntwo");
        b.press(cut);
        EXPECT_EQ(b.clipboard(), "one\r\ntwo") << cut;
        EXPECT_EQ(b.lines(), (Lines{"one", "three", ""})) << cut;
    }
    // Written by someone else since, the clipboard no longer holds the block: it is written.
    BlockBench b({"one", "two", "three", ""});
    markLines(b, 1, 1);
    b.m.file("MVBLOCK.DAT", "another editor's block");
    b.press(kShiftDel);
    EXPECT_EQ(b.clipboard(), "two");
}

// The clipboard as it may be found, against the appends and a cut of a block it does not hold:
// a missing clipboard takes no separator, one that is there takes one, even when empty (the
// one blank line of a blank block). One that others could read is made anew, empty, and the
// block starts it.
TEST(ClipboardRegression, AppendsAndCutsAgainstEveryStateOfTheClipboard) {
    struct State {
        const char* name;
        std::optional<std::string> file;
        std::string appended; // what Copy and Append or Cut and Append leave
        mode_t mode = 0600;
    };
    const std::vector<State> states = {
        {"missing", std::nullopt, "two"},
        {"empty", "", "\r\ntwo"},
        {"one line", "x", "x\r\ntwo"},
        {"readable by others", "x", "two", 0644},
    };
    for (const State& s : states) {
        for (const std::uint16_t key : {kCtrlPadPlus, kCtrlPadMinus, kShiftDel}) {
            SCOPED_TRACE(std::string(s.name) + " " + std::to_string(key));
            BlockBench b({"one", "two", "three", ""});
            if (s.file) {
                b.m.file("MVBLOCK.DAT", *s.file);
                ASSERT_EQ(::chmod((b.m.dir.path() + "/MVBLOCK.DAT").c_str(), s.mode), 0);
            }
            b.c = {1, 0};
            if (key == kShiftDel) { // marked, as a restart brings it back
                b.ed().window.lineBlockMarked = true;
                b.ed().window.lineBlockFirst = b.ed().window.lineBlockLast = 1;
            } else {
                b.press(kF7);
            }
            b.press(key, {kSpace});
            EXPECT_EQ(b.clipboard(), key == kShiftDel ? "two" : s.appended);
            const Lines kept{"one", "two", "three", ""}, cut{"one", "three", ""};
            EXPECT_EQ(b.lines(), key == kCtrlPadPlus ? kept : cut);
        }
    }
    // The blank block's clipboard comes back as its line and the appended one.
    BlockBench b({"", "two", "three", ""});
    markLines(b, 0, 0);
    b.press(kF7);
    b.c = {1, 0};
    b.press(kF7);
    b.press(kCtrlPadPlus, {kSpace});
    b.c = {3, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.lines(), (Lines{"", "two", "three", "", "two", ""}));
}

TEST(Clipboard, PasteInsertsInFrontOfTheCursorLineAtTheIndent) {
    BlockBench b(numberedLines(9)); // ten lines with the empty last one
    b.m.file("MVBLOCK.DAT", "    p1\r\np2\r\np3");
    b.ed().window.indentColumn = 4;
    b.c = {0, 7};
    b.press(kShiftIns);
    ASSERT_EQ(b.ed().text.lastLine, 12);
    EXPECT_EQ(b.m.line(0), "    p1");
    EXPECT_EQ(b.m.line(2), "p3");
    EXPECT_EQ(b.m.line(3), "line 0");
    EXPECT_EQ(b.c, (Cursor{0, 4}));
    EXPECT_TRUE(b.ed().window.modified);
    EXPECT_EQ(b.clipboard(), "    p1\r\np2\r\np3"); // it stays for the next paste
}

TEST(Clipboard, PasteAboveAMarkedBlockKeepsItOnTheSameText) {
    BlockBench b = threeLines();
    markLines(b, 2, 3);
    b.c = {1, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.ed().window.lineBlockFirst, 4);
    EXPECT_EQ(b.ed().window.lineBlockLast, 5);
    EXPECT_EQ(b.m.line(4), "three");
    b.c = {7, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.ed().window.lineBlockFirst, 4);
}

// The soak found it: every paste above the positions of a block cut or unmarked long ago moved
// them on, past the line table, and the workspace then refused the window's positions.
TEST(ClipboardRegression, PasteKeepsStaleBlockPositionsInsideTheLineTable) {
    BlockBench b(numberedLines(9));
    b.m.file("MVBLOCK.DAT", "a\r\nb\r\nc");
    WindowState& w = b.ed().window;
    w.lineBlockFirst = LineStore::kTableSize - 3; // no block: the flags are clear
    w.lineBlockLast = LineStore::kTableSize - 2;
    b.c = {5, 0};
    b.press(kShiftIns);
    EXPECT_EQ(b.m.line(5), "a");
    EXPECT_LT(w.lineBlockLast, LineStore::kTableSize);
    EXPECT_LE(w.lineBlockFirst, w.lineBlockLast);
    EXPECT_TRUE(slotNumbersValid(encodeSlot(w)));
}

TEST(Clipboard, PasteThatWouldPassTheLineLimitChangesNothing) {
    BlockBench b(numberedLines(5)); // six lines
    b.m.file("MVBLOCK.DAT", "a\r\nb\r\nc");
    b.ed().text.lineLimit = 8;
    b.press(kShiftIns, {kSpace});
    EXPECT_EQ(b.ed().text.lastLine, 5);
    EXPECT_EQ(b.m.fake.keyQueue.size(), 0u); // the message waited
    b.ed().text.lineLimit = 9;
    b.press(kShiftIns);
    EXPECT_EQ(b.ed().text.lastLine, 8);
}

TEST(Clipboard, PasteWithoutAClipboardSaysNothingToDo) {
    BlockBench b(numberedLines(3));
    b.press(kShiftIns, {kSpace});
    EXPECT_EQ(b.ed().text.lastLine, 3);
    EXPECT_TRUE(b.m.fake.keyQueue.empty());
    EXPECT_FALSE(b.ed().window.modified);
}

TEST(Clipboard, ClipboardLongerThanOnePasteTakesIsRefusedWhole) {
    BlockBench b(numberedLines(3));
    std::string big;
    for (int i = 0; i < kStagingLines; ++i) big += "x\r\n";
    b.m.file("MVBLOCK.DAT", big); // 1041 lines with the empty last one
    b.press(kShiftIns, {kSpace});
    EXPECT_EQ(b.ed().text.lastLine, 3);
    EXPECT_EQ(b.ed().text.heapTop, 4);
}

TEST(Clipboard, CutRemovesTheLinesAndPasteBringsThemBack) {
    BlockBench b = threeLines();
    markLines(b, 2, 4);
    b.c = {4, 3};
    b.press(kShiftDel);
    EXPECT_EQ(b.lines(), (Lines{"one", "two", "six", ""}));
    EXPECT_EQ(b.c, (Cursor{2, 3}));
    EXPECT_FALSE(b.ed().window.lineBlockMarked);
    EXPECT_EQ(b.ed().blocks.blockLineCount, 3);
    b.press(kShiftIns);
    EXPECT_EQ(b.lines(), (Lines{"one", "two", "three", "four", "five", "six", ""}));
}

TEST(Clipboard, CuttingEveryLineLeavesOneEmptyLine) {
    BlockBench b({"a", "b"});
    markLines(b, 0, 1);
    b.press(kShiftDel);
    EXPECT_EQ(b.lines(), Lines{""});
    EXPECT_EQ(b.c, (Cursor{0, 0}));
}

TEST(Clipboard, CutAboveTheUndoLineDiscardsTheHistory) {
    BlockBench b = threeLines();
    b.c = {5, 0};
    b.press(typed('z'));
    ASSERT_TRUE(b.m.exists(kUndoFileName));
    markLines(b, 1, 2);
    b.press(kShiftDel);
    EXPECT_EQ(b.m.read(kUndoFileName), "");
}

// The clipboard file does not always hold a marked block: the workspace brings blocks back
// after the file was deleted at exit, and lines change after their block was ended.
TEST(ClipboardRegression, CutWritesTheBlockBeforeRemovingIt) {
    BlockBench b = threeLines();
    WindowState& w = b.ed().window;
    w.lineBlockMarked = true; // as a restart brings it back
    w.lineBlockFirst = 1;
    w.lineBlockLast = 2;
    b.press(kShiftDel);
    EXPECT_EQ(b.clipboard(), "two\r\nthree");
    EXPECT_EQ(b.lines(), (Lines{"one", "four", "five", "six", ""}));

    markLines(b, 0, 0);
    lineRecord(b.ed(), 0)[0] = 'O';
    b.press(kShiftDel);
    EXPECT_EQ(b.clipboard(), "One");
}

TEST(ClipboardRegression, CutWhoseWriteFailsRemovesNothing) {
    BlockBench b = threeLines();
    markLines(b, 1, 2);
    // Gone from the clipboard, so the cut has to write the block again.
    ASSERT_EQ(::unlink((b.m.dir.path() + "/MVBLOCK.DAT").c_str()), 0);
    b.m.dos.faults.writeError = true;
    b.press(kShiftDel);
    EXPECT_EQ(b.ed().text.lastLine, 6);
    EXPECT_TRUE(b.ed().window.lineBlockMarked);
    EXPECT_EQ(b.m.dos.openHandles(), 0);
}

// Where no clipboard file is (after a restart, after Ctrl F8), another user of a shared
// directory may plant a link under its name: a copy or an append never writes through it.
TEST(ClipboardRegression, APlantedLinkIsNeverWrittenThrough) {
    for (const std::uint16_t key : {kCtrlIns, kCtrlPadPlus, kShiftDel}) {
        BlockBench b = threeLines();
        b.m.file("TARGET", "keep");
        ASSERT_EQ(::symlink("TARGET", (b.m.dir.path() + "/MVBLOCK.DAT").c_str()), 0);
        WindowState& w = b.ed().window;
        w.lineBlockMarked = true; // as a restart brings it back
        w.lineBlockFirst = 1;
        w.lineBlockLast = 2;
        b.press(key, {kSpace});
        EXPECT_EQ(b.m.read("TARGET"), "keep") << key;
        EXPECT_EQ(b.clipboard(), "two\r\nthree") << key;
        struct stat st {};
        ASSERT_EQ(::lstat((b.m.dir.path() + "/MVBLOCK.DAT").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << key;
        EXPECT_EQ(b.m.dos.openHandles(), 0);
    }
}

TEST(Clipboard, ClipboardThatCannotBeCreatedIsReportedAndCutsNothing) {
    BlockBench b = threeLines();
    ASSERT_EQ(::mkdir((b.m.dir.path() + "/MVBLOCK.DAT").c_str(), 0755), 0);
    markLines(b, 1, 2);
    EXPECT_EQ(b.m.fake.beeps, 1);
    b.press(kShiftDel);
    EXPECT_EQ(b.ed().text.lastLine, 6);
    EXPECT_EQ(b.bottomAtBeep(0, 17), "Can not open file");
    EXPECT_EQ(b.m.dos.openHandles(), 0);
}

TEST(ClipboardRegression, CommandFlagsEndWithTheCommandThatFailed) {
    BlockBench b = threeLines();
    markLines(b, 1, 1);
    b.m.dos.faults.writeError = true;
    b.press(kCtrlPadPlus, {kSpace});
    b.m.dos.faults.writeError = false;
    EXPECT_FALSE(b.ed().criticalError);
    // The next block end writes a fresh clipboard, and F2 adds no final line break.
    b.pressAll({kF7, kF7, kF7});
    EXPECT_EQ(b.clipboard(), "two");
    b.ed().window.fileName = "T.ASM";
    b.ed().window.newFile = true;
    b.ed().window.modified = true;
    b.press(kF2);
    EXPECT_EQ(b.m.read("T.ASM"), "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n");
}

TEST(Clipboard, CtrlF8OnAnOpenBlockRemovesTheLinesAndTheClipboard) {
    BlockBench b = threeLines();
    markLines(b, 0, 0);
    ASSERT_TRUE(b.m.exists("MVBLOCK.DAT"));
    b.press(kF7); // unmark
    b.c = {3, 0};
    b.press(kF7);
    b.c = {1, 0};
    b.press(kCtrlF8);
    EXPECT_EQ(b.lines(), (Lines{"one", "five", "six", ""}));
    EXPECT_FALSE(b.m.exists("MVBLOCK.DAT"));
    EXPECT_EQ(b.ed().blocks.blockLineCount, 0);
    b.press(kShiftIns, {kSpace});
    EXPECT_EQ(b.bottomAtKey(26, 17), "[ Nothing to do ]");
    EXPECT_EQ(b.ed().text.lastLine, 3);
}

TEST(Clipboard, CtrlF8OnAMarkedBlockKeepsTheClipboard) {
    BlockBench b = threeLines();
    markLines(b, 1, 2);
    b.press(kCtrlF8);
    EXPECT_EQ(b.lines(), (Lines{"one", "four", "five", "six", ""}));
    EXPECT_EQ(b.clipboard(), "two\r\nthree");
}

TEST(Clipboard, NothingToCopyWaitsUnlessQuiet) {
    BlockBench b = threeLines();
    b.press(kCtrlIns, {kSpace});
    EXPECT_TRUE(b.m.fake.keyQueue.empty());
    EXPECT_EQ(b.bottomAtKey(26, 17), "[ Nothing to do ]");
    EXPECT_EQ(b.attrAtKey(24, 26), 0x70);
    EXPECT_EQ(b.attrAtKey(24, 27), 0x74);
    EXPECT_EQ(b.bottom(35, 9), "Mivo v1.2"); // the bottom row is back
    EXPECT_FALSE(b.m.exists("MVBLOCK.DAT"));
}

TEST(Clipboard, BlockOf1024LinesIsRefusedAndUnmarked) {
    BlockBench b(numberedLines(1100));
    b.m.fake.keys({kSpace});
    markLines(b, 1030, 7);
    EXPECT_EQ(b.bottomAtKey(26, 39), "[ Block size is limited to 1000 lines ]");
    EXPECT_EQ(b.ed().blocks.blockLineCount, 0);
    EXPECT_FALSE(b.ed().window.lineBlockMarked);
    EXPECT_EQ(b.c.line, 7);
    EXPECT_FALSE(b.m.exists("MVBLOCK.DAT"));
    EXPECT_EQ(b.m.fake.beeps, 1);

    markLines(b, 1029, 7); // 1023 lines pass
    EXPECT_EQ(b.ed().blocks.blockLineCount, 1023);
}

TEST(Clipboard, BlockPastTheLastLineIsCutToTheText) {
    BlockBench b = threeLines();
    WindowState& w = b.ed().window;
    w.lineBlockMarked = true;
    w.lineBlockFirst = 5;
    w.lineBlockLast = 40;
    b.press(kCtrlIns);
    EXPECT_EQ(b.clipboard(), "six\r\n");
    EXPECT_EQ(w.lineBlockLast, 6);
    w.lineBlockFirst = 30;
    w.lineBlockLast = 40;
    b.press(kShiftDel, {kSpace});
    EXPECT_EQ(b.ed().text.lastLine, 6);
    EXPECT_FALSE(w.lineBlockMarked);
}

TEST(SaveBlock, WritesTheBlockWithAFinalBreakToTheNameGiven) {
    BlockBench b = threeLines();
    markLines(b, 2, 3);
    b.m.fake.offeredClipboard.clear();
    b.press(kCtrlF2, {kEnter});
    EXPECT_EQ(b.m.read("SNIP.ASM"), "three\r\nfour\r\n");
    EXPECT_EQ(b.clipboard(), "three\r\nfour");
    EXPECT_TRUE(b.m.fake.offeredClipboard.empty());
}

TEST(SaveBlock, OpenBlockIsEndedAndGoesOnlyToTheFile) {
    BlockBench b = threeLines();
    b.m.file("MVBLOCK.DAT", "old");
    b.c = {0, 0};
    b.press(kF7);
    b.c = {1, 0};
    b.press(kCtrlF2, {typed('\b'), typed('\b'), typed('\b'), typed('x'), kEnter});
    EXPECT_EQ(b.m.read("SNIP.x"), "one\r\ntwo\r\n");
    EXPECT_FALSE(b.m.exists("MVBLOCK.DAT"));
    EXPECT_TRUE(b.ed().window.lineBlockMarked);
}

TEST(SaveBlock, EmptyNameAndPrnGoBackToTheField) {
    BlockBench b = threeLines();
    markLines(b, 0, 0);
    std::initializer_list<std::uint16_t> keys = {
        typed('\b'), typed('\b'), typed('\b'), typed('\b'), typed('\b'),
        typed('\b'), typed('\b'), typed('\b'), kEnter,              // empty
        typed('P'),  typed('R'),  typed('N'),  kEnter,              // PRN
        typed('\b'), typed('\b'), typed('\b'), typed('A'),  kEnter, // A
    };
    b.press(kCtrlF2, keys);
    EXPECT_EQ(b.m.read("A"), "one\r\n");
}

TEST(SaveBlock, ExistingFileIsOverwrittenOnlyOnYes) {
    BlockBench b = threeLines();
    b.m.file("SNIP.ASM", "keep");
    markLines(b, 0, 0);
    b.press(kCtrlF2, {kEnter, typed('n')});
    EXPECT_EQ(b.m.read("SNIP.ASM"), "keep");
    b.press(kCtrlF2, {kEnter, typed('y')});
    EXPECT_EQ(b.m.read("SNIP.ASM"), "one\r\n");
}

TEST(SaveBlockRegression, WithoutABlockNothingIsAskedOrEmptied) {
    BlockBench b = threeLines();
    b.m.file("SNIP.ASM", "keep");
    b.press(kCtrlF2, {kSpace});
    EXPECT_EQ(b.m.read("SNIP.ASM"), "keep");
    EXPECT_EQ(b.bottomAtKey(26, 17), "[ Nothing to do ]");
    EXPECT_TRUE(b.m.fake.keyQueue.empty());
}

TEST(SaveBlockRegression, BlockTheCopyRefusesAsksNothing) {
    BlockBench b(numberedLines(1100));
    b.m.file("SNIP.ASM", "keep");
    WindowState& w = b.ed().window;
    w.lineBlockMarked = true;
    w.lineBlockFirst = 0;
    w.lineBlockLast = 1050;
    b.press(kCtrlF2, {kSpace});
    EXPECT_EQ(b.m.read("SNIP.ASM"), "keep");
    EXPECT_FALSE(w.lineBlockMarked);
    EXPECT_TRUE(b.m.fake.keyQueue.empty());
}

} // namespace
