#include "platform/host/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/platform.h"

using platform::decodeKeys;
using platform::KeyDecoder;
using Codes = std::vector<std::uint16_t>;
using namespace platform::keys;

namespace {

struct Row {
    const char* bytes;
    Codes codes;
};

// clang-format off
const Row kRows[] = {
    // Cursor and editing keys, xterm and the DECCKM forms
    {"\x1b[A", {kUp}},
    {"\x1bOB", {kDown}},           // Down (DECCKM)
    {"\x1b[1;5A", {kCtrlUp}},
    {"\x1b[1;5C", {kCtrlRight}},   // Ctrl Right: the keypad code
    {"\x1b[1;5D", {kCtrlLeft}},    // Ctrl Left: the keypad code
    {"\x1b[1;3D", {kAltLeft}},
    {"\x1b[H", {kHome}},           // Home, xterm
    {"\x1bOH", {kHome}},           // Home, DECCKM
    {"\x1b[1~", {kHome}},          // Home, tmux and screen
    {"\x1b[7~", {kHome}},          // Home, rxvt
    {"\x1b[F", {kEnd}},            // End, xterm
    {"\x1bOF", {kEnd}},            // End, DECCKM
    {"\x1b[4~", {kEnd}},           // End, tmux and screen
    {"\x1b[8~", {kEnd}},           // End, rxvt
    {"\x1b[1;5H", {kCtrlHome}},
    {"\x1b[1;5F", {kCtrlEnd}},
    {"\x1b[5~", {kPgUp}},
    {"\x1b[6~", {kPgDn}},
    {"\x1b[5;5~", {kCtrlPgUp}},
    {"\x1b[6;5~", {kCtrlPgDn}},
    {"\x1b[2~", {kIns}},
    {"\x1b[3~", {kDel}},
    {"\x1b[2;2~", {kShiftIns}},
    {"\x1b[3;2~", {kShiftDel}},
    {"\x1b[2;5~", {kCtrlIns}},
    {"\x1b[3;5~", {kCtrlDel}},
    {"\x1b[Z", {kShiftTab}},
    // Function keys
    {"\x1bOP", {kF1}},
    {"\x1bOS", {kF4}},
    {"\x1b[15~", {kF5}},
    {"\x1b[15;2~", {kShiftF5}},
    {"\x1b[15;5~", {kCtrlF5}},
    {"\x1b[17;3~", {kAltF6}},
    {"\x1b[17;5~", {kCtrlF6}},
    {"\x1b[17;2~", {kShiftF6}},
    {"\x1b[18;2~", {kShiftF7}},
    {"\x1b[19;5~", {kCtrlF8}},
    {"\x1b[20;3~", {kAltF9}},
    {"\x1b[21~", {kF10}},
    {"\x1b[23~", {kF11}},
    {"\x1b[24~", {kF12}},
    {"\x1b[23;3~", {kAltF11}},
    {"\x1b[24;3~", {kAltF12}},
    {"\x1b[23;2~", {kShiftF11}},
    {"\x1b[24;5~", {kCtrlF12}},
    {"\x1b[1;2P", {kShiftF1}},
    {"\x1b[1;2Q", {kShiftF2}},
    {"\x1b[1;5P", {kCtrlF1}},
    {"\x1b[1;3P", {kAltF1}},
    {"\x1b[1;5Q", {kCtrlF2}},
    {"\x1b[1;5R", {kCtrlF3}},
    // rxvt-unicode
    {"\x1b[2^", {kCtrlIns}},
    {"\x1b[2$", {kShiftIns}},
    {"\x1b[3$", {kShiftDel}},
    {"\x1b[7^", {kCtrlHome}},
    {"\x1bOc", {kCtrlRight}},
    {"\x1b[a", {kUp}},             // Shift Up
    {"\x1b\x1b[17~", {kAltF6}},
    {"\x1b\x1b[A", {kAltUp}},
    {"\x1b[11^", {kCtrlF1}},
    {"\x1b[15^", {kCtrlF5}},
    {"\x1b[28~", {kShiftF5}},
    {"\x1b[31~", {kShiftF7}},
    {"\x1b[11~", {kF1}},
    {"\x1b[26~", {kShiftF4}},
    {"\x1b[34~", {kShiftF10}},
    // Linux console
    {"\x1b[[A", {kF1}},
    {"\x1b[[E", {kF5}},
    {"\x1b[G", {kPadCenter}},      // keypad 5
    {"\x1bOl", {kPadPlus}},        // keypad + (application keypad)
    {"\x1b[25~", {kShiftF3}},
    // Application keypad
    {"\x1bOM", {kKeypadEnter}},
    {"\x1bO5k", {kCtrlPadPlus}},
    {"\x1bO5m", {kCtrlPadMinus}},
    {"\x1bOk", {kPadPlus}},
    {"\x1bOo", {kPadSlash}},
    {"\x1bOw", {kPad7}},           // keypad 7 (rxvt, Linux console)
    // Control bytes
    {"\x7f", {kBackspace}},
    {"\x08", {kCtrlBackspace}},
    {"\r", {kEnter}},
    {"\n", {kKeypadEnter}},        // keypad Enter (LF: tmux, alacritty)
    {"\t", {kTab}},
    {"\x01", {kCtrlA}},
    {"\x17", {kCtrlW}},
    {"\x10", {kCtrlP}},
    {"\x0b", {kCtrlK}},
    {"\x13", {kCtrlS}},
    {"\x02", {kCtrlB}},
    {"\x03", {kCtrlC}},
    {"\x1a", {kCtrlZ}},
    // Alt as ESC prefix
    {"\x1bx", {kAltX}},
    {"\x1bX", {kAltX}},            // Alt Shift X
    {"\x1bg", {kAltG}},
    {"\x1b" "1", {kAlt1}},
    {"\x1b" "0", {kAlt0}},
    {"\x1b;", {kAltSemicolon}},
    {"\x1b/", {kAltSlash}},
    {"\x1b\\", {kAltBackslash}},
    {"\x1b\x7f", {kAltBackspace}},
    {"\x1bP", {kAltP}},            // Alt P: not the start of a string
    // Printable text, with the US keyboard's scan codes
    {"a", {typed('a')}},
    {"A", {typed('A')}},
    {"0", {typed('0')}},
    {" ", {kSpace}},
    {"ab\x1b[Ac", {typed('a'), typed('b'), kUp, typed('c')}},
    // UTF-8 text as CP437, scan code 00h
    {"\xc3\xa9", {0x0082}},        // e acute
    {"\xe2\x94\x80", {0x00C4}},    // box horizontal
    {"\xe2\x98\xba", {0x0001}},    // smiling face
    {"x\xe2\x82\xac" "y", {typed('x'), typed('y')}}, // the euro sign has no CP437 form: dropped
    // kitty keyboard protocol, flags 1
    {"\x1b[27u", {kEsc}},
    {"\x1b[120;3u", {kAltX}},
    {"\x1b[120;4u", {kAltX}},      // Alt Shift X
    {"\x1b[97;6u", {kCtrlA}},      // Ctrl Shift A (also kitty legacy)
    {"\x1b[97;5:1u", {kCtrlA}},    // Ctrl A with an event type
    {"\x1b[104;5u", {kCtrlH}},     // Ctrl H, not Ctrl Backspace
    {"\x1b[105;5u", {kCtrlI}},     // Ctrl I, not Tab
    {"\x1b[109;5u", {kCtrlM}},     // Ctrl M, not Enter
    {"\x1b[106;5u", {kCtrlJ}},     // Ctrl J, not keypad Enter
    {"\x1b[91;5u", {kCtrlLeftBracket}}, // Ctrl [, not Esc
    {"\x1b[119;5u", {kCtrlW}},
    {"\x1b[98;5u", {kCtrlB}},
    {"\x1b[115;5u", {kCtrlS}},
    {"\x1b[107;5u", {kCtrlK}},
    {"\x1b[112;5u", {kCtrlP}},
    {"\x1b[99;5u", {kCtrlC}},
    {"\x1b[127;5u", {kCtrlBackspace}},
    {"\x1b[127;3u", {kAltBackspace}},
    {"\x1b[127;2u", {kBackspace}}, // Shift Backspace
    {"\x1b[13;5u", {kCtrlEnter}},
    {"\x1b[13;3u", {kAltEnter}},
    {"\x1b[9;2u", {kShiftTab}},
    {"\x1b[9;5u", {kCtrlTab}},
    {"\x1b[9;3u", {kAltTab}},
    {"\x1b[27;3u", {kAltEsc}},
    {"\x1b[49;3u", {kAlt1}},
    {"\x1b[48;3u", {kAlt0}},
    {"\x1b[59;3u", {kAltSemicolon}},
    {"\x1b[47;3u", {kAltSlash}},
    {"\x1b[92;3u", {kAltBackslash}},
    {"\x1b[97;69u", {kCtrlA}},     // Ctrl A with CapsLock
    {"\x1b[P", {kF1}},
    {"\x1b[1;5P", {kCtrlF1}},
    {"\x1b[57413;133u", {kCtrlPadPlus}}, // Ctrl keypad + with NumLock
    {"\x1b[57414;129u", {kKeypadEnter}}, // keypad Enter with NumLock
    {"\x1b[57412;5u", {kCtrlPadMinus}},
    {"\x1b[57418;5u", {kCtrlRight}}, // Ctrl keypad Right
    {"\x1b[57417;5u", {kCtrlLeft}}, // Ctrl keypad Left
    {"\x1b[57425;2u", {kShiftIns}}, // Shift keypad Ins
    {"\x1b[57426;2u", {kShiftDel}}, // Shift keypad Del
    {"\x1b[57425;5u", {kCtrlIns}}, // Ctrl keypad Ins
    {"\x1b[57426;5u", {kCtrlDel}}, // Ctrl keypad Del
    {"\x1b[57423;5u", {kCtrlPadHome}},
    {"\x1b[57422;5u", {kCtrlPadPgDn}},
    {"\x1b[57413;3u", {kAltPadPlus}}, // Alt keypad +
    {"\x1b[57414;3u", {kAltKeypadEnter}},
    {"\x1b[57427~", {kPadCenter}}, // keypad 5 (KP_BEGIN)
    {"\x1b[1E", {kPadCenter}},     // keypad 5, the other form
    // xterm modifyOtherKeys level 2
    {"\x1b[27;5;104~", {kCtrlH}},
    {"\x1b[27;5;105~", {kCtrlI}},
    {"\x1b[27;5;109~", {kCtrlM}},
    {"\x1b[27;5;106~", {kCtrlJ}},
    {"\x1b[27;5;91~", {kCtrlLeftBracket}}, // Ctrl [
    {"\x1b[27;5;13~", {kCtrlEnter}},
    {"\x1b[27;2;13~", {kEnter}},   // Shift Enter
    {"\x1b[27;5;9~", {kCtrlTab}},
    {"\x1b[27;5;119~", {kCtrlW}},
    {"\x1b[27;5;115~", {kCtrlS}},
    {"\x1b[27;6;65~", {kCtrlA}},   // Ctrl Shift A
    {"\x1b[27;3;120~", {kAltX}},
    {"\x1b[27;3;127~", {kAltBackspace}},
    {"\x1b[27;2;127~", {kBackspace}}, // Shift Backspace
    {"\x1b[27;3;49~", {kAlt1}},
    {"\x1b[27;3;48~", {kAlt0}},
    {"\x1b[27;3;59~", {kAltSemicolon}},
    {"\x1b[27;3;47~", {kAltSlash}},
    {"\x1b[27;3;92~", {kAltBackslash}},
    // tmux extended-keys: CSI code ; m u for the keys it has no other form for
    {"\x1b[127;5u\x08", {kCtrlBackspace, kCtrlBackspace}}, // C-BSpace; Ctrl H stays ^H there
    {"\x1b[13;5u\r", {kCtrlEnter, kEnter}}, // C-Enter; Ctrl M stays ^M
    {"\x1b[27;5u", {kEsc}},        // C-Escape
    {"\x1b[65;6u", {kCtrlA}},      // C-S-a
    {"\x1b[1106343;5u", {}},       // C-BTab: a key number of tmux's own
    {"\x1b[1106361;5u", {}},       // C-KPEnter
    // Unknown sequences are swallowed whole
    {"\x1b[1106354;5uq", {typed('q')}}, // a tmux key number that leaks
    {"\x1b[?1;2cq", {typed('q')}}, // a device attributes report
    {"\x1b[99~q", {typed('q')}},
    {"\x1b[<0;10;5Mq", {typed('q')}}, // a mouse report
    {"\x1bOzq", {typed('q')}},
};
// clang-format on

std::string printable(const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        if (b == 0x1B) {
            out += "\\e";
        } else if (b < 0x20 || b >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

} // namespace

TEST(KeyDecoder, DecodesTheSequencesTerminalsSend) {
    for (const Row& row : kRows) {
        KeyDecoder decoder;
        EXPECT_EQ(decodeKeys(decoder, row.bytes), row.codes) << printable(row.bytes);
        EXPECT_FALSE(decoder.waiting()) << printable(row.bytes);
    }
}

TEST(KeyDecoder, SequenceSplitAcrossReadsDecodesAsInOne) {
    for (const Row& row : kRows) {
        const std::string bytes = row.bytes;
        for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
            KeyDecoder decoder;
            Codes codes = decodeKeys(decoder, bytes.substr(0, cut));
            const Codes rest = decodeKeys(decoder, bytes.substr(cut));
            codes.insert(codes.end(), rest.begin(), rest.end());
            EXPECT_EQ(codes, row.codes) << printable(bytes) << " cut at " << cut;
        }
    }
}

TEST(KeyDecoder, LoneEscIsEscOnlyAfterTheTimeout) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "\x1b"), Codes{});
    EXPECT_TRUE(decoder.waiting());
    decoder.timeout();
    EXPECT_EQ(decodeKeys(decoder, ""), Codes{kEsc});
    EXPECT_FALSE(decoder.waiting());

    // Before the timeout the next byte makes it Alt; after it, they are two keys.
    EXPECT_EQ(decodeKeys(decoder, "\x1b"), Codes{});
    EXPECT_EQ(decodeKeys(decoder, "x"), Codes{kAltX});
    EXPECT_EQ(decodeKeys(decoder, "\x1b", true), Codes{kEsc});
    EXPECT_EQ(decodeKeys(decoder, "x"), Codes{typed('x')});
}

