#include <gtest/gtest.h>

#include "platform/host/osc52.h"

namespace {

TEST(Osc52, BoxDrawingBlockIsSentAsUtf8InBase64) {
    // CP437 corners and lines, CR LF between the two lines.
    const std::string block = "\xDA\xC4\xBF\r\n\xB3x\xB3";
    EXPECT_EQ(platform::osc52Sequence(block), "\x1b]52;c;4pSM4pSA4pSQCuKUgnjilII=\x1b\\");
}

TEST(Osc52, PaddingFollowsTheLengthAndAnEmptyBlockIsEmpty) {
    EXPECT_EQ(platform::osc52Sequence("a"), "\x1b]52;c;YQ==\x1b\\");
    EXPECT_EQ(platform::osc52Sequence("ab"), "\x1b]52;c;YWI=\x1b\\");
    EXPECT_EQ(platform::osc52Sequence("abc"), "\x1b]52;c;YWJj\x1b\\");
    EXPECT_EQ(platform::osc52Sequence(""), "\x1b]52;c;\x1b\\");
}

TEST(Osc52, NothingForTheLinuxConsoleADumbTerminalOrWhenTurnedOff) {
    struct Case {
        const char* term;
        const char* setting;
        bool wanted;
    };
    const Case cases[] = {
        {"xterm-256color", nullptr, true},
        {"tmux-256color", "1", true},
        {"linux", nullptr, false},
        {"linux-16color", nullptr, false},
        {"dumb", nullptr, false},
        {nullptr, nullptr, false},
        {"", nullptr, false},
        {"xterm", "0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::osc52Wanted(c.term, c.setting), c.wanted)
            << (c.term ? c.term : "(unset)") << " " << (c.setting ? c.setting : "(unset)");
}

} // namespace

// GNU screen keeps no clipboard of the terminal's, and prints an offer longer than its string
// buffer (about 760 bytes) as text over the editor's screen. Its windows have STY; over ssh
// only its TERM is left, which tmux gives only with TMUX set.
TEST(Osc52, GnuScreenPrintsALongOfferAsTextSoItGetsNone) {
    struct Case {
        const char* term;
        const char* sty;
        const char* tmux;
        bool wanted;
    };
    const Case cases[] = {
        {"screen", "123.pts-0.host", nullptr, false},
        {"screen-256color", "123.pts-0.host", nullptr, false},
        {"xterm-256color", "123.pts-0.host", nullptr, false}, // term set in .screenrc
        {"tmux-256color", "123.pts-0.host", "/tmp/tmux-0/default,1,0", false}, // tmux in screen
        {"screen", nullptr, nullptr, false},                           // ssh from a screen window
        {"screen-256color", nullptr, "/tmp/tmux-0/default,1,0", true}, // tmux's older TERM
        {"tmux-256color", nullptr, "/tmp/tmux-0/default,1,0", true},
        {"xterm-256color", nullptr, nullptr, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::osc52Wanted(c.term, nullptr, c.sty, c.tmux), c.wanted)
            << c.term << " STY=" << (c.sty ? c.sty : "(unset)")
            << " TMUX=" << (c.tmux ? c.tmux : "(unset)");
}
