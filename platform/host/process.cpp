#include "platform/host/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/cp437.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

// What the child must not inherit from the editor: its caught or ignored job-control and
// terminal signals, and its signal mask.
constexpr int kDefaultSignals[] = {SIGINT,  SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT,
                                   SIGPIPE, SIGCHLD, SIGHUP,  SIGTERM, SIGWINCH};

void resetSignals() {
    for (int s : kDefaultSignals) ::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

bool executable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// tcsetpgrp from a background group is allowed only while SIGTTOU is blocked.
void giveTerminal(pid_t group) {
    if (!::isatty(STDIN_FILENO)) return;
    sigset_t ttou, previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, &previous);
    ::tcsetpgrp(STDIN_FILENO, group);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// A pipe (close-on-exec at both ends), then fork; -1 with nothing left open on failure.
pid_t forkWithPipe(int fds[2]) {
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    return pid;
}

pid_t waitFor(pid_t pid, int& status, int options) {
    for (;;) {
        const pid_t got = ::waitpid(pid, &status, options);
        if (got >= 0 || errno != EINTR) return got;
    }
}

// A hang-up during the wait for a child: passed on to its group, which then has two seconds to
// end before the wait ends without it, so that the editor can leave.
class HangUpWatch {
  public:
    explicit HangUpWatch(const std::function<bool()>& hungUp) : hungUp_(hungUp) {}
    bool noticed() const { return noticed_; }
    // True when the wait should end now.
    bool givesUp(pid_t pid) {
        if (!noticed_) {
            if (!hungUp_ || !hungUp_()) return false;
            noticed_ = true;
            ::kill(-pid, SIGHUP);
            ::kill(-pid, SIGCONT);
            deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        }
        return std::chrono::steady_clock::now() >= deadline_;
    }

  private:
    const std::function<bool()>& hungUp_;
    bool noticed_ = false;
    std::chrono::steady_clock::time_point deadline_{};
};

// Until the child ends: a stop (Ctrl+Z, before or after its exec) is undone, since there is
// no job control here to bring it back. Its wait status; 0 when the wait gave up.
int waitInView(pid_t pid, HangUpWatch& watch) {
    int status = 0;
    for (;;) {
        const pid_t got = ::waitpid(pid, &status, WUNTRACED | (watch.noticed() ? WNOHANG : 0));
        if (got == pid && WIFSTOPPED(status)) {
            ::kill(-pid, SIGCONT);
            continue;
        }
        if (got == pid || (got < 0 && errno != EINTR)) return status;
        if (watch.givesUp(pid)) return 0;
        if (watch.noticed()) ::usleep(100000);
    }
}

} // namespace

