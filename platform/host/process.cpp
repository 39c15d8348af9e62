#include "platform/host/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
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

bool runInForeground(const ChildCommand& command, const std::string& directory,
                     const std::function<bool()>& hungUp) {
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

    // Until it ends: a stop (Ctrl+Z, before or after its exec) is undone, since there is no
    // job control here to bring it back; a hang-up is passed on, and after a while the wait
    // ends, so that the editor can leave.
    int status = 0;
    int patience = -1; // tenths of a second left after a hang-up
    for (;;) {
        const pid_t got = ::waitpid(pid, &status, WUNTRACED | (patience >= 0 ? WNOHANG : 0));
        if (got == pid && WIFSTOPPED(status)) {
            ::kill(-pid, SIGCONT);
            continue;
        }
        if (got == pid || (got < 0 && errno != EINTR)) break;
        if (patience < 0 && hungUp && hungUp()) {
            ::kill(-pid, SIGHUP);
            ::kill(-pid, SIGCONT);
            patience = 20;
        }
        if (patience == 0) break;
        if (patience > 0) {
            --patience;
            ::usleep(100000);
        }
    }
    giveTerminal(::getpgrp());

    // Its end closed the pipe: what it holds is there already (a child still running after a
    // hang-up has no more to say).
    ::fcntl(report[0], F_SETFL, O_NONBLOCK);
    int error = 0;
    ssize_t got;
    do got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == 0;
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
