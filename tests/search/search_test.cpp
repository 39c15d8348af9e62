/*
 * Feeds keys to the search commands through the main loop and compares the screen cells, the
 * cursor and the SearchState they leave. A test opens its text first, since ed() and the history
 * entries it presets belong to the loaded editor. It then uses run when one look after the last
 * key is enough, or play when a command has to be caught waiting for its next key. Text line n
 * stands on screen row n - topLine + 2, and messages and hints go to row 24.
 */
#include "search_support.h"

namespace search_test {
namespace {

using Search = SearchFixture;

// Matches for mov stand at (0, 7), (2, 2) and (3, 2), each in another spelling, so a count of 3
// means that case was ignored.
const std::vector<std::string> kThree = {"start: mov ax,1", "  nop", "  MOV bx,2", "  Mov cx,3",
                                         "  ret"};
const Keys kFindMov = Keys{keys::kF5} + text("mov") + Keys{keys::kEnter};

TEST_F(Search, DrawsTheDialog) {
    open(kThree);
    run({keys::kF5});
    EXPECT_EQ(m.row(9, 22, 11), "Search For:");
    EXPECT_EQ(m.attrAt(9, 22), 0x71);
    EXPECT_EQ(m.row(9, 58, 1), "\x19");
    EXPECT_EQ(m.attrAt(9, 58), 0x74);
    EXPECT_EQ(m.row(11, 22, 36), "[ ] Case Sensitive      [X] Find all");
    EXPECT_EQ(m.attrAt(11, 23), 0x71);
    EXPECT_EQ(m.row(13, 22, 37), "OK <Enter>   Cancel <Esc>   Help <F1>");
    EXPECT_EQ(m.attrAt(9, 34), 0x17);
    EXPECT_EQ(m.attrAt(9, 57), 0x17);
}

TEST_F(Search, FindAllStepsThroughEveryMatchAndCounts) {
    open(kThree);
    play({{kFindMov,
           [&] {
               EXPECT_EQ(cursor(), (std::pair{0, 7})); // from one column right of the cursor
               EXPECT_EQ(bottom().substr(0, 3), "mov");
               EXPECT_EQ(bottom().substr(25, 50),
                         "[ Press <SpaceBar> for next match, <Esc> to Exit ]");
               EXPECT_EQ(m.attrAt(2, 7), 0xF1);
               EXPECT_EQ(m.attrAt(2, 9), 0xF1);
               EXPECT_EQ(m.attrAt(2, 10), 0x1F);
           }},
          {{kSpace},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{2, 2}));
           }},
          {{kSpace},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{3, 2}));
           }},
          {{kSpace},
           [&] {
               // The third Space finds no further match, so the count takes the place of the key
               // hint.
               EXPECT_EQ(bottom().substr(0, 4), "mov ");
               EXPECT_EQ(bottom().substr(26, 24), "[ String found 3 times ]");
               EXPECT_EQ(m.attrAt(24, 26), 0x70);
               EXPECT_EQ(m.attrAt(24, 28), 0x74);
           }},
          {{keys::kEsc}, [&] {
               EXPECT_EQ(cursor(), (std::pair{3, 2}));
               EXPECT_EQ(bottom().substr(1, 10), "<ESC> Menu");
               EXPECT_FALSE(ed().screen.clockHidden);
           }}});
}

TEST_F(Search, TheOccurrenceUnderTheCursorIsNotFound) {
    open({"  nop", "  target", "  ret"});
    // The search starts at column 3, behind the start of target. Not Found also shows that it does
    // not come round to the cursor's own match.
    at(1, 2);
    play({{Keys{keys::kF5} + text("target") + Keys{keys::kEnter},
           [&] {
               EXPECT_EQ(bottom().substr(25, 13), "[ Not Found ]");
               EXPECT_EQ(m.attrAt(24, 27), 0x74);
           }},
          {{keys::kEsc}, [&] {
               EXPECT_EQ(cursor(), (std::pair{1, 2}));
           }}});
}

TEST_F(Search, FindAllOffStopsAndCtrlF5StepsOn) {
    open(kThree);
    // Tab to the options, Tab to Find all, Space flips it, Tab back to the field.
    play({{Keys{keys::kF5, keys::kTab, keys::kTab, kSpace, keys::kTab} + text("mov") +
               Keys{keys::kEnter},
           [&] {
               EXPECT_FALSE(ed().search.findAll);
               EXPECT_EQ(cursor(), (std::pair{0, 7}));
           }},
          {{kSpace, kCtrlF5},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{2, 2}));
           }},
          {{kSpace, kCtrlF5, kSpace, kCtrlF5},
           [&] { EXPECT_EQ(bottom().substr(26, 24), "[ String found 3 times ]"); }},
          {{kSpace}, [&] {
               EXPECT_EQ(cursor(), (std::pair{3, 2}));
           }}});
}

