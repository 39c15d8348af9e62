// BIOS key codes (scan code high, character low), characters and the US keyboard's scan
// codes: the one list the key decoder, the commands, the menus, the dialogs and the tests share.
//
// A plain name is the code the terminal layer hands over for that key. Of the cursor block,
// the grey keys' codes carry E0h in the low byte; "Pad" names the numeric keypad's code (the
// standard read's, NumLock off), and "Grey" the grey key's code where the BIOS has one that the
// terminal layer never sends, because the command lives on the keypad code.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::keys {

inline constexpr std::uint16_t kEsc = 0x011B, kAltEsc = 0x0100;
inline constexpr std::uint16_t kEnter = 0x1C0D, kCtrlEnter = 0x1C0A, kAltEnter = 0x1C00;
inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kCtrlBackspace = 0x0E7F, kAltBackspace = 0x0E00;
inline constexpr std::uint16_t kTab = 0x0F09, kShiftTab = 0x0F00;
inline constexpr std::uint16_t kCtrlTab = 0x9400, kAltTab = 0xA500;
inline constexpr std::uint16_t kSpace = 0x3920;
inline constexpr std::uint16_t kPrintScreen = 0x7200; // what Ctrl Print Screen reads as

// Alt with a letter: the letter key's scan code, character 0.
inline constexpr std::uint16_t kAltA = 0x1E00, kAltB = 0x3000, kAltC = 0x2E00, kAltD = 0x2000;
inline constexpr std::uint16_t kAltE = 0x1200, kAltF = 0x2100, kAltG = 0x2200, kAltH = 0x2300;
inline constexpr std::uint16_t kAltI = 0x1700, kAltJ = 0x2400, kAltK = 0x2500, kAltL = 0x2600;
inline constexpr std::uint16_t kAltM = 0x3200, kAltN = 0x3100, kAltO = 0x1800, kAltP = 0x1900;
inline constexpr std::uint16_t kAltQ = 0x1000, kAltR = 0x1300, kAltS = 0x1F00, kAltT = 0x1400;
inline constexpr std::uint16_t kAltU = 0x1600, kAltV = 0x2F00, kAltW = 0x1100, kAltX = 0x2D00;
inline constexpr std::uint16_t kAltY = 0x1500, kAltZ = 0x2C00;
// Ctrl with a letter: the scan code and the letter's place in the alphabet.
inline constexpr std::uint16_t kCtrlA = 0x1E01, kCtrlB = 0x3002, kCtrlC = 0x2E03, kCtrlD = 0x2004;
inline constexpr std::uint16_t kCtrlE = 0x1205, kCtrlF = 0x2106, kCtrlG = 0x2207, kCtrlH = 0x2308;
inline constexpr std::uint16_t kCtrlI = 0x1709, kCtrlJ = 0x240A, kCtrlK = 0x250B, kCtrlL = 0x260C;
inline constexpr std::uint16_t kCtrlM = 0x320D, kCtrlN = 0x310E, kCtrlO = 0x180F, kCtrlP = 0x1910;
inline constexpr std::uint16_t kCtrlQ = 0x1011, kCtrlR = 0x1312, kCtrlS = 0x1F13, kCtrlT = 0x1414;
inline constexpr std::uint16_t kCtrlU = 0x1615, kCtrlV = 0x2F16, kCtrlW = 0x1117, kCtrlX = 0x2D18;
inline constexpr std::uint16_t kCtrlY = 0x1519, kCtrlZ = 0x2C1A;

// The digit row: Alt digits have codes of their own (78h..83h).
inline constexpr std::uint16_t kAlt1 = 0x7800, kAlt2 = 0x7900, kAlt3 = 0x7A00, kAlt4 = 0x7B00;
inline constexpr std::uint16_t kAlt5 = 0x7C00, kAlt6 = 0x7D00, kAlt7 = 0x7E00, kAlt8 = 0x7F00;
inline constexpr std::uint16_t kAlt9 = 0x8000, kAlt0 = 0x8100;
inline constexpr std::uint16_t kAltMinus = 0x8200, kAltEquals = 0x8300;
// Ctrl 2 is also Ctrl @ and Ctrl Space; Ctrl 6 is Ctrl ^.
inline constexpr std::uint16_t kCtrl2 = 0x0300, kCtrl6 = 0x071E, kCtrlMinus = 0x0C1F;
inline constexpr std::uint16_t kCtrlLeftBracket = 0x1A1B, kCtrlRightBracket = 0x1B1D;
inline constexpr std::uint16_t kCtrlBackslash = 0x2B1C;
inline constexpr std::uint16_t kAltSemicolon = 0x2700, kAltSlash = 0x3500, kAltBackslash = 0x2B00;

