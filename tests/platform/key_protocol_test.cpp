/*
 * Checks how a terminal's replies settle the key protocol, and that the escape sequences sent on
 * entry are undone on exit. Bytes go through KeyDecoder, which parts them into reports and keys;
 * the reports feed KeyProtocolQuery, whose choice is then compared. The choice is one input of
 * TerminalModes, whose strings are checked as text, with no terminal behind them. Order matters in
 * both halves: a flags report counts only ahead of the device attributes, and screen-bound modes
 * must be undone before the normal screen returns.
 */
#include "platform/host/key_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::KeyDecoder;
using platform::KeyProtocol;
using platform::KeyProtocolQuery;
using platform::TerminalModes;

namespace {

// The start-up handshake over the bytes that arrive within the wait, as the host runs it.
struct Handshake {
    // Keeps an unfinished sequence from one arrive() to the next, so a reply may be split at any
    // byte the tests choose.
    KeyDecoder decoder;
    KeyProtocolQuery query;
    std::vector<std::uint16_t> keys;

    // Both queues are drained after each feed, so a test sees the state a host would have after
    // that read. Returning the object lets a test chain reads.
    Handshake& arrive(std::string_view bytes) {
        decoder.feed(bytes);
        while (auto report = decoder.nextReport()) query.take(*report);
        while (auto key = decoder.next()) keys.push_back(key->code);
        return *this;
    }
};

} // namespace

