// The emergency copy written when the terminal goes away, and the DOS create it relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/emergency.h"
#include "support/test_machine.h"
#include "windows/workspace.h"

namespace {

namespace k = platform::keys;

// `name` edited ("x" typed) under start-up, so the hang-up hook is the one start-up set.
Editor& editedFile(TestMachine& m, const std::string& name, const std::string& bytes) {
    m.file(name, bytes);
    m.type("x");
    return m.start(name);
}

} // namespace

TEST(EmergencySave, NamesTheCopyWithoutReplacingAFile) {
    const std::vector<std::string> all = {"A.SAV", "A.SV1", "A.SV2", "A.SV3", "A.SV4",
                                          "A.SV5", "A.SV6", "A.SV7", "A.SV8", "A.SV9"};
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> existing;
        std::string copy; // "" for none
    } cases[] = {
        {"first choice", "A.ASM", {}, "A.SAV"},
        {".SAV taken", "A.ASM", {"A.SAV"}, "A.SV1"},
        {"taken in another case", "A.ASM", {"a.sav", "A.Sv1"}, "A.SV2"},
        {"no dot", "NAME", {}, "NAME.SAV"},
        {"up to the first dot", "A.B.ASM", {}, "A.SAV"},
        {"the text is itself a .SAV", "A.SAV", {}, "A.SV1"},
        {"all ten taken", "A.ASM", all, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        for (const std::string& name : c.existing) m.file(name, "old");
        Editor& ed = editedFile(m, c.file, "mov\r\n");
        ASSERT_TRUE(ed.machine.onHangUp);
        const std::string copy = ed.machine.onHangUp();
        EXPECT_EQ(copy, c.copy.empty() ? "" : m.dir.path() + "/" + c.copy);
        if (!c.copy.empty()) {
            EXPECT_EQ(m.read(c.copy), "xmov\r\n");
        }
        EXPECT_EQ(m.read(c.file), "mov\r\n");
        for (const std::string& name : c.existing) EXPECT_EQ(m.read(name), "old") << name;
        EXPECT_EQ(m.dos.openHandles(), 0);
    }
}

TEST(EmergencySave, WritesWhatF2WouldWriteAndLeavesTheFileAlone) {
    const std::string original = "mov   \r\n\tret  \r\n\r\nend";
    TestMachine m;
    Editor& ed = editedFile(m, "A.ASM", original);
    EXPECT_EQ(emergencySave(ed), m.dir.path() + "/A.SAV");
    EXPECT_EQ(m.read("A.ASM"), original);
    EXPECT_FALSE(m.exists("A.BAK"));
    EXPECT_TRUE(m.exists("MIVOUND.DAT")); // the undo history stays as it was
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.read(kWorkspaceFileName).size(), static_cast<std::size_t>(kWorkspaceSize));

    const std::string copy = m.read("A.SAV");
    m.keys({k::kF2});
    m.run();
    EXPECT_EQ(copy, "xmov\r\n        ret\r\n\r\nend");
    EXPECT_EQ(m.read("A.ASM"), copy);
}

TEST(EmergencySave, UnmodifiedTextWritesOnlyTheWorkspace) {
    TestMachine m;
    m.file("A.ASM", "mov\r\n");
    Editor& ed = m.start("A.ASM");
    ASSERT_FALSE(ed.window.modified);
    EXPECT_EQ(ed.machine.onHangUp(), "");
    EXPECT_EQ(m.files(), (std::vector<std::string>{"A.ASM", "MIVO.DAT"}));
    EXPECT_EQ(m.read("MIVO.DAT").size(), static_cast<std::size_t>(kWorkspaceSize));
}

TEST(EmergencySave, AFailedWriteLeavesNoHalfCopy) {
    TestMachine m;
    Editor& ed = editedFile(m, "A.ASM", "mov\r\nret\r\n");
    m.dos.faults.freeBytes = 3;
    std::string copy = "unset";
    EXPECT_NO_THROW(copy = emergencySave(ed));
    EXPECT_EQ(copy, "");
    EXPECT_FALSE(m.exists("A.SAV"));
    EXPECT_EQ(m.read("A.ASM"), "mov\r\nret\r\n");
    EXPECT_EQ(m.dos.openHandles(), 0);
    EXPECT_EQ(ed.files.fileHandle, -1);
}

TEST(DosCreateNew, FailsWhenTheNameExistsInAnyCase) {
    TestMachine m;
    m.file("a.sav", "old");
    EXPECT_EQ(m.dos.createNew("A.SAV"), -1);
    const int handle = m.dos.createNew("B.SAV");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(m.dos.createNew("b.sav"), -1);
    m.dos.close(handle);
    EXPECT_EQ(m.read("a.sav"), "old");
    EXPECT_EQ(m.files(), (std::vector<std::string>{"B.SAV", "a.sav"}));
}