// tmux and most xterm set-ups send Alt Esc as ESC ESC: read as two Esc presses, it ended the
// raw scan and made the key scan forget its key.
TEST(KeyDecoderRegression, EscEscWithinTheWaitIsAltEsc) {
    struct Case {
        std::string bytes;
        Codes codes;
    };
    const std::vector<Case> cases = {
        {"\x1b", {kEsc}},
        {"\x1b\x1b", {kAltEsc}},
        {"\x1b\x1bx", {kAltEsc, typed('x')}},
        {"\x1b\x1b\x1bk", {kAltEsc, kAltK}},
        {"\x1b\x1b\x1b", {kAltEsc, kEsc}},
        {"\x1b\x1b[A", {kAltUp}}, // followed by a sequence: Alt with that key
        {"\x1b\x1bOB", {kAltDown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        KeyDecoder whole;
        EXPECT_EQ(decodeKeys(whole, c.bytes, true), c.codes);
        // The same bytes one by one, each within the wait.
        KeyDecoder bytewise;
        Codes codes;
        for (const char b : c.bytes) {
            const Codes more = decodeKeys(bytewise, std::string(1, b));
            codes.insert(codes.end(), more.begin(), more.end());
        }
        const Codes rest = decodeKeys(bytewise, "", true);
        codes.insert(codes.end(), rest.begin(), rest.end());
        EXPECT_EQ(codes, c.codes);
    }
    // Apart, they are two Esc presses.
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "\x1b", true), Codes{kEsc});
    EXPECT_EQ(decodeKeys(decoder, "\x1b", true), Codes{kEsc});
}

