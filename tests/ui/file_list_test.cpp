/*
 * Plays scripted sessions of the file selection dialog on a fake machine and checks what is left
 * behind. A test creates files in the machine's directory, queues the whole key script, then calls
 * selectFile, which takes its input from that queue. The results are read afterwards from the fake
 * screen's characters and attributes, the cursor, and the editor's window and noFileChosen. Files
 * and keys therefore have to be in place before the call. Tests that play several scripts build a
 * new TestMachine for each, so no screen cells or keys carry over. The last test skips the dialog
 * and calls readCurrentDirectory directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <utime.h>
#include <vector>

#include "support/screen_expect.h"
#include "support/test_machine.h"
#include "ui/file_list.h"

namespace {

namespace keys = platform::keys;
using keys::typed;

constexpr std::uint16_t kKeypad2 = 0x5032; // keypad 2 with NumLock: still Down
// A list row with no entry: a blank, twelve B1h cells and a blank. That makes 14 cells, the width
// listRow reads, so an unused row can be compared whole.
const std::string kFiller = " " + std::string(12, '\xB1') + " ";

// The machine and editor most tests start from. Member order matters: m has to be built before the
// initializer of ed uses it.
struct FileList : ::testing::Test {
    TestMachine m;
    // m owns the editor and ed only refers to it. Putting another editor into m.editor would leave
    // ed dangling, which is why extra scenarios use a machine of their own.
    Editor& ed = *(m.editor = std::make_unique<Editor>(m.fake));

    // One byte of content is enough for tests about names; it also makes the shown size 1.
    void files(const std::vector<std::string>& names) {
        for (const std::string& n : names) m.file(n, "x");
    }
    // Appends to the queue and then runs the dialog to its end. The script has to finish with a
    // key that closes the dialog, Enter or Esc.
    void run(std::initializer_list<std::uint16_t> codes) {
        m.fake.keyQueue.insert(m.fake.keyQueue.end(), codes);
        selectFile(ed);
    }
    // Row i of the list, 0 to 9, is screen row 8 + i. The 14 cells from column 19 are a blank,
    // eight for the name, a dot, three for the extension and a blank.
    std::string listRow(int i) const { return m.row(8 + i, 19, 14); }
    // The list row in 1Fh, or -1.
    int highlightedRow() const {
        // Looks at the first cell of each row only and returns the topmost match.
        for (int i = 0; i < 10; ++i)
            if (m.attrAt(8 + i, 19) == 0x1F) return i;
        return -1;
    }
    // The text is padded to ten cells, so the expected strings need their trailing blanks: "9
    // Files" is 7 characters and takes 3 more.
    std::string count() const { return m.row(8, 39, 10); }
};

// Letters in either case sort alike, by all fourteen cells; the case as on disk decides last.
TEST_F(FileList, SortsEntriesByAllFourteenBytes) {
    // Created out of order and in mixed case. By plain byte values b.asm and abcdefgh would land
    // after ZED.ASM; with case ignored they fall between the upper-case names. abcdefgh precedes
    // ABCDEFGH.ASM because its blank extension cells sort below letters.
    files({"ZED.ASM", "b.asm", "ABCDEFGH.INC", "ABCDEFGH.ASM", "abcdefgh", "AB.ASM", "ABC", "A.TXT",
           "X.C"});
    // Esc straight away leaves the focus in the name field, so no row is highlighted and all ten
    // can be expected in 71h.
    run({keys::kEsc});
    // Nine files leave the tenth row as filler.
    const std::vector<std::string> expected = {
        " A       .TXT ", " AB      .ASM ", " ABC     .    ", " abcdefgh.    ", " ABCDEFGH.ASM ",
        " ABCDEFGH.INC ", " b       .asm ", " X       .C   ", " ZED     .ASM ", kFiller};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(listRow(i), expected[static_cast<std::size_t>(i)]) << "row " << i;
        EXPECT_EQ(m.attrAt(8 + i, 19), 0x71) << "row " << i;
    }
    EXPECT_EQ(count(), "9 Files   ");
    EXPECT_EQ(m.attrAt(8, 39), 0x71);
}

// Two machines are used because the colours depend on the focus: the first dialog is left from the
// name field, the second from the list.
TEST_F(FileList, DrawsTheDialogAndMovesTheFocus) {
    files({"A.ASM", "B.ASM"});
    run({keys::kEsc});
    EXPECT_EQ(ed.screen.currentDirectory, "C:\\WORK");
    // Outer frame with shadow, list frame without.
    EXPECT_EQ(m.row(5, 16, 1), "\xDA");
    EXPECT_EQ(m.row(20, 52, 1), "\xD9");
    // The outer frame spans rows 5 to 20 and columns 16 to 52. Its shadow is checked where it
    // begins: below on row 21 from column 18, and at the right on column 53 from row 6.
    EXPECT_EQ(m.attrAt(21, 18), 0x08);
    EXPECT_EQ(m.attrAt(6, 53), 0x08);
    // The list frame is 16 cells wide, columns 18 to 33, which leaves 14 cells for an entry; rows
    // 7 and 18 enclose the ten list rows.
    EXPECT_EQ(m.row(7, 18, 16), "\xDA" + std::string(14, '\xC4') + "\xBF");
    EXPECT_EQ(m.row(18, 18, 16), "\xC0" + std::string(14, '\xC4') + "\xD9");
    EXPECT_EQ(m.attrAt(8, 34), 0x70); // right of the list frame: no shadow
    // The rules cover columns 36 to 49. The fifteenth cell read, column 50, has to be blank, so a
    // rule drawn too long fails here.
    for (int r : {7, 9, 17}) EXPECT_EQ(m.row(r, 36, 15), std::string(14, '\xC4') + " ");
    EXPECT_EQ(m.row(10, 36, 14), "Ok     <Enter>");
    EXPECT_EQ(m.row(12, 36, 14), "Switch   <Tab>");
    EXPECT_EQ(m.row(16, 36, 14), "Exit     <ESC>");
    EXPECT_EQ(m.attrAt(10, 36), 0x71);
    // The label starts at column 36 and the key name seven cells later, so 71h and 74h on one row
    // check both colours.
    EXPECT_EQ(m.attrAt(10, 43), 0x74);
    // The second string gives one colour letter for each cell: b for the label's 71h, r for the
    // key's 74h.
    EXPECT_TRUE(screenRow(m, 12, 36, "Switch   <Tab>", "bbbbbbbbbrrrrr"));
    // Name field focus: the field in 17h, F2 dimmed, no list row highlighted.
    EXPECT_EQ(m.row(6, 19, 14), " A.ASM        ");
    EXPECT_EQ(m.attrAt(6, 19), 0x17);
    EXPECT_EQ(m.attrAt(6, 32), 0x17);
    EXPECT_EQ(m.row(14, 36, 14), "All Files <F2>");
    EXPECT_EQ(m.attrAt(14, 36), 0x78);
    EXPECT_EQ(m.attrAt(14, 46), 0x78);
    EXPECT_EQ(highlightedRow(), -1);

    // List focus: F2 marked, the current row highlighted, the name shown in 70h.
    TestMachine n;
    n.file("A.ASM", "x");
    n.file("B.ASM", "x");
    n.editor = std::make_unique<Editor>(n.fake);
    // Tab moves the focus to the list with its first entry current; Down goes to the second, on
    // screen row 9. Esc then leaves the dialog drawn in that state.
    n.keys({keys::kTab, keys::kDown, keys::kEsc});
    selectFile(*n.editor);
    EXPECT_EQ(n.attrAt(14, 36), 0x71);
    EXPECT_EQ(n.attrAt(14, 46), 0x74);
    EXPECT_EQ(n.attrAt(9, 19), 0x1F);
    EXPECT_EQ(n.attrAt(8, 19), 0x71);
    EXPECT_TRUE(screenRow(n, 9, 19, " B       .ASM ", "BBBBBBBBBBBBBB"));
    EXPECT_EQ(n.row(6, 19, 14), " B.ASM        ");
    EXPECT_EQ(n.attrAt(6, 20), 0x70);
    EXPECT_EQ(n.fake.cursor.row, 9);
    EXPECT_EQ(n.fake.cursor.column, 19);
}

TEST_F(FileList, ExcludedExtensionsShowOnlyInAllFilesMode) {
    files({"A.COM", "B.EXE", "C.BIN", "D.OBJ", "E.ZIP", "F.ARC", "G.LZH", "H.BAK", "I.SYS", "J.DAT",
           "K.ARJ"});
    // Eleven entries do not fit into ten rows, so End scrolls by one: the top entry becomes B.EXE
    // and K.ARJ stands in the last row. Enter then returns K.ARJ.
    run({keys::kTab, keys::kF2, keys::kEnd, keys::kEnter});
    EXPECT_EQ(ed.window.fileName, "K.ARJ");
    EXPECT_FALSE(ed.noFileChosen);
    EXPECT_EQ(count(), "11 Files  ");
    EXPECT_EQ(listRow(0), " B       .EXE ");
    EXPECT_EQ(listRow(9), " K       .ARJ ");

    TestMachine n; // the same directory without F2, and with F2 twice
    for (const char* name : {"A.COM", "B.EXE", "L.ASM"}) n.file(name, "x");
    n.editor = std::make_unique<Editor>(n.fake);
    // The second F2 goes back to the filtered list. A.COM and B.EXE drop out, one file is counted,
    // and End can only land on L.ASM.
    n.keys({keys::kTab, keys::kF2, keys::kF2, keys::kEnd, keys::kEnter});
    selectFile(*n.editor);
    EXPECT_EQ(n.editor->window.fileName, "L.ASM");
    EXPECT_EQ(n.row(8, 39, 10), "1 Files   ");
}

// An empty list has to survive each way out and each kind of movement: from the field or the list,
// by Enter or Esc, after paging and after a letter jump.
TEST_F(FileList, EmptyDirectoryOffersNoFileAndEndsWithTheDefaultName) {
    const std::vector<std::vector<std::uint16_t>> scripts = {
        {keys::kEsc},
        {keys::kEnter}, // an empty field
        {keys::kTab, keys::kEnter},
        {keys::kTab, keys::kEsc},
        {keys::kTab, keys::kDown, keys::kPgDn, keys::kEnd, typed('z'), keys::kEnter}};
    for (const auto& script : scripts) {
        TestMachine n;
        // The directory is not really empty: the .BAK file is there but filtered out, which has to
        // count as no files.
        n.file("ONLY.BAK", "x");
        Editor& e = *(n.editor = std::make_unique<Editor>(n.fake));
        n.fake.keyQueue.assign(script.begin(), script.end());
        selectFile(e);
        SCOPED_TRACE(script.size());
        EXPECT_EQ(e.window.fileName, "NEWFILE.ASM");
        EXPECT_TRUE(e.noFileChosen);
        EXPECT_EQ(n.row(8, 19, 14), " < No Files>  ");
        // The placeholder takes the first row, so the other nine are filler.
        for (int i = 1; i < 10; ++i) EXPECT_EQ(n.row(8 + i, 19, 14), kFiller);
        EXPECT_EQ(n.row(8, 39, 10), "0 Files   ");
        // The placeholder is no file name: the field stays empty, nothing is looked up.
        EXPECT_EQ(n.row(6, 19, 14), std::string(14, ' '));
        EXPECT_EQ(n.row(24, 30, 11).find("NoFile"), std::string::npos);
        EXPECT_EQ(n.row(19, 19, 32), std::string(32, ' '));
    }
}

TEST_F(FileList, ListsAtMost291FilesSorted) {
    // The names run from F1000 to F1299. With the same number of digits in each, text order equals
    // numeric order.
    for (int i = 0; i < 300; ++i) m.file("F" + std::to_string(1000 + i) + ".ASM", "x");
    run({keys::kTab, keys::kEnd, keys::kEnter});
    EXPECT_EQ(count(), "291 Files ");
    EXPECT_EQ(highlightedRow(), 9);
    // Which 291 of the 300 are kept is left open, so the choice is compared with the last visible
    // row instead of a fixed name. substr(1, 5) skips the leading blank and takes the five
    // characters of the name.
    EXPECT_EQ(ed.window.fileName, listRow(9).substr(1, 5) + ".ASM");
    // Strictly less, so a repeated entry would fail as well as a misplaced one.
    for (int i = 0; i < 9; ++i) EXPECT_LT(listRow(i), listRow(i + 1));
}

TEST_F(FileList, MovesThroughTheList) {
    // current and top count entries from 0, and row is the distance between them: after End in 25
    // files, 24 - 15 = 9.
    struct Case {
        int files;
        std::vector<std::uint16_t> keys; // in the list, before Enter
        int current;                     // entry index
        int top;
        int row;
    };
    using namespace keys;
    // A page is nine entries, and the entry reached becomes the top row. With 25 files, two PgDn
    // give entry 18 at the top; only 6 entries follow, so a third goes to 24 and leaves the top at
    // 18. End puts the last entry in the bottom row when there are ten or more: top 25 - 10 = 15.
    // With fewer, the top stays 0. Up on the top row scrolls by one.
    const std::vector<Case> cases = {
        {25, {}, 0, 0, 0},
        {25, {kUp}, 0, 0, 0},
        {25, {kDown, kDown}, 2, 0, 2},
        {25, {kKeypad2}, 1, 0, 1},
        {25, {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown}, 9, 0, 9},
        {25, {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown}, 10, 1, 9},
        {25, {kPgDn}, 9, 9, 0},
        {25, {kPgDn, kUp}, 8, 8, 0},
        {25, {kPgDn, kDown, kUp}, 9, 9, 0},
        {25, {kPgDn, kPgDn}, 18, 18, 0},
        {25, {kPgDn, kPgDn, kPgDn}, 24, 18, 6}, // 6 below: entry by entry
        {25, {kDown, kDown, kPgUp}, 0, 0, 0},
        {25, {kPgDn, kPgDn, kDown, kPgUp}, 10, 10, 0},
        {25, {kEnd}, 24, 15, 9},
        {25, {kEnd, kDown}, 24, 15, 9},
        {25, {kEnd, kPgUp}, 15, 15, 0},
        {25, {kEnd, kPgUp, kPgDn}, 24, 24, 0}, // exactly 9 below
        {25, {kEnd, kHome}, 0, 0, 0},
        {5, {kEnd}, 4, 0, 4},
        {5, {kPgDn}, 4, 0, 4},
        {10, {kEnd}, 9, 0, 9},
        {11, {kEnd}, 10, 1, 9},
    };
    for (const Case& c : cases) {
        TestMachine n;
        // Adding 100 and dropping the first digit gives two digits: 5 becomes 105, then N05. The
        // sorted order is then the numeric one.
        for (int i = 1; i <= c.files; ++i)
            n.file("N" + std::to_string(100 + i).substr(1) + ".ASM", "x");
        Editor& e = *(n.editor = std::make_unique<Editor>(n.fake));
        n.keys({kTab});
        n.fake.keyQueue.insert(n.fake.keyQueue.end(), c.keys.begin(), c.keys.end());
        n.keys({kEnter});
        selectFile(e);
        SCOPED_TRACE(::testing::Message() << c.files << " files, " << c.keys.size() << " keys");
        // entry counts from 0 while the files start at N01, hence 101: entry 24 gives N25.
        auto name = [](int entry) { return "N" + std::to_string(101 + entry).substr(1); };
        EXPECT_EQ(e.window.fileName, name(c.current) + ".ASM");
        EXPECT_EQ(n.row(8, 19, 14), " " + name(c.top) + "     .ASM ");
        EXPECT_EQ(n.attrAt(8 + c.row, 19), 0x1F);
        EXPECT_EQ(n.fake.cursor.row, 8 + c.row);
        // The list's last row is unused only when the ten rows reach past the last entry: top 18
        // with 25 files gives 28, more than 25. Top 15 gives exactly 25, so that row holds an
        // entry.
        if (c.top + 10 > c.files) {
            EXPECT_EQ(n.row(17, 19, 14), kFiller);
        }
    }
}

TEST_F(FileList, LetterJumpOnlyMovesForward) {
    struct Case {
        std::string letters;
        std::string chosen;
    };
    // Sorted, the list is ABLE, ALPHA, BETA, DELTA, DOG, EPSILON. A letter moves to the first
    // entry from the current one on whose initial is not below it: c finds no C and stops at
    // DELTA. A second d stays there instead of going on to DOG, and a after e does not go back.
    // With nothing far enough, z ends on the last entry.
    const std::vector<Case> cases = {
        {"b", "BETA.ASM"},     {"D", "DELTA.ASM"},   {"c", "DELTA.ASM"}, {"dd", "DELTA.ASM"},
        {"ea", "EPSILON.ASM"}, {"z", "EPSILON.ASM"}, {"a", "ABLE.ASM"},  {"1", "ABLE.ASM"},
    };
    for (const Case& c : cases) {
        TestMachine n;
        // Created out of order, so the jumps depend on the sorted list and not on the order of
        // creation.
        for (const char* f :
             {"DOG.ASM", "ALPHA.ASM", "EPSILON.ASM", "BETA.ASM", "DELTA.ASM", "ABLE.ASM"})
            n.file(f, "x");
        Editor& e = *(n.editor = std::make_unique<Editor>(n.fake));
        n.keys({keys::kTab}).type(c.letters).keys({keys::kEnter});
        selectFile(e);
        EXPECT_EQ(e.window.fileName, c.chosen) << c.letters;
    }
}

TEST_F(FileList, NameFieldReturnsWhatWasTyped) {
    // gaveUp is the expected noFileChosen; whenever it is set, the name is the default one.
    struct Case {
        std::vector<std::uint16_t> keys;
        std::string name;
        bool gaveUp;
    };
    using namespace keys;
    const std::uint16_t bs = kBackspace;
    auto typedText = [](std::string_view text) {
        std::vector<std::uint16_t> codes;
        // The cast keeps a character above 7Fh from being sign-extended where char is signed.
        for (char ch : text) codes.push_back(typed(static_cast<std::uint8_t>(ch)));
        return codes;
    };
    auto join = [](std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The field opens with A.ASM, the first entry, and the cursor at its end. Five Backspaces
    // empty it before the new name is typed.
    const std::vector<std::uint16_t> retype = join({bs, bs, bs, bs, bs}, typedText("new.asm"));
    // Enter takes only the text left of the cursor. Four Left in new.asm leave 7 - 4 = 3
    // characters, new; Home leaves none, which counts as giving up.
    const std::vector<Case> cases = {
        {join(retype, {kEnter}), "new.asm", false},
        {join(retype, {kLeft, kLeft, kLeft, kLeft, kEnter}), "new", false},
        {{kEnter}, "A.ASM", false},
        {{kHome, kEnter}, "NEWFILE.ASM", true}, // an empty field
        {join(retype, {kEsc}), "NEWFILE.ASM", true},
        {{kTab, kDown, kTab, kEnter}, "B.ASM", false}, // the field takes the current entry
        {{kDown, kDown, kEnter}, "B.ASM", false},      // Down in the field opens the list
        {{kTab, kTab, kDown, kEsc}, "NEWFILE.ASM", true},
    };
    for (const Case& c : cases) {
        TestMachine n;
        n.file("A.ASM", "x");
        n.file("B.ASM", "x");
        Editor& e = *(n.editor = std::make_unique<Editor>(n.fake));
        // These start with values the call has to replace: a flag still set shows that choosing a
        // file clears it, and insert mode off shows that the dialog turns it on, even after Esc.
        e.noFileChosen = true;
        e.window.insertMode = false;
        e.window.fileName = "OLD.ASM";
        n.fake.keyQueue.assign(c.keys.begin(), c.keys.end());
        selectFile(e);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e.window.fileName, c.name);
        EXPECT_EQ(e.noFileChosen, c.gaveUp);
        EXPECT_TRUE(e.window.insertMode);
    }
}

TEST_F(FileList, ShowsSizeDateAndTimeOfTheCurrentFile) {
    struct Case {
        std::string file;
        std::size_t size;
        int year, month, day, hour, minute;
        std::string sizeText, date, time;
    };
    // The times cover the edges of the 12-hour clock: hour 0 is 12 AM, hour 12 is 12 PM, hour 15
    // is 03 PM. The sizes include an empty file and 70000, which does not fit in 16 bits. Months
    // have no leading zero, while days and hours do.
    const std::vector<Case> cases = {
        {"A.ASM", 1234, 2023, 7, 4, 15, 7, "1234", "7/04/2023", "03:07 PM"},
        {"A.ASM", 0, 1999, 12, 31, 0, 5, "0", "12/31/1999", "12:05 AM"},
        {"A.ASM", 70000, 2010, 1, 9, 12, 30, "70000", "1/09/2010", "12:30 PM"},
        {"ABCDEFGH", 3, 2020, 2, 29, 9, 59, "3", "2/29/2020", "09:59 AM"},
    };
    // resize would also cut a longer text, so the widths have to hold the expected strings.
    auto pad = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    for (const Case& c : cases) {
        TestMachine n;
        n.file(c.file, std::string(c.size, 'x'));
        // std::tm counts years from 1900 and months from 0. A tm_isdst of -1 lets mktime work out
        // daylight saving, so the hour given is the local hour the dialog should show.
        std::tm t{};
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_isdst = -1;
        const std::time_t when = std::mktime(&t);
        const utimbuf times{when, when};
        // The time is set after the file is written, since writing would change it again. ASSERT
        // stops here because the checks below mean nothing with another time.
        ASSERT_EQ(::utime((n.dir.path() + "/" + c.file).c_str(), &times), 0);
        Editor& e = *(n.editor = std::make_unique<Editor>(n.fake));
        n.keys({keys::kTab, keys::kEnter});
        selectFile(e);
        SCOPED_TRACE(c.date);
        // Size from column 19, date from 30, time from 42, the rest of the 32 cells blank.
        EXPECT_EQ(n.row(19, 19, 32), pad(c.sizeText, 11) + pad(c.date, 12) + pad(c.time, 9));
        EXPECT_EQ(n.attrAt(19, 30), 0x70);
        EXPECT_NE(n.row(24, 30, 1), "!");
    }
}

// Names came back upper-cased, cut to 8 + 3 or with a dot added, and names that did not fit
// 8 + 3 were not listed at all, not even with F2.
TEST_F(FileList, NamesComeBackAsTheyAreOnDisk) {
    struct Case {
        std::string file;
        std::string entry;
    };
    // The name splits at its last dot. More than eight characters before it are shown as seven and
    // AFh, an extension over three as two and AFh: my.program.source gives my.prog, AFh, so, AFh.
    // Only the entry is shortened; the name handed back is whole.
    const std::vector<Case> cases = {
        {"ABCDEFGH", " ABCDEFGH.    "},
        {"readme", " readme  .    "},
        {"x.c", " x       .c   "},
        {"ABCDEFGH.ASM", " ABCDEFGH.ASM "},
        {"Makefile", " Makefile.    "},
        {"README.md", " README  .md  "},
        {"boot_sector.asm", " boot_se\xAF.asm "},
        {"file with spaces.asm", " file wi\xAF.asm "},
        {"a.b.asm", " a.b     .asm "},
        {"my.program.source", " my.prog\xAF.so\xAF "},
        {std::string(40, 'n') + ".inc", " nnnnnnn\xAF.inc "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestMachine n;
        n.file(c.file, "x");
        Editor& e = *(n.editor = std::make_unique<Editor>(n.fake));
        // F2 keeps the extension filter out of the test, so whatever the name, the file is the
        // first entry and Enter takes it.
        n.keys({keys::kTab, keys::kF2, keys::kEnter});
        selectFile(e);
        EXPECT_EQ(n.row(8, 19, 14), c.entry);
        EXPECT_EQ(e.window.fileName, c.file);
        EXPECT_EQ(n.row(19, 19, 1), "1"); // found again under that name
    }
}

// Long names that look alike in the list are numbered, and each is picked by its own entry.
TEST_F(FileList, LongNamesThatLookAlikeAreToldApart) {
    // The three long names would all be cut to the same cells. They are shown with six characters,
    // a tilde and a number instead, which fits the eight name cells.
    files({"boot_sector_a.asm", "boot_sector_b.asm", "boot_sector_c.asm", "boot.asm", "Makefile"});
    const std::vector<std::string> expected = {" boot    .asm ", " boot_s~1.asm ", " boot_s~2.asm ",
                                               " boot_s~3.asm ", " Makefile.    "};
    run({keys::kTab, keys::kEsc});
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(listRow(int(i)), expected[i]);
    const std::vector<std::string> picked = {"boot.asm", "boot_sector_a.asm", "boot_sector_b.asm",
                                             "boot_sector_c.asm", "Makefile"};
    // i times Down reaches entry i. The ~1 to ~3 shown are not part of the names on disk, so this
    // checks that each entry still leads to its own file.
    for (std::size_t i = 0; i < picked.size(); ++i) {
        TestMachine n;
        for (const std::string& f : picked) n.file(f, "x");
        Editor& e = *(n.editor = std::make_unique<Editor>(n.fake));
        n.keys({keys::kTab});
        for (std::size_t k = 0; k < i; ++k) n.keys({keys::kDown});
        n.keys({keys::kEnter});
        selectFile(e);
        EXPECT_EQ(e.window.fileName, picked[i]);
    }
    // The letter jump takes names in either case: m for Makefile.
    TestMachine j;
    for (const std::string& f : picked) j.file(f, "x");
    Editor& e = *(j.editor = std::make_unique<Editor>(j.fake));
    j.keys({keys::kTab, typed('m'), keys::kEnter});
    selectFile(e);
    EXPECT_EQ(e.window.fileName, "Makefile");
}

TEST(ReadCurrentDirectory, KeepsBlanksInsideNamesAndCutsAt48) {
    struct Case {
        std::string dos;
        std::string shown;
    };
    const std::string a40(40, 'A');
    const std::vector<Case> cases = {
        {"WORK", "C:\\WORK"},
        {"SRC\\MY DOCS", "C:\\SRC\\MY DOCS"},
        {"SRC\tX", "C:\\SRC"}, // a control character still ends it
        {a40, "C:\\" + a40},
        {a40 + " B", "C:\\" + a40 + " B"}, // past the first 32: not cut
        {std::string(60, 'D'), "C:\\" + std::string(45, 'D')},
    };
    for (const Case& c : cases) {
        TestMachine n;
        n.dos.faults.directoryText = c.dos;
        Editor& e = *(n.editor = std::make_unique<Editor>(n.fake));
        // A wrong drive letter beforehand shows that the call sets it.
        e.screen.currentDrive = 'X';
        readCurrentDirectory(e);
        EXPECT_EQ(e.screen.currentDirectory, c.shown);
        EXPECT_EQ(e.screen.currentDrive, 'C');
    }
}

} // namespace
