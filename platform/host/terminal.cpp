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

#include "platform/host/terminfo.h"

namespace platform {

namespace {

// What signal handlers may touch: plain data, written only with every signal blocked.
struct RestoreBytes {
    char bytes[192];
    int length;
};
RestoreBytes gRestoreNormal{};    // leaves the modes
RestoreBytes gRestoreAlternate{}; // also leaves the alternate screen first
RestoreBytes gEnterNormal{};      // takes the modes again after a stop
RestoreBytes gEnterAlternate{};   // and the alternate screen
termios gSaved{};
termios gRaw{};
volatile std::sig_atomic_t gActive = 0; // raw mode and the modes are on
volatile std::sig_atomic_t gAlternate = 0;
volatile std::sig_atomic_t gInterrupt = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gHangup = 0;
volatile std::sig_atomic_t gContinued = 0; // stopped and continued: the terminal is retaken
volatile std::sig_atomic_t gLeaving = 0;   // a hang-up is being handled
volatile std::sig_atomic_t gCrashing = 0;  // the crash hook runs at most once
void (*gCrashHook)(int) = nullptr;
int gWake[2] = {-1, -1}; // self-pipe: a signal wakes the poll

constexpr unsigned kCrashCopySeconds = 5;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kNotedSignals[] = {SIGINT, SIGWINCH, SIGHUP, SIGTERM, SIGCONT};
struct sigaction gOld[NSIG];
struct sigaction gStopAction; // the SIGTSTP handler, put back after each stop

// Keeps every handler out while the terminal's state and what they would restore change.
class SignalsBlocked {
  public:
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  private:
    sigset_t previous_;
};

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

// Async-signal-safe; with every signal blocked when called from outside a handler.
void leaveModes(int when) {
    if (!gActive) return;
    gActive = 0;
    const RestoreBytes& r = gAlternate ? gRestoreAlternate : gRestoreNormal;
    writeAll(r.bytes, static_cast<std::size_t>(r.length));
    ::tcsetattr(STDIN_FILENO, when, &gSaved);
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
    // The handler was reset to the default action on entry; SA_NODEFER lets raise() end us.
    if (!gCrashing) {
        gCrashing = 1;
        leaveModes(TCSANOW);
        if (gCrashHook) {
            // A copy stuck on a lock that the crash left taken must not keep us alive.
            ::signal(SIGALRM, SIG_DFL);
            ::alarm(kCrashCopySeconds);
            gCrashHook(signal);
        }
    }
    ::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void onNoted(int signal) {
    switch (signal) {
    case SIGINT:
        gInterrupt = 1;
        break;
    case SIGWINCH:
        gResize = 1;
        break;
    case SIGCONT: // also after SIGSTOP, which no handler sees: the shell may have reset the tty
        gContinued = 1;
        break;
    default:
        // Asked again (a closed terminal sends two): the editor is leaving already, and its
        // emergency copy must not be cut off.
        if (!gHangup && !gLeaving) gHangup = signal;
        break;
    }
    wake();
}

// kill -TSTP (raw mode reads Ctrl-Z as a key): the terminal as it was found, then stop as the
// default action does. Once continued the terminal is taken again here, before the write the
// stop may have cut into goes on, so that none of it lands on the shell's screen; the main
// loop is woken to repaint.
extern "C" void onStop(int) {
    const int saved = errno;
    const bool handsBack = gActive != 0; // not while a child program has the terminal
    leaveModes(TCSADRAIN);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(SIGTSTP); // an orphaned process group is not stopped: the terminal is retaken at once
    ::sigprocmask(SIG_BLOCK, &only, nullptr);
    ::sigaction(SIGTSTP, &gStopAction, nullptr);
    if (handsBack) {
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gRaw);
        const RestoreBytes& e = gAlternate ? gEnterAlternate : gEnterNormal;
        writeAll(e.bytes, static_cast<std::size_t>(e.length));
        gActive = 1;
    }
    gContinued = 1;
    wake();
    errno = saved;
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(signal, &action, &gOld[signal]);
}

void uninstallAll() {
    for (int s : kCrashSignals) ::sigaction(s, &gOld[s], nullptr);
    for (int s : kNotedSignals) ::sigaction(s, &gOld[s], nullptr);
    ::sigaction(SIGTSTP, &gOld[SIGTSTP], nullptr);
}

void closeWakePipe() {
    for (int& fd : gWake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

bool isLinuxConsole() {
    const char* term = std::getenv("TERM");
    return term && std::strncmp(term, "linux", 5) == 0;
}

} // namespace

void Terminal::setCrashHook(void (*hook)(int signal)) {
    gCrashHook = hook;
}

bool Terminal::answersQueries() const {
    return !isLinuxConsole();
}

void Terminal::updateRestoreBytes() {
    SignalsBlocked blocked;
    setBytes(gRestoreNormal, "\x1b[0m\x1b[?25h" + modes_.leave());
    setBytes(gRestoreAlternate, modes_.leaveScreen() + modes_.leave());
    setBytes(gEnterNormal, modes_.enter());
    setBytes(gEnterAlternate, modes_.enter() + modes_.enterScreen());
}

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

    modes_ = TerminalModes{};
    modes_.applicationKeypad = !isLinuxConsole();
    modes_.mouse = mouseWanted(std::getenv("TERM"), std::getenv("MIVO_MOUSE"));
    modes_.clearOnLeave = !capabilitiesOf(std::getenv("TERM")).alternateScreen;
    updateRestoreBytes();

    termios raw = gSaved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    gRaw = raw;

    gInterrupt = 0;
    gResize = 0;
    gHangup = 0;
    gLeaving = 0;
    gCrashing = 0;
    gAlternate = 0;
    gContinued = 0;
    for (int s : kCrashSignals) install(s, onCrash, SA_RESETHAND | SA_NODEFER);
    for (int s : kNotedSignals) install(s, onNoted, 0); // no SA_RESTART: poll wakes too
    install(SIGTSTP, onStop, 0);
    ::sigaction(SIGTSTP, nullptr, &gStopAction);
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        error = std::string("cannot set the terminal to raw mode: ") + std::strerror(errno);
        uninstallAll();
        closeWakePipe();
        return false;
    }
    gActive = 1;
    open_ = true;
    suspended_ = false;
    write(modes_.enter());
    return true;
}

void Terminal::suspend() {
    if (!open_ || suspended_) return;
    SignalsBlocked blocked;
    leaveModes(TCSAFLUSH);
    alternateBeforeSuspend_ = gAlternate != 0;
    gAlternate = 0;
    suspended_ = true;
}

void Terminal::resume() {
    if (!open_ || !suspended_) return;
    SignalsBlocked blocked;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gRaw);
    gActive = 1;
    suspended_ = false;
    write(modes_.enter());
    if (alternateBeforeSuspend_) {
        gAlternate = 1;
        write(modes_.enterScreen());
    }
}

