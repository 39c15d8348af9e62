// The emergency copy written when the terminal goes away, and the DOS create it relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/emergency.h"
#include "support/test_machine.h"
#include "windows/workspace.h"

namespace {

namespace k = platform::keys;

// `name` edited ("x" typed) under start-up, so the hang-up hook is the one start-up set.
Editor& editedFile(TestMachine& m, const std::string& name, const std::string& bytes) {
    m.file(name, bytes);
    // The key is queued before the start, because start handles the waiting keys before it
    // returns; the text is then already modified.
    m.type("x");
    return m.start(name);
}

// HOME and TMPDIR point into directories of the test's own while it runs.
class CopyPlaces {
  public:
    // The old values are saved in the initializer list, before the body overwrites the variables.
    CopyPlaces() : home_(save("HOME")), tmp_(save("TMPDIR")) {
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("TMPDIR", tmp.path().c_str(), 1);
    }
    // The body runs before the members are destroyed, so the variables no longer name the two
    // directories when those go.
    ~CopyPlaces() {
        restore("HOME", home_);
        restore("TMPDIR", tmp_);
    }
    // A copy would have a destructor of its own and put the variables back while the first object
    // is still in use.
    CopyPlaces(const CopyPlaces&) = delete;
    CopyPlaces& operator=(const CopyPlaces&) = delete;
    TempDir home, tmp;

  private:
    // nullopt keeps an unset variable apart from one set to an empty text. The value is copied
    // because a later setenv may invalidate the pointer from getenv.
    static std::optional<std::string> save(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    // A variable that was unset before is removed again. This also puts HOME back after a case
    // that unset it itself.
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> home_, tmp_;
};

// Takes a full host path, for copies that may lie outside the machine's directory. A file that
// cannot be opened gives "", which fails the comparison with the expected text.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the permission bits, or 0 when there is no such file, so a missing copy cannot pass for one
// with mode 0600.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

} // namespace

TEST(EmergencySave, NamesTheCopyWithoutReplacingAFile) {
    // With these ten taken, the next name needs a two-digit number, which makes the extension four
    // characters long.
    const std::vector<std::string> all = {"A.SAV", "A.SV1", "A.SV2", "A.SV3", "A.SV4",
                                          "A.SV5", "A.SV6", "A.SV7", "A.SV8", "A.SV9"};
    // The names are tried in the order .SAV, .SV1, .SV2 and so on, without regard to case: a.sav
    // and A.Sv1 block the first two, which leaves A.SV2.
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
        // Ten names taken used to lose the text.
        {"every name up to .SV9 taken", "A.ASM", all, "A.SV10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        for (const std::string& name : c.existing) m.file(name, "old");
        Editor& ed = editedFile(m, c.file, "mov\r\n");
        // An ASSERT, since the next line calls the hook.
        ASSERT_TRUE(ed.machine.onHangUp);
        const std::string report = ed.machine.onHangUp();
        EXPECT_EQ(report, "mivo: unsaved changes written to " + m.dir.path() + "/" + c.copy);
        EXPECT_EQ(m.read(c.copy), "xmov\r\n");
        // The text's own file still holds what was on the disk before the "x" was typed.
        EXPECT_EQ(m.read(c.file), "mov\r\n");
        for (const std::string& name : c.existing) EXPECT_EQ(m.read(name), "old") << name;
        EXPECT_EQ(m.dos.openHandles(), 0);
    }
}

TEST(EmergencySave, WritesWhatF2WouldWriteAndLeavesTheFileAlone) {
    // Blanks at the ends of two lines, a tab, an empty line and no line end after the last one:
    // details that a careless writer would change. Only the first line is edited, and it alone
    // loses its trailing blanks.
    const std::string original = "mov   \r\n\tret  \r\n\r\nend";
    TestMachine m;
    Editor& ed = editedFile(m, "A.ASM", original);
    EXPECT_EQ(emergencySave(ed).path, m.dir.path() + "/A.SAV");
    EXPECT_EQ(m.read("A.ASM"), original);
    EXPECT_FALSE(m.exists("A.BAK"));
    EXPECT_TRUE(m.exists("MIVOUND.DAT")); // the undo history stays as it was
    // The copy does not count as a save, so the text still stands as modified and the F2 below has
    // something to write.
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.read(kWorkspaceFileName).size(), static_cast<std::size_t>(kWorkspaceSize));

