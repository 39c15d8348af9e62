#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/test_machine.h"
#include "windows/windows.h"
#include "windows/workspace.h"

using namespace platform::keys;

namespace {

constexpr std::uint16_t kCtrlW = 0x1117;

std::uint16_t line(int position) {
    return static_cast<std::uint16_t>(0xB956 + 2 * position);
}

// A workspace file put together byte by byte from the record layout.
struct Fixture {
    std::string bytes = std::string(1600, '\0');

    void word(std::size_t at, std::uint16_t v) {
        bytes[at] = static_cast<char>(v & 0xFF);
        bytes[at + 1] = static_cast<char>(v >> 8);
    }
    void text(std::size_t at, std::string_view s) { bytes.replace(at, s.size(), s); }
    static std::size_t slot(int window) { return 17 + 150 * static_cast<std::size_t>(window - 1); }

    Fixture(int current, int count) {
        word(0, static_cast<std::uint16_t>(current));
        word(2, static_cast<std::uint16_t>(count));
        text(8, std::string_view("MIVO.DAT\0", 9));
        for (int i = 0; i < 10; ++i) {
            text(1067 + 25 * static_cast<std::size_t>(i), std::string(24, ' '));
            text(1327 + 25 * static_cast<std::size_t>(i), std::string(24, ' '));
        }
        bytes[1326] = '\x21';
        bytes[1586] = '\x21';
        text(1587, std::string_view("MIVO.DAT\0", 9));
        text(1596, "MIVO");
    }
    // A window at the top of its file, insert mode on.
    void window(int k, std::string_view name) {
        const std::size_t s = slot(k);
        text(s, name);
        text(s + 51, "C:\\WORK\\" + std::string(name));
        word(s + 102, line(0));
        word(s + 106, line(0));
        word(s + 110, 1);
    }
};

std::string lines(int n, char tag) {
    std::string out;
    for (int i = 0; i < n; ++i) out += tag + std::to_string(i) + " line\r\n";
    return out;
}

} // namespace

TEST(Workspace, RestoresAHandMadeFileWithWindowThreeOfThree) {
    TestMachine m;
    m.file("A.ASM", lines(5, 'a'));
    m.file("B.ASM", lines(5, 'b'));
    m.file("C.ASM", lines(60, 'c'));
    Fixture f(3, 3);
    f.word(4, 0x1234);
    f.word(6, line(20));
    f.window(1, "A.ASM");
    f.window(2, "B.ASM");
    f.window(3, "C.ASM");
    const std::size_t s = Fixture::slot(3);
    f.word(s + 102, line(33)); // cursorLine
    f.word(s + 104, 7);        // cursorColumn
    f.word(s + 106, line(20)); // topLine
    f.word(s + 108, 1);        // leftColumn
    f.word(s + 110, 0);        // overwrite
    f.word(s + 112, 0);
    f.word(s + 114, 1); // a marked line block 25..28
    f.word(s + 116, line(25));
    f.word(s + 118, line(28));
    f.word(s + 142, 4);          // indentColumn
    f.word(s + 146, 0xFFFF);     // backupDone
    f.word(s + 148, line(12));   // pushedLine
    f.text(1067, "mov ax");      // search history entry 0
    f.text(1327 + 25, "xor bx"); // replace history entry 1
    f.text(1317, "reserved!");
    // This program writes every position encoded, also the ones never set.
    for (std::size_t at : {132, 134, 136}) f.word(s + at, line(0));
    m.file("MIVO.DAT", f.bytes);

    Editor& ed = m.start();
    EXPECT_EQ(ed.windows.windowCount, 3);
    EXPECT_EQ(ed.windows.currentWindow, 3);
    EXPECT_EQ(ed.window.fileName, "C.ASM");
    EXPECT_EQ(ed.window.cursorLine, 33);
    EXPECT_EQ(ed.window.cursorColumn, 7);
    EXPECT_EQ(ed.window.topLine, 20);
    EXPECT_EQ(ed.window.leftColumn, 1);
    EXPECT_FALSE(ed.window.insertMode);
    EXPECT_TRUE(ed.window.lineBlockMarked);
    EXPECT_EQ(ed.window.lineBlockFirst, 25);
    EXPECT_EQ(ed.window.lineBlockLast, 28);
    EXPECT_EQ(ed.window.indentColumn, 4);
    EXPECT_TRUE(ed.window.backupDone);
    EXPECT_EQ(ed.window.pushedLine, 12);
    EXPECT_EQ(ed.blocks.columnAnchorRecord, 0x1234);
    EXPECT_EQ(m.row(0, 0, 3), "[3]");
    EXPECT_EQ(m.row(0, 4, 13), "C:\\WORK\\C.ASM");
    EXPECT_EQ(m.row(2, 0, 8), "20 line "); // the view from topLine, scrolled by one
    EXPECT_EQ(m.attrAt(7, 0), 0x30);       // line 25 is in the block
    EXPECT_EQ(std::string(ed.search.searchHistory[0].begin(), ed.search.searchHistory[0].end()),
              "mov ax" + std::string(18, ' ') + '\0');
    EXPECT_EQ(ed.search.replaceHistory[1][0], 'x');
    // No memory notice, no file list: the view is there at once.
    EXPECT_EQ(m.row(24, 1, 10), "<ESC> Menu");

    // Leaving at once writes back what came in, but for the active window's block, which
    // the exit unmarks.
    m.keys({kAltX});
    m.run();
    ASSERT_EQ(m.exitCode, 0);
    std::string expected = f.bytes;
    expected[17 + 2 * 150 + 114] = 0; // lineBlockMarked of window 3
    expected[17 + 2 * 150 + 115] = 0;
    EXPECT_EQ(m.read("MIVO.DAT"), expected);
}

