// The POSIX terminal: raw mode, the modes Mivo turns on and puts back, the alternate screen,
// signals, and the only write() to the terminal. The terminal is put back on every way out,
// including crash signals (async-signal-safe: a precomputed byte string and the saved termios).
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Terminal {
  public:
    Terminal() = default;
    ~Terminal() { restore(); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Raw mode, signal handlers, Alt as ESC prefix and the application keypad. On failure
    // `error` says why and nothing was changed.
    bool open(std::string& error);
    // Puts back everything open() and setAlternateScreen() changed. Safe to call again.
    void restore();
    bool isOpen() const { return open_; }

    void write(std::string_view bytes);
    void setAlternateScreen(bool on);
    bool size(int& rows, int& columns) const; // false when the terminal does not say

    enum class Wait { Input, Timeout, Signal, Closed };
    // Waits up to timeoutMs (-1: no limit) for input or a signal; input is appended to bytes.
    Wait wait(int timeoutMs, std::string& bytes);

    // Signals noted since the last look; each is cleared when taken.
    bool takeInterrupt(); // SIGINT: Ctrl-Break
    bool takeResize();    // SIGWINCH
    int takeHangup();     // SIGHUP or SIGTERM: the signal number, else 0

  private:
    bool open_ = false;
};

} // namespace platform
