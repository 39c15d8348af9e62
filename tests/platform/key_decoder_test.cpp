#include "platform/host/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Linux console
    {"\x1b[[A", {0x3B00}},         // F1
    {"\x1b[[E", {0x3F00}},         // F5
    {"\x1b[G", {0x4C00}},          // keypad 5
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
    // Extended keys (tmux extended-keys, kitty, modifyOtherKeys)
    {"\x1b[13;5u", {0x1C0A}},      // Ctrl Enter
    {"\x1b[127;5u", {0x0E7F}},     // Ctrl Backspace
    {"\x1b[127;3u", {0x0E00}},     // Alt Backspace
    {"\x1b[9;2u", {0x0F00}},       // Shift Tab
    {"\x1b[27u", {0x011B}},        // Esc
    {"\x1b[120;3u", {0x2D00}},     // Alt X
    {"\x1b[97;6u", {0x1E01}},      // Ctrl Shift A (kitty legacy)
    {"\x1b[104;5u", {0x2308}},     // Ctrl H
    {"\x1b[57414u", {0xE00D}},     // keypad Enter
    {"\x1b[57413;5u", {0x9000}},   // Ctrl keypad +
    {"\x1b[57413;133u", {0x9000}}, // Ctrl keypad + with NumLock
    {"\x1b[57418;5u", {0x7400}},   // Ctrl keypad Right
    {"\x1b[27;5;119~", {0x1117}},  // Ctrl W (modifyOtherKeys)
    {"\x1b[27;3;92~", {0x2B00}},   // Alt backslash (modifyOtherKeys)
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

    EXPECT_EQ(decodeKeys(decoder, "\x1b\x1b", true), (Codes{0x011B, 0x011B})); // Esc twice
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
