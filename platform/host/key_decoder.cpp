#include "platform/host/key_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace platform {

namespace {

// Modifier bits as terminals encode them: parameter m = 1 + these.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

std::uint8_t shiftByte(int mods) {
    return static_cast<std::uint8_t>(((mods & kShift) ? keys::kLeftShiftHeld : 0) |
                                     ((mods & kCtrl) ? keys::kCtrlHeld : 0) |
                                     ((mods & kAlt) ? keys::kAltHeld : 0));
}

int modsFrom(int parameter) {
    // Lock bits (64, 128) and Super/Hyper/Meta fall outside the low three bits.
    return parameter < 1 ? 0 : (parameter - 1) & 7;
}

// The codes of a key alone and with Shift, Ctrl or Alt (0: the PC has no code for it).
struct Codes {
    std::uint16_t plain, shift, ctrl, alt;
};

enum Named {
    kUp,
    kDown,
    kRight,
    kLeft,
    kHome,
    kEnd,
    kPgUp,
    kPgDn,
    kIns,
    kDel,
    kCenter,
    kF1,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12,
    kKpUp,
    kKpDown,
    kKpRight,
    kKpLeft,
    kKpHome,
    kKpEnd,
    kKpPgUp,
    kKpPgDn,
    kKpIns,
    kKpDel,
    kKpEnter,
    kKpPlus,
    kKpMinus,
    kKpStar,
    kKpSlash,
    kKpDot,
    kKp0,
    kKp1,
    kKp2,
    kKp3,
    kKp4,
    kKp5,
    kKp6,
    kKp7,
    kKp8,
    kKp9,
};

constexpr Codes kNamed[] = {
    // Grey keys. Where the grey key reaches no command but the keypad key does, the keypad
    // code is given (Ctrl Left/Right, Shift/Ctrl Ins and Del).
    {keys::kUp, keys::kUp, keys::kCtrlUp, keys::kAltUp},
    {keys::kDown, keys::kDown, keys::kCtrlDown, keys::kAltDown},
    {keys::kRight, keys::kRight, keys::kCtrlRight, keys::kAltRight},
    {keys::kLeft, keys::kLeft, keys::kCtrlLeft, keys::kAltLeft},
    {keys::kHome, keys::kHome, keys::kCtrlHome, keys::kAltHome},
    {keys::kEnd, keys::kEnd, keys::kCtrlEnd, keys::kAltEnd},
    {keys::kPgUp, keys::kPgUp, keys::kCtrlPgUp, keys::kAltPgUp},
    {keys::kPgDn, keys::kPgDn, keys::kCtrlPgDn, keys::kAltPgDn},
    {keys::kIns, keys::kShiftIns, keys::kCtrlIns, keys::kAltIns},
    {keys::kDel, keys::kShiftDel, keys::kCtrlDel, keys::kAltDel},
    {keys::kPadCenter, keys::kPad5, keys::kCtrlPadCenter, 0}, // keypad 5 without NumLock
    {keys::kF1, keys::kShiftF1, keys::kCtrlF1, keys::kAltF1},
    {keys::kF2, keys::kShiftF2, keys::kCtrlF2, keys::kAltF2},
    {keys::kF3, keys::kShiftF3, keys::kCtrlF3, keys::kAltF3},
    {keys::kF4, keys::kShiftF4, keys::kCtrlF4, keys::kAltF4},
    {keys::kF5, keys::kShiftF5, keys::kCtrlF5, keys::kAltF5},
    {keys::kF6, keys::kShiftF6, keys::kCtrlF6, keys::kAltF6},
    {keys::kF7, keys::kShiftF7, keys::kCtrlF7, keys::kAltF7},
    {keys::kF8, keys::kShiftF8, keys::kCtrlF8, keys::kAltF8},
    {keys::kF9, keys::kShiftF9, keys::kCtrlF9, keys::kAltF9},
    {keys::kF10, keys::kShiftF10, keys::kCtrlF10, keys::kAltF10},
    {keys::kF11, keys::kShiftF11, keys::kCtrlF11, keys::kAltF11},
    {keys::kF12, keys::kShiftF12, keys::kCtrlF12, keys::kAltF12},
    // Keypad keys reported as such (NumLock off; Shift gives the digit).
    {keys::kPadUp, keys::kPad8, keys::kCtrlPadUp, 0},
    {keys::kPadDown, keys::kPad2, keys::kCtrlPadDown, 0},
    {keys::kPadRight, keys::kPad6, keys::kCtrlRight, 0},
    {keys::kPadLeft, keys::kPad4, keys::kCtrlLeft, 0},
    {keys::kPadHome, keys::kPad7, keys::kCtrlPadHome, 0},
    {keys::kPadEnd, keys::kPad1, keys::kCtrlPadEnd, 0},
    {keys::kPadPgUp, keys::kPad9, keys::kCtrlPadPgUp, 0},
    {keys::kPadPgDn, keys::kPad3, keys::kCtrlPadPgDn, 0},
    {keys::kPadIns, keys::kPad0, keys::kCtrlIns, 0},
    {keys::kPadDel, keys::kPadDot, keys::kCtrlDel, 0},
    {keys::kKeypadEnter, keys::kKeypadEnter, keys::kCtrlKeypadEnter, keys::kAltKeypadEnter},
    {keys::kPadPlus, keys::kPadPlus, keys::kCtrlPadPlus, keys::kAltPadPlus},
    {keys::kPadMinus, keys::kPadMinus, keys::kCtrlPadMinus, keys::kAltPadMinus},
    {keys::kPadStar, keys::kPadStar, keys::kCtrlPadStar, keys::kAltPadStar},
    {keys::kPadSlash, keys::kPadSlash, keys::kCtrlPadSlash, keys::kAltPadSlash},
    {keys::kPadDot, keys::kPadDel, keys::kCtrlDel, 0}, // . with NumLock
    // Keypad digits with NumLock (Shift gives the cursor key).
    {keys::kPad0, keys::kPadIns, keys::kCtrlIns, 0},
    {keys::kPad1, keys::kPadEnd, keys::kCtrlPadEnd, 0},
    {keys::kPad2, keys::kPadDown, keys::kCtrlPadDown, 0},
    {keys::kPad3, keys::kPadPgDn, keys::kCtrlPadPgDn, 0},
    {keys::kPad4, keys::kPadLeft, keys::kCtrlLeft, 0},
    {keys::kPad5, keys::kPadCenter, keys::kCtrlPadCenter, 0},
    {keys::kPad6, keys::kPadRight, keys::kCtrlRight, 0},
    {keys::kPad7, keys::kPadHome, keys::kCtrlPadHome, 0},
    {keys::kPad8, keys::kPadUp, keys::kCtrlPadUp, 0},
    {keys::kPad9, keys::kPadPgUp, keys::kCtrlPadPgUp, 0},
};

bool isShifted(std::uint8_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch != 0 && std::strchr("~!@#$%^&*()_+{}|:\"<>?", ch));
}

