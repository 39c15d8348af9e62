// The command interpreter's tails as host processes, and the printer device.
#include "platform/child.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/host/process.h"
#include "support/test_machine.h"

using platform::ChildCommand;
using platform::childCommand;

namespace {

const std::vector<std::string> kEnvironment = {"HOME=/home/me", "PS1=$ ", "PATH=/bin"};

std::string variable(const ChildCommand& c, const std::string& name) {
    std::string found;
    int count = 0;
    for (const std::string& entry : c.environment)
        if (entry.rfind(name + "=", 0) == 0) {
            found = entry.substr(name.size() + 1);
            ++count;
        }
    return count == 1 ? found : "<" + std::to_string(count) + " entries>";
}

} // namespace

TEST(ChildCommand, ThePromptTailSetsThePromptWhereTheShellIsKnown) {
    TempDir dir;
    platform::Dos dos(dir.path());
    const std::string tail = "/K PROMPT [Mivo] $p$g";
    const std::string prompt = "[Mivo] ${PWD}>";
    for (const char* shell : {"/bin/sh", "/usr/bin/dash", "/bin/ksh", "/bin/mksh"}) {
        SCOPED_TRACE(shell);
        const ChildCommand c = childCommand(shell, tail, dos, kEnvironment);
        EXPECT_EQ(c.arguments, (std::vector<std::string>{shell, "-i"}));
        EXPECT_EQ(variable(c, "PS1"), prompt);
        EXPECT_EQ(c.rcFile, "");
    }

    const ChildCommand bash = childCommand("/bin/bash", tail, dos, kEnvironment);
    EXPECT_EQ(bash.arguments, (std::vector<std::string>{"/bin/bash", "--rcfile", "", "-i"}));
    EXPECT_EQ(variable(bash, "PS1"), "$ ");
    // The user's own start-up file first, then the prompt over whatever it set.
    EXPECT_EQ(bash.rcFile, "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\nPS1='" + prompt + "'\n");

    const ChildCommand zsh = childCommand("/usr/bin/zsh", tail, dos, kEnvironment);
    EXPECT_EQ(zsh.arguments, std::vector<std::string>{"/usr/bin/zsh"});
    EXPECT_EQ(variable(zsh, "PS1"), "$ ");
    EXPECT_EQ(zsh.rcFile, "");
}

TEST(ChildCommand, EnvironmentGetsComspecWhenItLacksOne) {
    TempDir dir;
    platform::Dos dos(dir.path());
    const ChildCommand c = childCommand("/bin/zsh", "/K", dos, kEnvironment);
    EXPECT_EQ(variable(c, "COMSPEC"), "/bin/zsh");
    EXPECT_EQ(variable(c, "HOME"), "/home/me");
    std::vector<std::string> own = kEnvironment;
    own.push_back("COMSPEC=/bin/other");
    EXPECT_EQ(variable(childCommand("/bin/zsh", "/K", dos, own), "COMSPEC"), "/bin/other");
}

TEST(ChildCommand, TheRunTailFindsTheScriptWhateverItsCase) {
    TempDir dir;
    std::ofstream(dir.path() + "/make.bat") << "true\n";
    platform::Dos dos(dir.path());
    const ChildCommand c = childCommand("/bin/zsh", "/C MAKE.BAT", dos, kEnvironment);
    EXPECT_EQ(c.arguments, (std::vector<std::string>{"/bin/sh", dir.path() + "/make.bat"}));
    // A missing script is the shell's to report.
    TempDir empty;
    platform::Dos none(empty.path());
    EXPECT_EQ(childCommand("/bin/zsh", "/C MAKE.BAT", none, kEnvironment).arguments,
              (std::vector<std::string>{"/bin/sh", empty.path() + "/MAKE.BAT"}));
    EXPECT_TRUE(childCommand("/bin/sh", "/X", none, kEnvironment).arguments.empty());
}

// A MAKE.BAT written here has CR LF line ends, as DOS texts do: /bin/sh gave every command a
// stray CR, so "echo one > OUT.TXT" made a file called "OUT.TXT\r".
TEST(ChildCommand, AMakeBatWithDosLineEndsRunsWithoutCarriageReturns) {
    TempDir dir;
    std::ofstream(dir.path() + "/MAKE.BAT", std::ios::binary)
        << "echo one > OUT.TXT\r\necho two >> OUT.TXT\recho three >> OUT.TXT\n";
    platform::Dos dos(dir.path());
    const ChildCommand c = childCommand("/bin/sh", "/C MAKE.BAT", dos, kEnvironment);
    ASSERT_TRUE(platform::runInForeground(c, dir.path()));
    std::ifstream out(dir.path() + "/OUT.TXT", std::ios::binary);
    const std::string made((std::istreambuf_iterator<char>(out)), {});
    EXPECT_EQ(made, "one\ntwo\nthree\n");
    EXPECT_FALSE(std::ifstream(dir.path() + "/OUT.TXT\r").good());
}

