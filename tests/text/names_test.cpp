#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "text/files.h"

namespace keys = platform::keys;

namespace {

const std::string kForty = std::string(36, 'q') + ".asm";

struct Name {
    std::string name;
    std::string backup;
};

// Lower case, mixed case, 40 characters, blanks, two dots, no extension.
const std::vector<Name> kNames = {
    {"hello.asm", "hello.bak"},
    {"HELLO.ASM", "HELLO.BAK"},
    {"Boot_Sector.Asm", "Boot_Sector.bak"},
    {kForty, std::string(36, 'q') + ".bak"},
    {"file with blanks.asm", "file with blanks.bak"},
    {"my.prog.asm", "my.prog.bak"},
    {"Makefile", "Makefile.bak"},
    {"MAKEFILE", "MAKEFILE.BAK"},
};

// The directory's files but the undo file, which lives as long as the editor runs.
std::vector<std::string> userFiles(const TestMachine& m) {
    std::vector<std::string> out = m.files();
    std::erase(out, "MIVOUND.DAT");
    return out;
}

} // namespace

// hello.asm was created as HELLO.ASM, Makefile as MAKEFILE; a name with blanks opened its
// first word; the backup of hello.asm was HELLO.BAK.
TEST(NamesAsGiven, CreatedOpenedBackedUpAndSavedAsUnderTheirOwnName) {
    for (const Name& n : kNames) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(backupName(n.name), n.backup);
        {
            TestMachine m; // created
            m.type("x").keys({keys::kF2});
            Editor& ed = m.startWith({n.name});
            EXPECT_EQ(ed.window.fileName, n.name);
            EXPECT_EQ(m.read(n.name), "x\r\n");
            EXPECT_EQ(m.row(0, 4, static_cast<int>(8 + n.name.size())), "C:\\WORK\\" + n.name);
        }
        {
            TestMachine m; // opened, then backed up at the first save
            m.file(n.name, "old\r\n");
            m.type("y").keys({keys::kF2});
            m.startWith({n.name});
            EXPECT_EQ(m.read(n.name), "yold\r\n");
            EXPECT_EQ(m.read(n.backup), "old\r\n");
            EXPECT_EQ(userFiles(m).size(), 2u);
        }
        {
            TestMachine m; // saved as
            m.file("OLD.ASM", "old\r\n");
            m.type("z").keys({keys::kShiftF2, keys::kHome}).type(n.name).keys({keys::kEnter});
            Editor& ed = m.startWith({"OLD.ASM"});
            EXPECT_EQ(m.read(n.name), "zold\r\n");
            EXPECT_EQ(m.read("OLD.ASM"), "old\r\n");
            EXPECT_EQ(ed.window.fileName, n.name);
        }
    }
}

// With both hello.asm and HELLO.ASM there, hello.asm edited HELLO.ASM.
TEST(NamesAsGiven, TwoFilesThatDifferOnlyInCaseAreEachTheirOwn) {
    for (const char* name : {"hello.asm", "HELLO.ASM"}) {
        TestMachine m;
        m.file("hello.asm", "lower\r\n");
        m.file("HELLO.ASM", "upper\r\n");
        m.type("+").keys({keys::kF2});
        m.startWith({name});
        const bool lower = name[0] == 'h';
        EXPECT_EQ(m.read("hello.asm"), lower ? "+lower\r\n" : "lower\r\n");
        EXPECT_EQ(m.read("HELLO.ASM"), lower ? "upper\r\n" : "+upper\r\n");
    }
    TestMachine m; // the one file of another case is still found, and kept in its own case
    m.file("TEST.ASM", "old\r\n");
    m.type("+").keys({keys::kF2});
    Editor& ed = m.startWith({"test.asm"});
    EXPECT_EQ(ed.window.fileName, "TEST.ASM");
    EXPECT_EQ(m.read("TEST.ASM"), "+old\r\n");
    EXPECT_EQ(m.read("TEST.BAK"), "old\r\n");
    EXPECT_EQ(userFiles(m).size(), 2u);
}

// Save File As cut the name to 12 characters: my_program.asm went to MY_PROGRAM.A, a file
// the user never named.
TEST(NamesAsGiven, SaveAsTakesTheLongestNameWholeAndNoLonger) {
    const std::string longest(251, 'l');
    TestMachine m;
    m.file("OLD.ASM", "old\r\n");
    // One character more than the field holds is refused with a beep, not taken.
    m.type("z").keys({keys::kShiftF2});
    for (int i = 0; i < 7; ++i) m.keys({keys::kBackspace}); // OLD.ASM
    m.type(longest + ".asmX").keys({keys::kEnter});
    Editor& ed = m.startWith({"OLD.ASM"});
    EXPECT_EQ(ed.window.fileName, longest + ".asm");
    EXPECT_EQ(m.read(longest + ".asm"), "zold\r\n");
    EXPECT_EQ(m.fake.beeps, 1);
    EXPECT_EQ(userFiles(m).size(), 2u);
}