    // Taken before F2 runs, so that the two writers' results can be compared byte for byte.
    const std::string copy = m.read("A.SAV");
    m.keys({k::kF2});
    m.run();
    EXPECT_EQ(copy, "xmov\r\n\tret  \r\n\r\nend"); // the untouched line as it was read
    EXPECT_EQ(m.read("A.ASM"), copy);
}

TEST(EmergencySave, UnmodifiedTextWritesOnlyTheWorkspace) {
    TestMachine m;
    m.file("A.ASM", "mov\r\n");
    Editor& ed = m.start("A.ASM");
    ASSERT_FALSE(ed.window.modified);
    // No copy is made, so there is nothing to report, yet the workspace is still written.
    EXPECT_EQ(ed.machine.onHangUp(), "");
    EXPECT_EQ(m.files(), (std::vector<std::string>{"A.ASM", "MIVO.DAT"}));
    EXPECT_EQ(m.read("MIVO.DAT").size(), static_cast<std::size_t>(kWorkspaceSize));
}

TEST(EmergencySave, AFailedWriteLeavesNoHalfCopyAndSaysWhy) {
    CopyPlaces places;
    TestMachine m;
    Editor& ed = editedFile(m, "A.ASM", "mov\r\nret\r\n");
    // Too little for the changed text, which takes 11 bytes: six for "xmov" and five for "ret",
    // line ends included.
    m.dos.faults.freeBytes = 3;
    // The "unset" path fails the check below if emergencySave throws and the assignment never
    // happens.
    EmergencyCopy copy{"unset", ""};
    EXPECT_NO_THROW(copy = emergencySave(ed));
    EXPECT_EQ(copy.path, "");
    EXPECT_EQ(copy.report, "mivo: unsaved changes could not be written: No space left on device");
    EXPECT_FALSE(m.exists("A.SAV"));
    EXPECT_FALSE(m.exists("MIVO.DAT")); // not even an empty one
    // The first fallback place must hold no part of a copy either.
    EXPECT_FALSE(std::ifstream(places.home.path() + "/A.SAV"));
    EXPECT_EQ(m.read("A.ASM"), "mov\r\nret\r\n");
    EXPECT_EQ(m.dos.openHandles(), 0);
}