TEST(KeyProtocolQuery, TheAnswerDecides) {
    struct Case {
        const char* terminal;
        const char* reply;
        KeyProtocol choice;
    };
    // The kitty row reports flags 0 and still selects kitty: that the report came decides, not its
    // value. The other rows hold device attributes alone.
    const Case cases[] = {
        {"kitty", "\x1b[?0u\x1b[?62;c", KeyProtocol::kKitty},
        {"xterm", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", KeyProtocol::kModifyOtherKeys},
        {"tmux", "\x1b[?1;2c", KeyProtocol::kModifyOtherKeys},
        {"alacritty", "\x1b[?6c", KeyProtocol::kModifyOtherKeys},
        {"VTE", "\x1b[?65;1;9c", KeyProtocol::kModifyOtherKeys},
    };
    for (const Case& c : cases) {
        Handshake h;
        h.arrive(c.reply);
        EXPECT_TRUE(h.query.answered()) << c.terminal;
        EXPECT_EQ(h.query.choice(), c.choice) << c.terminal;
        // A reply must not leak into the typed keys, and below, no half-read sequence may be left
        // to swallow the next key.
        EXPECT_TRUE(h.keys.empty()) << c.terminal;
        EXPECT_FALSE(h.decoder.waiting()) << c.terminal;
    }
}

TEST(KeyProtocolQuery, KeysTypedDuringTheWaitAreKept) {
    Handshake h;
    // Four reads cut both replies in the middle: joined they are a, ESC [?1u, ESC [?62;c, b.
    h.arrive("a\x1b[?1").arrive("u\x1b").arrive("[?62;").arrive("cb");
    EXPECT_TRUE(h.query.answered());
    EXPECT_EQ(h.query.choice(), KeyProtocol::kKitty);
    // High byte scan code, low byte ASCII: 1Eh with 61h is a, 30h with 62h is b.
    EXPECT_EQ(h.keys, (std::vector<std::uint16_t>{0x1E61, 0x3062}));
}

TEST(KeyProtocolQuery, NoAnswerMeansModifyOtherKeys) {
    Handshake h;
    h.arrive("");
    EXPECT_FALSE(h.query.answered()); // the host stops waiting at the deadline
    EXPECT_EQ(h.query.choice(), KeyProtocol::kModifyOtherKeys);
    // An answer that comes late is still taken; a flags report after the device attributes
    // is not an answer to this query.
    h.arrive("\x1b[?1u");
    EXPECT_EQ(h.query.choice(), KeyProtocol::kKitty);
    Handshake other;
    // The device attributes come first here and settle the query, so the flags report behind them
    // changes nothing.
    other.arrive("\x1b[?1;2c\x1b[?0u");
    EXPECT_EQ(other.query.choice(), KeyProtocol::kModifyOtherKeys);
}

TEST(TerminalModes, WhatIsTurnedOnIsTurnedOff) {
    struct Pair {
        const char* on;
        const char* off;
    };
    const Pair pairs[] = {
        {"\x1b[?1036h", "\x1b[?1036l"},
        {"\x1b[?2004h", "\x1b[?2004l"},
        {"\x1b=", "\x1b>"},
        {"\x1b[>4;2m", "\x1b[>4m"},
        {"\x1b[?1049h", "\x1b[?1049l"},
        {"\x1b[>1u", "\x1b[<u"},
        {"\x1b[?1000h", "\x1b[?1000l"},
        {"\x1b[?1002h", "\x1b[?1002l"},
        {"\x1b[?1006h", "\x1b[?1006l"},
    };
    for (KeyProtocol keys :
         {KeyProtocol::kLegacy, KeyProtocol::kModifyOtherKeys, KeyProtocol::kKitty}) {
        for (bool keypad : {true, false}) {
            const TerminalModes m{keypad, keys, keypad}; // the mouse with and without the keypad
            // Joined, because a mode may be set by either half; only the pairing matters here.
            const std::string on = m.enter() + m.enterScreen();
            const std::string off = m.leaveScreen() + m.leave();
            for (const Pair& p : pairs) {
                const bool turnedOn = on.find(p.on) != std::string::npos;
                // Equality works both ways: a mode left on fails, and so does switching off one
                // that was never set. With kLegacy neither ESC [>4;2m nor ESC [>4m may appear.
                EXPECT_EQ(turnedOn, off.find(p.off) != std::string::npos)
                    << p.off << " with keys " << static_cast<int>(keys);
            }
            EXPECT_EQ(on.find("\x1b[>4;2m") != std::string::npos,
                      keys == KeyProtocol::kModifyOtherKeys);
            EXPECT_EQ(on.find("\x1b[>1u") != std::string::npos, keys == KeyProtocol::kKitty);
            EXPECT_EQ(on.find("\x1b=") != std::string::npos, keypad);
            EXPECT_NE(on.find("\x1b[?2004h"), std::string::npos);
            EXPECT_EQ(on.find("\x1b[?1006h") != std::string::npos, m.mouse);
        }
    }
    // kitty's flags belong to the alternate screen: pushed on it, popped before leaving it.
    const TerminalModes kitty{true, KeyProtocol::kKitty};
    EXPECT_EQ(kitty.enterScreen(), "\x1b[?1049h\x1b[>1u");
    // rfind from position 0 matches only at the start, so this is a prefix test: region reset
    // first, then the pop.
    EXPECT_EQ(kitty.leaveScreen().rfind("\x1b[r\x1b[<u", 0), 0u);
    // The renderer's scroll region is reset before the normal screen shows again.
    for (const TerminalModes& m : {kitty, TerminalModes{}})
        EXPECT_LT(m.leaveScreen().find("\x1b[r"), m.leaveScreen().find("\x1b[?1049l"));
}

// Without an alternate screen the editor's last frame stayed under the shell's prompt: it is
// cleared once the normal screen is back.
TEST(TerminalModesRegression, WithoutAnAlternateScreenLeavingClearsTheScreen) {
    for (const bool clear : {false, true}) {
        TerminalModes m;
        m.clearOnLeave = clear;
        const std::string off = m.leaveScreen();
        const std::size_t cleared = off.find("\x1b[H\x1b[2J");
        EXPECT_EQ(cleared != std::string::npos, clear);
        // Without the clear, the position is npos, which is greater than any real one, so the
        // order check would pass and prove nothing.
        if (clear) {
            EXPECT_GT(cleared, off.find("\x1b[?1049l"));
        }
        // Entering never erases this way, whatever clearOnLeave says.
        EXPECT_EQ(m.enterScreen().find("\x1b[2J"), std::string::npos);
    }
}

TEST(TerminalModes, SwitchingKeyReportsLate) {
    const TerminalModes mok{true, KeyProtocol::kModifyOtherKeys};
    // The old protocol is switched off before the new one is pushed. With false the push is left
    // out, and only enterScreen() would send it. Switching to the protocol already in use sends
    // nothing.
    EXPECT_EQ(mok.switchKeys(KeyProtocol::kKitty, true), "\x1b[>4m\x1b[>1u");
    EXPECT_EQ(mok.switchKeys(KeyProtocol::kKitty, false), "\x1b[>4m");
    EXPECT_EQ(mok.switchKeys(KeyProtocol::kModifyOtherKeys, true), "");
}

TEST(TerminalModes, TheMouseOnlyWhereTheTerminalReportsIt) {
    struct Case {
        const char* term;
        const char* setting; // MIVO_MOUSE
        bool wanted;
    };
    // A null setting means the variable is unset, and the terminal name alone decides; "0" turns
    // the mouse off even where the name would allow it. A null or empty name gets no mouse.
    const Case cases[] = {
        {"xterm-256color", nullptr, true},
        {"xterm", "1", true},
        {"tmux-256color", nullptr, true},
        {"screen.xterm-256color", nullptr, true},
        {"screen", nullptr, true},
        {"alacritty", nullptr, true},
        {"xterm-kitty", nullptr, true},
        {"vte-256color", nullptr, true},
        {"xterm-256color", "0", false}, // the user keeps the terminal's own selection
        {"tmux", "0", false},
        {"linux", nullptr, false},
        {"dumb", nullptr, false},
        {"", nullptr, false},
        {nullptr, nullptr, false},
        {"vt100", nullptr, false},
        {"vt220", nullptr, false},
        {"ansi", nullptr, false},
        {"cons25", nullptr, false},
    };
    // The message swaps null pointers for text, since a null char pointer must not be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(platform::mouseWanted(c.term, c.setting), c.wanted)
            << (c.term ? c.term : "(unset)") << " MIVO_MOUSE=" << (c.setting ? c.setting : "");
}
