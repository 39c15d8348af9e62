// A save never destroys the last saved version, says when it cannot make a new file, and
// asks before writing over a file that another program wrote or put in its place.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/keys.h"
#include "support/test_machine.h"

namespace k = platform::keys;

namespace {

std::uint16_t typed(char c) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(c));
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// From the second save on, F2 emptied the file and wrote it again in place: a full disk or a
// kill during the write left a fragment, and the .BAK held only the version before the first.
TEST(SaveAtomicFault, AFailedLaterSaveLeavesThePreviousSaveWhole) {
    struct Case {
        const char* what;
        void (*fault)(platform::Dos::Faults&);
        std::string_view message;
    } cases[] = {
        {"disk full", [](platform::Dos::Faults& f) { f.freeBytes = 2; }, "Disk Full ?"},
        {"write error", [](platform::Dos::Faults& f) { f.writeError = true; }, "Can not save file"},
        {"flush to the disk fails", [](platform::Dos::Faults& f) { f.syncError = true; },
         "Can not save file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        m.file("A.ASM", "old\r\n");
        m.type("1").keys({k::kF2}).start("A.ASM");
        ASSERT_EQ(m.read("A.ASM"), "1old\r\n");
        m.type("2");
        m.run();
        c.fault(m.dos.faults);
        m.keys({k::kF2}).run();
        m.dos.faults = {};
        m.dos.faults.directoryText = "WORK";
        EXPECT_EQ(m.read("A.ASM"), "1old\r\n");
        EXPECT_EQ(m.read("A.BAK"), "old\r\n");
        EXPECT_TRUE(m.editor->window.modified);
        EXPECT_EQ(m.files(), (std::vector<std::string>{"A.ASM", "A.BAK", "MIVOUND.DAT"}));
        // The message outlasts the repaint after the beep, up to the next key.
        EXPECT_EQ(m.row(24, 0, static_cast<int>(c.message.size())), c.message);
        m.keys({k::kRight}).run();
        EXPECT_NE(m.row(24, 0, static_cast<int>(c.message.size())), c.message);
        m.keys({k::kF2}).run();
        EXPECT_EQ(m.read("A.ASM"), "12old\r\n");
        EXPECT_EQ(m.read("A.BAK"), "old\r\n");
    }
}

TEST(SaveAtomic, EverySaveMakesANewFileWithTheOldOnesModeAndLinks) {
    TestMachine m;
    m.file("A.ASM", "old\r\n");
    const std::string path = m.dir.path() + "/A.ASM";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    m.type("1").keys({k::kF2}).start("A.ASM");
    const ino_t first = inodeOf(path);
    m.type("2").keys({k::kF2}).run();
    EXPECT_NE(inodeOf(path), first); // renamed into place, not written over
    EXPECT_EQ(m.read("A.ASM"), "12old\r\n");
    EXPECT_EQ(m.read("A.BAK"), "old\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Where no new file can be made beside the text, the save says so before it writes in place,
// and the .BAK it could not make is not counted as made.
TEST(SaveAtomic, ADirectoryThatTakesNoNewFileIsWrittenInPlaceAfterSayingSo) {
    TestMachine m;
    m.file("A.ASM", "a longer old line\r\n");
    m.type("x").start("A.ASM");
    m.dos.faults.directoryDenied = true;
    const ino_t before = inodeOf(m.dir.path() + "/A.ASM");
    m.keys({k::kF2}).run();
    EXPECT_EQ(m.read("A.ASM"), "xa longer old line\r\n");
    EXPECT_EQ(inodeOf(m.dir.path() + "/A.ASM"), before);
    EXPECT_FALSE(m.exists("A.BAK"));
    EXPECT_FALSE(m.editor->window.modified);
    EXPECT_FALSE(m.editor->window.backupDone);
    const std::string said = "Directory not writable: the file is written in place, without a .BAK";
    EXPECT_EQ(m.row(24, 0, static_cast<int>(said.size())), said);
    // Shorter now: the in-place write leaves none of the old bytes behind.
    m.keys({k::kEnd, k::kBackspace, k::kBackspace, k::kBackspace, k::kBackspace, k::kF2}).run();
    EXPECT_EQ(m.read("A.ASM"), "xa longer old\r\n");
    m.dos.faults.directoryDenied = false;
    m.keys({k::kHome, typed('y'), k::kF2}).run();
    EXPECT_EQ(m.read("A.BAK"), "xa longer old\r\n"); // the first backup the save could make
}

// F2 wrote over another editor's save, or through a link put in the file's place since.
TEST(SaveChangedOnDiskFault, AFileChangedSinceItWasLoadedIsWrittenOnlyOnYes) {
    struct Case {
        const char* what;
        void (*change)(TestMachine&);
        std::string onDisk; // the file the name leads to after the change
        std::string target; // where it is
    } cases[] = {
        {"another editor saved it", [](TestMachine& m) { m.file("A.ASM", "theirs\r\n"); },
         "theirs\r\n", "A.ASM"},
        {"a link to another file put in its place",
         [](TestMachine& m) {
             m.file("OTHER", "root's\r\n");
             ASSERT_EQ(::unlink((m.dir.path() + "/A.ASM").c_str()), 0);
             ASSERT_EQ(::symlink("OTHER", (m.dir.path() + "/A.ASM").c_str()), 0);
         },
         "root's\r\n", "OTHER"},
    };
    for (const Case& c : cases) {
        for (const char answer : {'?', 'n', 'y'}) {
            SCOPED_TRACE(std::string(c.what) + ", answer " + answer);
            TestMachine m;
            m.file("A.ASM", "mine\r\n");
            m.type("x").start("A.ASM");
            c.change(m);
            if (answer == '?') { // the keys end while it asks
                m.keys({k::kF2}).run();
                EXPECT_NE(m.screenText().find("changed on disk since it was loaded"),
                          std::string::npos)
                    << m.screenText();
                EXPECT_EQ(m.read(c.target), c.onDisk);
                continue;
            }
            m.keys({k::kF2, typed(answer)}).run();
            EXPECT_EQ(m.read(c.target), answer == 'y' ? "xmine\r\n" : c.onDisk);
            EXPECT_EQ(m.editor->window.modified, answer != 'y');
        }
    }
}

TEST(SaveChangedOnDisk, OwnSavesAndAnUntouchedFileAskNothing) {
    TestMachine m;
    m.file("A.ASM", "mine\r\n");
    m.type("1").keys({k::kF2}).start("A.ASM");
    m.type("2").keys({k::kF2}).run();
    EXPECT_EQ(m.read("A.ASM"), "12mine\r\n");
    EXPECT_EQ(m.screenText().find("changed on disk"), std::string::npos);
}

// A kill -9 at any moment of a save: the file on disk is the previous save or the new one,
// whole.
TEST(SaveAtomicFault, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    TempDir dir;
    const std::string oldText(300000, 'o'), newText(400000, 'n');
    {
        platform::Dos dos(dir.path());
        const int h = dos.createReplacing("A.ASM", "");
        dos.write(h, reinterpret_cast<const std::uint8_t*>(oldText.data()), oldText.size());
        ASSERT_TRUE(dos.commit(h));
    }
    std::mt19937 random(18);
    for (int run = 0; run < 100; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::Dos dos(dir.path());
            for (;;) {
                const int h = dos.createReplacing("A.ASM", "");
                dos.write(h, reinterpret_cast<const std::uint8_t*>(newText.data()), newText.size());
                dos.commit(h);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(200, 3000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::ifstream in(dir.path() + "/A.ASM", std::ios::binary);
        const std::string got((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(got == oldText || got == newText) << "run " << run << ": " << got.size();
    }
}

// Save File As over an existing file emptied it at the Yes, then wrote it in place: a full
// disk or a failed write left the file the user had chosen to replace empty or cut.
TEST(SaveAsAtomicFault, AFailedSaveAsOverAFileLeavesThatFileWhole) {
    struct Case {
        const char* what;
        void (*fault)(platform::Dos::Faults&);
    } cases[] = {
        {"disk full", [](platform::Dos::Faults& f) { f.freeBytes = 2; }},
        {"write error", [](platform::Dos::Faults& f) { f.writeError = true; }},
        {"flush to the disk fails", [](platform::Dos::Faults& f) { f.syncError = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        m.file("A.ASM", "mine\r\n");
        m.file("B.ASM", "theirs\r\n");
        m.type("x").start("A.ASM");
        c.fault(m.dos.faults);
        m.keys({k::kShiftF2, k::kBackspace, k::kBackspace, k::kBackspace, k::kBackspace,
                k::kBackspace});
        m.type("B.ASM").keys({k::kEnter, typed('Y')}).run();
        m.dos.faults = {};
        EXPECT_EQ(m.read("B.ASM"), "theirs\r\n");
        EXPECT_EQ(m.editor->window.fileName, "A.ASM");
        EXPECT_TRUE(m.editor->window.modified);
    }
    TestMachine m; // without a fault it is replaced, keeping its mode
    m.file("A.ASM", "mine\r\n");
    m.file("B.ASM", "theirs\r\n");
    ASSERT_EQ(::chmod((m.dir.path() + "/B.ASM").c_str(), 0640), 0);
    m.type("x").start("A.ASM");
    m.keys(
        {k::kShiftF2, k::kBackspace, k::kBackspace, k::kBackspace, k::kBackspace, k::kBackspace});
    m.type("B.ASM").keys({k::kEnter, typed('Y')}).run();
    EXPECT_EQ(m.read("B.ASM"), "xmine\r\n");
    EXPECT_EQ(m.editor->window.fileName, "B.ASM");
    struct stat st {};
    ASSERT_EQ(::stat((m.dir.path() + "/B.ASM").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(m.files(), (std::vector<std::string>{"A.ASM", "B.ASM", "MIVOUND.DAT"}));
}

// Save Block over an existing file emptied it and wrote it in place: a full disk left the file
// the user had chosen to replace cut.
TEST(SaveBlockAtomicFault, AFailedBlockSaveOverAFileLeavesThatFileWhole) {
    struct Case {
        const char* what;
        void (*fault)(platform::Dos::Faults&);
        const char* onDisk; // B.ASM afterwards
    } cases[] = {
        {"disk full", [](platform::Dos::Faults& f) { f.freeBytes = 2; }, "theirs\r\n"},
        {"write error", [](platform::Dos::Faults& f) { f.writeError = true; }, "theirs\r\n"},
        {"flush to the disk fails", [](platform::Dos::Faults& f) { f.syncError = true; },
         "theirs\r\n"},
        {"no fault", [](platform::Dos::Faults&) {}, "one\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        m.file("A.ASM", "one\r\ntwo\r\n");
        m.file("B.ASM", "theirs\r\n");
        m.keys({k::kF7, k::kF7}).start("A.ASM");
        c.fault(m.dos.faults);
        m.keys({k::kCtrlF2});
        for (int i = 0; i < 8; ++i) m.keys({k::kBackspace});
        m.type("B.ASM").keys({k::kEnter, typed('Y')}).run();
        m.dos.faults = {};
        EXPECT_EQ(m.read("B.ASM"), c.onDisk);
        EXPECT_EQ(m.read("A.ASM"), "one\r\ntwo\r\n");
        for (const auto& entry : std::filesystem::directory_iterator(m.dir.path()))
            EXPECT_NE(entry.path().filename().string().rfind(".mivo-", 0), 0u)
                << "a new file was left behind";
    }
}