TEST_F(Search, CtrlF5DoesNothingBeforeAMatch) {
    open(kThree);
    // Text and length are set as after a search, but foundCount is left alone. CountsDoNotWrap
    // presets that too, and there the same key does search.
    setEntry(ed().search.searchHistory, 0, "mov");
    ed().search.searchLength = 3;
    run({kCtrlF5});
    EXPECT_EQ(cursor(), (std::pair{0, 0}));
    EXPECT_EQ(bottom().substr(1, 10), "<ESC> Menu");
}

TEST_F(Search, CaseSensitiveOptionAndTheHint) {
    open(kThree);
    play({{{keys::kF5, keys::kTab},
           [&] {
               EXPECT_EQ(bottom().substr(16, 46), "[ Press <SpaceBar> to change, <Tab> for next ]");
               EXPECT_EQ(m.attrAt(24, 0), 0x74);
               EXPECT_EQ(m.attrAt(24, 18), 0x71);
               EXPECT_EQ(m.attrAt(13, 22), 0x78); // the answer line dimmed
           }},
          {{kSpace}, [&] { EXPECT_EQ(m.row(11, 23, 1), "X"); }},
          {Keys{keys::kEsc} + text("Mov") + Keys{keys::kEnter}, [&] {
               EXPECT_TRUE(ed().search.caseSensitive);
               EXPECT_EQ(cursor(), (std::pair{3, 2}));
               EXPECT_EQ(m.attrAt(13, 22), 0x17); // the dialog is gone
           }}});
}

TEST_F(Search, HelpHintOnF1) {
    open(kThree);
    play({{{keys::kF5, keys::kF1},
           [&] {
               EXPECT_EQ(bottom().substr(14, 54),
                         "[ <Tab> switch to option fields, <Down> Show history ]");
               EXPECT_EQ(m.attrAt(24, 16), 0x74);
           }},
          {{kSpace}, [&] { EXPECT_EQ(bottom().substr(1, 10), "<ESC> Menu"); }}});
}

TEST_F(Search, EmptyTextOrEscSearchesNothing) {
    open(kThree);
    setEntry(ed().search.searchHistory, 0, "mov");
    // The field offers mov from entry 0, but Home and Enter search for nothing, and the second
    // dialog is left with Esc. A search would have moved the cursor to column 7.
    run({keys::kF5, keys::kHome, keys::kEnter, keys::kF5, keys::kEsc});
    EXPECT_EQ(cursor(), (std::pair{0, 0}));
    EXPECT_EQ(ed().search.foundCount, 0u);
}

TEST_F(Search, AMatchPastColumn79ScrollsJustEnough) {
    open({"x", std::string(85, ' ') + "abc"});
    run(Keys{keys::kF5} + text("abc") + Keys{keys::kEnter});
    // The match covers text columns 85 to 87. Scrolling by 9 puts it at screen columns 76 to 78
    // and leaves one cell free behind it.
    EXPECT_EQ(ed().window.leftColumn, 9);
    EXPECT_EQ(ed().window.cursorColumn, 76);
    EXPECT_EQ(m.attrAt(3, 76), 0xF1);
    EXPECT_EQ(m.attrAt(3, 78), 0xF1);
    EXPECT_EQ(m.attrAt(3, 79), 0x1F);
}

TEST_F(Search, APartlyHiddenMatchLightsOnlyItsVisibleCells) {
    open({"x", std::string(78, ' ') + "abcde", "abc"});
    run(Keys{keys::kF5} + text("abcde") + Keys{keys::kEnter});
    EXPECT_EQ(ed().window.leftColumn, 0);
    EXPECT_EQ(m.attrAt(3, 78), 0xF1);
    EXPECT_EQ(m.attrAt(3, 79), 0xF1);
    EXPECT_NE(m.attrAt(4, 0), 0xF1);
    EXPECT_NE(m.attrAt(4, 1), 0xF1);
}

TEST_F(Search, AMatchBelowTheViewComesOnTheFifthRow) {
    std::vector<std::string> lines(60, "  nop");
    lines[22] = "  found";
    lines[50] = "  found";
    open(lines);
    play({{Keys{keys::kF5} + text("found") + Keys{keys::kEnter},
           [&] {
               EXPECT_EQ(ed().window.topLine, 18);
               EXPECT_EQ(m.row(6, 2, 5), "found");
               EXPECT_EQ(m.attrAt(6, 2), 0xF1);
           }},
          {{kSpace}, [&] { EXPECT_EQ(ed().window.topLine, 46); }}});
}

TEST_F(Search, CountsDoNotWrap) {
    open({"a", "b", "a"});
    setEntry(ed().search.searchHistory, 0, "a");
    ed().search.searchLength = 1;
    ed().search.foundCount = 65535; // one match more passes 16 bits
    run({kCtrlF5, kSpace});
    EXPECT_EQ(bottom().substr(26, 28), "[ String found 65536 times ]");
}