// A parsed CSI or SS3 sequence.
struct Sequence {
    enum Status { kComplete, kIncomplete, kBroken } status = kIncomplete;
    std::size_t end = 0; // behind the sequence; for kBroken, the byte that broke it
    char marker = 0;     // '<' '=' '>' '?' of reports, '[' of the Linux console's F1-F5
    char final = 0;
    int params[4] = {-1, -1, -1, -1};
    int count = 0;
    int param(int i) const { return i < count ? params[i] : -1; }
};

constexpr std::size_t kLongestSequence = 64; // a longer one is garbage, not a key

// Parses parameters and the final byte from s[i] on (behind "ESC [" or "ESC O").
Sequence parseSequence(std::string_view s, std::size_t i, bool csi) {
    Sequence q;
    const std::size_t start = i;
    if (csi && i < s.size() && s[i] == '[') {
        if (i + 1 >= s.size()) return q;
        q.marker = '[';
        q.final = s[i + 1];
        q.status = Sequence::kComplete;
        q.end = i + 2;
        return q;
    }
    if (csi && i < s.size() && std::strchr("<=>?", s[i]) && s[i] != 0) q.marker = s[i++];
    int value = -1;
    bool sub = false;
    auto store = [&] {
        if (q.count < 4) q.params[q.count] = value;
        ++q.count;
        value = -1;
        sub = false;
    };
    for (; i < s.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        if (i - start > kLongestSequence) break;
        if (b >= '0' && b <= '9') {
            if (!sub && value < 10000000) value = (value < 0 ? 0 : value * 10) + (b - '0');
        } else if (b == ':') {
            sub = true; // kitty's alternate keys and event types: only the first value counts
        } else if (b == ';') {
            store();
        } else if (b == '$' && csi && q.marker == 0) {
            store(); // rxvt's Shift form of the "~" keys ends in "$"
            q.final = '$';
            q.status = Sequence::kComplete;
            q.end = i + 1;
            return q;
        } else if ((b >= 0x20 && b <= 0x2F) || (b >= 0x3C && b <= 0x3F)) {
            // intermediates and stray private bytes: part of the sequence, no meaning here
        } else if (b >= 0x40 && b <= 0x7E) {
            if (value >= 0 || q.count > 0) store();
            q.final = static_cast<char>(b);
            q.status = Sequence::kComplete;
            q.end = i + 1;
            return q;
        } else {
            break;
        }
    }
    if (i < s.size()) {
        q.status = Sequence::kBroken;
        q.end = i;
    }
    return q;
}