TEST(Workspace, WrittenFileFollowsTheLayout) {
    TestMachine m;
    m.file("A.ASM", lines(40, 'a'));
    m.file("B.ASM", "b1\r\n");
    m.keys({kCtrlW, kTab, typed('B'), kEnter, 0x4000}); // open B, back to A with F6
    Editor& ed = m.load("A.ASM");
    ed.blocks.columnAnchorRecord = 0xBEEF;
    ed.search.searchHistory[3][0] = 'q';
    ed.search.reserved[8] = 0x5A;
    m.run();
    ed.window.topLine = 10;
    ed.window.cursorLine = 15;
    ed.window.cursorColumn = 2;
    ed.window.pushedLine = -1;
    ed.window.modified = true;
    saveWorkspace(ed);

    Fixture f(1, 2);
    f.word(4, 0xBEEF);
    f.word(6, line(10));
    f.window(1, "A.ASM");
    f.window(2, "B.ASM");
    const std::size_t s = Fixture::slot(1);
    f.word(s + 102, line(15));
    f.word(s + 104, 2);
    f.word(s + 106, line(10));
    for (std::size_t at : {116, 118, 132, 134, 136}) f.word(s + at, line(0));
    f.word(s + 138, 1); // modified, as this program writes it
    const std::size_t b = Fixture::slot(2);
    for (std::size_t at : {116, 118, 132, 134, 136}) f.word(b + at, line(0));
    f.bytes[1067 + 75] = 'q';
    f.bytes[1325] = 0x5A;
    const std::string written = m.read("MIVO.DAT");
    ASSERT_EQ(written.size(), 1600u);
    for (std::size_t i = 0; i < 1600; ++i)
        EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(written[i])),
                  static_cast<int>(static_cast<std::uint8_t>(f.bytes[i])))
            << "offset " << i;
}

TEST(Workspace, SizesAndForeignFiles) {
    Fixture good(1, 1);
    good.window(1, "A.ASM");
    Fixture foreign = good;
    foreign.text(1596, "MIVA");
    Fixture renamed = good; // both names still follow the signature
    renamed.text(8, "XYZW.DAT");
    renamed.text(1587, "XYZW.DAT");
    renamed.text(1596, "XYZW");
    const struct {
        std::string bytes;
        bool restored;
    } cases[] = {
        {good.bytes, true},       {good.bytes.substr(0, 1599), false},
        {good.bytes + "x", true}, {foreign.bytes, false},
        {renamed.bytes, true},    {"", false},
    };
    for (const auto& c : cases) {
        TestMachine m;
        m.file("A.ASM", "a1\r\n");
        m.file("MIVO.DAT", c.bytes);
        m.keys({kEsc}); // leaves the file list when it comes
        Editor& ed = m.start();
        EXPECT_EQ(ed.window.fileName, c.restored ? "A.ASM" : "NEWFILE.ASM") << c.bytes.size();
    }
}

TEST(Workspace, FreshStartShowsTheFileListAndExitCreatesTheFile) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    m.keys({kTab, typed('A'), kEnter, kAltX});
    Editor& ed = m.start();
    EXPECT_EQ(ed.window.fileName, "A.ASM"); // the file list's choice
    ASSERT_EQ(m.exitCode, 0);
    const std::string written = m.read("MIVO.DAT");
    ASSERT_EQ(written.size(), 1600u);
    EXPECT_EQ(written.substr(17, 6), std::string("A.ASM\0", 6));
    EXPECT_EQ(written.substr(1596, 4), "MIVO");
}