TEST_F(Search, DownListsTheEarlierTextsAndEnterTakesOne) {
    open({"  nop", "  push bp", "  mov ax,1"});
    SearchState& s = ed().search;
    setEntry(s.searchHistory, 0, "now");
    for (int i = 1; i <= 9; ++i) setEntry(s.searchHistory, i, "text" + std::to_string(i));
    setEntry(s.searchHistory, 3, "push");
    setEntry(s.searchHistory, 4, "x");
    // Down first moves the field's text into the history: now goes to entry 1, the older texts
    // move up by one and text9 drops out. The rows therefore show what was set in entries 1 to 7.
    const std::vector<std::string> shown = {"text1", "text2", "push", "x",
                                            "text5", "text6", "text7"}; // entries 2 to 8
    play({{{keys::kF5, keys::kDown},
           [&] {
               EXPECT_EQ(entryText(s.searchHistory[1]), "now");
               EXPECT_EQ(entryText(s.searchHistory[9]), "text8");
               EXPECT_EQ(m.row(10, 32, 28), "\xD6" + std::string(26, '\xC4') + "\xB7");
               for (std::size_t i = 0; i < shown.size(); ++i) {
                   std::string expected = shown[i];
                   expected.resize(24, ' ');
                   EXPECT_EQ(m.row(11 + static_cast<int>(i), 34, 24), expected);
               }
               EXPECT_EQ(m.row(18, 32, 28), "\xC7" + std::string(26, '\xC4') + "\xB6");
               EXPECT_EQ(m.row(19, 34, 24), "OK <Enter>  Cancel <Esc>");
               EXPECT_EQ(m.attrAt(19, 34), 0x74);
               EXPECT_EQ(m.attrAt(11, 33), 0x1F);
           }},
          {{keys::kUp, keys::kDown, keys::kDown},
           [&] {
               // Up on the first row stays there, so two Downs reach the third row, push.
               EXPECT_EQ(m.attrAt(11, 33), 0x70);
               EXPECT_EQ(m.attrAt(13, 33), 0x1F);
           }},
          {{keys::kEnter},
           [&] {
               // Enter in the list just fills the field and uncovers the dialog; the search takes
               // a second Enter.
               EXPECT_EQ(m.row(9, 34, 5), "push ");
               EXPECT_EQ(m.row(13, 22, 37), "OK <Enter>   Cancel <Esc>   Help <F1>");
           }},
          {{keys::kEnter}, [&] {
               EXPECT_EQ(cursor(), (std::pair{1, 2}));
               EXPECT_EQ(s.searchLength, 4);
           }}});
}

TEST_F(Search, NoHistoryAvailable) {
    open(kThree);
    play({{{keys::kF5, keys::kDown},
           [&] {
               EXPECT_EQ(m.row(10, 32, 28), "\xDA" + std::string(26, '\xC4') + "\xBF");
               EXPECT_EQ(m.row(11, 34, 24), "[ No History Available ]");
           }},
          {{kSpace}, [&] {
               // The box had covered the options on row 11, so closing it must bring them back.
               EXPECT_EQ(m.row(11, 22, 36), "[ ] Case Sensitive      [X] Find all");
               EXPECT_EQ(bottom().substr(1, 10), "<ESC> Menu");
           }}});
}

TEST_F(Search, NextErrorFindsTheErrorLinesBelowOnly) {
    open({"#ERROR above", "  mov ax,1", "  nop  ; #error: bad", "#ERROR 2: operand", "  ret"});
    at(2, 9);
    SearchState& s = ed().search;
    setEntry(s.searchHistory, 0, "older");
    setEntry(s.searchHistory, 1, "oldest");
    play({{{kAltE},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{3, 0})); // not the one under the cursor
               EXPECT_EQ(bottom().substr(0, 6), "#ERROR");
               // Alt E overwrites entry 0 in place, so older is lost. The 24 characters are the
               // text, a zero byte and blanks, 6 + 1 + 17; the explicit 7 keeps the zero byte in
               // the expected string.
               const SearchState::Entry& e = s.searchHistory[0];
               EXPECT_EQ(std::string(e.begin(), e.begin() + 7), std::string("#ERROR\0", 7));
               EXPECT_EQ(std::string(e.begin() + 7, e.begin() + 24), std::string(17, ' '));
               EXPECT_EQ(entryText(s.searchHistory[1]), "oldest"); // nothing pushed
           }},
          {{kSpace}, [&] { EXPECT_EQ(bottom().substr(26, 23), "[ String found 1 time ]"); }},
          {{kSpace},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{3, 0}));
               // Case sensitive: the lower-case error line is no longer found.
               s.caseSensitive = true;
           }},
          {{keys::kCtrlHome, kAltE},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{3, 0}));
           }},
          {{keys::kEsc, keys::kF5}, [&] { EXPECT_EQ(m.row(9, 34, 6), "#ERROR"); }}});
}

} // namespace
} // namespace search_test