std::string findProgram(std::string_view name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string_view::npos) return std::string(name);
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (true) {
        const auto colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + std::string(name);
        if (executable(candidate)) return candidate;
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

namespace {

// A pseudo-terminal for a child's standard output and error: the child sees a terminal (its
// colours, its line buffering), and we copy what it writes to ours and keep it.
class OutputRelay {
  public:
    static constexpr std::size_t kKept = 1 << 20; // the first MiB of the output is kept

    OutputRelay() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0) return;
        char name[128];
        if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
            ::ptsname_r(master_, name, sizeof name) != 0 ||
            (slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
            closeAll();
            return;
        }
        // The settings and size the user's terminal has now, in its normal mode.
        termios mode{};
        if (::tcgetattr(STDIN_FILENO, &mode) == 0) ::tcsetattr(slave_, TCSANOW, &mode);
        winsize size{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) ::ioctl(slave_, TIOCSWINSZ, &size);
    }
    ~OutputRelay() { closeAll(); }
    OutputRelay(const OutputRelay&) = delete;
    OutputRelay& operator=(const OutputRelay&) = delete;

    bool ready() const { return master_ >= 0 && slave_ >= 0; }

    // In the forked child: its output and errors go to the pseudo-terminal.
    void attachChild() const {
        ::dup2(slave_, STDOUT_FILENO);
        ::dup2(slave_, STDERR_FILENO);
    }

    // Copies the child's output until it has ended and its output is drained; its wait status.
    // A stopped child is continued: there is no job control here to bring it back.
    int relayUntilEnd(pid_t pid, std::string& kept, HangUpWatch& watch) {
        ::close(slave_);
        slave_ = -1;
        // Our writes while the child owns the terminal must not stop us (TOSTOP).
        sigset_t ttou, previous;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        ::sigprocmask(SIG_BLOCK, &ttou, &previous);
        int status = 0;
        bool ended = false, open = true;
        int drainRounds = 0; // a grandchild that keeps writing does not hold us for long
        while (open || !ended) {
            if (open) {
                pollfd p{master_, POLLIN, 0};
                const int ready = ::poll(&p, 1, ended ? kDrainMs : kPollMs);
                if (ready > 0) {
                    char buffer[4096];
                    const ssize_t n = ::read(master_, buffer, sizeof buffer);
                    if (n > 0) {
                        copy(std::string_view(buffer, static_cast<std::size_t>(n)), kept);
                        if (!ended || ++drainRounds < kDrainReads) continue;
                    }
                    if (n < 0 && errno == EINTR) continue;
                    open = false; // every writer closed it (EIO), or the drain is over
                } else if (ready < 0 && errno != EINTR) {
                    open = false;
                } else if (ready == 0 && ended) {
                    open = false;
                }
            }
            if (ended) continue;
            const bool wait = !open && !watch.noticed();
            const pid_t got = ::waitpid(pid, &status, wait ? WUNTRACED : WNOHANG | WUNTRACED);
            if (got == pid && WIFSTOPPED(status)) {
                ::kill(-pid, SIGCONT);
            } else if (got == pid || (got < 0 && errno != EINTR)) {
                ended = true;
            } else if (watch.givesUp(pid)) {
                ended = true;
                open = false;
                status = 0;
            } else if (!open && watch.noticed()) {
                ::usleep(100000);
            }
        }
        ::sigprocmask(SIG_SETMASK, &previous, nullptr);
        return status;
    }

  private:
    static constexpr int kPollMs = 100;
    static constexpr int kDrainMs = 20;
    static constexpr int kDrainReads = 256;

    static void copy(std::string_view bytes, std::string& kept) {
        if (kept.size() < kKept) kept.append(bytes.substr(0, kKept - kept.size()));
        while (!bytes.empty()) {
            const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return; // the terminal is gone: the copy is still kept
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    void closeAll() {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        slave_ = master_ = -1;
    }

    int master_ = -1;
    int slave_ = -1;
};

int exitStatus(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 0;
}

// The child in the terminal's foreground; with a relay, its output goes through it. False
// when it could not be started; `exitCode` is its exit status.
bool runChild(const ChildCommand& command, const std::string& directory, OutputRelay* relay,
              const std::function<bool()>& hungUp, int& exitCode, std::string& kept) {
    if (command.arguments.empty()) return false;
    const std::string program = findProgram(command.arguments[0]);
    if (program.empty()) return false;
    std::vector<char*> argv = pointers(command.arguments);
    std::vector<char*> envp = pointers(command.environment);

    // No handler of the editor's runs in the child before resetSignals(): a stop there would
    // stop it before it is the shell.
    sigset_t all, previous;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &previous);
    // The child reports a failed exec through this pipe; a successful one closes it.
    int report[2];
    const pid_t pid = forkWithPipe(report);
    if (pid == 0) {
        resetSignals();
        ::setpgid(0, 0);
        giveTerminal(::getpid());
        if (relay) relay->attachChild();
        int error = 0;
        if (::chdir(directory.c_str()) != 0) error = errno;
        if (error == 0) {
            ::execve(program.c_str(), argv.data(), envp.data());
            error = errno;
        }
        const ssize_t n = ::write(report[1], &error, sizeof error);
        (void)n;
        ::_exit(127);
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (pid < 0) return false;
    ::close(report[1]);
    ::setpgid(pid, pid); // also here, so that neither side races the other
    giveTerminal(pid);

    HangUpWatch watch(hungUp);
    const int status = relay ? relay->relayUntilEnd(pid, kept, watch) : waitInView(pid, watch);
    giveTerminal(::getpgrp());

    // Its end closed the pipe: what it holds is there already (a child still running after a
    // hang-up has no more to say).
    ::fcntl(report[0], F_SETFL, O_NONBLOCK);
    int error = 0;
    ssize_t got;
    do got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    exitCode = exitStatus(status);
    return got == 0;
}

// Code points that code page 437 lacks but messages use: typographic quotes.
char32_t plainQuote(char32_t c) {
    if (c == 0x2018 || c == 0x2019) return '\'';
    if (c == 0x201C || c == 0x201D) return '"';
    return c;
}

} // namespace

bool runInForeground(const ChildCommand& command, const std::string& directory,
                     const std::function<bool()>& hungUp) {
    int exitCode = 0;
    std::string none;
    return runChild(command, directory, nullptr, hungUp, exitCode, none);
}

ChildEnd runKeepingOutput(const ChildCommand& command, const std::string& directory,
                          const std::function<bool()>& hungUp) {
    ChildEnd end;
    std::string bytes;
    OutputRelay relay;
    end.started =
        runChild(command, directory, relay.ready() ? &relay : nullptr, hungUp, end.status, bytes);
    end.output = terminalText(bytes);
    return end;
}

std::string terminalText(std::string_view bytes) {
    std::string plain;
    plain.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\x1b') {
            plain += c;
            continue;
        }
        if (++i == bytes.size()) break;
        if (bytes[i] == '[') { // CSI: parameters and intermediates up to a final byte
            while (++i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) {
            }
        } else if (bytes[i] == ']' || bytes[i] == 'P' || bytes[i] == '_') { // up to BEL or ST
            while (++i < bytes.size() && bytes[i] != '\a' &&
                   !(bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '\\')) {
            }
            if (i < bytes.size() && bytes[i] == '\x1b') ++i;
        } // any other: ESC and one byte
    }
    std::string utf8;
    for (std::size_t i = 0; i < plain.size();) {
        char32_t cp = 0;
        const int length = cp437::readUtf8(plain, i, cp);
        if (length <= 0) {
            utf8 += plain[i++];
            continue;
        }
        const char32_t q = plainQuote(cp);
        if (q != cp)
            utf8 += static_cast<char>(q);
        else
            utf8.append(plain, i, static_cast<std::size_t>(length));
        i += static_cast<std::size_t>(length);
    }
    return cp437::fromUtf8Text(utf8);
}

bool runWithInput(const std::string& program, std::string_view input) {
    std::vector<std::string> arguments = {program};
    std::vector<char*> argv = pointers(arguments);
    int feed[2];
    const pid_t pid = forkWithPipe(feed);
    if (pid < 0) return false;
    if (pid == 0) {
        // Its messages would land on the editor's screen.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(feed[0], STDIN_FILENO);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            if (null > STDERR_FILENO) ::close(null);
        }
        // Its own session: no terminal to read from, and no signal from the editor's keys.
        ::setsid();
        resetSignals();
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(feed[0]);

    // A spooler that ends early must not end us with SIGPIPE.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);
    bool written = true;
    while (!input.empty()) {
        const ssize_t n = ::write(feed[1], input.data(), input.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        input.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(feed[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);

    int status = 0;
    if (waitFor(pid, status, 0) != pid) return false;
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform
