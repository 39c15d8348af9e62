#include "platform/host/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/platform.h"

using platform::decodeKeys;
using platform::KeyDecoder;
using Codes = std::vector<std::uint16_t>;

namespace {

struct Row {
    const char* bytes;
    Codes codes;
};

// clang-format off
const Row kRows[] = {
    // Cursor and editing keys, xterm and the DECCKM forms
    {"\x1b[A", {0x48E0}},          // Up
    {"\x1bOB", {0x50E0}},          // Down (DECCKM)
    {"\x1b[1;5A", {0x8DE0}},       // Ctrl Up
    {"\x1b[1;5C", {0x7400}},       // Ctrl Right: the keypad code
    {"\x1b[1;5D", {0x7300}},       // Ctrl Left: the keypad code
    {"\x1b[1;3D", {0x9B00}},       // Alt Left
    {"\x1b[H", {0x47E0}},          // Home, xterm
    {"\x1bOH", {0x47E0}},          // Home, DECCKM
    {"\x1b[1~", {0x47E0}},         // Home, tmux and screen
    {"\x1b[7~", {0x47E0}},         // Home, rxvt
    {"\x1b[F", {0x4FE0}},          // End, xterm
    {"\x1bOF", {0x4FE0}},          // End, DECCKM
    {"\x1b[4~", {0x4FE0}},         // End, tmux and screen
    {"\x1b[8~", {0x4FE0}},         // End, rxvt
    {"\x1b[1;5H", {0x77E0}},       // Ctrl Home
    {"\x1b[1;5F", {0x75E0}},       // Ctrl End
    {"\x1b[5~", {0x49E0}},         // PgUp
    {"\x1b[6~", {0x51E0}},         // PgDn
    {"\x1b[5;5~", {0x84E0}},       // Ctrl PgUp
    {"\x1b[6;5~", {0x76E0}},       // Ctrl PgDn
    {"\x1b[2~", {0x52E0}},         // Ins
    {"\x1b[3~", {0x53E0}},         // Del
    {"\x1b[2;2~", {0x5230}},       // Shift Ins
    {"\x1b[3;2~", {0x532E}},       // Shift Del
    {"\x1b[2;5~", {0x9200}},       // Ctrl Ins
    {"\x1b[3;5~", {0x9300}},       // Ctrl Del
    {"\x1b[Z", {0x0F00}},          // Shift Tab
    // Function keys
    {"\x1bOP", {0x3B00}},          // F1
    {"\x1bOS", {0x3E00}},          // F4
    {"\x1b[15~", {0x3F00}},        // F5
    {"\x1b[15;2~", {0x5800}},      // Shift F5
    {"\x1b[15;5~", {0x6200}},      // Ctrl F5
    {"\x1b[17;3~", {0x6D00}},      // Alt F6
    {"\x1b[17;5~", {0x6300}},      // Ctrl F6
    {"\x1b[17;2~", {0x5900}},      // Shift F6
    {"\x1b[18;2~", {0x5A00}},      // Shift F7
    {"\x1b[19;5~", {0x6500}},      // Ctrl F8
    {"\x1b[20;3~", {0x7000}},      // Alt F9
    {"\x1b[21~", {0x4400}},        // F10
    {"\x1b[23~", {0x8500}},        // F11
    {"\x1b[24~", {0x8600}},        // F12
    {"\x1b[23;3~", {0x8B00}},      // Alt F11
    {"\x1b[24;3~", {0x8C00}},      // Alt F12
    {"\x1b[23;2~", {0x8700}},      // Shift F11
    {"\x1b[24;5~", {0x8A00}},      // Ctrl F12
    {"\x1b[1;2P", {0x5400}},       // Shift F1
    {"\x1b[1;2Q", {0x5500}},       // Shift F2
    {"\x1b[1;5P", {0x5E00}},       // Ctrl F1
    {"\x1b[1;3P", {0x6800}},       // Alt F1
    {"\x1b[1;5Q", {0x5F00}},       // Ctrl F2
    {"\x1b[1;5R", {0x6000}},       // Ctrl F3
    // rxvt-unicode
    {"\x1b[2^", {0x9200}},         // Ctrl Ins
    {"\x1b[2$", {0x5230}},         // Shift Ins
    {"\x1b[3$", {0x532E}},         // Shift Del
    {"\x1b[7^", {0x77E0}},         // Ctrl Home
    {"\x1bOc", {0x7400}},          // Ctrl Right
    {"\x1b[a", {0x48E0}},          // Shift Up
    {"\x1b\x1b[17~", {0x6D00}},    // Alt F6
    {"\x1b\x1b[A", {0x9800}},      // Alt Up
    {"\x1b[11^", {0x5E00}},        // Ctrl F1
    {"\x1b[15^", {0x6200}},        // Ctrl F5
    {"\x1b[28~", {0x5800}},        // Shift F5
    {"\x1b[31~", {0x5A00}},        // Shift F7
    {"\x1b[11~", {0x3B00}},        // F1
    {"\x1b[26~", {0x5700}},        // Shift F4
    {"\x1b[34~", {0x5D00}},        // Shift F10
    // Linux console
    {"\x1b[[A", {0x3B00}},         // F1
    {"\x1b[[E", {0x3F00}},         // F5
    {"\x1b[G", {0x4C00}},          // keypad 5
    {"\x1bOl", {0x4E2B}},          // keypad + (application keypad)
    {"\x1b[25~", {0x5600}},        // Shift F3
    // Application keypad
    {"\x1bOM", {0xE00D}},          // keypad Enter
    {"\x1bO5k", {0x9000}},         // Ctrl keypad +
    {"\x1bO5m", {0x8E00}},         // Ctrl keypad -
    {"\x1bOk", {0x4E2B}},          // keypad +
    {"\x1bOo", {0xE02F}},          // keypad /
    {"\x1bOw", {0x4737}},          // keypad 7 (rxvt, Linux console)
    // Control bytes
    {"\x7f", {0x0E08}},            // Backspace
    {"\x08", {0x0E7F}},            // Ctrl Backspace
    {"\r", {0x1C0D}},              // Enter
    {"\n", {0xE00D}},              // keypad Enter (LF: tmux, alacritty)
    {"\t", {0x0F09}},              // Tab
    {"\x01", {0x1E01}},            // Ctrl A
    {"\x17", {0x1117}},            // Ctrl W
    {"\x10", {0x1910}},            // Ctrl P
    {"\x0b", {0x250B}},            // Ctrl K
    {"\x13", {0x1F13}},            // Ctrl S
    {"\x02", {0x3002}},            // Ctrl B
    {"\x03", {0x2E03}},            // Ctrl C
    {"\x1a", {0x2C1A}},            // Ctrl Z
    // Alt as ESC prefix
    {"\x1bx", {0x2D00}},           // Alt X
    {"\x1bX", {0x2D00}},           // Alt Shift X
    {"\x1bg", {0x2200}},           // Alt G
    {"\x1b" "1", {0x7800}},        // Alt 1
    {"\x1b" "0", {0x8100}},        // Alt 0
    {"\x1b;", {0x2700}},           // Alt ;
    {"\x1b/", {0x3500}},           // Alt /
    {"\x1b\\", {0x2B00}},          // Alt backslash
    {"\x1b\x7f", {0x0E00}},        // Alt Backspace
    {"\x1bP", {0x1900}},           // Alt P: not the start of a string
    // Printable text, with the US keyboard's scan codes
    {"a", {0x1E61}},
    {"A", {0x1E41}},
    {"0", {0x0B30}},
    {" ", {0x3920}},
    {"ab\x1b[Ac", {0x1E61, 0x3062, 0x48E0, 0x2E63}},
    // UTF-8 text as CP437, scan code 00h
    {"\xc3\xa9", {0x0082}},        // e acute
    {"\xe2\x94\x80", {0x00C4}},    // box horizontal
    {"\xe2\x98\xba", {0x0001}},    // smiling face
    {"x\xe2\x82\xac" "y", {0x2D78, 0x1579}}, // the euro sign has no CP437 form: dropped
    // kitty keyboard protocol, flags 1
    {"\x1b[27u", {0x011B}},        // Esc
    {"\x1b[120;3u", {0x2D00}},     // Alt X
    {"\x1b[120;4u", {0x2D00}},     // Alt Shift X
    {"\x1b[97;6u", {0x1E01}},      // Ctrl Shift A (also kitty legacy)
    {"\x1b[97;5:1u", {0x1E01}},    // Ctrl A with an event type
    {"\x1b[104;5u", {0x2308}},     // Ctrl H, not Ctrl Backspace
    {"\x1b[105;5u", {0x1709}},     // Ctrl I, not Tab
    {"\x1b[109;5u", {0x320D}},     // Ctrl M, not Enter
    {"\x1b[106;5u", {0x240A}},     // Ctrl J, not keypad Enter
    {"\x1b[91;5u", {0x1A1B}},      // Ctrl [, not Esc
    {"\x1b[119;5u", {0x1117}},     // Ctrl W
    {"\x1b[98;5u", {0x3002}},      // Ctrl B
    {"\x1b[115;5u", {0x1F13}},     // Ctrl S
    {"\x1b[107;5u", {0x250B}},     // Ctrl K
    {"\x1b[112;5u", {0x1910}},     // Ctrl P
    {"\x1b[99;5u", {0x2E03}},      // Ctrl C
    {"\x1b[127;5u", {0x0E7F}},     // Ctrl Backspace
    {"\x1b[127;3u", {0x0E00}},     // Alt Backspace
    {"\x1b[127;2u", {0x0E08}},     // Shift Backspace
    {"\x1b[13;5u", {0x1C0A}},      // Ctrl Enter
    {"\x1b[13;3u", {0x1C00}},      // Alt Enter
    {"\x1b[9;2u", {0x0F00}},       // Shift Tab
    {"\x1b[9;5u", {0x9400}},       // Ctrl Tab
    {"\x1b[9;3u", {0xA500}},       // Alt Tab
    {"\x1b[27;3u", {0x0100}},      // Alt Esc
    {"\x1b[49;3u", {0x7800}},      // Alt 1
    {"\x1b[48;3u", {0x8100}},      // Alt 0
    {"\x1b[59;3u", {0x2700}},      // Alt ;
    {"\x1b[47;3u", {0x3500}},      // Alt /
    {"\x1b[92;3u", {0x2B00}},      // Alt backslash
    {"\x1b[97;69u", {0x1E01}},     // Ctrl A with CapsLock
    {"\x1b[P", {0x3B00}},          // F1
    {"\x1b[1;5P", {0x5E00}},       // Ctrl F1
    {"\x1b[57413;133u", {0x9000}}, // Ctrl keypad + with NumLock
    {"\x1b[57414;129u", {0xE00D}}, // keypad Enter with NumLock
    {"\x1b[57412;5u", {0x8E00}},   // Ctrl keypad -
    {"\x1b[57418;5u", {0x7400}},   // Ctrl keypad Right
    {"\x1b[57417;5u", {0x7300}},   // Ctrl keypad Left
    {"\x1b[57425;2u", {0x5230}},   // Shift keypad Ins
    {"\x1b[57426;2u", {0x532E}},   // Shift keypad Del
    {"\x1b[57425;5u", {0x9200}},   // Ctrl keypad Ins
    {"\x1b[57426;5u", {0x9300}},   // Ctrl keypad Del
    {"\x1b[57423;5u", {0x7700}},   // Ctrl keypad Home
    {"\x1b[57422;5u", {0x7600}},   // Ctrl keypad PgDn
    {"\x1b[57413;3u", {0x4E00}},   // Alt keypad +
    {"\x1b[57414;3u", {0xA600}},   // Alt keypad Enter
    {"\x1b[57427~", {0x4C00}},     // keypad 5 (KP_BEGIN)
    {"\x1b[1E", {0x4C00}},         // keypad 5, the other form
    // xterm modifyOtherKeys level 2
    {"\x1b[27;5;104~", {0x2308}},  // Ctrl H
    {"\x1b[27;5;105~", {0x1709}},  // Ctrl I
    {"\x1b[27;5;109~", {0x320D}},  // Ctrl M
    {"\x1b[27;5;106~", {0x240A}},  // Ctrl J
    {"\x1b[27;5;91~", {0x1A1B}},   // Ctrl [
    {"\x1b[27;5;13~", {0x1C0A}},   // Ctrl Enter
    {"\x1b[27;2;13~", {0x1C0D}},   // Shift Enter
    {"\x1b[27;5;9~", {0x9400}},    // Ctrl Tab
    {"\x1b[27;5;119~", {0x1117}},  // Ctrl W
    {"\x1b[27;5;115~", {0x1F13}},  // Ctrl S
    {"\x1b[27;6;65~", {0x1E01}},   // Ctrl Shift A
    {"\x1b[27;3;120~", {0x2D00}},  // Alt X
    {"\x1b[27;3;127~", {0x0E00}},  // Alt Backspace
    {"\x1b[27;2;127~", {0x0E08}},  // Shift Backspace
    {"\x1b[27;3;49~", {0x7800}},   // Alt 1
    {"\x1b[27;3;48~", {0x8100}},   // Alt 0
    {"\x1b[27;3;59~", {0x2700}},   // Alt ;
    {"\x1b[27;3;47~", {0x3500}},   // Alt /
    {"\x1b[27;3;92~", {0x2B00}},   // Alt backslash
    // tmux extended-keys: CSI code ; m u for the keys it has no other form for
    {"\x1b[127;5u\x08", {0x0E7F, 0x0E7F}}, // C-BSpace; Ctrl H stays ^H there
    {"\x1b[13;5u\r", {0x1C0A, 0x1C0D}},    // C-Enter; Ctrl M stays ^M
    {"\x1b[27;5u", {0x011B}},      // C-Escape
    {"\x1b[65;6u", {0x1E01}},      // C-S-a
    {"\x1b[1106343;5u", {}},       // C-BTab: a key number of tmux's own
    {"\x1b[1106361;5u", {}},       // C-KPEnter
    // Unknown sequences are swallowed whole
    {"\x1b[1106354;5uq", {0x1071}}, // a tmux key number that leaks
    {"\x1b[?1;2cq", {0x1071}},      // a device attributes report
    {"\x1b[99~q", {0x1071}},
    {"\x1b[<0;10;5Mq", {0x1071}},   // a mouse report
    {"\x1bOzq", {0x1071}},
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
    EXPECT_EQ(decodeKeys(decoder, ""), Codes{0x011B});
    EXPECT_FALSE(decoder.waiting());

    // Before the timeout the next byte makes it Alt; after it, they are two keys.
    EXPECT_EQ(decodeKeys(decoder, "\x1b"), Codes{});
    EXPECT_EQ(decodeKeys(decoder, "x"), Codes{0x2D00});
    EXPECT_EQ(decodeKeys(decoder, "\x1b", true), Codes{0x011B});
    EXPECT_EQ(decodeKeys(decoder, "x"), Codes{0x2D78});
}

// tmux and most xterm set-ups send Alt Esc as ESC ESC: read as two Esc presses, it ended the
// raw scan and made the key scan forget its key.
TEST(KeyDecoderRegression, EscEscWithinTheWaitIsAltEsc) {
    struct Case {
        std::string bytes;
        Codes codes;
    };
    const std::vector<Case> cases = {
        {"\x1b", {0x011B}},
        {"\x1b\x1b", {0x0100}},
        {"\x1b\x1bx", {0x0100, 0x2D78}},
        {"\x1b\x1b\x1bk", {0x0100, 0x2500}},
        {"\x1b\x1b\x1b", {0x0100, 0x011B}},
        {"\x1b\x1b[A", {0x9800}}, // followed by a sequence: Alt with that key
        {"\x1b\x1bOB", {0xA000}},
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
    EXPECT_EQ(decodeKeys(decoder, "\x1b", true), Codes{0x011B});
    EXPECT_EQ(decodeKeys(decoder, "\x1b", true), Codes{0x011B});
}

TEST(KeyDecoder, TimeoutSettlesAnUnfinishedSequence) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "\x1b[", true), Codes{0x1A00}); // Alt [
    EXPECT_EQ(decodeKeys(decoder, "\x1bO", true), Codes{0x1800}); // Alt O
    EXPECT_EQ(decodeKeys(decoder, "\x1b[1;5", true), Codes{});    // dropped, not typed
    EXPECT_EQ(decodeKeys(decoder, "\xe2\x94", true), Codes{});    // half a character
    EXPECT_EQ(decodeKeys(decoder, "a"), Codes{0x1E61});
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
        {57399, 0x5230, 0x9200}, {57400, 0x4F31, 0x7500}, {57401, 0x5032, 0x9100},
        {57402, 0x5133, 0x7600}, {57403, 0x4B34, 0x7300}, {57404, 0x4C35, 0x8F00},
        {57405, 0x4D36, 0x7400}, {57406, 0x4737, 0x7700}, {57407, 0x4838, 0x8D00},
        {57408, 0x4939, 0x8400}, // KP_0 .. KP_9
        {57409, 0x532E, 0x9300}, // KP_DECIMAL
        {57410, 0xE02F, 0x9500}, // KP_DIVIDE
        {57411, 0x372A, 0x9600}, // KP_MULTIPLY
        {57412, 0x4A2D, 0x8E00}, // KP_SUBTRACT
        {57413, 0x4E2B, 0x9000}, // KP_ADD
        {57414, 0xE00D, 0xE00A}, // KP_ENTER
        {57415, 0x0D3D, 0},      // KP_EQUAL: no such PC key, so only the character
        {57417, 0x4B00, 0x7300}, {57418, 0x4D00, 0x7400}, // KP_LEFT, KP_RIGHT
        {57419, 0x4800, 0x8D00}, {57420, 0x5000, 0x9100}, // KP_UP, KP_DOWN
        {57421, 0x4900, 0x8400}, {57422, 0x5100, 0x7600}, // KP_PAGE_UP, KP_PAGE_DOWN
        {57423, 0x4700, 0x7700}, {57424, 0x4F00, 0x7500}, // KP_HOME, KP_END
        {57425, 0x5200, 0x9200}, {57426, 0x5300, 0x9300}, // KP_INSERT, KP_DELETE
        {57427, 0x4C00, 0x8F00}, // KP_BEGIN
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
    EXPECT_EQ(decodeKeys(decoder, "\x1b[27u"), Codes{0x011B});
    EXPECT_FALSE(decoder.waiting());
    // Typed fast after it, a letter stays a letter.
    EXPECT_EQ(decodeKeys(decoder, "\x1b[27ux"), (Codes{0x011B, 0x2D78}));
}

