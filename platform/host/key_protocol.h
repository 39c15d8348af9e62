// Which key reports the terminal is asked for beyond the legacy ones, and every mode byte
// Mivo sends to it: what turns each mode on, and what turns it off again on the way out.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/key_decoder.h"

namespace platform {

enum class KeyProtocol {
    kLegacy,          // nothing asked for (the Linux console has neither protocol)
    kModifyOtherKeys, // xterm's level 2, which tmux's extended-keys also answers to
    kKitty,           // the kitty keyboard protocol, flags 1 (disambiguate)
};

// The start-up question. The kitty flags query goes first and the device attributes
// request last: every terminal answers the latter and answers in order, so once its reply is
// in, a missing flags reply means there is no kitty protocol.
class KeyProtocolQuery {
  public:
    static constexpr std::string_view kRequest = "\x1b[?u\x1b[c";
    // A terminal that answers nothing (a serial line, an old multiplexer) costs this once.
    static constexpr int kTimeoutMs = 500;

    void take(const TerminalReport& report);
    bool answered() const { return answered_; }
    // Without an answer the terminal gets modifyOtherKeys, which the others ignore.
    KeyProtocol choice() const {
        return kitty_ ? KeyProtocol::kKitty : KeyProtocol::kModifyOtherKeys;
    }

  private:
    bool kitty_ = false;
    bool answered_ = false;
};

// Whether this terminal is asked for mouse reports: the xterm family, tmux and GNU screen, and
// none of the Linux console, a dumb or unnamed terminal, the plain VT and ANSI ones, or
// MIVO_MOUSE=0 (the terminal's own selection). Either argument may be null (not set).
bool mouseWanted(const char* term, const char* setting);

// The modes of a terminal in Mivo's hands. enter()/leave() go with raw mode (start, exit,
// around a child program); the screen pair with the alternate screen, because the kitty
// flags are kept per screen.
struct TerminalModes {
    bool applicationKeypad = true; // not on the Linux console: its keypad would read as F2-F4
    KeyProtocol keys = KeyProtocol::kLegacy;
    bool mouse = false; // SGR mouse reports of presses, releases, drags and the wheel
    // No alternate screen to leave: the editor's last frame is cleared away instead.
    bool clearOnLeave = false;

    std::string enter() const;
    std::string leave() const;
    std::string enterScreen() const;
    std::string leaveScreen() const;
    // Switches the key reports from `keys` to `to` on a terminal showing the given screen.
    std::string switchKeys(KeyProtocol to, bool alternateScreen) const;
};

} // namespace platform