TEST(KeyDecoder, TimeoutSettlesAnUnfinishedSequence) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "\x1b[", true), Codes{altKey('[')});
    EXPECT_EQ(decodeKeys(decoder, "\x1bO", true), Codes{kAltO});
    EXPECT_EQ(decodeKeys(decoder, "\x1b[1;5", true), Codes{}); // dropped, not typed
    EXPECT_EQ(decodeKeys(decoder, "\xe2\x94", true), Codes{}); // half a character
    EXPECT_EQ(decodeKeys(decoder, "a"), Codes{typed('a')});
}

TEST(KeyDecoder, ReportsTheShiftStateTheKeyImplies) {
    KeyDecoder decoder;
    decoder.feed("A\x1b[1;5C\x1bx\x01q");
    const std::uint8_t expected[] = {0x02, 0x04, 0x08, 0x04, 0x00};
    for (std::uint8_t shift : expected) {
        auto key = decoder.next();
        ASSERT_TRUE(key);
        EXPECT_EQ(key->shift, shift) << std::hex << key->code;
    }
}

TEST(KeyDecoder, KittyKeypadNumbersGiveTheKeypadCodes) {
    struct Pad {
        int number;
        std::uint16_t plain, withCtrl;
    };
    // clang-format off
    const Pad pads[] = {
        {57399, kPad0, kCtrlIns}, {57400, kPad1, kCtrlPadEnd}, {57401, kPad2, kCtrlPadDown},
        {57402, kPad3, kCtrlPadPgDn}, {57403, kPad4, kCtrlLeft}, {57404, kPad5, kCtrlPadCenter},
        {57405, kPad6, kCtrlRight}, {57406, kPad7, kCtrlPadHome}, {57407, kPad8, kCtrlPadUp},
        {57408, kPad9, kCtrlPadPgUp}, // KP_0 .. KP_9
        {57409, kPadDot, kCtrlDel}, // KP_DECIMAL
        {57410, kPadSlash, kCtrlPadSlash}, // KP_DIVIDE
        {57411, kPadStar, kCtrlPadStar}, // KP_MULTIPLY
        {57412, kPadMinus, kCtrlPadMinus}, // KP_SUBTRACT
        {57413, kPadPlus, kCtrlPadPlus}, // KP_ADD
        {57414, kKeypadEnter, kCtrlKeypadEnter}, // KP_ENTER
        {57415, typed('='), 0},      // KP_EQUAL: no such PC key, so only the character
        {57417, kPadLeft, kCtrlLeft}, {57418, kPadRight, kCtrlRight}, // KP_LEFT, KP_RIGHT
        {57419, kPadUp, kCtrlPadUp}, {57420, kPadDown, kCtrlPadDown}, // KP_UP, KP_DOWN
        {57421, kPadPgUp, kCtrlPadPgUp}, {57422, kPadPgDn, kCtrlPadPgDn}, // KP_PAGE_UP, KP_PAGE_DOWN
        {57423, kPadHome, kCtrlPadHome}, {57424, kPadEnd, kCtrlPadEnd}, // KP_HOME, KP_END
        {57425, kPadIns, kCtrlIns}, {57426, kPadDel, kCtrlDel}, // KP_INSERT, KP_DELETE
        {57427, kPadCenter, kCtrlPadCenter}, // KP_BEGIN
    };
    // clang-format on
    for (const Pad& pad : pads) {
        const std::string n = std::to_string(pad.number);
        KeyDecoder decoder;
        EXPECT_EQ(decodeKeys(decoder, "\x1b[" + n + "u"), Codes{pad.plain}) << n;
        const Codes ctrl = pad.withCtrl ? Codes{pad.withCtrl} : Codes{};
        EXPECT_EQ(decodeKeys(decoder, "\x1b[" + n + ";5u"), ctrl) << n << " with Ctrl";
    }
}