TEST(Workspace, ANamedStartReplacesSevenWindowsByOne) {
    TestMachine m;
    Fixture f(7, 7);
    for (int k = 1; k <= 7; ++k) f.window(k, std::string(1, static_cast<char>('A' + k)) + ".ASM");
    m.file("MIVO.DAT", f.bytes);
    m.file("A.ASM", "a1\r\n");
    m.keys({kAltX});
    m.start("A.ASM");
    ASSERT_EQ(m.exitCode, 0);
    const std::string written = m.read("MIVO.DAT");
    EXPECT_EQ(written.substr(0, 4), std::string("\1\0\1\0", 4));
    EXPECT_EQ(written.substr(17, 6), std::string("A.ASM\0", 6));
    EXPECT_EQ(written.substr(Fixture::slot(2), 150), std::string(150, '\0'));
}

TEST(Workspace, BothExitPathsWriteIt) {
    for (std::uint16_t answer : {typed('y'), typed('s')}) {
        TestMachine m;
        m.file("A.ASM", "a1\r\n");
        m.type("x").keys({kAltX, answer});
        m.start("A.ASM");
        ASSERT_EQ(m.exitCode, 0);
        EXPECT_EQ(m.read("MIVO.DAT").size(), 1600u);
    }
}

TEST(Workspace, TableNonsenseIsRefusedWhole) {
    const struct {
        int current, count;
    } cases[] = {{1, 0}, {1, 8}, {1, 9}, {0, 2}, {3, 2}, {0xFFFF, 0xFFFF}};
    for (const auto& c : cases) {
        TestMachine m;
        m.file("A.ASM", "a1\r\n");
        Fixture f(c.current, c.count);
        for (int k = 1; k <= 7; ++k) f.window(k, "A.ASM");
        m.file("MIVO.DAT", f.bytes);
        m.keys({kEsc});
        Editor& ed = m.start();
        EXPECT_EQ(ed.windows.windowCount, 1);
        EXPECT_EQ(ed.window.fileName, "NEWFILE.ASM");
        EXPECT_TRUE(ed.window.insertMode);
        EXPECT_EQ(ed.search.searchHistory, SearchState::blankHistory());
    }
}

TEST(Workspace, WindowsWithoutAPlainNameAreDropped) {
    const std::string bad[] = {
        "C:A.ASM", "SRC\\A.ASM",         "SRC/A.ASM", std::string("A\x07.ASM"),
        "",        std::string(51, 'N'), // no NUL within the field
    };
    for (const std::string& name : bad) {
        TestMachine m;
        m.file("A.ASM", "a1\r\n");
        m.file("B.ASM", "b1\r\n");
        Fixture f(3, 3);
        f.window(1, "A.ASM");
        f.window(2, "B.ASM");
        f.text(Fixture::slot(2), std::string(51, '\0'));
        f.text(Fixture::slot(2), name);
        f.window(3, "B.ASM");
        m.file("MIVO.DAT", f.bytes);
        Editor& ed = m.start();
        EXPECT_EQ(ed.windows.windowCount, 2) << name;
        EXPECT_EQ(ed.windows.currentWindow, 2) << name;
        EXPECT_EQ(ed.window.fileName, "B.ASM") << name;
        EXPECT_EQ(decodeSlot(ed.windows.slots[1]).fileName, "A.ASM") << name;
        EXPECT_EQ(m.row(0, 0, 3), "[2]");
    }
    {
        // The current window dropped: the one before it is shown.
        TestMachine m;
        m.file("A.ASM", "a1\r\n");
        Fixture f(2, 2);
        f.window(1, "A.ASM");
        f.window(2, "C:B.ASM");
        m.file("MIVO.DAT", f.bytes);
        Editor& ed = m.start();
        EXPECT_EQ(ed.windows.windowCount, 1);
        EXPECT_EQ(ed.window.fileName, "A.ASM");
    }
    {
        // No window left: the file list.
        TestMachine m;
        Fixture f(1, 1);
        f.window(1, "A:\\X");
        m.file("MIVO.DAT", f.bytes);
        m.keys({kEsc});
        Editor& ed = m.start();
        EXPECT_EQ(ed.window.fileName, "NEWFILE.ASM");
    }
}

