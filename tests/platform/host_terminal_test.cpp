// The host on a real pseudo-terminal: the start-up query with and without an answer, and
// what reaches the terminal on the ways out. The host runs in a child process, whose
// controlling terminal is the pty; the test plays the terminal on the other side.
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/dos.h"

using platform::HostPlatform;
using platform::KeyProtocol;
using Clock = std::chrono::steady_clock;

namespace {

void say(std::string_view text) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)n;
}

class PtyRun {
  public:
    // Starts `child` (its return value is the exit status) on a new pty, 80x25 by default.
    explicit PtyRun(const std::function<int(HostPlatform&)>& child, int rows = 25,
                    int columns = 80) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(columns);
        started_ = Clock::now();
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            const rlimit noCore{0, 0}; // the crash test's child dumps no core
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setenv("TERM", "xterm-256color", 1);
            ::unsetenv("NO_COLOR");
            ::unsetenv("STY"); // the tests may run inside GNU screen
            platform::Dos dos("/tmp");
            int status = 99;
            {
                HostPlatform host(dos);
                std::string error;
                if (host.open(error)) {
                    try {
                        status = child(host);
                    } catch (const platform::ProgramExit& exit) {
                        status = exit.code;
                    }
                }
            }
            ::_exit(status);
        }
    }
    ~PtyRun() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    std::string seen; // everything the host wrote

    // Reads until `text` was written (true) or the child ended or 5 s passed.
    bool readUntil(std::string_view text) {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (seen.find(text) == std::string::npos) {
            if (Clock::now() > deadline || readSome(100) < 0) return false;
        }
        return true;
    }
    void drain() { // what is there already, so that the child never blocks on a full pty
        while (readSome(0) > 0) {
        }
    }
    void type(std::string_view bytes) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        (void)n;
    }
    void signal(int number) { ::kill(pid_, number); }
    void resize(int rows, int columns) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(columns);
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }
    // The pty's settings as the child left them.
    termios settings() const {
        termios t{};
        ::tcgetattr(master_, &t);
        return t;
    }
    // Reads the rest and waits for the child; the wait status.
    int finish() {
        while (readSome(2000) > 0) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return status;
    }
    long millisecondsSinceStart() const {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count());
    }

  private:
    // 1: bytes came, 0: none within the time, -1: the child's side is closed.
    int readSome(int timeoutMs) {
        pollfd p{master_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready == 0) return 0;
        if (ready < 0) return -1;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return -1; // EIO
        seen.append(buffer, static_cast<std::size_t>(n));
        return 1;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    Clock::time_point started_;
};

constexpr std::string_view kQuery = "\x1b[?u\x1b[c";
constexpr std::string_view kLeave = "\x1b[?2004l\x1b[?1036l\x1b>";

bool inOrder(const std::string& s, std::initializer_list<std::string_view> parts) {
    std::size_t at = 0;
    for (std::string_view part : parts) {
        at = s.find(part, at);
        if (at == std::string::npos) return false;
        at += part.size();
    }
    return true;
}