TEST(KeyDecoder, KittyEscNeedsNoTimeout) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "\x1b[27u"), Codes{kEsc});
    EXPECT_FALSE(decoder.waiting());
    // Typed fast after it, a letter stays a letter.
    EXPECT_EQ(decodeKeys(decoder, "\x1b[27ux"), (Codes{kEsc, typed('x')}));
}

TEST(KeyDecoder, BracketedPasteIsOneKeyWhateverItHolds) {
    // ESC, control bytes and sequences inside are text; the end mark split across reads.
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "a\x1b[20"), Codes{typed('a')});
    EXPECT_EQ(decodeKeys(decoder, "0~  mov\r\tx\x1b[A\x03\x1b"), Codes{});
    EXPECT_TRUE(decoder.pasting());
    EXPECT_FALSE(decoder.waiting()); // no lone-ESC wait inside a paste
    decoder.timeout();               // a pause in the middle changes nothing
    EXPECT_EQ(decodeKeys(decoder, "\x1b[20"), Codes{});
    decoder.feed("1~b");
    auto paste = decoder.next();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->code, platform::kPasteKey);
    EXPECT_EQ(paste->text, "  mov\r\tx\x1b[A\x03\x1b");
    EXPECT_EQ(decodeKeys(decoder, ""), Codes{typed('b')}); // b, a key again
    EXPECT_FALSE(decoder.pasting());
}