TEST(Workspace, NonsensePositionsStartTheWindowAtItsTop) {
    const struct {
        std::size_t offset;
        std::uint16_t value;
    } cases[] = {
        {102, 0x1234}, // cursorLine below the encoding
        {102, 0xB957}, // odd
        {106, 0xFFFF}, // topLine past the line table
        {104, 80},     // cursorColumn
        {108, 17},     // leftColumn
        {126, 96},     // columnFirst
        {142, 500},    // indentColumn
        {148, 0x0001}, // pushedLine
    };
    for (const auto& c : cases) {
        TestMachine m;
        m.file("A.ASM", lines(40, 'a'));
        Fixture f(1, 1);
        f.window(1, "A.ASM");
        f.word(Fixture::slot(1) + 102, line(30));
        f.word(Fixture::slot(1) + 106, line(20));
        f.word(Fixture::slot(1) + c.offset, c.value);
        f.word(6, line(20));
        m.file("MIVO.DAT", f.bytes);
        Editor& ed = m.start();
        EXPECT_EQ(ed.window.fileName, "A.ASM") << c.offset;
        EXPECT_EQ(ed.window.cursorLine, 0) << c.offset;
        EXPECT_EQ(ed.window.cursorColumn, 0) << c.offset;
        EXPECT_EQ(ed.window.leftColumn, 0) << c.offset;
        EXPECT_EQ(ed.window.pushedLine, -1) << c.offset;
        EXPECT_EQ(m.line(0), "a0 line");
        // The view keeps the cursor on screen, whatever offset 6 says.
        EXPECT_EQ(ed.window.topLine, 0) << c.offset;
    }
}

TEST(Workspace, VanishedFileAndCursorPastTheEnd) {
    TestMachine m;
    m.file("A.ASM", "a1\r\na2\r\n");
    Fixture f(2, 2);
    f.window(1, "GONE.ASM");
    f.window(2, "A.ASM");
    f.word(Fixture::slot(2) + 102, line(300));
    f.word(Fixture::slot(2) + 106, line(290));
    f.word(Fixture::slot(2) + 104, 5);
    f.word(6, line(290));
    f.text(Fixture::slot(2) + 51, std::string("C:\\WORK\\\x01\x02", 10)); // not a clean title
    m.file("MIVO.DAT", f.bytes);
    Editor& ed = m.start();
    EXPECT_EQ(ed.window.cursorLine, 2);
    EXPECT_EQ(ed.window.cursorColumn, 5);
    EXPECT_EQ(ed.window.topLine, 2);
    EXPECT_EQ(m.row(0, 4, 13), "C:\\WORK\\A.ASM");
    m.keys({0x4000}); // F6 to the vanished file
    m.run();
    EXPECT_EQ(ed.window.fileName, "GONE.ASM");
    EXPECT_TRUE(ed.window.newFile);
    EXPECT_EQ(ed.text.lastLine, 0);
    EXPECT_EQ(m.row(0, 4, 16), "C:\\WORK\\GONE.ASM");
    EXPECT_FALSE(m.exists("GONE.ASM"));
}

TEST(Workspace, UnwritableDirectoryWritesNothingAndSaysNothing) {
    TestMachine m;
    m.file("A.ASM", "a1\r\n");
    Editor& ed = m.load("A.ASM");
    m.dos.faults.writeError = true;
    saveWorkspace(ed);
    EXPECT_EQ(m.fake.beeps, 0);
    EXPECT_EQ(m.dos.openHandles(), 0);
}

