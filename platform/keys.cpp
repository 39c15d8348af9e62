/*
 * Finds a character's scan code by its place on the US keyboard: the row's first code plus the
 * index within the row. altKey() puts that code in the high byte and leaves the character byte 0.
 */
#include "platform/keys.h"

#include <cctype>
#include <string_view>

namespace platform::keys {

namespace {
// Rows of the US keyboard: scan code of the first key, then the unshifted and shifted runs.
struct Run {
    // Both runs must be equally long, since one index serves both.
    std::uint8_t firstScan;
    std::string_view plain;
    std::string_view shifted;
};
constexpr Run kRuns[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};
} // namespace

std::uint8_t scanCodeFor(std::uint8_t ch) {
    if (ch == ' ') return 0x39;
    if (ch == 0x0D) return 0x1C;
    if (ch == 0x09) return 0x0F;
    if (ch == 0x1B) return 0x01;
    if (ch == 0x08) return 0x0E;
    if (ch >= 1 && ch <= 26) return scanCodeFor(static_cast<std::uint8_t>('a' + ch - 1));
    for (const Run& run : kRuns) {
        for (std::size_t i = 0; i < run.plain.size(); ++i)
            if (run.plain[i] == static_cast<char>(ch) || run.shifted[i] == static_cast<char>(ch))
                return static_cast<std::uint8_t>(run.firstScan + i);
    }
    return 0;
}

std::uint16_t altKey(char ch) {
    // '3' gives 78h + 2 = 7Ah, hence 7A00h.
    if (ch >= '1' && ch <= '9') return static_cast<std::uint16_t>((0x78 + ch - '1') << 8);
    if (ch == '0') return 0x8100;
    if (ch == '-') return 0x8200;
    if (ch == '=') return 0x8300;
    return static_cast<std::uint16_t>(
        scanCodeFor(static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(ch)))) << 8);
}

} // namespace platform::keys