TEST(KeyDecoder, BracketedPasteSplitAnywhereGivesTheSameText) {
    const std::string bytes = "q\x1b[200~L1:\r  ret\x1b\x7f\x1b[201x\x1b[201~z";
    for (std::size_t first = 0; first <= bytes.size(); ++first) {
        for (std::size_t second = first; second <= bytes.size(); second += 3) {
            KeyDecoder decoder;
            decoder.feed(bytes.substr(0, first));
            if (decoder.pasting()) decoder.timeout(); // a pause inside the paste
            decoder.feed(bytes.substr(first, second - first));
            decoder.feed(bytes.substr(second));
            std::vector<std::string> got;
            while (auto key = decoder.next())
                got.push_back(key->code == platform::kPasteKey ? "paste:" + key->text
                                                               : std::to_string(key->code));
            const std::vector<std::string> want = {std::to_string(typed('q')),
                                                   "paste:L1:\r  ret\x1b\x7f\x1b[201x",
                                                   std::to_string(typed('z'))};
            EXPECT_EQ(got, want) << "cut at " << first << " and " << second;
        }
    }
}

TEST(KeyDecoder, PasteWithoutItsEndMarkEndsWhenTheHostGivesUp) {
    KeyDecoder decoder;
    decoder.feed("\x1b[200~ab\x1b[20");
    decoder.timeout();
    EXPECT_TRUE(decoder.pasting());
    decoder.endPaste(); // quiet for kPasteQuietMs
    auto paste = decoder.next();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->code, platform::kPasteKey);
    EXPECT_EQ(paste->text, "ab\x1b[20");
    EXPECT_EQ(decodeKeys(decoder, "x\x1b[201~y"), (Codes{typed('x'), typed('y')})); // a late mark
}

