// Leaving for the shell and running MAKE.BAT on the fake machine, whose child runs the tests
// play and read back.
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include "support/test_machine.h"
#include "windows/workspace.h"

using namespace platform::keys;

namespace {

// The scan code sits in the high byte and the control character in the low one: 'w' is 0x77, and
// 0x77 & 0x1F gives 0x17.
constexpr std::uint16_t kCtrlW = 0x1117;
constexpr std::string_view kShellTail = "/K PROMPT [Mivo] $p$g";
constexpr std::string_view kMakeTail = "/C MAKE.BAT";

// Takes the first count cells of row 24 from the screen captured at the beep, from index 24 * 80 =
// 1920 onward, not from the screen as it stands after the run. The caller passes the length of the
// message it expects, at most 80 to stay inside the buffer.
std::string bottomAtBeep(const TestMachine& m, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(m.fake.screenAtBeep[24 * 80 + i].ch);
    return out;
}

} // namespace

TEST(Shell, SavesWritesTheWorkspaceAndPrintsTheBannerBeforeTheShell) {
    TestMachine m;
    m.file("PROG.ASM", "one\r\ntwo\r\n");
    std::string fileDuringChild, workspaceDuringChild;
    // Both files are sampled inside the callback, so the checks below prove that the save and the
    // workspace came before the child, not merely before the end of the run.
    m.fake.child = [&](const platform::ChildRun&) {
        fileDuringChild = m.read("PROG.ASM");
        workspaceDuringChild = m.read("MIVO.DAT");
        return true;
    };
    m.keys({kDown}).type("x").keys({kF11});
    Editor& ed = m.start("PROG.ASM");

    // This has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(m.fake.childRuns.size(), 1u);
    const platform::ChildRun& run = m.fake.childRuns.front();
    EXPECT_EQ(run.program, ed.comspecValue);
    EXPECT_EQ(run.tail, kShellTail);
    EXPECT_FALSE(run.editorScreen);
    EXPECT_EQ(fileDuringChild, "one\r\nxtwo\r\n");
    EXPECT_EQ(workspaceDuringChild.size(), static_cast<std::size_t>(kWorkspaceSize));
    EXPECT_EQ(run.normalScreen, "\r\n" + std::string(22, ' ') + "Type Exit to return to Mivo\r\n");

    // Back on the editor's screen, on the same line, with the text read again.
    EXPECT_TRUE(m.fake.editorScreen);
    EXPECT_EQ(ed.window.cursorLine, 1);
    EXPECT_EQ(m.line(1), "xtwo");
    // The edit was saved ahead of the child and the text read again after it, so nothing is left
    // to save.
    EXPECT_FALSE(ed.window.modified);
    EXPECT_EQ(m.row(24, 0, 12).find("System error"), std::string::npos);
}

TEST(Shell, AnUnchangedTextIsNotWrittenAgain) {
    TestMachine m;
    m.file("PROG.ASM", "one\r\n");
    m.keys({kF11});
    m.start("PROG.ASM");
    ASSERT_EQ(m.fake.childRuns.size(), 1u);
    // A needless save would leave the same bytes in PROG.ASM, so the content check alone could not
    // reveal it; this one looks for the trace of a backup.
    EXPECT_FALSE(m.exists("PROG.BAK"));
    EXPECT_EQ(m.read("PROG.ASM"), "one\r\n");
}

TEST(Make, RunsMakeBatWithoutBannerAndShowsWhatItChanged) {
    TestMachine m;
    m.file("PROG.ASM", "one\r\n");
    m.file("MAKE.BAT", "tasm prog\r\n");
    // The child rewrites the very file being edited, so the new line can only show up if the
    // editor reads the file again afterwards.
    m.fake.child = [&](const platform::ChildRun&) {
        m.file("PROG.ASM", "one\r\nadded by make\r\n");
        return true;
    };
    m.keys({kF12});
    Editor& ed = m.start("PROG.ASM");

    ASSERT_EQ(m.fake.childRuns.size(), 1u);
    EXPECT_EQ(m.fake.childRuns.front().tail, kMakeTail);
    EXPECT_EQ(m.fake.childRuns.front().normalScreen, "");
    // lastLine counts from 0 and includes the empty line after the final CRLF: "one", "added by
    // make" and "" give 2.
    EXPECT_EQ(ed.text.lastLine, 2);
    EXPECT_EQ(m.line(1), "added by make");
}