inline constexpr std::uint16_t kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00;
inline constexpr std::uint16_t kF5 = 0x3F00, kF6 = 0x4000, kF7 = 0x4100, kF8 = 0x4200;
inline constexpr std::uint16_t kF9 = 0x4300, kF10 = 0x4400, kF11 = 0x8500, kF12 = 0x8600;
inline constexpr std::uint16_t kShiftF1 = 0x5400, kShiftF2 = 0x5500, kShiftF3 = 0x5600;
inline constexpr std::uint16_t kShiftF4 = 0x5700, kShiftF5 = 0x5800, kShiftF6 = 0x5900;
inline constexpr std::uint16_t kShiftF7 = 0x5A00, kShiftF8 = 0x5B00, kShiftF9 = 0x5C00;
inline constexpr std::uint16_t kShiftF10 = 0x5D00, kShiftF11 = 0x8700, kShiftF12 = 0x8800;
inline constexpr std::uint16_t kCtrlF1 = 0x5E00, kCtrlF2 = 0x5F00, kCtrlF3 = 0x6000;
inline constexpr std::uint16_t kCtrlF4 = 0x6100, kCtrlF5 = 0x6200, kCtrlF6 = 0x6300;
inline constexpr std::uint16_t kCtrlF7 = 0x6400, kCtrlF8 = 0x6500, kCtrlF9 = 0x6600;
inline constexpr std::uint16_t kCtrlF10 = 0x6700, kCtrlF11 = 0x8900, kCtrlF12 = 0x8A00;
inline constexpr std::uint16_t kAltF1 = 0x6800, kAltF2 = 0x6900, kAltF3 = 0x6A00;
inline constexpr std::uint16_t kAltF4 = 0x6B00, kAltF5 = 0x6C00, kAltF6 = 0x6D00;
inline constexpr std::uint16_t kAltF7 = 0x6E00, kAltF8 = 0x6F00, kAltF9 = 0x7000;
inline constexpr std::uint16_t kAltF10 = 0x7100, kAltF11 = 0x8B00, kAltF12 = 0x8C00;

// The grey cursor block (enhanced read).
inline constexpr std::uint16_t kUp = 0x48E0, kDown = 0x50E0, kLeft = 0x4BE0, kRight = 0x4DE0;
inline constexpr std::uint16_t kHome = 0x47E0, kEnd = 0x4FE0, kPgUp = 0x49E0, kPgDn = 0x51E0;
inline constexpr std::uint16_t kIns = 0x52E0, kDel = 0x53E0;
inline constexpr std::uint16_t kCtrlUp = 0x8DE0, kCtrlDown = 0x91E0;
inline constexpr std::uint16_t kCtrlHome = 0x77E0, kCtrlEnd = 0x75E0;
inline constexpr std::uint16_t kCtrlPgUp = 0x84E0, kCtrlPgDn = 0x76E0;
// The grey editing keys whose command lives on the keypad code: these are the keypad's.
inline constexpr std::uint16_t kCtrlLeft = 0x7300, kCtrlRight = 0x7400;
inline constexpr std::uint16_t kShiftIns = 0x5230, kShiftDel = 0x532E;
inline constexpr std::uint16_t kCtrlIns = 0x9200, kCtrlDel = 0x9300;
// What the BIOS gives for those grey keys, which the key scan lists.
inline constexpr std::uint16_t kCtrlGreyLeft = 0x73E0, kCtrlGreyRight = 0x74E0;
inline constexpr std::uint16_t kCtrlGreyIns = 0x92E0, kCtrlGreyDel = 0x93E0;
// Alt with a cursor key: one code for the grey key and the keypad's.
inline constexpr std::uint16_t kAltUp = 0x9800, kAltDown = 0xA000;
inline constexpr std::uint16_t kAltLeft = 0x9B00, kAltRight = 0x9D00;
inline constexpr std::uint16_t kAltHome = 0x9700, kAltEnd = 0x9F00;
inline constexpr std::uint16_t kAltPgUp = 0x9900, kAltPgDn = 0xA100;
inline constexpr std::uint16_t kAltIns = 0xA200, kAltDel = 0xA300;

