/*
 * Decides from the terminal's environment values whether to offer the clipboard, and builds the
 * offer by turning code page 437 text into UTF-8 and then base64.
 */
#include "platform/host/osc52.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        // n input bytes give n + 1 digits and '=' for the rest: a lone 41h makes the group
        // 410000h, indexes 16 and 16, so "QQ==".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kBase64[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

} // namespace

bool osc52Wanted(const char* term, const char* setting, const char* sty, const char* tmux) {
    if (setting && std::strcmp(setting, "0") == 0) return false;
    if (!term || !*term || std::strcmp(term, "dumb") == 0) return false;
    if (std::strncmp(term, "linux", 5) == 0) return false;
    if (sty && *sty) return false;
    // tmux may also run under a TERM beginning with screen, so TMUX tells the two apart; a
    // nonempty STY was already refused.
    return std::strncmp(term, "screen", 6) != 0 || (tmux && *tmux);
}

std::string osc52Sequence(std::string_view cp437Text) {
    std::string utf8;
    for (std::size_t i = 0; i < cp437Text.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(cp437Text[i]);
        if (byte == '\r') {
            // The LF is consumed with its CR, or CR LF would end the line twice.
            if (i + 1 < cp437Text.size() && cp437Text[i + 1] == '\n') ++i;
            utf8 += '\n';
        } else {
            utf8 += cp437::utf8(byte);
        }
    }
    return "\x1b]52;c;" + base64(utf8) + "\x1b\\";
}

} // namespace platform