TEST(EmergencySave, FallsBackToHomeThenTmpWithAPrivateMode) {
    // Where the copy is expected: in the text's directory, in HOME or in TMPDIR.
    enum Where { Beside, Home, Tmp };
    struct Case {
        const char* what;
        std::string file;
        std::function<void(TestMachine&, Editor&)> setUp;
        Where where;
        std::string copy;
    } cases[] = {
        {"no new file beside the text", "A.ASM",
         [](TestMachine& m, Editor&) { m.dos.faults.directoryDenied = true; }, Home, "A.SAV"},
        {"nor there, HOME unset", "A.ASM",
         [](TestMachine& m, Editor&) {
             ::unsetenv("HOME");
             // With HOME unset as well, TMPDIR is the only place left.
             m.dos.faults.directoryDenied = true;
         },
         Tmp, "A.SAV"},
        {"a link in the way counts as taken", "A.ASM",
         [&](TestMachine& m, Editor&) {
             // The link leads nowhere, so stat would report no file; the name must count as taken
             // all the same, or the copy would go through the link. A failed ASSERT here leaves
             // only the lambda, not the test.
             ASSERT_EQ(::symlink("/nonexistent/x", (m.dir.path() + "/A.SAV").c_str()), 0);
         },
         Beside, "A.SV1"},
        {"a name that cannot be made", "A|B.ASM", [](TestMachine&, Editor&) {}, Beside,
         "NEWFILE.SAV"},
        {"no name at all", "A.ASM", [](TestMachine&, Editor& ed) { ed.window.fileName.clear(); },
         Beside, "NEWFILE.SAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the HOME that one case unset is back before the next one
        // starts.
        CopyPlaces places;
        TestMachine m;
        Editor& ed = editedFile(m, c.file, "mov\r\n");
        // The faults are set after the start and the edit, so they touch only the save.
        c.setUp(m, ed);
        const EmergencyCopy copy = emergencySave(ed);
        const std::string dir = c.where == Beside ? m.dir.path()
                                : c.where == Home ? places.home.path()
                                                  : places.tmp.path();
        const std::string path = dir + "/" + c.copy;
        EXPECT_EQ(copy.path, path);
        EXPECT_EQ(copy.report, "mivo: unsaved changes written to " + path);
        EXPECT_EQ(slurp(path), "xmov\r\n");
        // A copy beside the text takes its mode from the text, which a test of its own checks;
        // 0600 is demanded only of the copies in HOME and TMPDIR.
        if (c.where != Beside) {
            EXPECT_EQ(modeOf(path), 0600u);
        }
    }
}

TEST(EmergencySave, NothingWritableSaysWhy) {
    CopyPlaces places;
    TestMachine m;
    Editor& ed = editedFile(m, "A.ASM", "mov\r\n");
    // Unlike directoryDenied, which leaves HOME and TMPDIR usable, this fault is expected to stop
    // the copy there too.
    m.dos.faults.readOnly = true;
    const EmergencyCopy copy = emergencySave(ed);
    EXPECT_EQ(copy.report, "mivo: unsaved changes could not be written: Read-only file system");
    EXPECT_FALSE(m.exists("MIVO.DAT"));
}

TEST(EmergencySave, BesideTheTextTheCopyIsAsPrivateAsTheText) {
    TestMachine m;
    m.file("A.ASM", "mov\r\n");
    ::chmod((m.dir.path() + "/A.ASM").c_str(), 0600);
    // editedFile is not used here, because the mode has to be set between making the file and
    // starting on it.
    m.type("x");
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(emergencySave(ed).path, m.dir.path() + "/A.SAV");
    EXPECT_EQ(modeOf(m.dir.path() + "/A.SAV"), 0600u);
}

TEST(DosCreateNew, FailsWhenTheNameExistsInAnyCase) {
    TestMachine m;
    m.file("a.sav", "old");
    EXPECT_EQ(m.dos.createNew("A.SAV"), -1);
    const int handle = m.dos.createNew("B.SAV");
    ASSERT_GE(handle, 0);
    // The first handle is still open: a name counts as taken from its creation on, not from its
    // close.
    EXPECT_EQ(m.dos.createNew("b.sav"), -1);
    m.dos.close(handle);
    EXPECT_EQ(m.read("a.sav"), "old");
    // Exactly two names, so the refused calls left no file behind.
    EXPECT_EQ(m.files(), (std::vector<std::string>{"B.SAV", "a.sav"}));
}

// A hang-up while the file list was open named the emergency copy and the workspace's window
// after the highlighted entry: A.ASM's changes went to B.SAV, and the next start opened B.ASM
// under a blank title.
TEST(HangUpInListFault, TheCopyAndTheWorkspaceKeepTheWindowsOwnName) {
    TestMachine m;
    m.file("A.ASM", "aaa\r\n");
    m.file("B.ASM", "bbb\r\n");
    // "Z" changes A.ASM first, so there is something to save; the other keys open the file list
    // and move in it.
    m.type("Z").keys({k::kF3, k::kTab, k::kDown}); // B.ASM highlighted
    std::string report;
    // The host meets a hang-up when it waits for the next key.
    m.fake.onQueueEmpty = [&] {
        // Keeps the first report should the host come here again.
        if (report.empty()) report = m.fake.onHangUp();
    };
    m.start("A.ASM");
    EXPECT_EQ(report, "mivo: unsaved changes written to " + m.dir.path() + "/A.SAV");
    EXPECT_EQ(m.read("A.SAV"), "Zaaa\r\n");
    EXPECT_FALSE(m.exists("B.SAV"));

    // Taken out before the second start, which would otherwise hang up again when its keys run
    // out.
    m.fake.onQueueEmpty = nullptr;
    // Started without a name, the editor takes its file from the workspace the hang-up wrote.
    Editor& next = m.load("");
    EXPECT_EQ(next.window.fileName, "A.ASM");
    EXPECT_EQ(next.window.filePath, "C:\\WORK\\A.ASM");
}