TEST(KeyDecoder, TerminalAnswersAreReportsNotKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "x\x1b[?1u y\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"),
              (Codes{typed('x'), kSpace, typed('y')}));
    using R = platform::TerminalReport;
    EXPECT_EQ(decoder.nextReport(), (R{R::kKeyboardFlags, 1}));
    EXPECT_EQ(decoder.nextReport(), (R{R::kDeviceAttributes, 0}));
    EXPECT_FALSE(decoder.nextReport());
}

TEST(Cp437, PastedTextKeepsLineEndsAndTabsAndDropsTheRest) {
    using platform::cp437::fromUtf8Text;
    EXPECT_EQ(fromUtf8Text("  mov ax,1\r\n\tret"), "  mov ax,1\r\n\tret");
    EXPECT_EQ(fromUtf8Text("caf\xc3\xa9 \xe2\x94\x80\xe2\x95\x90 \xe2\x98\xba"),
              "caf\x82 \xc4\xcd \x01"); // e acute, box lines, the smiling face
    EXPECT_EQ(fromUtf8Text("a\xe2\x82\xac"
                           "b"),
              "ab"); // the euro sign has no form
    EXPECT_EQ(fromUtf8Text(std::string("a\x1b[A\x01\x7f\x00z", 8)),
              "a[Az"); // control characters go
    EXPECT_EQ(fromUtf8Text("a\xff\xc3"
                           "b\xe2\x94"),
              "ab"); // bytes that are not UTF-8
}