// Ctrl with a printable key, as the BIOS reports it (0: no code).
std::uint16_t ctrlCode(std::uint8_t ch) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch + 32);
    if (ch >= 'a' && ch <= 'z') // by the letter: Ctrl H is not Backspace here
        return static_cast<std::uint16_t>((keys::scanCodeFor(ch) << 8) | (ch & 0x1F));
    switch (ch) {
    case '[':
        return keys::kCtrlLeftBracket;
    case ']':
        return keys::kCtrlRightBracket;
    case '\\':
        return keys::kCtrlBackslash;
    case '-':
        return keys::kCtrlMinus;
    case '6':
        return keys::kCtrl6;
    case '2':
    case '@':
        return keys::kCtrl2;
    default:
        return 0;
    }
}

// A control byte or printable ASCII typed without a prefix.
std::uint16_t plainByte(std::uint8_t b) {
    switch (b) {
    case 0x00:
        return keys::kCtrl2; // Ctrl+@ / Ctrl+Space
    case 0x08:
        return keys::kCtrlBackspace;
    case 0x09:
        return keys::kTab;
    case 0x0A:
        return keys::kKeypadEnter; // what tmux and some terminals send for it
    case 0x0D:
        return keys::kEnter;
    case 0x1C:
        return keys::kCtrlBackslash;
    case 0x1D:
        return keys::kCtrlRightBracket;
    case 0x1E:
        return keys::kCtrl6;
    case 0x1F:
        return keys::kCtrlMinus;
    case 0x7F:
        return keys::kBackspace;
    default:
        return keys::typed(b);
    }
}

// ESC followed by this byte: Alt with the key.
std::uint16_t altByte(std::uint8_t b) {
    switch (b) {
    case 0x7F:
    case 0x08:
        return keys::kAltBackspace;
    case 0x0D:
        return keys::kAltEnter;
    case 0x0A:
        return keys::kAltKeypadEnter; // Alt keypad Enter
    case 0x09:
        return keys::kAltTab;
    case ' ':
        return keys::kSpace;
    default:
        break;
    }
    if (b >= 0x01 && b <= 0x1A) return keys::altKey(static_cast<char>('a' + b - 1));
    if (b > 0x20 && b < 0x7F) return keys::altKey(static_cast<char>(b));
    return 0;
}

} // namespace

void KeyDecoder::emit(std::uint16_t code, std::uint8_t shift) {
    if (code != 0) keys_.push_back({code, shift, {}});
}

