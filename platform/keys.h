// BIOS key codes (scan code high, character low), characters and the US keyboard's scan
// codes: the one list the key decoder, the commands, the dialogs and the tests share.
#pragma once

#include <cstdint>

namespace platform::keys {

inline constexpr std::uint16_t kEsc = 0x011B;
inline constexpr std::uint16_t kEnter = 0x1C0D;
inline constexpr std::uint16_t kKeypadEnter = 0xE00D;
inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kCtrlBackspace = 0x0E7F;
inline constexpr std::uint16_t kAltBackspace = 0x0E00;
inline constexpr std::uint16_t kTab = 0x0F09;
inline constexpr std::uint16_t kShiftTab = 0x0F00;

// Grey cursor block (enhanced read).
inline constexpr std::uint16_t kUp = 0x48E0, kDown = 0x50E0, kLeft = 0x4BE0, kRight = 0x4DE0;
inline constexpr std::uint16_t kHome = 0x47E0, kEnd = 0x4FE0, kPgUp = 0x49E0, kPgDn = 0x51E0;
inline constexpr std::uint16_t kIns = 0x52E0, kDel = 0x53E0;
inline constexpr std::uint16_t kCtrlHome = 0x77E0, kCtrlEnd = 0x75E0;
inline constexpr std::uint16_t kCtrlPgUp = 0x84E0, kCtrlPgDn = 0x76E0;
// The editing keys whose command lives on the keypad code.
inline constexpr std::uint16_t kCtrlLeft = 0x7300, kCtrlRight = 0x7400;
inline constexpr std::uint16_t kShiftIns = 0x5230, kShiftDel = 0x532E;
inline constexpr std::uint16_t kCtrlIns = 0x9200, kCtrlDel = 0x9300;

inline constexpr std::uint16_t kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00;
inline constexpr std::uint16_t kF5 = 0x3F00, kF6 = 0x4000, kF7 = 0x4100, kF8 = 0x4200;
inline constexpr std::uint16_t kF9 = 0x4300, kF10 = 0x4400, kF11 = 0x8500, kF12 = 0x8600;
inline constexpr std::uint16_t kShiftF2 = 0x5500;

inline constexpr std::uint16_t kAltX = 0x2D00, kAltG = 0x2200, kAltP = 0x1900;
inline constexpr std::uint16_t kCtrlP = 0x1910;
inline constexpr std::uint16_t kAltSlash = 0x3500, kAltBackslash = 0x2B00;

// The standard read's codes of the cursor keys: grey keys fold into these keypad forms.
inline constexpr std::uint16_t kPadUp = 0x4800, kPadDown = 0x5000, kPadLeft = 0x4B00;
inline constexpr std::uint16_t kPadRight = 0x4D00, kPadHome = 0x4700, kPadEnd = 0x4F00;
inline constexpr std::uint16_t kPadPgUp = 0x4900, kPadPgDn = 0x5100;
inline constexpr std::uint16_t kPadIns = 0x5200, kPadDel = 0x5300;

// Scan codes, for lists that recognise a movement key by its scan code alone.
inline constexpr std::uint8_t kScanHome = 0x47, kScanUp = 0x48, kScanPgUp = 0x49;
inline constexpr std::uint8_t kScanEnd = 0x4F, kScanDown = 0x50, kScanPgDn = 0x51;

// Characters: the low byte of a key code (dialogs take Enter, Esc and Tab by it), and the
// control bytes of text files.
inline constexpr std::uint8_t kBackspaceChar = 0x08, kTabChar = 0x09, kLineFeedChar = 0x0A;
inline constexpr std::uint8_t kReturnChar = 0x0D, kEscChar = 0x1B;

constexpr std::uint8_t charOf(std::uint16_t key) {
    return static_cast<std::uint8_t>(key & 0xFF);
}
constexpr std::uint8_t scanOf(std::uint16_t key) {
    return static_cast<std::uint8_t>(key >> 8);
}

// Scan code of the US key that types `ch` (0 when no key does).
std::uint8_t scanCodeFor(std::uint8_t ch);
// The key code of typing `ch` on a US keyboard.
inline std::uint16_t typed(std::uint8_t ch) {
    return static_cast<std::uint16_t>((scanCodeFor(ch) << 8) | ch);
}
// Alt with a letter or digit key: scan code of that key, character 0 (Alt digits: 78h..81h).
std::uint16_t altKey(char ch);

} // namespace platform::keys