TEST(KeyDecoder, BracketedPasteIsOneKeyWhateverItHolds) {
    // ESC, control bytes and sequences inside are text; the end mark split across reads.
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "a\x1b[20"), Codes{0x1E61});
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
    EXPECT_EQ(decodeKeys(decoder, ""), Codes{0x3062}); // b, a key again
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
            const std::vector<std::string> want = {std::to_string(0x1071),
                                                   "paste:L1:\r  ret\x1b\x7f\x1b[201x",
                                                   std::to_string(0x2C7A)};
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
    EXPECT_EQ(decodeKeys(decoder, "x\x1b[201~y"), (Codes{0x2D78, 0x1579})); // a late mark
}

TEST(KeyDecoder, TerminalAnswersAreReportsNotKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "x\x1b[?1u y\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"),
              (Codes{0x2D78, 0x3920, 0x1579}));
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
constexpr auto kUp = MouseEvent::kWheelUp;
constexpr auto kDown = MouseEvent::kWheelDown;

// Each report is followed by "q", which must come out as the one key.
// clang-format off
const MouseRow kMouseRows[] = {
    // SGR: CSI < buttons ; column ; row M, or m for a release; cells from 1
    {"\x1b[<0;1;1M", {ev(kPress, 0, 0, 0)}},
    {"\x1b[<0;10;5m", {ev(kRelease, 0, 4, 9)}},
    {"\x1b[<1;2;3M", {ev(kPress, 1, 2, 1)}},              // middle
    {"\x1b[<2;80;25M", {ev(kPress, 2, 24, 79)}},          // right, the last cell
    {"\x1b[<32;11;6M", {ev(kDrag, 0, 5, 10)}},
    {"\x1b[<64;3;4M", {ev(kUp, 0, 3, 2)}},
    {"\x1b[<65;3;4M", {ev(kDown, 0, 3, 2)}},
    {"\x1b[<4;1;1M", {ev(kPress, 0, 0, 0, 0x02)}},        // Shift
    {"\x1b[<8;1;1M", {ev(kPress, 0, 0, 0, 0x08)}},        // Alt
    {"\x1b[<16;1;1M", {ev(kPress, 0, 0, 0, 0x04)}},       // Ctrl
    {"\x1b[<28;1;1m", {ev(kRelease, 0, 0, 0, 0x0E)}},     // all three
    {"\x1b[<52;7;7M", {ev(kDrag, 0, 6, 6, 0x06)}},        // Ctrl Shift drag
    {"\x1b[<81;7;7M", {ev(kDown, 0, 6, 6, 0x04)}},        // Ctrl wheel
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
    {"\x1b[M`#$", {ev(kUp, 0, 3, 2)}},
    {"\x1b[Ma#$", {ev(kDown, 0, 3, 2)}},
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
        EXPECT_EQ(decodeAll(decoder, bytes), (Decoded{row.events, {0x1071}})) << printable(bytes);
        EXPECT_FALSE(decoder.waiting()) << printable(bytes);
        // The same in any two reads.
        for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
            KeyDecoder split;
            Decoded got = decodeAll(split, bytes.substr(0, cut));
            const Decoded rest = decodeAll(split, bytes.substr(cut));
            got.events.insert(got.events.end(), rest.events.begin(), rest.events.end());
            got.keys.insert(got.keys.end(), rest.keys.begin(), rest.keys.end());
            EXPECT_EQ(got, (Decoded{row.events, {0x1071}}))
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
        EXPECT_EQ(decodeAll(decoder, "a"), (Decoded{{}, {0x1E61}})) << printable(c.bytes);
    }
    // A key that begins before the report ends: the part of the report goes, the key stays.
    for (const char* bytes : {"\x1b[<0;10;5\x1b[A", "\x1b[M !\x1b[A"}) {
        KeyDecoder decoder;
        EXPECT_EQ(decodeAll(decoder, bytes), (Decoded{{}, {0x48E0}})) << printable(bytes);
    }
    // A control byte inside the older form ends it: the whole report goes.
    KeyDecoder decoder;
    EXPECT_EQ(decodeAll(decoder, "\x1b[M \x01!a"), (Decoded{{}, {0x1E61}}));
}