// Reads until the start-up answer is taken: nothing waits for it before the first frame.
void takeAnswer(HostPlatform& host) {
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (host.keyProtocol() == KeyProtocol::kLegacy && Clock::now() < deadline) {
        host.keyAvailable();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

// The first frame waited for the answer to the start-up query: 500 ms on a terminal that
// never answers. It is drawn at once; modifyOtherKeys follows at the deadline.
TEST(HostTerminalFirstPaintFault, NoAnswerPaintsAtOnceAndGivesUpAtTheDeadline) {
    PtyRun run([](HostPlatform& host) {
        const int atOpen = static_cast<int>(host.keyProtocol());
        host.setEditorScreen(true);
        host.video[0] = platform::Cell{'M', 0x17};
        const std::uint16_t key = host.readKeyEnhanced(); // typed after the deadline
        const int keys = static_cast<int>(host.keyProtocol());
        host.close();
        return atOpen * 10 + keys + (key == 0x1E61 ? 100 : 0);
    });
    ASSERT_TRUE(run.readUntil("\x1b[2J"));
    ASSERT_TRUE(run.readUntil("M"));
    EXPECT_LT(run.millisecondsSinceStart(), platform::KeyProtocolQuery::kTimeoutMs / 2);
    ASSERT_TRUE(run.readUntil("\x1b[>4;2m"));
    EXPECT_GE(run.millisecondsSinceStart(), platform::KeyProtocolQuery::kTimeoutMs);
    run.type("a");
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 100 + static_cast<int>(KeyProtocol::kLegacy) * 10 +
                                       static_cast<int>(KeyProtocol::kModifyOtherKeys));
    EXPECT_TRUE(inOrder(
        run.seen, {"\x1b[?2004h", kQuery, "\x1b[?1049h", "M", "\x1b[>4;2m", "\x1b[>4m", kLeave}))
        << run.seen;
}

TEST(HostTerminal, AnAnswerAfterTheFirstFrameCountsAndIsNoKey) {
    PtyRun run([](HostPlatform& host) {
        say("<open>");
        host.setEditorScreen(true);
        const std::uint16_t key = host.readKeyEnhanced();
        const int keys = static_cast<int>(host.keyProtocol());
        host.close();
        return keys + (key == 0x3062 ? 10 : 0);
    });
    ASSERT_TRUE(run.readUntil("\x1b[2J")); // the first frame
    run.type("\x1b[?1u\x1b[?62;cb");
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 10 + static_cast<int>(KeyProtocol::kKitty));
    // kitty's flags on the editor's screen, popped at the end
    EXPECT_TRUE(inOrder(run.seen, {"<open>", "\x1b[?1049h", "\x1b[2J", "\x1b[>1u", "\x1b[<u",
                                   "\x1b[?1049l", kLeave}))
        << run.seen;
    EXPECT_EQ(run.seen.find("\x1b[>4;2m"), std::string::npos) << run.seen;
}

