// A file comes back as it was read: only what the user changed changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen.h"
#include "support/test_machine.h"
#include "text/files.h"

namespace {

namespace k = platform::keys;

// Loads `bytes` as A.ASM, presses `keys` and F2, and gives the file back.
std::string savedAfter(const std::string& bytes, std::initializer_list<std::uint16_t> keys,
                       std::string_view typed = "") {
    TestMachine m;
    m.file("A.ASM", bytes);
    m.keys(keys).type(typed).keys({k::kF2});
    m.start("A.ASM");
    return m.read("A.ASM");
}

} // namespace

// Tabs became 8 blanks, trailing blanks went and each line took CR LF, on every line of a
// file, whichever line the user changed.
TEST(AsReadFault, EachLineIsWrittenAsReadAsFarAsItIsUnchanged) {
    struct Case {
        const char* what;
        std::string line;                     // the second line of the file, as read
        std::string end;                      // its line end
        std::string endTyped, middle, inTabs; // the line saved after each edit ("": skip)
    } cases[] = {
        {"tabs in front, between fields", "\tmov\tax,bx\t; c", "\n", "\tmov\tax,bx\t; cx",
         "\tmov\tax,bx\t;c", "   x     mov     ax,bx   ; c"},
        {"tab at the end", "\tret\t", "\n", "\tretx", "\trt", "   x     ret"},
        {"trailing blanks", "nop   ", "\n", "nopx", "np", ""},
        {"a control byte", "\f; page 2", "\n", "\f; page 2x", "\f; page2", ""},
        {"CR LF among LF", "mov ax,1", "\r\n", "mov ax,1x", "mov ax1", ""},
        {"CR alone", "mov ax,1", "\r", "mov ax,1x", "mov ax1", ""},
        {"blank indent", "        mov ax,1", "\n", "        mov ax,1x", "        mov ax1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "z\n" + c.line + c.end + "z\n";
        auto with = [&](const std::string& line) { return "z\n" + line + c.end + "z\n"; };
        // Another line changed; this one untouched.
        EXPECT_EQ(savedAfter(file, {}, "y"), "y" + file);
        EXPECT_EQ(savedAfter(file, {k::kDown, k::kEnd}, "x"), with(c.endTyped));
        TestMachine m;
        m.file("A.ASM", file);
        m.keys({k::kDown, k::kEnd}).type("x").keys({k::kAltBackspace, k::kF2});
        m.start("A.ASM");
        EXPECT_EQ(m.read("A.ASM"), file) << "undone";
        EXPECT_EQ(savedAfter(file, {k::kDown, k::kEnd, k::kLeft, k::kLeft, k::kDel}),
                  with(c.middle));
        if (!c.inTabs.empty()) {
            EXPECT_EQ(savedAfter(file, {k::kDown, k::kHome, k::kRight, k::kRight, k::kRight}, "x"),
                      with(c.inTabs));
        }
    }
}

TEST(AsReadFault, AFinalLineWithoutALineEndKeepsNone) {
    EXPECT_EQ(savedAfter("z\n\tmov ax,1", {}, "y"), "yz\n\tmov ax,1");
    EXPECT_EQ(savedAfter("z\n\tmov ax,1", {k::kDown, k::kEnd, k::kLeft, k::kDel}), "z\n\tmov ax,");
}

// "make" said "missing separator": a recipe line lost its tab.
TEST(AsReadFault, AMakefileKeepsItsRecipeTabs) {
    const std::string makefile = "all: a\n\tcc -o a a.c\n\nclean:\n\trm -f a\n";
    EXPECT_EQ(savedAfter(makefile, {k::kDown, k::kEnd}, " b.c"),
              "all: a\n\tcc -o a a.c b.c\n\nclean:\n\trm -f a\n");
    // A new recipe line takes the indent of the one above, written as a tab.
    EXPECT_EQ(savedAfter(makefile, {k::kDown, k::kEnd, k::kEnter}, "strip a"),
              "all: a\n\tcc -o a a.c\n\tstrip a\n\nclean:\n\trm -f a\n");
}

// One CR LF line in an LF file made CR the only line end: 41 lines loaded as 2.
TEST(AsReadFault, AMixedFileLoadsEveryLineAndSavesByteForByte) {
    std::string file;
    for (int i = 0; i < 40; ++i) file += "\tdb " + std::to_string(i) + (i == 20 ? "\r\n" : "\n");
    TestMachine m;
    m.file("A.ASM", file);
    m.type("x").keys({k::kAltBackspace, k::kDown, k::kDel, k::kAltBackspace, k::kF2});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(ed.text.lastLine + 1, 41);
    EXPECT_EQ(m.line(20), "        db 20");
    EXPECT_EQ(m.read("A.ASM"), file);
    EXPECT_EQ(ed.window.lineEnd, LineEnd::Lf);
}

// The first F2 wrote lines longer than 96 columns cut.
TEST(AsReadFault, ALongLineIsSavedWholeUntilItIsChanged) {
    const std::string long_ = "; " + std::string(118, 'c');
    const std::string file = "a\r\n" + long_ + "\r\nb\r\n";
    const std::string notice = "This line loses its end past column 96 when saved";
    // The first key ends the notice of the load.
    EXPECT_EQ(savedAfter(file, {k::kEnter}, "y"), "y" + file);
    EXPECT_EQ(savedAfter(file, {k::kEnter, k::kDown, k::kHome, k::kDel, k::kAltBackspace}), file);

    TestMachine m;
    m.file("A.ASM", file);
    m.keys({k::kEnter, k::kDown, k::kHome, k::kDel});
    m.start("A.ASM");
    EXPECT_EQ(m.row(24, 0, static_cast<int>(notice.size())), notice);
    // Said once for the line, also after an undo.
    fillCells(*m.editor, screenOffset(24, 0), 80, ' ', 0x07);
    m.keys({k::kAltBackspace, k::kDel});
    m.run();
    EXPECT_EQ(m.row(24, 0, static_cast<int>(notice.size())), std::string(notice.size(), ' '));
    m.keys({k::kF2});
    m.run();
    EXPECT_EQ(m.read("A.ASM"), "a\r\n" + long_.substr(1, 95) + "\r\nb\r\n");
}

TEST(AsReadFault, UnicodeTextStaysUtf8) {
    const std::string file = "caf\xC3\xA9\n\xE4\xB8\xAD ok\n";
    TestMachine m;
    m.file("A.ASM", file);
    m.type("\x81"); // the key for ü
    m.keys({k::kF2});
    m.start("A.ASM");
    EXPECT_EQ(m.line(0), "\x81"
                         "caf\x82");
    EXPECT_EQ(m.read("A.ASM"), "\xC3\xBC" + file);
}

// A character without a glyph: its line refuses a change and stays as it was read.
TEST(AsReadFault, ALineWithAGlyphlessCharacterIsKeptAsRead) {
    const std::string file = "a\n\xE4\xB8\xAD ok\n";
    const std::string_view why = "This line holds a character without a glyph";
    TestMachine m;
    m.file("A.ASM", file);
    m.keys({k::kEnd}).type("b").keys({k::kDown}).type("x");
    m.start("A.ASM");
    std::string shown;
    for (std::size_t i = 0; i < why.size(); ++i)
        shown += static_cast<char>(m.fake.screenAtBeep[24 * 80 + i].ch);
    EXPECT_EQ(shown, why);
    EXPECT_EQ(m.fake.beeps, 1);
    EXPECT_EQ(m.line(1), "\xFE ok");
    m.keys({k::kDel, k::kF2});
    m.run();
    EXPECT_EQ(m.read("A.ASM"), "ab\n\xE4\xB8\xAD ok\n");
}

TEST(AsReadFault, ADosFileKeepsItsBytesFromEightyUp) {
    const std::string file = "\xC9\xCD\xBB caf\x82\r\n";
    EXPECT_EQ(savedAfter(file, {k::kEnd}, "x"), "\xC9\xCD\xBB caf\x82x\r\n");
}

TEST(AsReadFault, ANewFileEndsItsLinesAsTheFilesBesideIt) {
    TestMachine m;
    m.file("ONE.ASM", "a\nb\n");
    m.file("TWO.ASM", "a\nb\n");
    m.file("DOS.ASM", "a\r\nb\r\n");
    m.type("a").keys({k::kEnter}).type("b").keys({k::kF2});
    m.start("NEW.ASM");
    EXPECT_EQ(m.read("NEW.ASM"), "a\nb\n");

    TestMachine empty;
    empty.type("a").keys({k::kEnter}).type("b").keys({k::kF2});
    empty.start("NEW.ASM");
    EXPECT_EQ(empty.read("NEW.ASM"), "a\r\nb\r\n");
}

// Enter at the start of a line, to open a blank line above it, wrote the line below from its
// record: its tabs became blanks though the user never touched it.
TEST(AsReadFault, ALineMovedDownByEnterAtItsStartIsWrittenAsRead) {
    EXPECT_EQ(savedAfter("z\n;\tSCCSID\t1.3   \n", {k::kDown, k::kEnter}),
              "z\n\n;\tSCCSID\t1.3   \n");
    EXPECT_EQ(savedAfter("z\ny\n;\tSCCSID\t1.3\r\n", {k::kDown, k::kDown, k::kEnter, k::kEnter}),
              "z\ny\n\n\n;\tSCCSID\t1.3\r\n");
}

// The ASCII chart, the key scan's paste and the column-block commands changed a line that
// holds a character without a glyph, and the save wrote U+25A0 in place of the character.
TEST(AsReadFault, NoCommandChangesALineWithAGlyphlessCharacter) {
    const std::string file = "ab\n\xE4\xB8\xAD ok\n";
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
    } cases[] = {
        {"ASCII chart", {k::kDown, k::kAltA, k::kEnter}},
        {"column paste", {k::kShiftF7, k::kRight, k::kShiftF7, k::kDown, k::kShiftIns}},
        {"column cut", {k::kDown, k::kShiftF7, k::kRight, k::kShiftF7, k::kShiftDel}},
        {"key scan paste", {k::kDown, k::kAltK, k::typed('a'), k::kShiftIns}},
        {"column upper case",
         {k::kDown, k::kShiftF7, k::kRight, k::kRight, k::kShiftF7, k::kAltU, k::kDown, k::kDown,
          k::kEnter}},
        {"line block upper case",
         {k::kF7, k::kDown, k::kF7, k::kAltU, k::kDown, k::kDown, k::kEnter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        m.file("A.ASM", file);
        for (std::uint16_t key : c.keys) m.keys({key});
        m.keys({k::kEsc, k::kEsc, k::kF2});
        m.start("A.ASM");
        EXPECT_GE(m.fake.beeps, 1);
        EXPECT_EQ(m.line(0), "ab"); // a block is refused whole, not up to the line
        EXPECT_EQ(m.line(1), "\xFE ok");
        EXPECT_EQ(m.read("A.ASM"), file);
    }
}

// Save Block wrote a UTF-8 text's lines in code page 437, with their tabs as blanks and CR LF:
// the file the user named was no longer the text's lines.
TEST(AsReadFault, ABlockSavedToAFileKeepsTheLinesAsRead) {
    const std::string file = "caf\xC3\xA9\n\tmov\tax,1   ; x\nz\n";
    TestMachine m;
    m.file("A.ASM", file);
    m.keys({k::kF7, k::kDown, k::kF7, k::kCtrlF2});
    for (int i = 0; i < 8; ++i) m.keys({k::kBackspace});
    m.type("B.ASM").keys({k::kEnter});
    m.start("A.ASM");
    EXPECT_EQ(m.read("B.ASM"), "caf\xC3\xA9\n\tmov\tax,1   ; x\n");
    EXPECT_EQ(m.read("MVBLOCK.DAT"), "caf\x82\r\n        mov     ax,1   ; x"); // as it was
}