TEST(Shell, ASaveThatFailsRunsNoChildAndKeepsTheText) {
    TestMachine m;
    m.file("PROG.ASM", "one\r\n");
    m.file("MAKE.BAT", "tasm prog\r\n");
    m.type("x").keys({kF12});
    Editor& ed = m.load("PROG.ASM");
    // The fault is set between load and run, so the file loads normally and the save made for F12
    // is the one that meets it.
    m.dos.faults.writeError = true;
    m.run();
    EXPECT_TRUE(m.fake.childRuns.empty());
    EXPECT_EQ(bottomAtBeep(m, 17), "Can not save file");
    EXPECT_EQ(m.line(0), "xone");
    EXPECT_TRUE(ed.window.modified);
}

// After the text was released, a failed resize or execute used to leave an empty text under
// the file's name, which the next F2 wrote over the file.
TEST(Shell, AFailedShellOrMakeLosesNoFile) {
    // One fault for each stage of running a child: giving up memory before it, starting it, and
    // taking the memory back after it.
    enum class Fault { ShrinkRefused, ChildNotStarted, GrowRefused };
    for (Fault fault : {Fault::ShrinkRefused, Fault::ChildNotStarted, Fault::GrowRefused}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TestMachine m;
        m.file("PROG.ASM", "one\r\ntwo\r\n");
        m.file("MAKE.BAT", "tasm prog\r\n");
        m.fake.child = [&](const platform::ChildRun&) {
            // Locking memory from within the child lets the earlier shrink succeed and makes the
            // later grow fail. Returning false stands for a child that did not start.
            if (fault == Fault::GrowRefused) m.fake.memoryLocked = true;
            return fault != Fault::ChildNotStarted;
        };
        m.keys({kDown}).type("x").keys({kF12});
        Editor& ed = m.load("PROG.ASM");
        // Set after load and before run, so that the resize ahead of the child is refused while
        // the loading keeps its memory.
        m.fake.memoryLocked = fault == Fault::ShrinkRefused;
        m.run();

        EXPECT_EQ(bottomAtBeep(m, 12), "System error");
        EXPECT_EQ(m.fake.screenAtBeep[24 * 80].attr, 0x1F);
        EXPECT_TRUE(m.fake.editorScreen);
        EXPECT_EQ(ed.window.fileName, "PROG.ASM");
        EXPECT_EQ(ed.text.lastLine, 2);
        // The edited line is expected for all three faults, since the x was typed before F12 and
        // must not be lost.
        EXPECT_EQ(m.line(1), "xtwo");

        // Editing goes on on the real text: a save writes it back whole.
        m.fake.memoryLocked = false;
        m.fake.child = nullptr;
        // The same editor runs a second time with the faults lifted. kEnd moves behind "xtwo", so
        // the file must end up with "xtwo!" and its first line untouched.
        m.keys({kEnd}).type("!").keys({kF2});
        m.run();
        EXPECT_EQ(m.read("PROG.ASM"), "one\r\nxtwo!\r\n");
    }
}

