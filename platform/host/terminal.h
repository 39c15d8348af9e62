// The POSIX terminal: raw mode, the modes Mivo turns on and puts back, the alternate screen,
// signals, and the only write() to the terminal. The terminal is put back on every way out,
// including crash signals (async-signal-safe: a precomputed byte string and the saved termios).
#pragma once

#include <string>
#include <string_view>

#include "platform/host/key_protocol.h"

namespace platform {

class Terminal {
  public:
    Terminal() = default;
    ~Terminal() { restore(); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Raw mode, signal handlers and the modes of TerminalModes::enter() with legacy keys. On
    // failure `error` says why and nothing was changed.
    bool open(std::string& error);
    // Puts back everything open() and setAlternateScreen() changed. Safe to call again.
    void restore();
    bool isOpen() const { return open_; }
    // Hands the terminal over as it was found (a child program runs), and takes it back
    // with the same modes and screen.
    void suspend();
    void resume();
    bool suspended() const { return suspended_; }

    // The Linux console has no keyboard protocol to ask for, and reads some queries as
    // settings of its own.
    bool answersQueries() const;
    void setKeyProtocol(KeyProtocol keys);
    const TerminalModes& modes() const { return modes_; }

    void write(std::string_view bytes);
    void setAlternateScreen(bool on);
    bool size(int& rows, int& columns) const; // false when the terminal does not say

    enum class Wait { Input, Timeout, Signal, Closed };
    // Waits up to timeoutMs (-1: no limit) for input or a signal; input is appended to bytes.
    Wait wait(int timeoutMs, std::string& bytes);

    // Signals noted since the last look; each is cleared when taken.
    bool takeInterrupt(); // SIGINT: Ctrl-Break
    bool takeResize();    // SIGWINCH
    // The process was stopped and continued: raw mode and the modes are taken again (true),
    // and the caller repaints in full.
    bool takeContinued();
    // SIGHUP or SIGTERM: the signal number, else 0. Once one is taken the program is leaving;
    // more of them change nothing.
    int takeHangup();
    bool hangupNoted() const; // the same without taking it
    // Run by a crash signal's handler after the terminal is restored and before the signal
    // is raised again. Not async-signal-safe: a last attempt, made at most once.
    static void setCrashHook(void (*hook)(int signal));

  private:
    void updateRestoreBytes();

    bool open_ = false;
    bool suspended_ = false;
    bool alternateBeforeSuspend_ = false;
    TerminalModes modes_;
};

} // namespace platform