// The keypad's cursor keys: the standard read's codes, into which the grey keys fold.
inline constexpr std::uint16_t kPadUp = 0x4800, kPadDown = 0x5000, kPadLeft = 0x4B00;
inline constexpr std::uint16_t kPadRight = 0x4D00, kPadHome = 0x4700, kPadEnd = 0x4F00;
inline constexpr std::uint16_t kPadPgUp = 0x4900, kPadPgDn = 0x5100;
inline constexpr std::uint16_t kPadIns = 0x5200, kPadDel = 0x5300;
inline constexpr std::uint16_t kPadCenter = 0x4C00; // keypad 5 without NumLock
inline constexpr std::uint16_t kCtrlPadUp = 0x8D00, kCtrlPadDown = 0x9100;
inline constexpr std::uint16_t kCtrlPadHome = 0x7700, kCtrlPadEnd = 0x7500;
inline constexpr std::uint16_t kCtrlPadPgUp = 0x8400, kCtrlPadPgDn = 0x7600;
inline constexpr std::uint16_t kCtrlPadCenter = 0x8F00;
// The keypad's digits with NumLock, which Shift turns into the cursor keys and back.
inline constexpr std::uint16_t kPad0 = 0x5230, kPad1 = 0x4F31, kPad2 = 0x5032, kPad3 = 0x5133;
inline constexpr std::uint16_t kPad4 = 0x4B34, kPad5 = 0x4C35, kPad6 = 0x4D36, kPad7 = 0x4737;
inline constexpr std::uint16_t kPad8 = 0x4838, kPad9 = 0x4939, kPadDot = 0x532E;
// The keypad's Enter and grey operators.
inline constexpr std::uint16_t kKeypadEnter = 0xE00D, kCtrlKeypadEnter = 0xE00A;
inline constexpr std::uint16_t kAltKeypadEnter = 0xA600;
inline constexpr std::uint16_t kPadPlus = 0x4E2B, kPadMinus = 0x4A2D;
inline constexpr std::uint16_t kPadStar = 0x372A, kPadSlash = 0xE02F;
inline constexpr std::uint16_t kCtrlPadPlus = 0x9000, kCtrlPadMinus = 0x8E00;
inline constexpr std::uint16_t kCtrlPadStar = 0x9600, kCtrlPadSlash = 0x9500;
inline constexpr std::uint16_t kAltPadPlus = 0x4E00, kAltPadMinus = 0x4A00;
inline constexpr std::uint16_t kAltPadStar = 0x3700, kAltPadSlash = 0xA400;

// No key gives this code: the Text menu's Insert Local Label hands it over for its reminder.
inline constexpr std::uint16_t kMenuLocalLabel = 0x1111;

// Scan codes, for lists that recognise a movement key by its scan code alone.
inline constexpr std::uint8_t kScanHome = 0x47, kScanUp = 0x48, kScanPgUp = 0x49;
inline constexpr std::uint8_t kScanEnd = 0x4F, kScanDown = 0x50, kScanPgDn = 0x51;
inline constexpr std::uint8_t kScanLeft = 0x4B, kScanRight = 0x4D, kScanEsc = 0x01;
inline constexpr std::uint8_t kScanTab = 0x0F, kScanEnter = 0x1C, kScanF2 = 0x3C, kScanF10 = 0x44;
// Marks a grey key: the low byte of the cursor block's codes, the high one of keypad Enter and /.
inline constexpr std::uint8_t kGreyByte = 0xE0;

// The BIOS shift-state byte.
inline constexpr std::uint8_t kRightShiftHeld = 0x01, kLeftShiftHeld = 0x02, kCtrlHeld = 0x04;
inline constexpr std::uint8_t kAltHeld = 0x08, kScrollLockOn = 0x10;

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
constexpr std::uint8_t scanCodeFor(std::uint8_t ch) {
    // Rows of the US keyboard: scan code of the first key, then the unshifted and shifted runs.
    struct Run {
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
    if (ch == ' ') return scanOf(kSpace);
    if (ch == kReturnChar) return kScanEnter;
    if (ch == kTabChar) return kScanTab;
    if (ch == kEscChar) return kScanEsc;
    if (ch == kBackspaceChar) return scanOf(kBackspace);
    if (ch >= 1 && ch <= 26) return scanCodeFor(static_cast<std::uint8_t>('a' + ch - 1));
    for (const Run& run : kRuns) {
        for (std::size_t i = 0; i < run.plain.size(); ++i)
            if (run.plain[i] == static_cast<char>(ch) || run.shifted[i] == static_cast<char>(ch))
                return static_cast<std::uint8_t>(run.firstScan + i);
    }
    return 0;
}
// The key code of typing `ch` on a US keyboard.
constexpr std::uint16_t typed(std::uint8_t ch) {
    return static_cast<std::uint16_t>((scanCodeFor(ch) << 8) | ch);
}
// Alt with a letter, digit or punctuation key: scan code of that key, character 0 (Alt
// digits and the two keys right of them have codes of their own).
constexpr std::uint16_t altKey(char ch) {
    if (ch >= '1' && ch <= '9') return static_cast<std::uint16_t>(kAlt1 + ((ch - '1') << 8));
    if (ch == '0') return kAlt0;
    if (ch == '-') return kAltMinus;
    if (ch == '=') return kAltEquals;
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return static_cast<std::uint16_t>(scanCodeFor(static_cast<std::uint8_t>(ch)) << 8);
}

} // namespace platform::keys