TEST(WorkspaceWrite, APlantedLinkIsReplacedAndAFullDiskKeepsTheOldFile) {
    TestMachine m;
    m.file("A.ASM", "a\r\n");
    m.file("TARGET", "keep");
    ASSERT_EQ(::symlink("TARGET", (m.dir.path() + "/MIVO.DAT").c_str()), 0);
    Editor& ed = m.load("A.ASM");
    saveWorkspace(ed);
    EXPECT_EQ(m.read("TARGET"), "keep");
    const std::string written = m.read("MIVO.DAT");
    EXPECT_EQ(written.size(), static_cast<std::size_t>(kWorkspaceSize));
    struct stat st {};
    ASSERT_EQ(::lstat((m.dir.path() + "/MIVO.DAT").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    ed.window.cursorLine = 1;
    m.dos.faults.freeBytes = 100;
    saveWorkspace(ed);
    EXPECT_EQ(m.read("MIVO.DAT"), written);
    EXPECT_EQ(m.files(), (std::vector<std::string>{"A.ASM", "MIVO.DAT", "TARGET"}));
}

// Names of more than 50 bytes were cut in the slot, so a window came back on another file;
// names with blanks were dropped. Each window comes back on its own file, also two whose
// names differ only in case, and a name too long for its field still leaves the text's
// layout as it was in the first 1600 bytes.
TEST(Workspace, WindowsComeBackOnTheirNamesAsGiven) {
    const std::vector<std::string> names = {
        "hello.asm",
        "HELLO.ASM",
        "Boot_Sector.Asm",
        std::string(40, 'f') + ".asm",
        "file with blanks.asm",
        "a.b.asm",
        "Makefile" + std::string(55, 'x'),
    };
    TestMachine m;
    for (const std::string& name : names) m.file(name, name + "\r\n");
    // Typed at the start of the field, the name left of the cursor is the one taken.
    for (std::size_t k = 1; k < names.size(); ++k)
        m.keys({kCtrlW, kHome}).type(names[k]).keys({kEnter});
    m.keys({kAltX});
    m.start(names[0]);
    ASSERT_EQ(m.exitCode, 0);
    const std::string written = m.read("MIVO.DAT");
    ASSERT_GT(written.size(), 1600u);
    // The text's layout: window 7's field holds the start of its name, and a NUL.
    const std::size_t seventh = 17 + 6 * 150;
    EXPECT_EQ(written.substr(seventh, 51), names[6].substr(0, 50) + '\0');
    EXPECT_EQ(written.substr(1587, 13), std::string("MIVO.DAT\0MIVO", 13));

    m.exitCode.reset();
    Editor& ed = m.start();
    ASSERT_EQ(ed.windows.windowCount, 7);
    EXPECT_EQ(ed.window.fileName, names[6]);
    EXPECT_EQ(m.line(0), names[6]);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(storedWindow(ed, k).fileName, names[static_cast<std::size_t>(k - 1)]) << k;
    m.keys({kF6, kF6}); // to windows 1 and 2, hello.asm and HELLO.ASM
    m.run();
    EXPECT_EQ(ed.window.fileName, "HELLO.ASM");
    EXPECT_EQ(m.line(0), "HELLO.ASM");
    EXPECT_EQ(m.files().size(), names.size() + 1); // nothing was written but MIVO.DAT
}

// Names behind the record that do not go on where a field ends, or that are not whole, are
// not taken: the field's own name is.
TEST(Workspace, NamesBehindTheRecordOnlyWhereTheyBelong) {
    const std::string field(50, 'n');
    auto names = [](const std::string& second) {
        std::string out = "MIVONAME";
        for (int k = 1; k <= 7; ++k) {
            const std::string name = k == 1 ? second : "";
            out += static_cast<char>(name.size() & 0xFF);
            out += static_cast<char>(name.size() >> 8);
            out += name;
        }
        return out + "MIVONAME";
    };
    const struct {
        std::string behind;
        std::string name;
    } cases[] = {
        {names(field + "1.asm"), field + "1.asm"},
        {names("other" + field), field},
        {names(field + "1.asm").substr(0, 30), field},
        {names(field + "1/x"), field},
        {"", field},
    };
    for (const auto& c : cases) {
        TestMachine m;
        m.file(field, "cut\r\n");
        m.file(field + "1.asm", "whole\r\n");
        Fixture f(1, 1);
        f.text(Fixture::slot(1), field);
        f.word(Fixture::slot(1) + 102, line(0));
        f.word(Fixture::slot(1) + 106, line(0));
        m.file("MIVO.DAT", f.bytes + c.behind);
        Editor& ed = m.start();
        EXPECT_EQ(ed.window.fileName, c.name) << c.behind.size();
    }
}

// The workspace was found in any case: a mivo.dat of another program's was read, and written
// over at exit. The editor's own files have one spelling.
TEST(Workspace, OnlyMivoDatInThatCaseIsTheWorkspace) {
    TestMachine m;
    Fixture f(1, 1);
    f.window(1, "A.ASM");
    m.file("A.ASM", "a1\r\n");
    m.file("mivo.dat", f.bytes);
    m.keys({kEsc, kAltX}); // the file list comes: no workspace
    Editor& ed = m.start();
    EXPECT_EQ(ed.window.fileName, "NEWFILE.ASM");
    EXPECT_EQ(m.read("mivo.dat"), f.bytes);
    EXPECT_TRUE(m.exists("MIVO.DAT"));
}