namespace {

using platform::MouseEvent;
using Events = std::vector<MouseEvent>;

struct Decoded {
    Events events;
    Codes keys;
    bool operator==(const Decoded&) const = default;
};

Decoded decodeAll(KeyDecoder& decoder, std::string_view bytes, bool thenTimeout = false) {
    decoder.feed(bytes);
    if (thenTimeout) decoder.timeout();
    Decoded out;
    while (auto key = decoder.next()) {
        if (key->mouse) {
            EXPECT_EQ(key->code, 0u);
            EXPECT_EQ(key->shift, key->mouse->shift);
            out.events.push_back(*key->mouse);
        } else {
            out.keys.push_back(key->code);
        }
    }
    return out;
}

MouseEvent ev(MouseEvent::Kind kind, int button, int row, int column, std::uint8_t shift = 0) {
    return {kind, button, row, column, shift};
}

struct MouseRow {
    const char* bytes;
    Events events;
};

constexpr auto kPress = MouseEvent::kPress;
constexpr auto kRelease = MouseEvent::kRelease;
constexpr auto kDrag = MouseEvent::kDrag;
constexpr auto kWheelUp = MouseEvent::kWheelUp;
constexpr auto kWheelDown = MouseEvent::kWheelDown;

// Each report is followed by "q", which must come out as the one key.
// clang-format off
const MouseRow kMouseRows[] = {
    // SGR: CSI < buttons ; column ; row M, or m for a release; cells from 1
    {"\x1b[<0;1;1M", {ev(kPress, 0, 0, 0)}},
    {"\x1b[<0;10;5m", {ev(kRelease, 0, 4, 9)}},
    {"\x1b[<1;2;3M", {ev(kPress, 1, 2, 1)}},              // middle
    {"\x1b[<2;80;25M", {ev(kPress, 2, 24, 79)}},          // right, the last cell
    {"\x1b[<32;11;6M", {ev(kDrag, 0, 5, 10)}},
    {"\x1b[<64;3;4M", {ev(kWheelUp, 0, 3, 2)}},
    {"\x1b[<65;3;4M", {ev(kWheelDown, 0, 3, 2)}},
    {"\x1b[<4;1;1M", {ev(kPress, 0, 0, 0, 0x02)}},        // Shift
    {"\x1b[<8;1;1M", {ev(kPress, 0, 0, 0, 0x08)}},        // Alt
    {"\x1b[<16;1;1M", {ev(kPress, 0, 0, 0, 0x04)}},       // Ctrl
    {"\x1b[<28;1;1m", {ev(kRelease, 0, 0, 0, 0x0E)}},     // all three
    {"\x1b[<52;7;7M", {ev(kDrag, 0, 6, 6, 0x06)}},        // Ctrl Shift drag
    {"\x1b[<81;7;7M", {ev(kWheelDown, 0, 6, 6, 0x04)}},        // Ctrl wheel
    {"\x1b[<0;224;1M", {ev(kPress, 0, 0, 223)}},          // past 223: no limit in SGR
    {"\x1b[<0;300;240M", {ev(kPress, 0, 239, 299)}},
    {"\x1b[<66;1;1M", {}},                                // horizontal wheel: no use
    {"\x1b[<35;5;5M", {}},                                // motion without a button
    {"\x1b[<128;5;5M", {}},                               // the extra buttons
    // X10: CSI M, then buttons, column and row, each 32 plus the value, cells from 1
    {"\x1b[M !!", {ev(kPress, 0, 0, 0)}},
    {"\x1b[M\"*%", {ev(kPress, 2, 4, 9)}},
    {"\x1b[M#*%", {ev(kRelease, -1, 4, 9)}},              // the release does not say which
    {"\x1b[M@+&", {ev(kDrag, 0, 5, 10)}},
    {"\x1b[M`#$", {ev(kWheelUp, 0, 3, 2)}},
    {"\x1b[Ma#$", {ev(kWheelDown, 0, 3, 2)}},
    {"\x1b[M$!!", {ev(kPress, 0, 0, 0, 0x02)}},           // Shift
    {"\x1b[M0!!", {ev(kPress, 0, 0, 0, 0x04)}},           // Ctrl
    {"\x1b[M(!!", {ev(kPress, 0, 0, 0, 0x08)}},           // Alt
    {"\x1b[M \xff\xff", {ev(kPress, 0, 222, 222)}},       // the largest cell it can send
    {"\x1b[M  !", {}},                                    // column 0 is none
    // Broken SGR reports go whole
    {"\x1b[<0;10M", {}},                                  // a number short
    {"\x1b[<0;10;5;7M", {}},                              // one too many
    {"\x1b[<0;0;5M", {}},                                 // cell 0
    {"\x1b[<;10;5M", {}},                                 // no buttons
    {"\x1b[<0;10;5X", {}},                                // not M or m
    {"\x1b[<0:1;10;5M", {ev(kPress, 0, 4, 9)}},           // a sub-parameter is ignored
};
// clang-format on

} // namespace