void Terminal::restore() {
    if (!open_) return;
    suspend();
    SignalsBlocked blocked;
    open_ = false;
    suspended_ = false;
    uninstallAll();
    closeWakePipe();
}

void Terminal::setKeyProtocol(KeyProtocol keys) {
    if (keys == modes_.keys) return;
    SignalsBlocked blocked;
    const std::string bytes = modes_.switchKeys(keys, gAlternate != 0);
    modes_.keys = keys;
    updateRestoreBytes(); // first, so that no way out misses what is turned on next
    if (open_ && !suspended_) write(bytes);
}

void Terminal::write(std::string_view bytes) {
    if (open_) writeAll(bytes.data(), bytes.size());
}

void Terminal::setAlternateScreen(bool on) {
    if (!open_ || suspended_ || on == (gAlternate != 0)) return;
    SignalsBlocked blocked;
    write(on ? modes_.enterScreen() : modes_.leaveScreen());
    gAlternate = on ? 1 : 0;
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
        return Wait::Closed; // end of input, or EIO from a terminal that went away
    }
    return Wait::Closed;
}

bool Terminal::takeInterrupt() {
    if (!gInterrupt) return false;
    gInterrupt = 0;
    return true;
}

bool Terminal::takeContinued() {
    if (!gContinued) return false;
    SignalsBlocked blocked;
    gContinued = 0;
    if (!open_ || suspended_) return false; // a child program has the terminal
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gRaw);
    if (!gActive) { // left on the stop: every mode and the screen again
        gActive = 1;
        write(modes_.enter());
        if (gAlternate) write(modes_.enterScreen());
    }
    return true;
}

bool Terminal::takeResize() {
    if (!gResize) return false;
    gResize = 0;
    return true;
}

bool Terminal::hangupNoted() const {
    return gHangup != 0;
}

int Terminal::takeHangup() {
    const int signal = gHangup;
    if (signal) {
        gLeaving = 1;
        gHangup = 0;
    }
    return signal;
}

} // namespace platform
