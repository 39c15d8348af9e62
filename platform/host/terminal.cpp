#include "platform/host/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

// What signal handlers may touch: plain data, written before the handlers are installed.
struct RestoreBytes {
    char bytes[96];
    int length;
};
RestoreBytes gRestoreNormal{};    // leaves the modes
RestoreBytes gRestoreAlternate{}; // also leaves the alternate screen first
termios gSaved{};
volatile std::sig_atomic_t gActive = 0;
volatile std::sig_atomic_t gAlternate = 0;
volatile std::sig_atomic_t gInterrupt = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gHangup = 0;
int gWake[2] = {-1, -1}; // self-pipe: a signal wakes the poll

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kNotedSignals[] = {SIGINT, SIGWINCH, SIGHUP, SIGTERM};
struct sigaction gOld[NSIG];

void setBytes(RestoreBytes& target, const std::string& text) {
    const std::size_t n = text.size() < sizeof target.bytes ? text.size() : sizeof target.bytes;
    std::memcpy(target.bytes, text.data(), n);
    target.length = static_cast<int>(n);
}

void writeAll(const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{STDOUT_FILENO, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return; // the terminal is gone: nothing more to say to it
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Async-signal-safe.
void restoreFromSignal() {
    if (!gActive) return;
    gActive = 0;
    const RestoreBytes& r = gAlternate ? gRestoreAlternate : gRestoreNormal;
    writeAll(r.bytes, static_cast<std::size_t>(r.length));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
}

void wake() {
    const int saved = errno;
    const char byte = 0;
    if (gWake[1] >= 0) {
        const ssize_t n = ::write(gWake[1], &byte, 1);
        (void)n; // a full pipe already wakes the poll
    }
    errno = saved;
}

extern "C" void onCrash(int signal) {
    restoreFromSignal();
    std::raise(signal); // the handler was reset to the default action on entry
}

extern "C" void onNoted(int signal) {
    switch (signal) {
    case SIGINT:
        gInterrupt = 1;
        break;
    case SIGWINCH:
        gResize = 1;
        break;
    default:
        if (gHangup) { // asked twice and not yet handled: leave now
            restoreFromSignal();
            ::_exit(128 + signal);
        }
        gHangup = signal;
        break;
    }
    wake();
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(signal, &action, &gOld[signal]);
}

bool isLinuxConsole() {
    const char* term = std::getenv("TERM");
    return term && std::strcmp(term, "linux") == 0;
}

} // namespace

bool Terminal::open(std::string& error) {
    if (open_) return true;
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return false;
    }
    if (::tcgetattr(STDIN_FILENO, &gSaved) != 0) {
        error = std::string("cannot read the terminal settings: ") + std::strerror(errno);
        return false;
    }
    if (::pipe(gWake) != 0) {
        error = std::string("cannot create a pipe: ") + std::strerror(errno);
        return false;
    }
    for (int fd : gWake) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }

    // The Linux console reads its keypad operators as F2-F4 in application mode.
    const bool keypad = !isLinuxConsole();
    const std::string leaveModes = std::string("\x1b[?1036l") + (keypad ? "\x1b>" : "");
    const std::string leaveScreen = "\x1b[0m\x1b[?25h\x1b[0 q\x1b[?1049l";
    setBytes(gRestoreNormal, "\x1b[0m\x1b[?25h" + leaveModes);
    setBytes(gRestoreAlternate, leaveScreen + leaveModes);

    termios raw = gSaved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;

    gInterrupt = 0;
    gResize = 0;
    gHangup = 0;
    gAlternate = 0;
    for (int s : kCrashSignals) install(s, onCrash, SA_RESETHAND | SA_NODEFER);
    for (int s : kNotedSignals) install(s, onNoted, 0); // no SA_RESTART: poll wakes too
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        error = std::string("cannot set the terminal to raw mode: ") + std::strerror(errno);
        for (int s : kCrashSignals) ::sigaction(s, &gOld[s], nullptr);
        for (int s : kNotedSignals) ::sigaction(s, &gOld[s], nullptr);
        return false;
    }
    gActive = 1;
    open_ = true;
    write(std::string("\x1b[?1036h") + (keypad ? "\x1b=" : ""));
    return true;
}

void Terminal::restore() {
    if (!open_) return;
    open_ = false;
    sigset_t all, previous;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &previous); // no handler may restore halfway with us
    if (gActive) {
        gActive = 0;
        const RestoreBytes& r = gAlternate ? gRestoreAlternate : gRestoreNormal;
        writeAll(r.bytes, static_cast<std::size_t>(r.length));
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSaved);
    }
    gAlternate = 0;
    for (int s : kCrashSignals) ::sigaction(s, &gOld[s], nullptr);
    for (int s : kNotedSignals) ::sigaction(s, &gOld[s], nullptr);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    for (int& fd : gWake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void Terminal::write(std::string_view bytes) {
    if (open_) writeAll(bytes.data(), bytes.size());
}

void Terminal::setAlternateScreen(bool on) {
    if (!open_ || on == (gAlternate != 0)) return;
    if (on) {
        write("\x1b[?1049h");
        gAlternate = 1;
    } else {
        gAlternate = 0;
        write("\x1b[0m\x1b[?25h\x1b[0 q\x1b[?1049l");
    }
}

bool Terminal::size(int& rows, int& columns) const {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return false;
    rows = ws.ws_row;
    columns = ws.ws_col;
    return true;
}

Terminal::Wait Terminal::wait(int timeoutMs, std::string& bytes) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWake[0], POLLIN, 0}};
    const int n = ::poll(fds, 2, timeoutMs);
    if (n < 0) return errno == EINTR ? Wait::Signal : Wait::Closed;
    if (n == 0) return Wait::Timeout;
    if (fds[1].revents & POLLIN) {
        char drain[64];
        while (::read(gWake[0], drain, sizeof drain) > 0) {
        }
        return Wait::Signal;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
            return Wait::Input;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Wait::Signal;
        return Wait::Closed;
    }
    return Wait::Closed;
}

bool Terminal::takeInterrupt() {
    if (!gInterrupt) return false;
    gInterrupt = 0;
    return true;
}

bool Terminal::takeResize() {
    if (!gResize) return false;
    gResize = 0;
    return true;
}

int Terminal::takeHangup() {
    const int signal = gHangup;
    gHangup = 0;
    return signal;
}

} // namespace platform