TEST(MouseReports, DecodeToEventsNeverKeys) {
    for (const MouseRow& row : kMouseRows) {
        const std::string bytes = std::string(row.bytes) + "q";
        KeyDecoder decoder;
        EXPECT_EQ(decodeAll(decoder, bytes), (Decoded{row.events, {typed('q')}}))
            << printable(bytes);
        EXPECT_FALSE(decoder.waiting()) << printable(bytes);
        // The same in any two reads.
        for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
            KeyDecoder split;
            Decoded got = decodeAll(split, bytes.substr(0, cut));
            const Decoded rest = decodeAll(split, bytes.substr(cut));
            got.events.insert(got.events.end(), rest.events.begin(), rest.events.end());
            got.keys.insert(got.keys.end(), rest.keys.begin(), rest.keys.end());
            EXPECT_EQ(got, (Decoded{row.events, {typed('q')}}))
                << printable(bytes) << " cut at " << cut;
        }
    }
}

TEST(MouseReports, CutOffReportsLeaveNoByteInTheText) {
    struct Case {
        const char* bytes; // then the timeout, then "a"
    };
    const Case cases[] = {{"\x1b[<"}, {"\x1b[<0"}, {"\x1b[<0;10"}, {"\x1b[<0;10;5"},
                          {"\x1b[M"}, {"\x1b[M "}, {"\x1b[M !"}};
    for (const Case& c : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decodeAll(decoder, c.bytes), Decoded{}) << printable(c.bytes);
        EXPECT_TRUE(decoder.waiting());
        // A report already begun waits longer than a lone ESC does.
        EXPECT_EQ(decoder.waitMs(), KeyDecoder::kMouseReportWaitMs) << printable(c.bytes);
        EXPECT_EQ(decodeAll(decoder, "", true), Decoded{}) << printable(c.bytes);
        EXPECT_EQ(decodeAll(decoder, "a"), (Decoded{{}, {typed('a')}})) << printable(c.bytes);
    }
    // A key that begins before the report ends: the part of the report goes, the key stays.
    for (const char* bytes : {"\x1b[<0;10;5\x1b[A", "\x1b[M !\x1b[A"}) {
        KeyDecoder decoder;
        EXPECT_EQ(decodeAll(decoder, bytes), (Decoded{{}, {kUp}})) << printable(bytes);
    }
    // A control byte inside the older form ends it: the whole report goes.
    KeyDecoder decoder;
    EXPECT_EQ(decodeAll(decoder, "\x1b[M \x01!a"), (Decoded{{}, {typed('a')}}));
}
