// Terminal input bytes -> BIOS key codes (scan code high, character low, as the enhanced read
// gives them). No file descriptors and no clock: the caller feeds what it read and says when
// no byte came for the lone-ESC wait. Every form the decoder knows is accepted at all times,
// whichever key reports were asked for; the terminal's answers to queries come out apart.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct DecodedKey {
    std::uint16_t code;
    std::uint8_t shift; // BIOS shift byte the key implies: 02h Shift, 04h Ctrl, 08h Alt
    std::string text;   // kPasteKey: the pasted bytes as the terminal sent them
    std::optional<MouseEvent> mouse = std::nullopt; // a mouse report: no key (code 0)
};

// What the terminal said about itself.
struct TerminalReport {
    enum Kind {
        kKeyboardFlags,    // CSI ? flags u: the kitty keyboard protocol is there
        kDeviceAttributes, // CSI ? ... c: every terminal answers this one, and last
    } kind;
    int value; // the flags; 0 for the device attributes
    bool operator==(const TerminalReport&) const = default;
};

class KeyDecoder {
  public:
    static constexpr int kEscWaitMs = 30; // a lone ESC is Esc once this long passed quietly
    // Terminals send a paste in one go: this long without a byte, its end mark is lost.
    static constexpr int kPasteQuietMs = 2000;
    // A mouse report already begun is given longer to arrive whole than a key.
    static constexpr int kMouseReportWaitMs = 200;

    void feed(std::string_view bytes);
    // No byte came for kEscWaitMs: a pending ESC is Esc, an incomplete sequence is settled.
    // A paste in progress is not: it lasts until its end mark.
    void timeout();
    // Bytes of an unfinished sequence are held; only more input or timeout() settles them.
    bool waiting() const { return !buffer_.empty() && !pasting_; }
    bool pasting() const { return pasting_; }
    // How long the held bytes may wait for the rest of their sequence.
    int waitMs() const;
    // A paste went quiet for kPasteQuietMs without its end mark: what came is the paste, and
    // what follows is keys again.
    void endPaste();
    bool hasKey() const { return !keys_.empty(); }
    const DecodedKey* peek() const { return keys_.empty() ? nullptr : &keys_.front(); }
    std::optional<DecodedKey> next();
    std::optional<TerminalReport> nextReport();
    void clear(); // drops held bytes, a paste in progress, decoded keys and reports

  private:
    std::size_t decodeOne(std::string_view s, bool flush);
    void run(bool flush);
    bool takePaste(); // true when the paste's end mark came
    void emit(std::uint16_t code, std::uint8_t shift);
    void emitMouse(int buttons, int column, int row, bool release);

    std::string buffer_;
    bool pasting_ = false;
    std::string paste_;
    std::deque<DecodedKey> keys_;
    std::deque<TerminalReport> reports_;
};

// Feeds `bytes` (then the timeout when `thenTimeout`) and returns the key codes decoded so far
// (mouse events are left out).
std::vector<std::uint16_t> decodeKeys(KeyDecoder& decoder, std::string_view bytes,
                                      bool thenTimeout = false);

} // namespace platform
