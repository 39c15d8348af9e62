/*
 * Turns numbers into upper-case hexadecimal text and reads keys for the utilities' loops.
 */
#include "core/editor.h"
#include "screen/screen.h"
#include "utilities/utilities.h"

std::string hexText(std::uint32_t value, int width) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // The body runs before the test, so 0 still gives one digit; hexText(0xB8, 4) gives "00B8".
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::uint16_t readUtilityKey(Editor& ed, bool enhanced) {
    for (;;) {
        const std::uint16_t key = enhanced ? readKeyEnhanced(ed) : readKey(ed);
        if (key != platform::kPasteKey) return key;
    }
}