TEST(HostTerminal, KittyAnswerTurnsOnItsFlagsOnTheEditorScreenOnly) {
    PtyRun run([](HostPlatform& host) {
        say("<open>");
        host.setEditorScreen(true);
        const std::uint16_t key = host.readKeyEnhanced(); // typed during the wait
        host.setEditorScreen(false);
        const int keys = static_cast<int>(host.keyProtocol());
        host.close();
        return keys + (key == 0x1E61 ? 10 : 0);
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("a\x1b[?0u\x1b[?62;c");
    ASSERT_TRUE(run.readUntil("<open>"));
    EXPECT_LT(run.millisecondsSinceStart(), platform::KeyProtocolQuery::kTimeoutMs);
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 10 + static_cast<int>(KeyProtocol::kKitty));
    EXPECT_TRUE(inOrder(
        run.seen, {kQuery, "<open>", "\x1b[?1049h", "\x1b[>1u", "\x1b[<u", "\x1b[?1049l", kLeave}))
        << run.seen;
    EXPECT_EQ(run.seen.find("\x1b[>4;2m"), std::string::npos) << run.seen;
}

TEST(HostTerminal, SuspendHandsTheTerminalBackAndResumeTakesItAgain) {
    PtyRun run([](HostPlatform& host) {
        termios t{};
        takeAnswer(host);
        host.suspendTerminal();
        ::tcgetattr(STDIN_FILENO, &t);
        const bool cooked = (t.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
        say("<suspended>");
        host.resumeTerminal();
        ::tcgetattr(STDIN_FILENO, &t);
        const bool raw = (t.c_lflag & (ICANON | ECHO)) == 0;
        say("<resumed>");
        host.close();
        return (cooked ? 1 : 0) + (raw ? 2 : 0);
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("\x1b[?1;2c"); // tmux's answer: no kitty protocol
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_TRUE(inOrder(run.seen, {kQuery, "\x1b[>4;2m", "\x1b[>4m", kLeave, "<suspended>",
                                   "\x1b[?2004h", "\x1b[>4;2m", "<resumed>", "\x1b[>4m", kLeave}))
        << run.seen;
}

TEST(HostTerminal, AChildGetsTheTerminalInNormalModeAndItsKeys) {
    const std::string name = "mivo-exec-" + std::to_string(::getpid()) + ".bat";
    const std::string script = "/tmp/" + name;
    {
        std::ofstream out(script);
        out << "set -- $(cat /proc/$$/stat)\n"
               "[ \"$5\" = \"$8\" ] && echo '<foreground>'\n"
               "stty -a | tr ' ;' '\\n\\n' | grep -qx icanon && echo '<cooked>'\n"
               "trap 'echo \"<child got INT>\"; exit 0' INT\n"
               "echo '<ready>'\n"
               "while :; do sleep 0.05; done\n";
    }
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    PtyRun run([&](HostPlatform& host) {
        host.onBreak = [] { say("<break>"); };
        takeAnswer(host);
        host.setEditorScreen(true);
        host.setEditorScreen(false); // the editor leaves its screen first
        const bool ran = host.execute("/bin/sh", "/C " + upper);
        termios t{};
        ::tcgetattr(STDIN_FILENO, &t);
        const bool raw = (t.c_lflag & (ICANON | ECHO | ISIG)) == 0;
        const bool ours = ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
        const bool failed = !host.execute("/no/such/shell", "/K PROMPT $p$g");
        say("<back>");
        host.setEditorScreen(true);
        const std::uint16_t key = host.readKeyEnhanced();
        host.close();
        return (ran ? 1 : 0) + (raw ? 2 : 0) + (ours ? 4 : 0) + (failed ? 8 : 0) +
               (key == 0x1E61 ? 16 : 0);
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("\x1b[?1;2c");
    ASSERT_TRUE(run.readUntil("<ready>")) << run.seen;
    run.type("\x03"); // Ctrl+C
    ASSERT_TRUE(run.readUntil("<back>")) << run.seen;
    run.type("a");
    const int status = run.finish();
    ::unlink(script.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 31) << run.seen;
    EXPECT_TRUE(inOrder(run.seen,
                        {"\x1b[?1049l", "\x1b[>4m", kLeave, "<foreground>", "<cooked>", "<ready>",
                         "<child got INT>", "\x1b[?2004h", "\x1b[>4;2m", "<back>", "\x1b[?1049h"}))
        << run.seen;
    EXPECT_EQ(run.seen.find("<break>"), std::string::npos) << run.seen;
}

// With the first frame no longer waiting for the answer, a child started at once got the
// terminal while the answer was still due: it read the answer as typed input, and the editor
// never learnt the terminal's key reports. The answer is awaited before the terminal goes.
TEST(HostTerminalFirstPaintFault, AChildStartedBeforeTheAnswerDoesNotReadIt) {
    const std::string name = "mivo-read-" + std::to_string(::getpid()) + ".bat";
    const std::string script = "/tmp/" + name;
    std::ofstream(script) << "read line; echo \"<got:$line>\"\n";
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    PtyRun run([&](HostPlatform& host) {
        const bool ran = host.execute("/bin/sh", "/C " + upper);
        const int keys = static_cast<int>(host.keyProtocol());
        host.close();
        return keys + (ran ? 10 : 0);
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // a slow link
    run.type("\x1b[?1u\x1b[?62;c");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run.type("typed\r");
    const int status = run.finish();
    ::unlink(script.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 10 + static_cast<int>(KeyProtocol::kKitty)) << run.seen;
    EXPECT_NE(run.seen.find("<got:typed>"), std::string::npos) << run.seen;
}

// An editor screen waiting for keys, whose emergency copy says "<copy>"; returns once it is
// ready for `signal`, then waits for the child to end.
static int signalWaitingEditor(PtyRun& run, int signal) {
    if (!run.readUntil(kQuery)) return -1;
    run.type("\x1b[?1;2c");
    if (!run.readUntil("<ready>")) return -1;
    run.signal(signal);
    return run.finish();
}

static int waitingEditor(HostPlatform& host) {
    host.onHangUp = [] {
        say("<copy>");
        return std::string("mivo: unsaved changes written to /tmp/A.SAV");
    };
    takeAnswer(host);
    host.setEditorScreen(true);
    say("<ready>");
    for (;;) host.readKeyEnhanced();
}

TEST(HostTerminal, TermSignalCopiesRestoresThenSaysSo) {
    PtyRun run(waitingEditor);
    const int status = signalWaitingEditor(run, SIGTERM);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_TRUE(inOrder(run.seen, {"<ready>", "<copy>", "\x1b[?1049l", "\x1b[>4m", kLeave,
                                   "mivo: unsaved changes written to /tmp/A.SAV"}))
        << run.seen;
}

// Closing a terminal sends SIGHUP twice (the kernel's, then the shell's): the second one cut
// the emergency copy off, leaving half of it and no word on stderr.
TEST(HostTerminalFault, ASecondSignalDuringTheCopyWaitsForIt) {
    for (const int second : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(second);
        PtyRun run([](HostPlatform& host) -> int {
            host.onHangUp = [] {
                say("<copy>");
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                say("<copied>");
                return std::string("mivo: unsaved changes written to /tmp/A.SAV");
            };
            host.setEditorScreen(true);
            say("<ready>");
            for (;;) host.readKeyEnhanced();
        });
        ASSERT_TRUE(run.readUntil(kQuery));
        run.type("\x1b[?1;2c");
        ASSERT_TRUE(run.readUntil("<ready>"));
        run.signal(SIGTERM);
        ASSERT_TRUE(run.readUntil("<copy>"));
        run.signal(second);
        run.signal(second);
        const int status = run.finish();
        ASSERT_TRUE(WIFEXITED(status)) << run.seen;
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
        EXPECT_TRUE(inOrder(run.seen, {"<copy>", "<copied>", kLeave,
                                       "mivo: unsaved changes written to /tmp/A.SAV"}))
            << run.seen;
    }
}

// A hang-up while a child program ran went unseen until the child ended, and a child stopped
// before its exec kept the editor waiting for good.
TEST(HostTerminalFault, AHangUpDuringAChildEndsTheWaitAndTheEditorLeaves) {
    const std::string name = "mivo-hup-" + std::to_string(::getpid()) + ".bat";
    const std::string script = "/tmp/" + name;
    {
        std::ofstream out(script);
        out << "trap '' HUP\necho '<ready>'\nkill -STOP $$\nsleep 30\n";
    }
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    PtyRun run([&](HostPlatform& host) -> int {
        host.onHangUp = [] {
            say("<copy>");
            return std::string("mivo: unsaved changes written to /tmp/A.SAV");
        };
        host.setEditorScreen(true);
        host.execute("/bin/sh", "/C " + upper);
        say("<back>");
        for (;;) host.readKeyEnhanced();
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("\x1b[?1;2c");
    ASSERT_TRUE(run.readUntil("<ready>")) << run.seen;
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // stopped, then continued
    const long before = run.millisecondsSinceStart();
    run.signal(SIGHUP);
    ASSERT_TRUE(run.readUntil("<copy>")) << run.seen;
    EXPECT_LT(run.millisecondsSinceStart() - before, 4000);
    const int status = run.finish();
    ::unlink(script.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
    EXPECT_TRUE(inOrder(run.seen, {"<ready>", "<back>", "<copy>"})) << run.seen;
}

TEST(HostTerminal, CrashRestoresFirstThenTriesTheCopyThenDies) {
    PtyRun run(waitingEditor);
    const int status = signalWaitingEditor(run, SIGBUS);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGBUS);
    EXPECT_TRUE(inOrder(run.seen, {"<ready>", "\x1b[r", "\x1b[?1049l", "\x1b[>4m", kLeave, "<copy>",
                                   "mivo: unsaved changes written to /tmp/A.SAV"}))
        << run.seen;
}

TEST(HostTerminal, NoColorMeansMonochromeOnlyWhenNotEmpty) {
    platform::Dos dos("/tmp");
    const char* saved = std::getenv("NO_COLOR");
    const std::string before = saved ? saved : "";
    for (const auto& [value, mode] : {std::pair{"1", 7}, std::pair{"", 3}}) {
        ::setenv("NO_COLOR", value, 1);
        HostPlatform host(dos);
        EXPECT_EQ(host.videoMode(), mode) << "NO_COLOR=\"" << value << "\"";
    }
    ::unsetenv("NO_COLOR");
    EXPECT_EQ(HostPlatform(dos).videoMode(), 3);
    if (saved) ::setenv("NO_COLOR", before.c_str(), 1);
}

TEST(HostTerminal, CopiedBlockReachesTheTerminalsClipboardAsOsc52) {
    PtyRun run([](HostPlatform& host) {
        host.offerClipboard("a\r\nb");
        say("<offered>");
        host.close();
        return 0;
    });
    ASSERT_TRUE(run.readUntil("<offered>"));
    run.finish();
    EXPECT_TRUE(inOrder(run.seen, {"\x1b]52;c;YQpi\x1b\\", "<offered>"})) << run.seen;
}

// The bell's message must be seen: the frame after a beep waits while the bell sounds.
TEST(HostTerminal, BeepShowsTheScreenThenHoldsTheNextFrame) {
    PtyRun run([](HostPlatform& host) {
        host.setEditorScreen(true);
        host.video[0] = platform::Cell{'M', 0x17};
        host.beep();
        host.video[0] = platform::Cell{'N', 0x17};
        say("<after>");
        host.pause(0);
        say("<drawn>");
        host.close();
        return 0;
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("\x1b[?1;2c");
    ASSERT_TRUE(run.readUntil("<after>"));
    const long bell = run.millisecondsSinceStart();
    ASSERT_TRUE(run.readUntil("<drawn>"));
    const long drawn = run.millisecondsSinceStart();
    run.finish();
    EXPECT_TRUE(inOrder(run.seen, {"M", "\a", "<after>", "N", "<drawn>"})) << run.seen;
    EXPECT_GE(drawn - bell, 250) << "the message was replaced at once";
}

// A Ctrl+Z in the instant after F12 stopped the forked child while it still ran the editor's
// own stop handler, before its exec; the editor then waited for it for good.
TEST(HostTerminalFault, CtrlZAtAnyMomentOfAChildsStartNeverHangsTheEditor) {
    constexpr int kRuns = 200;
    PtyRun run([](HostPlatform& host) -> int {
        host.onHangUp = [] { return std::string(); };
        host.setEditorScreen(true);
        int ran = 0;
        for (int i = 0; i < kRuns; ++i) ran += host.execute("/bin/true", "/K") ? 1 : 0;
        if (ran != kRuns) say("<not started>");
        say("<all back>");
        for (;;) host.readKeyEnhanced();
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("\x1b[?1;2c");
    std::mt19937 random(6);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (run.seen.find("<all back>") == std::string::npos && Clock::now() < deadline) {
        run.type("\x1a");
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(50, 2000)(random)));
        run.drain();
    }
    ASSERT_NE(run.seen.find("<all back>"), std::string::npos) << "the editor hung";
    EXPECT_EQ(run.seen.find("<not started>"), std::string::npos);
    run.signal(SIGHUP);
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

// 100 refused keys in one burst held the screen a quarter second each: 27 s.
TEST(HostTerminalFault, RefusalsInOneBurstShareOneBellAndOneHold) {
    PtyRun run([](HostPlatform& host) {
        host.setEditorScreen(true);
        say("<burst>");
        for (int i = 0; i < 40; ++i) host.beep();
        host.pause(0);
        say("<drawn>");
        host.beep(); // a frame came between: a new bell
        say("<again>");
        host.close();
        return 0;
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("\x1b[?1;2c");
    ASSERT_TRUE(run.readUntil("<burst>"));
    const long start = run.millisecondsSinceStart();
    ASSERT_TRUE(run.readUntil("<drawn>"));
    EXPECT_LT(run.millisecondsSinceStart() - start, 1000);
    ASSERT_TRUE(run.readUntil("<again>"));
    run.finish();
    const std::string burst = run.seen.substr(0, run.seen.find("<drawn>"));
    EXPECT_EQ(std::count(burst.begin(), burst.end(), '\a'), 1);
    EXPECT_TRUE(inOrder(run.seen, {"<drawn>", "\a", "<again>"})) << run.seen;
}

// kill -TSTP, then fg: the terminal is handed back as it was, then taken again and the
// screen repainted. The test's pty child is an orphaned process group, which the kernel does
// not stop: the handler hands back and retakes at once, as after a stop and a fg.
TEST(HostTerminal, StopHandsTheTerminalBackAndContinueRetakesAndRepaints) {
    PtyRun run([](HostPlatform& host) -> int {
        takeAnswer(host); // its key mode would come between the retake's bytes
        host.setEditorScreen(true);
        host.video[0] = platform::Cell{'Q', 0x17};
        host.onHangUp = [] { return std::string(); };
        say("<ready>");
        for (;;) host.readKeyEnhanced();
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("\x1b[?1;2c");
    ASSERT_TRUE(run.readUntil("<ready>"));
    ASSERT_TRUE(run.readUntil("Q"));
    const std::size_t before = run.seen.size();
    run.signal(SIGTSTP);
    ASSERT_TRUE(run.readUntil("\x1b[?1049h\x1b[r\x1b[0m\x1b[H\x1b[2J"));
    ASSERT_TRUE(run.readUntil("Q\x1b["));
    const termios t = run.settings();
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << "raw mode was not taken again";
    const std::string after = run.seen.substr(before);
    EXPECT_TRUE(inOrder(after, {"\x1b[r", "\x1b[?1049l", kLeave, "\x1b[?2004h", "\x1b[>4;2m",
                                "\x1b[?1049h", "\x1b[2J", "Q"}))
        << after;
    run.signal(SIGTERM);
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM);
}

// A stop that comes while a write waits for the terminal: what the editor writes after the
// terminal was handed back must not land on the shell's screen (its colours and scroll region
// would stay set there). Between the hand-back and the retake only the modes are sent.
TEST(HostTerminal, StopDuringAWriteLeavesNothingOnTheShellsScreen) {
    PtyRun run([](HostPlatform& host) {
        takeAnswer(host);
        host.setEditorScreen(true);
        const std::string block(1 << 18, 'x'); // far more than the pty holds
        say("<ready>");
        host.offerClipboard(block);
        host.keyAvailable(); // takes the continue
        say("<written>");
        host.close();
        return 0;
    });
    ASSERT_TRUE(run.readUntil(kQuery));
    run.type("\x1b[?1;2c");
    ASSERT_TRUE(run.readUntil("<ready>"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000)); // the write fills the pty
    run.signal(SIGTSTP);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(run.readUntil("<written>"));
    run.finish();
    const std::size_t start = run.seen.find("\x1b]52;c;");
    ASSERT_NE(start, std::string::npos);
    const std::size_t handedBack = run.seen.find("\x1b[?1049l", start);
    ASSERT_NE(handedBack, std::string::npos) << "the stop did not hand the terminal back";
    const std::size_t retaken = run.seen.find("\x1b[?1049h", handedBack);
    ASSERT_NE(retaken, std::string::npos) << "the terminal was not taken again";
    const std::string between = run.seen.substr(handedBack, retaken - handedBack);
    // Only the modes go out and come back: no byte of the block.
    EXPECT_EQ(between.find('x'), std::string::npos) << "written to the shell's screen";
    EXPECT_LT(between.size(), 128u) << "written to the shell's screen: " << between.substr(0, 200);
}

// A terminal that opens at 80x24 is asked to grow first; when it does, no notice is shown.
TEST(HostTerminal, SmallTerminalIsAskedToGrowBeforeTheNotice) {
    for (const bool grows : {true, false}) {
        PtyRun run(
            [](HostPlatform& host) {
                host.setEditorScreen(true);
                host.pause(0);
                say("<drawn>");
                host.close();
                return 0;
            },
            24, 80);
        ASSERT_TRUE(run.readUntil("\x1b[8;25;80t"));
        if (grows) run.resize(25, 80);
        ASSERT_TRUE(run.readUntil(kQuery));
        run.type("\x1b[?1;2c");
        ASSERT_TRUE(run.readUntil("<drawn>"));
        run.finish();
        const bool notice = run.seen.find("at least 80 columns and 25 rows") != std::string::npos;
        EXPECT_EQ(notice, !grows) << run.seen;
    }
}
