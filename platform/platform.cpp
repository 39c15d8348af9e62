/*
 * Folds enhanced key codes into their standard forms, and writes strings either to the normal
 * screen or, teletype fashion, into the cell buffer, moving the shared cursor.
 */
#include "platform/platform.h"

#include "platform/keys.h"

namespace platform {

std::uint16_t Platform::standardForm(std::uint16_t code) {
    const std::uint8_t scan = code >> 8;
    const std::uint8_t ch = code & 0xFF;
    if (scan == keys::kGreyByte) // keypad Enter and /
        return static_cast<std::uint16_t>(keys::kScanEnter << 8 | ch);
    // 48E0h becomes 4800h, while 00E0h has no scan code to fall back on and stays a plain
    // character.
    if (ch == keys::kGreyByte && scan != 0) return static_cast<std::uint16_t>(scan << 8);
    return code;
}

void Platform::printString(std::string_view text) {
    if (!editorScreen) {
        writeNormalScreen(text);
        return;
    }
    for (char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == '\r') {
            cursor.column = 0;
        } else if (byte == '\n') {
            ++cursor.row;
        } else if (byte == 7) {
            beep();
        } else {
            // Only the character changes; the cell keeps its attribute.
            video[cursor.row * kColumns + cursor.column].ch = byte;
            if (++cursor.column == kColumns) {
                cursor.column = 0;
                ++cursor.row;
            }
        }
        // Checked after each byte, so a cursor that starts on the screen never indexes past video.
        // The blanked bottom row keeps its attributes.
        if (cursor.row == kRows) { // teletype scrolls the screen up
            for (int i = 0; i < (kRows - 1) * kColumns; ++i) video[i] = video[i + kColumns];
            for (int i = (kRows - 1) * kColumns; i < kRows * kColumns; ++i) video[i].ch = 0x20;
            cursor.row = kRows - 1;
        }
    }
}

} // namespace platform