// Reading MIVO.DAT back brought whatever the child left there: another editor's windows, or
// none at all in a directory where it could not be written.
TEST(Shell, TheWindowsSurviveTheChildEvenWhenTheWorkspaceDoesNot) {
    TestMachine m;
    m.file("A.ASM", "a1\r\na2\r\n");
    m.file("B.ASM", "b1\r\n");
    m.file("OTHER.ASM", "other\r\n");
    // There is no MAKE.BAT in this test; F12 runs the child with only this Makefile present, as
    // the changed A.ASM shows.
    m.file("Makefile", "all:\n");
    m.fake.child = [&](const platform::ChildRun&) {
        m.file("MIVO.DAT", "not a workspace");
        m.file("A.ASM", "a1 from make\r\na2\r\n");
        return true;
    };
    m.keys({kCtrlW, kTab, typed('B'), kEnter, kF6, kDown, kF12});
    Editor& ed = m.start("A.ASM");

    EXPECT_EQ(ed.windows.windowCount, 2);
    EXPECT_EQ(ed.windows.currentWindow, 1);
    EXPECT_EQ(ed.window.fileName, "A.ASM");
    EXPECT_EQ(ed.window.cursorLine, 1);
    EXPECT_EQ(m.line(0), "a1 from make");

    // Same when MIVO.DAT cannot be written at all.
    m.fake.child = nullptr;
    m.dos.faults.readOnly = true;
    // kF6 switches to window 2, so this time B.ASM is the active file when the shell runs.
    m.keys({kF6, kF11});
    m.run();
    EXPECT_EQ(ed.windows.windowCount, 2);
    EXPECT_EQ(ed.windows.currentWindow, 2);
    EXPECT_EQ(ed.window.fileName, "B.ASM");
    EXPECT_EQ(m.line(0), "b1");
}

namespace {

// Sets an environment variable for the test's lifetime.
class ScopedVariable {
  public:
    // A null value removes the variable, while "" sets it to an empty text. The old value is
    // copied before setenv, which may invalidate the pointer that getenv returned.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old) saved_ = old;
        had_ = old != nullptr;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (had_)
            ::setenv(name_, saved_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::string saved_;
    // Tells a variable that was unset from one that was empty, since saved_ is "" in both cases.
    bool had_ = false;
};

} // namespace

// An empty COMSPEC names no program: it used to make every F11 end in "System error".
TEST(Shell, AnEmptyComspecOrShellIsNoShell) {
    // nullptr leaves the variable unset and "" sets it empty; both are passed over. The choice
    // falls from COMSPEC to SHELL and then to /bin/sh.
    const struct {
        const char* comspec;
        const char* shell;
        const char* chosen;
    } cases[] = {
        {"/bin/ksh", "/bin/bash", "/bin/ksh"}, {"", "/bin/bash", "/bin/bash"},
        {nullptr, "/bin/bash", "/bin/bash"},   {"", "", "/bin/sh"},
        {nullptr, nullptr, "/bin/sh"},
    };
    for (const auto& c : cases) {
        // Both variables are in place before the machine and the editor exist, and are put back at
        // the end of each round, so no case sees the values of another.
        const ScopedVariable comspec("COMSPEC", c.comspec);
        const ScopedVariable shell("SHELL", c.shell);
        TestMachine m;
        m.file("A.ASM", "a\r\n");
        EXPECT_EQ(m.load("A.ASM").comspecValue, c.chosen);
    }
}

TEST(Shell, AChildsDirectoryChangeDoesNotSurvive) {
    TestMachine m;
    m.file("PROG.ASM", "one\r\n");
    // The buffer keeps its trailing zero bytes after getcwd, which is why the path is later passed
    // as c_str().
    std::string before(4096, '\0');
    ASSERT_NE(::getcwd(before.data(), before.size()), nullptr);
    // This moves the real test process to the root, as a child sharing the process would.
    m.fake.child = [&](const platform::ChildRun&) { return ::chdir("/") == 0; };
    Editor& ed = m.load("PROG.ASM");
    const std::string directory = ed.screen.currentDirectory;
    const std::string title = m.row(0);
    m.keys({kF11}).type("x").keys({kF2});
    m.run();
    // The process returns to its directory before the checks, so that a failing one does not leave
    // the following tests in the root.
    ASSERT_EQ(::chdir(before.c_str()), 0);
    EXPECT_EQ(m.read("PROG.ASM"), "xone\r\n");
    // If the save followed the child's change of directory, it would put the file here.
    EXPECT_NE(::access("/PROG.ASM", F_OK), 0);
    EXPECT_EQ(ed.screen.currentDirectory, directory);
    // Only the first 50 columns are compared, so the rest of the title row may differ.
    EXPECT_EQ(m.row(0, 0, 50), title.substr(0, 50));
}
