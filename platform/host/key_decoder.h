// Terminal input bytes -> BIOS key codes (scan code high, character low, as the enhanced read
// gives them). No file descriptors and no clock: the caller feeds what it read and says when
// no byte came for the lone-ESC wait.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DecodedKey {
    std::uint16_t code;
    std::uint8_t shift; // BIOS shift byte the key implies: 02h Shift, 04h Ctrl, 08h Alt
};

class KeyDecoder {
  public:
    static constexpr int kEscWaitMs = 30; // a lone ESC is Esc once this long passed quietly

    void feed(std::string_view bytes);
    // No byte came for kEscWaitMs: a pending ESC is Esc, an incomplete sequence is settled.
    void timeout();
    // Bytes of an unfinished sequence are held; only more input or timeout() settles them.
    bool waiting() const { return !buffer_.empty(); }
    bool hasKey() const { return !keys_.empty(); }
    std::optional<DecodedKey> next();
    void clear(); // drops held bytes and decoded keys

  private:
    std::size_t decodeOne(std::string_view s, bool flush);
    void run(bool flush);
    void emit(std::uint16_t code, std::uint8_t shift);

    std::string buffer_;
    std::deque<DecodedKey> keys_;
};

// Feeds `bytes` (then the timeout when `thenTimeout`) and returns the codes decoded so far.
std::vector<std::uint16_t> decodeKeys(KeyDecoder& decoder, std::string_view bytes,
                                      bool thenTimeout = false);

} // namespace platform
