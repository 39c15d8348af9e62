/*
 * Checks how the bytes of a file become lines, first through readLines alone, then through whole
 * loads into the window. The reader tests do by hand what surrounds a read: they make an Editor,
 * open a handle, read into a table and set lastLine from the returned end, which m.line needs to
 * see the result. The load tests go through loadWindowText, loadFile or m.load; the last runs
 * start-up and may stop inside a notice that waits for a key. Failures of the disk are switched on
 * in m.dos.faults.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/test_machine.h"
#include "text/files.h"
#include "text/line_store.h"
#include "windows/windows.h"

namespace {

// Makes an editor without running start-up, so no file is loaded and no key is taken. It replaces
// the one m held.
Editor& freshEditor(TestMachine& m) {
    m.editor = std::make_unique<Editor>(m.fake);
    return *m.editor;
}

// The lines the reader makes of `bytes`, each without its trailing blanks.
std::vector<std::string> readBack(TestMachine& m, const std::string& bytes) {
    Editor& ed = freshEditor(m);
    m.file("IN.ASM", bytes);
    const int handle = m.dos.open("IN.ASM", platform::Dos::kRead);
    resetHeap(ed.text);
    const ReadResult read = readLines(ed, handle, ed.text.table.data(), 0);
    EXPECT_EQ(read.status, FileStatus::Done);
    // The read began at index 0, so end is the number of lines and lastLine, an index, is one
    // less. An empty file gives end 1 and lastLine 0.
    ed.text.lastLine = read.end - 1;
    m.dos.close(handle);
    std::vector<std::string> lines;
    for (int i = 0; i <= ed.text.lastLine; ++i) lines.push_back(m.line(i));
    return lines;
}

// Lines of "L1".."Ln", each ending in CR LF.
std::string numberedLines(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += "L" + std::to_string(i) + "\r\n";
    return out;
}

} // namespace

// A line break opens a further line, so a file ending in CR LF has an empty last line. CR LF is
// one break, but LF CR is two. Tab stops are 8 columns apart: after "abcde" a tab fills columns 5
// to 7 and X lands on 8. After 92 characters the tab reaches column 96, which leaves no room for
// Z, and m.line drops the trailing blanks.
TEST(LoadReader, TurnsBytesIntoLines) {
    const std::string wide(120, 'w');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd", ""}},
        {"no final break", "ab\r\ncd", {"ab", "cd"}},
        {"CR only", "ab\rcd", {"ab", "cd"}},
        {"LF only", "ab\ncd", {"ab", "cd"}},
        {"two LFs end two lines", "ab\n\ncd", {"ab", "", "cd"}},
        {"LF CR LF", "ab\n\r\ncd", {"ab", "", "cd"}},
        {"LF CR", "ab\n\rcd", {"ab", "", "cd"}},
        {"empty file", "", {""}},
        {"lone CR", "\r", {"", ""}},
        {"TAB at column 5 fills to its stop", "abcde\tX", {"abcde   X"}},
        {"TABs at stops", "\t\tY", {std::string(16, ' ') + "Y"}},
        {"NUL and 1Ah kept", std::string("a\0b\x1a\r\n", 6), {std::string("a\0b\x1a", 4), ""}},
        {"120 characters keep 96", wide + "\r\nnext", {std::string(96, 'w'), "next"}},
        {"TAB past column 95 dropped",
         std::string(92, 'p') + "\tZ\r\nq",
         {std::string(92, 'p'), "q"}},
    };
    for (const Case& c : cases) {
        TestMachine m;
        EXPECT_EQ(readBack(m, c.bytes), c.lines) << c.what;
    }
}

TEST(LoadReader, CrLfSplitAtTheBufferBoundaryGivesNoExtraLine) {
    // 511 lines of 12 bytes, then 11 characters: the CR is byte 6143, its LF starts the
    // second read.
    std::string bytes;
    for (int i = 0; i < 511; ++i) bytes += "0123456789\r\n";
    bytes += "xxxxxxxxxxx\r\nend";
    ASSERT_EQ(bytes[6143], '\r');
    TestMachine m;
    const auto lines = readBack(m, bytes);
    // 511 lines of digits, the line of x's and "end" make 513. An LF counted as a break of its own
    // at the start of the second read would make 514.
    ASSERT_EQ(lines.size(), 513u);
    EXPECT_EQ(lines[510], "0123456789");
    EXPECT_EQ(lines[511], "xxxxxxxxxxx");
    EXPECT_EQ(lines[512], "end");
}

// 512 lines of 12 bytes fill the 6144-byte buffer exactly, so the end of the file shows only when
// the next read brings nothing. The last CR LF still opens an empty line, the 513th.
TEST(LoadReader, FileOfExactlyOneBufferReadsOnToTheEnd) {
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes += "0123456789\r\n";
    ASSERT_EQ(bytes.size(), 6144u);
    TestMachine m;
    const auto lines = readBack(m, bytes);
    ASSERT_EQ(lines.size(), 513u);
    EXPECT_EQ(lines[511], "0123456789");
    EXPECT_EQ(lines[512], "");
}

// lineLimit is the highest line index, so a limit of 10 leaves room for 11 lines. Nine numbered
// lines and the empty one after them make 10 and stay below it. Ten make 11 and already report the
// limit, though no text is lost. Twelve with "tail" also keep 11, and the last is blank instead of
// holding L11.
TEST(LoadReader, StopsAtLineLimit) {
    struct Case {
        int lines;
        bool hit;
        std::size_t kept;
    } cases[] = {{9, false, 10}, {10, true, 11}, {12, true, 11}};
    for (const Case& c : cases) {
        TestMachine m;
        Editor& ed = freshEditor(m);
        ed.text.lineLimit = 10;
        m.file("IN.ASM", numberedLines(c.lines) + (c.lines > 10 ? "tail" : ""));
        const int handle = m.dos.open("IN.ASM", platform::Dos::kRead);
        resetHeap(ed.text);
        const ReadResult read = readLines(ed, handle, ed.text.table.data(), 0);
        const int end = read.end;
        m.dos.close(handle);
        ed.text.lastLine = end - 1;
        EXPECT_EQ(read.status == FileStatus::StoppedAtLimit, c.hit) << c.lines;
        ASSERT_EQ(static_cast<std::size_t>(end), c.kept) << c.lines;
        // The names count from 1 and the indexes from 0: with end 11, index 9 holds L10.
        EXPECT_EQ(m.line(end - 2), "L" + std::to_string(end - 1)) << c.lines;
        EXPECT_EQ(m.line(end - 1), "") << c.lines;
    }
}

// Here the heap runs out, not the line limit: eight lines do not fit a heap of 5, and the reader
// reports that with the same status. The checks are upper bounds, so the exact number of lines
// kept is left open.
TEST(LoadReader, NeverRunsPastTheHeap) {
    TestMachine m;
    Editor& ed = freshEditor(m);
    setHeapSize(ed.text, 5);
    m.file("IN.ASM", numberedLines(8));
    const int handle = m.dos.open("IN.ASM", platform::Dos::kRead);
    const ReadResult read = readLines(ed, handle, ed.text.table.data(), 0);
    const int end = read.end;
    m.dos.close(handle);
    EXPECT_EQ(read.status, FileStatus::StoppedAtLimit);
    EXPECT_LE(end, 5);
    EXPECT_LE(ed.text.heapTop, 5);
}

TEST(LoadReader, ReadErrorClosesTheFileAndKeepsOneLine) {
    TestMachine m;
    Editor& ed = freshEditor(m);
    setLines(ed, {"old", "text"});
    m.file("IN.ASM", "ab\r\ncd\r\n");
    const int handle = m.dos.open("IN.ASM", platform::Dos::kRead);
    m.dos.faults.readError = true;
    resetHeap(ed.text);
    const ReadResult read = readLines(ed, handle, ed.text.table.data(), 0);
    EXPECT_EQ(read.status, FileStatus::ReadError);
    // After a read error the reader has closed the handle itself, so this test makes no close
    // call; after the other reads the caller closes it.
    EXPECT_EQ(m.dos.openHandles(), 0);
    EXPECT_EQ(m.fake.beeps, 0); // the command that started the read reports it
    // end is 1 even after the failure, which leaves the text one empty line and nothing of "old".
    ed.text.lastLine = read.end - 1;
    EXPECT_EQ(ed.text.lastLine, 0);
    EXPECT_EQ(m.line(0), "");
}

TEST(LoadFile, ReplacesTheTextAndResetsTheWindow) {
    TestMachine m;
    Editor& ed = freshEditor(m);
    setLines(ed, {"old", "text", "here"});
    ed.window.modified = true;
    ed.window.newFile = true;
    ed.window.topLine = 2;
    ed.window.cursorLine = 2;
    m.file("A.ASM", "mov ax,bx\r\nret\r\n");
    // The lower-case name must find A.ASM, as DOS names ignore case.
    EXPECT_EQ(loadWindowText(ed, "a.asm"), FileStatus::Done);
    EXPECT_EQ(ed.text.lastLine, 2);
    EXPECT_EQ(m.line(0), "mov ax,bx");
    EXPECT_EQ(m.line(1), "ret");
    EXPECT_EQ(m.line(2), "");
    EXPECT_FALSE(ed.window.modified);
    EXPECT_FALSE(ed.window.newFile);
    EXPECT_EQ(ed.window.topLine, 0);
    EXPECT_EQ(ed.window.cursorLine, 0);
    EXPECT_EQ(ed.text.heapTop, 3); // the heap started again from its base
    EXPECT_EQ(m.dos.openHandles(), 0);
}

// NONE.ASM does not exist, while SUB exists but is a directory; both must end as an empty new text
// with the modified mark cleared.
TEST(LoadFile, NameThatCannotBeOpenedStartsAnEmptyNewText) {
    for (const char* name : {"NONE.ASM", "SUB"}) {
        TestMachine m;
        ASSERT_EQ(::mkdir((m.dir.path() + "/SUB").c_str(), 0755), 0);
        Editor& ed = freshEditor(m);
        setLines(ed, {"old", "text"});
        ed.window.modified = true;
        loadWindowText(ed, name);
        EXPECT_TRUE(ed.window.newFile) << name;
        EXPECT_FALSE(ed.window.modified) << name;
        EXPECT_EQ(ed.text.lastLine, 0) << name;
        EXPECT_EQ(m.line(0), "") << name;
        EXPECT_EQ(m.dos.openHandles(), 0) << name;
    }
}

TEST(LoadFile, FileThatCannotBeReadIsKeptAsTheBackupAtTheFirstSave) {
    TestMachine m;
    m.file("A.ASM", "precious\r\n");
    m.dos.faults.openError = true; // as for a file without read permission
    // These keys wait in the queue during the load and are used by run() below.
    m.type("new").keys({platform::keys::kF2});
    Editor& ed = m.load("A.ASM");
    // The file exists though it could not be opened, so the window must not count as new: the
    // first F2 then keeps the old bytes as A.BAK.
    EXPECT_FALSE(ed.window.newFile);
    // Cleared between load and run, so that the fault meets the load alone and the save finds a
    // working disk.
    m.dos.faults.openError = false;
    m.run();
    EXPECT_EQ(m.read("A.ASM"), "new\r\n");
    EXPECT_EQ(m.read("A.BAK"), "precious\r\n");
}

TEST(LoadFile, ReadErrorAtStartUpLeavesAnEmptyTextAndNoHandle) {
    TestMachine m;
    m.file("A.ASM", "mov ax,bx\r\n");
    m.dos.faults.readError = true;
    Editor& ed = m.load("A.ASM");
    std::string bottom;
    // Reads the bottom row as it stood at the beep; 19 is the length of the message with its
    // leading blank.
    for (int i = 0; i < 19; ++i) bottom += static_cast<char>(m.fake.screenAtBeep[24 * 80 + i].ch);
    EXPECT_EQ(bottom, " Error Reading File");
    EXPECT_EQ(ed.text.lastLine, 0);
    EXPECT_EQ(m.line(0), "");
    EXPECT_EQ(m.dos.openHandles(), 0);
}

// 0x2000 paragraphs, the least start-up accepts, limit the text to (0x2000 - 0x1010) / 6 = 680
// lines.
TEST(LoadFile, FileAtTheLineLimitShowsTheNotice) {
    TestMachine m;
    m.fake.memoryParagraphs = 0x2000;
    m.file("BIG.ASM", numberedLines(680));
    Editor& ed = m.load("BIG.ASM"); // no key: the run stops inside the notice
    ASSERT_EQ(ed.text.lineLimit, 680);
    // The notice gives a number of lines, not the highest index: limit 680 allows indexes 0 to
    // 680, which are 681 lines. The file's 680 lines and the empty one after them reach exactly
    // that.
    EXPECT_EQ(m.row(9, 17, 39), "The file exceeds the limit of 681 lines");
    EXPECT_EQ(m.attrAt(9, 17), 0x74);
    EXPECT_EQ(m.row(11, 19, 37), "Press any key to select another file ");
}

TEST(LoadFile, TextLoadedUpToTheLimitStaysAfterTheNotice) {
    TestMachine m;
    m.fake.memoryParagraphs = 0x2000;
    m.file("BIG.ASM", numberedLines(700));
    // One key to end the notice; load then returns when it finds no further key.
    m.keys({platform::keys::kEsc});
    Editor& ed = m.load("BIG.ASM");
    // Indexes 0 to 679 hold L1 to L680 and index 680 stays blank; L681 and the lines after it are
    // not kept.
    EXPECT_EQ(ed.text.lastLine, 680);
    EXPECT_EQ(m.line(679), "L680");
    EXPECT_EQ(m.line(680), "");
    EXPECT_EQ(m.dos.openHandles(), 0);
}

// The reader left a sticky "limit hit" flag behind, so after a read that stopped at the limit
// (a clipboard paste) the next small file was reported as too long.
TEST(LoadFault, AReadStoppedAtTheLimitLeavesNothingForTheNextLoad) {
    TestMachine m;
    // Both reads must go through this one Editor, or a state left by the first could not reach the
    // second.
    Editor& ed = freshEditor(m);
    ed.text.lineLimit = 10;
    m.file("CLIP.DAT", numberedLines(12));
    m.file("SMALL.ASM", numberedLines(2));
    const int handle = m.dos.open("CLIP.DAT", platform::Dos::kRead);
    // Fills the paste table, not the text's own, so the stop at the limit happens outside a load.
    EXPECT_EQ(readLines(ed, handle, ed.text.pasteTable.data(), 0).status,
              FileStatus::StoppedAtLimit);
    m.dos.close(handle);
    EXPECT_EQ(loadFile(ed, "SMALL.ASM"), FileStatus::Done);
    EXPECT_EQ(ed.text.lastLine, 2);
}

// The fill column counted every byte of a line in an int: a line of more than 2^31 bytes (a
// disk image, a sparse file) wrapped it negative and the reader wrote in front of the record.
TEST(LoadFault, ALineOfMoreThanTwoGigabytesStaysInItsRecord) {
    TestMachine m;
    Editor& ed = freshEditor(m);
    m.file("HUGE.ASM", "");
    // Eight bytes more than 2^31, enough to take a 32-bit int past its largest value.
    const long long size = (1LL << 31) + 8;
    ASSERT_EQ(::truncate((m.dir.path() + "/HUGE.ASM").c_str(), size), 0); // sparse: NULs
    resetHeap(ed.text);
    const int handle = m.dos.open("HUGE.ASM", platform::Dos::kRead);
    const ReadResult read = readLines(ed, handle, ed.text.table.data(), 0);
    m.dos.close(handle);
    EXPECT_EQ(read.status, FileStatus::Done);
    // The file holds no CR or LF, so all of it is one line, cut once. NUL is not a blank, so
    // m.line gives back the full record.
    EXPECT_EQ(read.end, 1);
    EXPECT_EQ(read.cutLines, 1);
    EXPECT_EQ(m.line(0), std::string(LineStore::kRecordSize, '\0'));
}

TEST(LoadFile, EachFileOverTheLimitShowsTheNoticeAndTheListAgain) {
    TestMachine m;
    m.fake.memoryParagraphs = 0x2000; // 680 lines
    m.file("BIG.ASM", numberedLines(700));
    m.file("BIG2.ASM", numberedLines(690));
    namespace keys = platform::keys;
    // Any key ends each notice; the list then offers BIG2.ASM, and Esc gives up at last.
    m.keys({keys::typed('k'), keys::kTab, keys::kDown, keys::kEnter});
    m.keys({keys::typed('k'), keys::kEsc});
    Editor& ed = m.load("BIG.ASM");
    // Had BIG2.ASM loaded without a notice, the second 'k' and Esc would still be queued.
    EXPECT_TRUE(m.fake.keyQueue.empty());
    // Giving up in the list leaves an empty text under the default name, not the part of BIG2.ASM
    // that was read.
    EXPECT_EQ(ed.window.fileName, "NEWFILE.ASM");
    // The folder WORK comes from directoryText, which the constructor of TestMachine sets.
    EXPECT_EQ(ed.window.filePath, "C:\\WORK\\NEWFILE.ASM");
    EXPECT_EQ(ed.text.lastLine, 0);
    EXPECT_EQ(m.dos.openHandles(), 0);
}
