// The command key list and its viewer, and the about box.
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/help_text.h"
#include "support/test_machine.h"

using namespace platform::keys;

namespace {

std::string helpLine(int line) {
    return std::string(help::kText.data() + (line - 1) * help::kLineBytes, help::kLineBytes);
}

// The 36 cells the viewer shows for a line: the "~" as a blank, a blank behind the key.
std::string shown(int line) {
    std::string cells = helpLine(line).substr(0, 35) + " ";
    std::replace(cells.begin(), cells.end(), '~', ' ');
    return cells;
}

} // namespace

TEST(HelpText, SixtyLinesOfThirtyFiveCharactersWithKeysEndingInTheLastColumn) {
    // Sixty lines and four more line ends make 60 * 37 + 8 = 2228 bytes. The loop reads by offset,
    // so a wrong size has to stop the test here.
    ASSERT_EQ(help::kTextSize, 60u * 37 + 8);
    for (int line = 1; line <= 60; ++line) {
        const std::string text = helpLine(line);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.substr(35), "\r\n");
        if (line == 60) {
            EXPECT_EQ(text.substr(0, 35), std::string(35, ' '));
            continue;
        }
        const auto tilde = text.find('~');
        // If no "~" were found, tilde + 1 would wrap to 0 and the check below would look at the
        // first character.
        ASSERT_NE(tilde, std::string::npos);
        EXPECT_NE(text[34], ' ');        // the key text ends in the 35th column
        EXPECT_NE(text[tilde + 1], ' '); // and starts right behind the "~"
        EXPECT_NE(text[0], ' ');
    }
    EXPECT_EQ(helpLine(58).substr(0, 10), "Using Mivo");
    EXPECT_EQ(helpLine(58).substr(28, 7), "~Alt F1");
    EXPECT_EQ(helpLine(59).substr(0, 10), "About Mivo");
    EXPECT_EQ(helpLine(7).substr(0, 35), "Delete Line" + std::string(18, ' ') + "~Alt \\");
    EXPECT_EQ(std::string(help::kText.data() + 60 * 37, 8), "\r\n\r\n\r\n\r\n");
}

TEST(HelpViewer, PagesThroughTheListAndStopsAtBothEnds) {
    const struct {
        std::vector<std::uint16_t> keys;
        int firstLine; // shown on row 6
    } cases[] = {
        {{}, 1},
        {{kUp}, 1},
        {{kPgUp}, 1},
        {{kDown}, 16},
        {{kDown, kDown, kDown}, 46},
        {{kPgDn, kPgDn, kPgDn, kPgDn}, 46},
        {{kEnd}, 46},
        {{kEnd, kPgUp}, 31},
        {{kEnd, kUp, kUp, kUp, kUp}, 1},
        {{kPgDn, kPgDn, kHome}, 1},
        {{kDown, typed('a'), kF2}, 16},
    };
    for (const auto& c : cases) {
        TestMachine m;
        m.file("A.ASM", "text\r\n");
        m.keys({kF1});
        for (std::uint16_t k : c.keys) m.keys({k});
        m.start("A.ASM");
        SCOPED_TRACE(c.firstLine);
        for (int row = 0; row < 15; ++row)
            EXPECT_EQ(m.row(6 + row, 12, 36), shown(c.firstLine + row)) << m.screenText();
    }
}

TEST(HelpViewer, CommandInBlackKeyInBlueInTheFrame) {
    TestMachine m;
    m.file("A.ASM", "text\r\n");
    m.keys({kF1});
    m.start("A.ASM");
    // "End Of File" ... " Ctrl PgDn", the "~" shown as a blank in the key's colour.
    EXPECT_EQ(m.row(6, 12, 36), "End Of File" + std::string(15, ' ') + "Ctrl PgDn ");
    EXPECT_EQ(m.attrAt(6, 12), 0x70);
    EXPECT_EQ(m.attrAt(6, 36), 0x70);
    EXPECT_EQ(m.attrAt(6, 37), 0x71);
    EXPECT_EQ(m.attrAt(6, 47), 0x71);
    EXPECT_EQ(m.row(5, 10, 1), "\xDA");
    EXPECT_EQ(m.row(21, 49, 1), "\xD9");
}

TEST(HelpViewer, ShowsTheListAgainAfterASaveUsedTheBuffer) {
    TestMachine m;
    m.file("A.ASM", "text\r\n");
    m.keys({kF1, kEsc}).type("new ").keys({kF2, kF1, kEnd});
    m.start("A.ASM");
    EXPECT_EQ(m.read("A.ASM"), "new text\r\n");
    EXPECT_EQ(m.row(6, 12, 18), "Insert Local Label");
}

TEST(About, OnlyEscClosesIt) {
    for (const std::uint16_t closer : {kEnter, kEsc}) {
        TestMachine m;
        m.file("A.ASM", "text\r\n");
        // The box swallows the first Enter and the x in both runs. With Esc as closer, y reaches
        // the text; with a second Enter the box stays up and takes y too, so its cells can be
        // checked.
        m.keys({kCtrlF1, kEnter, typed('x'), closer, typed('y')});
        m.start("A.ASM");
        if (closer == kEsc) {
            EXPECT_EQ(m.line(0), "ytext");
        } else {
            EXPECT_EQ(m.line(0), "text");
            EXPECT_EQ(m.row(5, 20, 1), "\xD5"); // double horizontal border
            EXPECT_EQ(m.row(6, 38, 9), "Mivo v1.2");
            EXPECT_EQ(m.row(19, 34, 5), "<Esc>");
            EXPECT_EQ(m.attrAt(19, 34), 0x74);
            EXPECT_EQ(m.attrAt(19, 40), 0x71);
        }
    }
}