// Reading a MAKE.BAT for its line ends threw on a directory (the editor died with an internal
// error) and read a link to /dev/zero without end.
TEST(ChildCommand, AMakeBatThatIsNoFileGoesToTheShellAsItIs) {
    TempDir dir;
    platform::Dos dos(dir.path());
    ASSERT_EQ(::mkdir((dir.path() + "/MAKE.BAT").c_str(), 0755), 0);
    EXPECT_EQ(childCommand("/bin/sh", "/C MAKE.BAT", dos, kEnvironment).arguments,
              (std::vector<std::string>{"/bin/sh", dir.path() + "/MAKE.BAT"}));
    ASSERT_EQ(::rmdir((dir.path() + "/MAKE.BAT").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir.path() + "/MAKE.BAT").c_str()), 0);
    EXPECT_EQ(childCommand("/bin/sh", "/C MAKE.BAT", dos, kEnvironment).arguments,
              (std::vector<std::string>{"/bin/sh", dir.path() + "/MAKE.BAT"}));
}

TEST(ChildCommand, AnyOtherRunTailIsAProgramFoundThroughPath) {
    TempDir dir;
    platform::Dos dos(dir.path());
    EXPECT_EQ(childCommand("/bin/sh", "/C make", dos, kEnvironment).arguments,
              std::vector<std::string>{"make"});
}

// The build's output goes to the terminal as it comes, through a terminal of its own (so that
// tools keep their colours and line buffering), and is kept as the screen showed it.
TEST(ChildCommand, AKeptOutputComesThroughATerminalAndEndsWithTheExitStatus) {
    TempDir dir;
    const std::string shown = dir.path() + "/shown";
    ChildCommand c;
    c.arguments = {"/bin/sh", "-c",
                   "[ -t 1 ] && [ -t 2 ] && echo terminal; printf '\\033[1;31mred\\033[0m: "
                   "\\342\\200\\230q\\342\\200\\231\\n' >&2; exit 3"};
    platform::ChildEnd end;
    {
        // What the relay writes to our terminal lands in a file here.
        const int saved = ::dup(STDOUT_FILENO);
        const int file = ::open(shown.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        ::dup2(file, STDOUT_FILENO);
        end = platform::runKeepingOutput(c, dir.path());
        ::dup2(saved, STDOUT_FILENO);
        ::close(file);
        ::close(saved);
    }
    EXPECT_TRUE(end.started);
    EXPECT_EQ(end.status, 3);
    EXPECT_EQ(end.output, "terminal\r\nred: 'q'\r\n");
    std::ifstream in(shown, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "terminal\r\n\x1b[1;31mred\x1b[0m: \u2018q\u2019\r\n");

    c.arguments = {"/bin/sh", "-c", "kill -TERM $$"};
    EXPECT_EQ(platform::runKeepingOutput(c, dir.path()).status, 128 + SIGTERM);
    c.arguments = {"/no/such/program"};
    EXPECT_FALSE(platform::runKeepingOutput(c, dir.path()).started);
}

TEST(ChildCommand, DosPromptCodes) {
    EXPECT_EQ(platform::shellPrompt("$p$g"), "${PWD}>");
    EXPECT_EQ(platform::shellPrompt("[$P] $$ $G"), "[${PWD}] $ >");
    EXPECT_EQ(platform::shellPrompt("a$xb$"), "ab");
}

TEST(PrinterDevice, OneJobFromOpenToCloseInAnyCase) {
    TestMachine m;
    platform::Dos& dos = m.dos;
    std::size_t jobs = 0;
    for (const char* name : {"PRN", "prn", "Prn."}) {
        const int handle = dos.create(name);
        ASSERT_GE(handle, 0) << name;
        const std::uint8_t a[] = {'A', '\r', '\n'}, b[] = {0xB3, 'B'};
        EXPECT_EQ(dos.write(handle, a, sizeof a), 3);
        EXPECT_EQ(dos.write(handle, b, sizeof b), 2);
        EXPECT_EQ(m.fake.printJobs.size(), jobs); // handed over only at the close
        EXPECT_TRUE(dos.close(handle));
        ++jobs;
    }
    ASSERT_EQ(m.fake.printJobs.size(), 3u);
    EXPECT_EQ(m.fake.printJobs.back(), "A\r\n\xB3"
                                       "B");
    EXPECT_FALSE(m.exists("PRN"));
    EXPECT_FALSE(m.exists("prn"));
    EXPECT_EQ(dos.openHandles(), 0);
}

TEST(PrinterDevice, NotReadyIsACriticalError) {
    TestMachine m;
    platform::Dos& dos = m.dos;
    int critical = 0;
    dos.onCriticalError = [&] { ++critical; };

    m.fake.spoolerPresent = false; // no spooler: the device cannot be opened
    EXPECT_LT(dos.create("PRN"), 0);
    EXPECT_EQ(critical, 1);

    m.fake.spoolerPresent = true;
    dos.faults.paperOut = true;
    const int handle = dos.create("PRN");
    const std::uint8_t byte = 'A';
    EXPECT_LT(dos.write(handle, &byte, 1), 0);
    EXPECT_EQ(critical, 2);
    dos.faults.paperOut = false;

    m.fake.spoolerAccepts = false; // the spooler refuses the job at the close
    EXPECT_EQ(dos.write(handle, &byte, 1), 1);
    EXPECT_FALSE(dos.close(handle));
    EXPECT_EQ(critical, 3);
    EXPECT_EQ(dos.openHandles(), 0);
}