// The button byte as both report forms give it (0-based cells): bits 0-1 the button, 4 Shift,
// 8 Alt, 16 Ctrl, 32 motion, 64 the wheel. What no command uses (horizontal wheel, the extra
// buttons, motion without a button) is dropped.
void KeyDecoder::emitMouse(int buttons, int column, int row, bool release) {
    MouseEvent e;
    e.column = column;
    e.row = row;
    e.shift = shiftByte(buttons >> 2); // Shift, Alt and Ctrl in the order the modifiers take
    const int button = buttons & 3;
    if (buttons & 128) return;
    if (buttons & 64) {
        if (release || (buttons & 32) || button > 1) return;
        e.kind = button == 0 ? MouseEvent::kWheelUp : MouseEvent::kWheelDown;
    } else if (buttons & 32) {
        if (button == 3) return;
        e.kind = MouseEvent::kDrag;
        e.button = button;
    } else if (release || button == 3) {
        e.kind = MouseEvent::kRelease;
        e.button = button == 3 ? -1 : button; // the older form does not say which
    } else {
        e.kind = MouseEvent::kPress;
        e.button = button;
    }
    keys_.push_back({0, e.shift, {}, e});
}

namespace {

std::uint16_t namedCode(Named key, int mods) {
    const Codes& c = kNamed[key];
    if (mods & kAlt) return c.alt;
    if (mods & kCtrl) return c.ctrl;
    if (mods & kShift) return c.shift;
    return c.plain;
}

// kitty's numbers of the keypad keys, from 57399 (KP_0) on.
constexpr Named kKittyKeypad[] = {
    kKp0,    kKp1,     kKp2,    kKp3,     kKp4,    kKp5,     kKp6,    kKp7,
    kKp8,    kKp9,     kKpDot,  kKpSlash, kKpStar, kKpMinus, kKpPlus, kKpEnter,
    kKpPlus, // KP_EQUAL has no PC key; 57415 is skipped below
    kKpDot,  // KP_SEPARATOR
    kKpLeft, kKpRight, kKpUp,   kKpDown,  kKpPgUp, kKpPgDn,  kKpHome, kKpEnd,
    kKpIns,  kKpDel,   kCenter,
};

// A key given as a code point with modifiers (CSI u, modifyOtherKeys). 0: no PC code.
std::uint16_t codePointKey(int code, int mods, std::uint8_t& shift) {
    shift = shiftByte(mods);
    switch (code) {
    case 27:
        return (mods & kAlt) ? keys::kAltEsc : keys::kEsc;
    case 13:
        return (mods & kAlt) ? keys::kAltEnter : (mods & kCtrl) ? keys::kCtrlEnter : keys::kEnter;
    case 9:
        return (mods & kAlt)     ? keys::kAltTab
               : (mods & kCtrl)  ? keys::kCtrlTab
               : (mods & kShift) ? keys::kShiftTab
                                 : keys::kTab;
    case 127:
        return (mods & kAlt)    ? keys::kAltBackspace
               : (mods & kCtrl) ? keys::kCtrlBackspace
                                : keys::kBackspace;
    case 8:
        return (mods & kAlt) ? keys::kAltBackspace : keys::kCtrlBackspace;
    case 32:
        return keys::kSpace;
    default:
        break;
    }
    if (code >= 57399 && code <= 57427) {
        if (code == 57415) return (mods & (kAlt | kCtrl)) ? 0 : keys::typed('=');
        return namedCode(kKittyKeypad[code - 57399], mods);
    }
    if (code > 32 && code < 127) {
        auto ch = static_cast<std::uint8_t>(code);
        if ((mods & kShift) && ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 32);
        if (mods & kAlt) return keys::altKey(static_cast<char>(ch));
        if (mods & kCtrl) return ctrlCode(ch);
        if (isShifted(ch)) shift |= keys::kLeftShiftHeld;
        return keys::typed(ch);
    }
    if (code >= 128 && !(mods & (kAlt | kCtrl))) {
        if (auto byte = cp437::fromUnicode(static_cast<char32_t>(code))) return *byte;
    }
    return 0;
}

// The "~" keys: CSI number ; m ~ (and rxvt's CSI number $ / ^ / @).
bool tildeKey(int number, Named& key) {
    switch (number) {
    case 1:
    case 7:
        key = kHome;
        return true;
    case 2:
        key = kIns;
        return true;
    case 3:
        key = kDel;
        return true;
    case 4:
    case 8:
        key = kEnd;
        return true;
    case 5:
        key = kPgUp;
        return true;
    case 6:
        key = kPgDn;
        return true;
    case 23:
        key = kF11;
        return true;
    case 24:
        key = kF12;
        return true;
    default:
        break;
    }
    if (number >= 11 && number <= 15) {
        key = static_cast<Named>(kF1 + number - 11);
        return true;
    }
    if (number >= 17 && number <= 21) {
        key = static_cast<Named>(kF6 + number - 17);
        return true;
    }
    return false;
}

// rxvt and the Linux console send Shift F3..F10 as the VT220's F13..F20.
bool shiftedFunctionKey(int number, Named& key) {
    static constexpr int kNumbers[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i) {
        if (kNumbers[i] == number) {
            key = static_cast<Named>(kF3 + i);
            return true;
        }
    }
    return false;
}

bool finalKey(char final, Named& key) {
    switch (final) {
    case 'A':
        key = kUp;
        return true;
    case 'B':
        key = kDown;
        return true;
    case 'C':
        key = kRight;
        return true;
    case 'D':
        key = kLeft;
        return true;
    case 'H':
        key = kHome;
        return true;
    case 'F':
        key = kEnd;
        return true;
    case 'E':
        key = kCenter;
        return true;
    case 'P':
        key = kF1;
        return true;
    case 'Q':
        key = kF2;
        return true;
    case 'R':
        key = kF3;
        return true;
    case 'S':
        key = kF4;
        return true;
    default:
        return false;
    }
}

// An SS3 final byte that only the keypad (application mode) and rxvt send.
bool ss3Key(char final, Named& key, int& mods) {
    switch (final) {
    case 'M':
        key = kKpEnter;
        return true;
    case 'k':
    case 'l':
        key = kKpPlus;
        return true; // "l": the Linux console's keypad +
    case 'm':
        key = kKpMinus;
        return true;
    case 'j':
        key = kKpStar;
        return true;
    case 'o':
        key = kKpSlash;
        return true;
    case 'n':
        key = kKpDot;
        return true;
    case 'a':
        key = kUp;
        mods |= kCtrl;
        return true; // rxvt Ctrl arrows
    case 'b':
        key = kDown;
        mods |= kCtrl;
        return true;
    case 'c':
        key = kRight;
        mods |= kCtrl;
        return true;
    case 'd':
        key = kLeft;
        mods |= kCtrl;
        return true;
    default:
        break;
    }
    if (final >= 'p' && final <= 'y') {
        key = static_cast<Named>(kKp0 + (final - 'p'));
        return true;
    }
    return false;
}

struct Out {
    std::uint16_t code = 0;
    std::uint8_t shift = 0;
};

Out named(Named key, int mods) {
    return {namedCode(key, mods), shiftByte(mods)};
}

Out decodeSequence(char intro, const Sequence& q, int extraMods) {
    Named key{};
    if (q.marker == '[') { // Linux console F1-F5
        if (q.final >= 'A' && q.final <= 'E')
            return named(static_cast<Named>(kF1 + q.final - 'A'), extraMods);
        return {};
    }
    if (q.marker != 0) return {}; // reports and mouse events: nothing Mivo asked for
    if (intro == 'O') {
        int mods = modsFrom(q.count >= 2 ? q.param(1) : q.param(0)) | extraMods;
        if (q.final == 'X')
            return {(mods & (kAlt | kCtrl)) ? std::uint16_t{0} : keys::typed('='), shiftByte(mods)};
        if (finalKey(q.final, key) || ss3Key(q.final, key, mods)) return named(key, mods);
        return {};
    }
    int mods = modsFrom(q.param(1)) | extraMods;
    switch (q.final) {
    case 'G':
        return named(kCenter, mods); // Linux console keypad 5
    case 'Z':
        return {keys::kShiftTab, keys::kLeftShiftHeld};
    case 'a':
    case 'b':
    case 'c':
    case 'd': { // rxvt Shift arrows
        static constexpr Named kArrows[] = {kUp, kDown, kRight, kLeft};
        return named(kArrows[q.final - 'a'], mods | kShift);
    }
    case 'u': {
        Out out;
        out.code = codePointKey(q.param(0), mods, out.shift);
        return out;
    }
    case '~':
    case '$':
    case '^':
    case '@': {
        const int number = q.param(0);
        if (q.final == '$') mods = kShift | extraMods;
        if (q.final == '^') mods = kCtrl | extraMods;
        if (q.final == '@') mods = kCtrl | kShift | extraMods;
        if (number == 27 && q.final == '~') { // xterm modifyOtherKeys: CSI 27 ; m ; code ~
            Out out;
            out.code = codePointKey(q.param(2), modsFrom(q.param(1)) | extraMods, out.shift);
            return out;
        }
        if (number == 57427 && q.final == '~') { // kitty's keypad 5 (KP_BEGIN)
            Out out;
            out.code = codePointKey(number, mods, out.shift);
            return out;
        }
        if (tildeKey(number, key)) return named(key, mods);
        if (shiftedFunctionKey(number, key)) return named(key, mods | kShift);
        return {}; // bracketed paste marks and keys the PC does not have
    }
    default:
        break;
    }
    if (finalKey(q.final, key)) return named(key, mods);
    return {};
}

} // namespace

