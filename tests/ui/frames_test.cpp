/*
 * Checks the box drawing and the prompts and notices built on it by reading the fake screen. Tests
 * that look at shadows or leftovers first fill the screen with a known character and attribute, so
 * that untouched cells can be told from drawn ones. Prompts and notices that wait take their input
 * from the fake machine, so it is queued before the call. Many tests then check that the queue is
 * empty, which shows that the prompt read up to its answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "support/screen_expect.h"
#include "support/test_machine.h"
#include "ui/ui.h"

namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::typed;

// Holds the machine and the editor that m owns. m comes first because the initializer of ed needs
// it.
struct Frames : ::testing::Test {
    TestMachine m;
    Editor& ed = *(m.editor = std::make_unique<Editor>(m.fake));

    // Writes straight to the fake video memory, not through the editor. It overwrites everything,
    // so it belongs before the drawing under test.
    void fillScreen(char ch, std::uint8_t a) {
        for (auto& cell : m.fake.video) cell = {static_cast<std::uint8_t>(ch), a};
    }
};

TEST_F(Frames, BorderStyles) {
    // Top, middle and bottom row for each style: 0 is single lines, 1 has double horizontals, 2
    // double verticals, 3 double lines throughout.
    const char* expected[4][3] = {
        {"\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"},
        {"\xD5\xCD\xCD\xB8", "\xB3  \xB3", "\xD4\xCD\xCD\xBE"},
        {"\xD6\xC4\xC4\xB7", "\xBA  \xBA", "\xD3\xC4\xC4\xBD"},
        {"\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"},
    };
    for (int style = 0; style < 4; ++style) {
        // The numbers are row, column, width, height and style: 3, 5, 4, 3 covers rows 3 to 5 and
        // columns 5 to 8.
        drawFrameAt(ed, 3, 5, 4, 3, style);
        EXPECT_EQ(m.row(3, 5, 4), expected[style][0]) << style;
        EXPECT_EQ(m.row(4, 5, 4), expected[style][1]) << style;
        EXPECT_EQ(m.row(5, 5, 4), expected[style][2]) << style;
    }
    for (int r = 3; r <= 5; ++r)
        for (int c = 5; c < 9; ++c) EXPECT_EQ(m.attrAt(r, c), 0x70);
}

// With two rows the bottom border has to follow the top directly. Row 5 keeps its x characters; a
// middle row drawn by mistake would push the border down onto it.
TEST_F(Frames, HeightTwoHasNoMiddleRows) {
    fillScreen('x', 0x17);
    drawFrameAt(ed, 3, 5, 4, 2, 0);
    EXPECT_EQ(m.row(3, 5, 4), "\xDA\xC4\xC4\xBF");
    EXPECT_EQ(m.row(4, 5, 4), "\xC0\xC4\xC4\xD9");
    EXPECT_EQ(m.row(5, 5, 4), "xxxx");
}

TEST_F(Frames, ShadowKeepsCharactersAndDarkens) {
    fillScreen('x', 0x17);
    // Six wide and four high from row 3, column 5: the frame covers rows 3 to 6 and columns 5 to
    // 10. Its shadow falls on columns 11 and 12 and on row 7.
    drawFrameAt(ed, 3, 5, 6, 4, 0, {.attribute = 0x47});
    EXPECT_EQ(m.attrAt(3, 5), 0x47);
    // Right of the frame: from the second row down to the bottom row, two cells.
    EXPECT_EQ(m.attrAt(3, 11), 0x17);
    for (int r = 4; r <= 6; ++r) {
        EXPECT_EQ(m.attrAt(r, 11), 0x08) << r;
        EXPECT_EQ(m.attrAt(r, 12), 0x08) << r;
        EXPECT_EQ(m.attrAt(r, 13), 0x17) << r;
    }
    // Below: W cells starting two columns right of the left edge.
    EXPECT_EQ(m.attrAt(7, 6), 0x17);
    for (int c = 7; c <= 12; ++c) EXPECT_EQ(m.attrAt(7, c), 0x08) << c;
    EXPECT_EQ(m.attrAt(7, 13), 0x17);
    EXPECT_EQ(m.row(7, 7, 6), "xxxxxx");
    EXPECT_EQ(m.row(4, 11, 2), "xx");
}

TEST_F(Frames, SecondFrameShadowsTheFirst) {
    fillScreen(' ', 0x17);
    // The order of the two calls is the point: a shadow darkens what is already on the screen, so
    // the frame drawn later falls on the earlier one. The second covers columns 0 to 3, which puts
    // its right shadow on columns 4 and 5.
    drawFrameAt(ed, 3, 5, 10, 5, 3);
    drawFrameAt(ed, 2, 0, 4, 4, 0);
    // The second frame's right shadow falls on the first frame's left border.
    EXPECT_EQ(m.row(3, 4, 2), " \xC9");
    EXPECT_EQ(m.row(4, 4, 2), " \xBA");
    EXPECT_EQ(m.attrAt(3, 5), 0x08);
    EXPECT_EQ(m.attrAt(4, 5), 0x08);
    EXPECT_EQ(m.attrAt(4, 6), 0x70);
    // Its bottom shadow, row 6 from column 2 to 5, ends on that border too.
    EXPECT_EQ(m.row(6, 5, 1), "\xBA");
    EXPECT_EQ(m.attrAt(6, 5), 0x08);
    EXPECT_EQ(m.attrAt(6, 6), 0x70);
}

TEST_F(Frames, NoShadowWhenAsked) {
    fillScreen('x', 0x17);
    // The same frame as in the shadow test, so these two cells would be 08h if the shadow were
    // drawn.
    drawFrameAt(ed, 3, 5, 6, 4, 0, {.shadow = false});
    EXPECT_EQ(m.attrAt(4, 11), 0x17);
    EXPECT_EQ(m.attrAt(7, 8), 0x17);
}

struct ExitCase {
    std::uint16_t key;
    ExitAnswer answer;
};

// Deriving from Frames gives each key its own machine and editor.
class AskExit : public Frames, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(AskExit, Answers) {
    // A key that means nothing comes first and is passed over.
    m.keys({typed('x'), GetParam().key});
    EXPECT_EQ(askExit(ed), GetParam().answer);
    // Both keys are gone: the meaningless one was read and dropped, not left for the caller.
    EXPECT_TRUE(m.fake.keyQueue.empty());
}

// Each letter counts in both cases; Enter and Esc both mean No.
INSTANTIATE_TEST_SUITE_P(
    Frames, AskExit,
    ::testing::Values(ExitCase{typed('y'), ExitAnswer::Yes}, ExitCase{typed('Y'), ExitAnswer::Yes},
                      ExitCase{typed('s'), ExitAnswer::Save},
                      ExitCase{typed('S'), ExitAnswer::Save}, ExitCase{typed('n'), ExitAnswer::No},
                      ExitCase{typed('N'), ExitAnswer::No}, ExitCase{kEnter, ExitAnswer::No},
                      ExitCase{kEsc, ExitAnswer::No}));

TEST_F(Frames, ExitPromptLayout) {
    m.keys({kEsc});
    askExit(ed);
    EXPECT_EQ(m.row(8, 20, 2), "\xD6\xC4");
    EXPECT_EQ(m.row(9, 23, 25), "The File Has Been Changed");
    EXPECT_EQ(m.attrAt(9, 23), 0x74);
    EXPECT_EQ(m.row(10, 22, 27), std::string(27, '\xC4'));
    EXPECT_EQ(m.row(11, 25, 20), "Exit Without Saving?");
    EXPECT_EQ(m.row(13, 22, 27), "Yes  No  Save File and Exit");
    EXPECT_EQ(m.attrAt(13, 22), 0x71);
    EXPECT_EQ(m.attrAt(13, 23), 0x74);
    // Esc answers No, so No is the marked choice. It stands at columns 27 and 28 and the mark
    // takes a blank on each side, columns 26 to 29. The cursor goes to its first letter.
    EXPECT_EQ(m.attrAt(13, 26), 0x1F);
    EXPECT_EQ(m.attrAt(13, 29), 0x1F);
    EXPECT_EQ(m.attrAt(13, 30), 0x74);
    EXPECT_EQ(m.attrAt(13, 31), 0x71);
    EXPECT_EQ(m.attrAt(13, 32), 0x74);
    EXPECT_TRUE(screenRow(m, 13, 22, "Yes  No  Save File and Exit", "brrrBBBBrbrrrrrrrrrrrrrrrrr"));
    EXPECT_EQ(m.fake.cursor.row, 13);
    EXPECT_EQ(m.fake.cursor.column, 27);
}

TEST_F(Frames, ExitPromptHighlightsTheChoice) {
    m.keys({typed('y')});
    askExit(ed);
    EXPECT_EQ(m.row(13, 22, 27), "Yes  No  Save File and Exit");
    for (int c = 22; c < 25; ++c) EXPECT_EQ(m.attrAt(13, c), 0x1F);
    EXPECT_EQ(m.attrAt(13, 27), 0x74);
    EXPECT_EQ(m.attrAt(13, 28), 0x71);
    EXPECT_EQ(m.fake.cursor.column, 22);

    // The second prompt is drawn over the first on the same machine, so Yes at column 22 also has
    // to lose the mark it got from the y.
    m.keys({typed('s')});
    askExit(ed);
    EXPECT_EQ(m.row(13, 22, 27), "Yes  No  Save File and Exit");
    EXPECT_EQ(m.attrAt(13, 22), 0x71);
    EXPECT_EQ(m.attrAt(13, 23), 0x74);
    EXPECT_EQ(m.attrAt(13, 27), 0x71);
    EXPECT_EQ(m.attrAt(13, 28), 0x74);
    // The mark is checked on the word Save, columns 31 to 34; File, from column 36, keeps its
    // normal colour.
    for (int c = 31; c < 35; ++c) EXPECT_EQ(m.attrAt(13, c), 0x1F);
    EXPECT_EQ(m.attrAt(13, 36), 0x74);
    EXPECT_EQ(m.fake.cursor.column, 31);
}

// The file stays whole at the Yes: the save that follows replaces it once it is written.
TEST_F(Frames, OverwritePromptIgnoresSpaceAndKeepsTheFileOnYes) {
    m.file("OLD.ASM", "some text\r\n");
    // Space and q are no answers and are read past. Only the Y ends the prompt.
    m.keys({typed(' '), typed('q'), typed('Y')});
    EXPECT_TRUE(askOverwrite(ed, "OLD.ASM"));
    EXPECT_TRUE(m.fake.keyQueue.empty());
    EXPECT_EQ(m.read("OLD.ASM"), "some text\r\n");
    // The prompt may not leave the file open, as the save that follows has to replace it.
    EXPECT_EQ(m.dos.openHandles(), 0);
    EXPECT_EQ(m.row(10, 24, 19), "Overwrite OLD.ASM ?");
    EXPECT_EQ(m.attrAt(10, 24), 0x71);
    EXPECT_EQ(m.row(12, 31, 8), " Yes  No");
    // The colours are the reverse of the exit prompt's: here the initial is 74h and the rest of
    // the word 71h.
    EXPECT_EQ(m.attrAt(12, 32), 0x74);
    EXPECT_EQ(m.attrAt(12, 33), 0x71);
    EXPECT_EQ(m.fake.cursor.column, 38);
}

TEST_F(Frames, OverwritePromptNoKeepsTheFile) {
    for (std::uint16_t key : {typed('n'), typed('N'), kEsc, kEnter}) {
        // Written anew for each key, so one round that damaged the file could not affect the next.
        m.file("OLD.ASM", "keep");
        m.keys({key});
        EXPECT_FALSE(askOverwrite(ed, "OLD.ASM"));
        EXPECT_EQ(m.read("OLD.ASM"), "keep");
    }
}

TEST_F(Frames, LineLimitNotices) {
    // The stored limit is one below the number shown: 1999 reads as 2000 lines in both notices.
    ed.text.lineLimit = 1999;
    m.keys({typed('a')});
    showMemoryLimit(ed);
    EXPECT_EQ(m.row(9, 22, 27), "Available memory will limit");
    EXPECT_EQ(m.row(10, 23, 25), "file length to 2000 Lines");
    EXPECT_EQ(m.row(12, 22, 26), " Press any key to continue");
    EXPECT_EQ(m.attrAt(12, 23), 0x71);
    EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2");

    // The first notice used up its key, so the second needs one of its own.
    m.keys({typed('a')});
    showFileTooLong(ed);
    EXPECT_EQ(m.row(9, 17, 40), "The file exceeds the limit of 2000 lines");
    // The number starts 30 characters into the text, at column 17 + 30 = 47, and has its own
    // colour.
    EXPECT_EQ(m.attrAt(9, 47), 0x74);
    EXPECT_EQ(m.row(10, 17, 40), std::string(40, '\xC4'));
    EXPECT_EQ(m.row(11, 19, 37), "Press any key to select another file ");
    EXPECT_TRUE(m.fake.keyQueue.empty());
}

TEST_F(Frames, AnswerReaderTakesLettersInEitherCaseAndEnterOrEscAsCancel) {
    // answers lists the characters that may be returned, letters in upper case; a typed s comes
    // back as S. cancel is what Enter and Esc return, and 0 turns that off: with the list \r+ and
    // blank, Esc is passed over while Enter is returned as \r.
    struct Case {
        std::vector<std::uint16_t> keys;
        std::string answers;
        char cancel;
        char expected;
    } cases[] = {
        {{typed('x'), typed('s')}, "YNS", 'N', 'S'},
        {{typed('q'), kEnter}, "YNS", 'N', 'N'},
        {{kEsc}, "YN", 'N', 'N'},
        {{platform::keys::kF1, typed('Y')}, "YN", 'N', 'Y'},
        // Without a cancel answer, Enter and Esc answer only when listed.
        {{typed('n'), kEsc, kEnter}, "\r+ ", 0, '\r'},
        {{typed('y'), typed('+')}, "\r+ ", 0, '+'},
    };
    for (const Case& c : cases) {
        for (std::uint16_t k : c.keys) m.keys({k});
        EXPECT_EQ(readAnswer(ed, c.answers, c.cancel), c.expected) << c.answers;
        // The last key of each case is the one that answers, so nothing may be left over.
        EXPECT_TRUE(m.fake.keyQueue.empty()) << c.answers;
    }
}

TEST_F(Frames, BottomNoticeIsBracketedAndWaitsUnlessTold) {
    fillScreen('X', 0x17);
    m.keys({typed('k')});
    // Once the key is read the bottom row is redrawn with its normal content; the X cells under
    // the notice do not come back.
    EXPECT_EQ(showBottomNotice(ed, " Nothing to do ", {.column = 26}), typed('k'));
    EXPECT_TRUE(screenRow(m, 24, 35, "Mivo v1.2", "mmmmmmmmm")); // the bottom row is back

    fillScreen('X', 0x17);
    // The tilde is not shown; it switches the colour, so the text before it has the colour of
    // first and Found the other one. The opening bracket stands at the given column, 30. With
    // clearRow off, the X cells on both sides stay.
    showBottomNotice(ed, " No labels ~Found ",
                     {.column = 30, .first = 0x71, .clearRow = false, .waitForKey = false});
    EXPECT_TRUE(screenRow(m, 24, 28, "XX[ No labels Found ]X", "ttmbbbbbbbbbbbrrrrrrmt"));

    // A key is waiting, yet the notice may not take it when waitForKey is off; the last check
    // finds it still queued. clearRow keeps its default here, so the start of the row is blanked.
    m.keys({typed('k')});
    showBottomNotice(ed, " Nothing to do ", {.column = 26, .waitForKey = false});
    EXPECT_TRUE(screenRow(m, 24, 0, "   ", "mmm"));
    EXPECT_TRUE(screenRow(m, 24, 26, "[ Nothing to do ]", "mrrrrrrrrrrrrrrrm"));
    EXPECT_FALSE(m.fake.keyQueue.empty());
}

} // namespace

// The notice of lines shown cut waited for a key only: a click on it, as on every other
// notice, did nothing.
TEST_F(Frames, TheLongLinesNoticeTakesAClickOnIt) {
    ed.text.longLines = 2;
    ed.text.cutLines = 0;
    // The press is the only input given, with no key beside it, so the notice has to accept it in
    // place of one. It is put in before the call, like the keys elsewhere.
    m.fake.mouse({platform::MouseEvent::kPress, 0, 10, 30});
    showLinesCut(ed);
    EXPECT_TRUE(m.fake.keyQueue.empty());
}