std::size_t KeyDecoder::decodeOne(std::string_view s, bool flush) {
    const auto b = static_cast<std::uint8_t>(s[0]);
    if (b >= 0x80) {
        char32_t cp = 0;
        const int length = cp437::readUtf8(s, 0, cp);
        if (length < 0) return 1; // not UTF-8: dropped
        if (length == 0) return flush ? s.size() : 0;
        if (auto byte = cp437::fromUnicode(cp)) emit(*byte, 0);
        return static_cast<std::size_t>(length);
    }
    if (b != 0x1B) {
        const std::uint16_t code = plainByte(b);
        const std::uint8_t shift = (b < 0x20 && b != 0x08 && b != 0x09 && b != 0x0A && b != 0x0D)
                                       ? keys::kCtrlHeld
                                   : isShifted(b) ? keys::kLeftShiftHeld
                                                  : 0;
        emit(code, shift);
        return 1;
    }
    if (s.size() == 1) {
        if (!flush) return 0;
        emit(keys::kEsc, 0);
        return 1;
    }
    const auto b1 = static_cast<std::uint8_t>(s[1]);
    if (b1 == '[' && s.size() > 2 && s[2] == 'M') {
        // The older mouse report: CSI M and three bytes, each 32 plus a value (cells from 1).
        if (s.size() < 6) return flush ? s.size() : 0; // a cut-off report goes whole
        for (std::size_t i = 3; i < 6; ++i) {
            if (s[i] == 0x1B) return i; // a new sequence began: what came before it goes
            if (static_cast<std::uint8_t>(s[i]) < 0x20) return 6;
        }
        const auto value = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]) - 32; };
        if (value(4) > 0 && value(5) > 0) emitMouse(value(3), value(4) - 1, value(5) - 1, false);
        return 6;
    }
    if (b1 == '[' || b1 == 'O') {
        const Sequence q = parseSequence(s, 2, b1 == '[');
        if (q.status == Sequence::kIncomplete) {
            if (!flush) return 0;
            if (s.size() == 2)
                emit(keys::altKey(static_cast<char>(b1)), keys::kAltHeld); // Alt+[ / Alt+O
            return s.size(); // an unfinished sequence is dropped whole
        }
        if (q.status == Sequence::kBroken) return q.end;
        if (b1 == '[' && q.marker == '?' && (q.final == 'u' || q.final == 'c')) {
            if (q.final == 'u')
                reports_.push_back(
                    {TerminalReport::kKeyboardFlags, q.param(0) < 0 ? 0 : q.param(0)});
            else
                reports_.push_back({TerminalReport::kDeviceAttributes, 0});
            return q.end;
        }
        if (b1 == '[' && q.marker == '<' && (q.final == 'M' || q.final == 'm')) {
            // SGR mouse report: CSI < buttons ; column ; row M (press) or m (release).
            if (q.count == 3 && q.param(0) >= 0 && q.param(1) > 0 && q.param(2) > 0)
                emitMouse(q.param(0), q.param(1) - 1, q.param(2) - 1, q.final == 'm');
            return q.end;
        }
        if (b1 == '[' && q.marker == 0 && q.final == '~' && q.param(0) == 200) {
            pasting_ = true;
            paste_.clear();
            return q.end;
        }
        const Out out = decodeSequence(static_cast<char>(b1), q, 0);
        emit(out.code, out.shift);
        return q.end;
    }
    if (b1 == 0x1B) { // rxvt puts ESC before a whole sequence for Alt
        if (s.size() == 2 && !flush) return 0;
        if (s.size() > 2 && (s[2] == '[' || s[2] == 'O')) {
            const Sequence q = parseSequence(s, 3, s[2] == '[');
            if (q.status == Sequence::kIncomplete && !flush) return 0;
            if (q.status == Sequence::kComplete) {
                const Out out = decodeSequence(s[2], q, kAlt);
                emit(out.code, out.shift);
                return q.end;
            }
            if (q.status == Sequence::kBroken) return q.end;
            emit(keys::kEsc, 0);
            return 1; // the second ESC starts what is left of the sequence afresh
        }
        // Two ESCs within the wait: Alt Esc, as tmux and most xterm set-ups send it.
        emit(keys::kAltEsc, keys::kAltHeld);
        return 2;
    }
    if (b1 >= 0x80) { // Alt with a non-ASCII character: the PC has no such key
        char32_t cp = 0;
        const int length = cp437::readUtf8(s, 1, cp);
        if (length < 0) return 2;
        if (length == 0) return flush ? s.size() : 0;
        return 1 + static_cast<std::size_t>(length);
    }
    emit(altByte(b1), keys::kAltHeld);
    return 2;
}

bool KeyDecoder::takePaste() {
    // Inside a paste nothing is a key: ESC and control bytes are text up to the end mark.
    static constexpr std::string_view kEnd = "\x1b[201~";
    const std::size_t end = buffer_.find(kEnd);
    if (end != std::string::npos) {
        paste_.append(buffer_, 0, end);
        buffer_.erase(0, end + kEnd.size());
        pasting_ = false;
        keys_.push_back({kPasteKey, 0, std::move(paste_)});
        paste_.clear();
        return true;
    }
    // Hold back a tail that may be the first part of the end mark.
    std::size_t keep = std::min(kEnd.size() - 1, buffer_.size());
    while (keep > 0 &&
           std::string_view(buffer_).substr(buffer_.size() - keep) != kEnd.substr(0, keep))
        --keep;
    paste_.append(buffer_, 0, buffer_.size() - keep);
    buffer_.erase(0, buffer_.size() - keep);
    return false;
}

void KeyDecoder::endPaste() {
    if (!pasting_) return;
    paste_ += buffer_; // a held start of the end mark was text after all
    buffer_.clear();
    pasting_ = false;
    keys_.push_back({kPasteKey, 0, std::move(paste_)});
    paste_.clear();
}

void KeyDecoder::run(bool flush) {
    while (!buffer_.empty()) {
        if (pasting_) {
            if (!takePaste()) return;
            continue;
        }
        const std::size_t used = decodeOne(buffer_, flush);
        if (used == 0) return;
        buffer_.erase(0, used);
    }
}

int KeyDecoder::waitMs() const {
    if (pasting_) return kPasteQuietMs;
    if (buffer_.starts_with("\x1b[<") || buffer_.starts_with("\x1b[M")) return kMouseReportWaitMs;
    return kEscWaitMs;
}

void KeyDecoder::feed(std::string_view bytes) {
    buffer_.append(bytes);
    run(false);
}

void KeyDecoder::timeout() {
    run(true);
}

std::optional<DecodedKey> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    DecodedKey key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::optional<TerminalReport> KeyDecoder::nextReport() {
    if (reports_.empty()) return std::nullopt;
    const TerminalReport report = reports_.front();
    reports_.pop_front();
    return report;
}

void KeyDecoder::clear() {
    buffer_.clear();
    pasting_ = false;
    paste_.clear();
    keys_.clear();
    reports_.clear();
}

std::vector<std::uint16_t> decodeKeys(KeyDecoder& decoder, std::string_view bytes,
                                      bool thenTimeout) {
    decoder.feed(bytes);
    if (thenTimeout) decoder.timeout();
    std::vector<std::uint16_t> codes;
    while (auto key = decoder.next())
        if (!key->mouse) codes.push_back(key->code);
    return codes;
}

} // namespace platform
