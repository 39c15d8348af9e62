/*
 * Checks the label list that Alt J opens: which lines count as labels, how the list scrolls, sorts
 * and pages, and where Enter puts the cursor and the view. Each step given to play is some keys
 * and then a check, and a step carries on from the state the one before it left. The list shows 15
 * names at a time on screen rows 4 to 18. Line numbers in the list count from 1, those from
 * cursor() from 0.
 */
#include "search/search_support.h"

namespace search_test {
namespace {

using LabelJump = SearchFixture;

// Local labels, forward references, two-character names and comments among the labels.
const std::vector<std::string> kSource = {
    "; demo: not a label",   // 1
    "start:  mov ax,@data",  // 2
    "        mov ds,ax",     // 3
    "L1:     dec cx",        // 4
    "        jnz L1",        // 5
    "        jmp >L2",       // 6
    "AB:     nop",           // 7
    "zeta:",                 // 8
    "L2:     ret",           // 9
    "  indented: nop",       // 10
    "Beta:   db 'a:b'",      // 11
    "print_string: ; entry", // 12
    "a:",                    // 13
};

std::string nameCells(TestMachine& m, int row) {
    return m.row(row, 49, 16);
}

// Also cuts a longer string to n, so the result always has exactly the width compared.
std::string padded(std::string s, std::size_t n = 16) {
    s.resize(n, ' ');
    return s;
}

TEST_F(LabelJump, ListsTheLabelsInTextOrder) {
    open(kSource);
    at(5, 3);
    run({kAltJ});
    // A corner, 16 cells for the name, a divider, 7 for the line number and a corner make the 26
    // cells from column 48.
    EXPECT_EQ(m.row(3, 48, 26),
              "\xDA" + std::string(16, '\xC4') + "\xC2" + std::string(7, '\xC4') + "\xBF");
    EXPECT_EQ(m.row(19, 48, 26),
              "\xC3" + std::string(16, '\xC4') + "\xC1" + std::string(7, '\xC4') + "\xB4");
    // L1, L2 and AB are left out although they start their lines, while the one-letter a: is
    // listed. The indented label and the colon inside the comment do not count either.
    const std::vector<std::pair<std::string, int>> expected = {
        {"start:", 2}, {"zeta:", 8}, {"Beta:", 11}, {"print_string:", 12}, {"a:", 13}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int row = 4 + static_cast<int>(i);
        EXPECT_EQ(nameCells(m, row), padded(expected[i].first)) << row;
        // The divider is at column 65, "L:" at 66 and 67, and the number starts at 68.
        EXPECT_EQ(m.row(row, 65, 8), padded("\xB3L:" + std::to_string(expected[i].second), 8));
        EXPECT_EQ(m.attrAt(row, 66), 0x70);
        EXPECT_EQ(m.attrAt(row, 68), 0x71);
    }
    EXPECT_EQ(m.row(9, 49, 16), std::string(16, ' ')); // rows below the last entry stay empty
    EXPECT_EQ(m.row(9, 65, 1), "\xB3");
    EXPECT_EQ(m.attrAt(4, 49), 0x1E); // the first entry selected
    EXPECT_EQ(m.attrAt(5, 49), 0x71);
    EXPECT_EQ(m.row(20, 53, 14), "5 Labels Found");
    EXPECT_EQ(m.row(24, 0, 77),
              "  [ Press <Enter> to jump to label, <F2> to sort, A,B,C..., <Esc> to cancel ]");
    EXPECT_EQ(m.attrAt(24, 4), 0x71);
    EXPECT_EQ(m.attrAt(24, 10), 0x74);
}

TEST_F(LabelJump, NoLabelsFound) {
    open({"  nop", "; x: y"});
    at(1, 4);
    play({{{kAltJ},
           [&] {
               // A colon inside a comment makes no label, so this text has none and a notice
               // appears in place of the list.
               EXPECT_EQ(m.row(24, 30, 19), "[ No labels Found ]");
               EXPECT_EQ(m.attrAt(24, 31), 0x74);
           }},
          {{kSpace}, [&] {
               // The next key clears the notice, and the cursor has not moved.
               EXPECT_EQ(cursor(), (std::pair{1, 4}));
               EXPECT_EQ(m.row(24, 1, 10), "<ESC> Menu");
           }}});
}

std::vector<std::string> numbered(int count, int gap = 1) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back("lab" + std::to_string(100 + i) + ":");
        for (int k = 1; k < gap; ++k) lines.push_back("  nop");
    }
    return lines;
}

TEST_F(LabelJump, EnterPutsTheLabelOnTheTenthRow) {
    open(numbered(30, 5)); // labels on lines 1, 6, 11, ...
    at(0, 7);
    // Down 20 times: label 21 on line 101.
    Keys k{kAltJ};
    for (int i = 0; i < 20; ++i) k.push_back(keys::kDown);
    play({{k + Keys{keys::kEnter},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{100, 7}));
               // 100 - 91 = 9 lines above the label put it on the tenth text row. Text starts at
               // screen row 2, hence row 11 below. The column stays 7 through the jump.
               EXPECT_EQ(ed().window.topLine, 91);
               EXPECT_EQ(m.row(11, 0, 7), "lab121:");
           }},
          {{kAltJ, keys::kDown, keys::kEnter}, [&] {
               EXPECT_EQ(cursor(), (std::pair{5, 7}));
               // Label 2 has only 5 lines above it, too few for the tenth row, so the view starts
               // at the top of the text.
               EXPECT_EQ(ed().window.topLine, 0);
           }}});
}

TEST_F(LabelJump, DownAndUpScrollAtTheEdgeRows) {
    open(numbered(20));
    Keys down{kAltJ};
    // 15 moves select the 16th label, one more than the rows hold, so the list scrolls by one and
    // the bar stays on the bottom row.
    for (int i = 0; i < 15; ++i) down.push_back(keys::kDown);
    play({{down,
           [&] {
               EXPECT_EQ(nameCells(m, 4), padded("lab102:"));
               EXPECT_EQ(nameCells(m, 18), padded("lab116:"));
               EXPECT_EQ(m.attrAt(18, 49), 0x1E);
               EXPECT_EQ(m.attrAt(17, 49), 0x71);
           }},
          {{keys::kUp},
           [&] {
               // Inside the window only the bar moves; the names stay put.
               EXPECT_EQ(m.attrAt(17, 49), 0x1E);
               EXPECT_EQ(nameCells(m, 4), padded("lab102:"));
           }},
          {Keys(13, keys::kUp),
           [&] {
               // 13 more moves take the bar from row 17 to row 4, still without scrolling. The
               // next Up scrolls, and the one after it finds the first label already on top and
               // does nothing.
               EXPECT_EQ(m.attrAt(4, 49), 0x1E);
               EXPECT_EQ(nameCells(m, 4), padded("lab102:"));
           }},
          {{keys::kUp},
           [&] {
               EXPECT_EQ(nameCells(m, 4), padded("lab101:"));
               EXPECT_EQ(m.attrAt(4, 49), 0x1E);
           }},
          {{keys::kUp}, [&] { EXPECT_EQ(nameCells(m, 4), padded("lab101:")); }}});
}

TEST_F(LabelJump, PagingWithTwentyLabels) {
    open(numbered(20));
    play({{{kAltJ, keys::kPgDn},
           [&] {
               // A page is 15 labels, so the second starts at the 16th and has only 5 left. The
               // rows below must be cleared of the first page's names.
               EXPECT_EQ(nameCells(m, 4), padded("lab116:"));
               EXPECT_EQ(nameCells(m, 8), padded("lab120:"));
               EXPECT_EQ(nameCells(m, 9), std::string(16, ' '));
               EXPECT_EQ(m.row(9, 65, 8), "\xB3       ");
               EXPECT_EQ(m.attrAt(4, 49), 0x1E);
           }},
          {{keys::kPgDn},
           [&] {
               // With no further page, the list moves back to show the last 15 of 20 and selects
               // the last one.
               EXPECT_EQ(nameCells(m, 4), padded("lab106:"));
               EXPECT_EQ(nameCells(m, 18), padded("lab120:"));
               EXPECT_EQ(m.attrAt(18, 49), 0x1E);
           }},
          {{keys::kHome},
           [&] {
               EXPECT_EQ(nameCells(m, 4), padded("lab101:"));
               EXPECT_EQ(m.attrAt(4, 49), 0x1E);
           }},
          {{keys::kEnd}, [&] { EXPECT_EQ(m.attrAt(18, 49), 0x1E); }}});
}

TEST_F(LabelJump, PagingWithFortyLabels) {
    open(numbered(40));
    play({{{kAltJ, keys::kPgDn},
           [&] {
               // With 40 labels the second page is full, and PgUp returns by the same 15.
               EXPECT_EQ(nameCells(m, 4), padded("lab116:"));
               EXPECT_EQ(nameCells(m, 18), padded("lab130:"));
           }},
          {{keys::kPgUp}, [&] {
               EXPECT_EQ(nameCells(m, 4), padded("lab101:"));
               EXPECT_EQ(m.attrAt(4, 49), 0x1E);
           }}});
}

TEST_F(LabelJump, F2SortsAndLettersJump) {
    open({"Delta:", "alpha:", "Bravo:", "LOOP:", "LOOP1:", "Bravo:", "Charlie:"});
    play({{{kAltJ, keys::kF2},
           [&] {
               // Names sort by character code: capitals come before small letters, and LOOP1:
               // before LOOP: because the colon takes part and 1 is lower than it.
               const std::vector<std::string> sorted = {
                   "Bravo:", "Bravo:", "Charlie:", "Delta:", "LOOP1:", "LOOP:", "alpha:"};
               for (std::size_t i = 0; i < sorted.size(); ++i)
                   EXPECT_EQ(nameCells(m, 4 + static_cast<int>(i)), padded(sorted[i]));
               EXPECT_EQ(m.row(4, 68, 1), "3"); // equal names keep their text order
               EXPECT_EQ(m.row(5, 68, 1), "6");
           }},
          {{keys::kF2}, [&] { EXPECT_EQ(nameCells(m, 4), padded("Delta:")); }},
          // A letter sorts first; no E: the last name below it.
          {{typed('e')},
           [&] {
               // A small letter finds capitalised names. Nothing starts with E, so the list goes
               // to Delta, the last name before it, and only four names remain to show.
               EXPECT_EQ(nameCells(m, 4), padded("Delta:"));
               EXPECT_EQ(m.attrAt(4, 49), 0x1E);
               EXPECT_EQ(nameCells(m, 5), padded("LOOP1:"));
               EXPECT_EQ(nameCells(m, 8), std::string(16, ' ')); // cleared below the last
           }},
          {{typed('c')}, [&] { EXPECT_EQ(nameCells(m, 4), padded("Charlie:")); }},
          {{keys::kDown, typed('5')},
           [&] {
               // Down had selected Delta below Charlie. No name starts with a digit or sorts below
               // one, so the selection stays and its row becomes the top one.
               EXPECT_EQ(nameCells(m, 4), padded("Delta:")); // the selection on top
               EXPECT_EQ(m.attrAt(4, 49), 0x1E);
           }},
          {{keys::kEnter}, [&] { EXPECT_EQ(cursor().first, 0); }}});
}

TEST_F(LabelJump, OneLabelIgnoresSortingAndLetters) {
    open({"  nop", "only:", "  ret"});
    play({{{kAltJ, keys::kF2, typed('x')},
           [&] {
               // F2 and a letter change nothing when there is a single label, and the count below
               // uses the singular.
               EXPECT_EQ(nameCells(m, 4), padded("only:"));
               EXPECT_EQ(m.row(20, 53, 13), "1 Label Found");
           }},
          {{keys::kEnter}, [&] { EXPECT_EQ(cursor().first, 1); }}});
}

TEST_F(LabelJump, MoreThan256LabelsListTheFirst256) {
    open(numbered(300));
    play({{{kAltJ, keys::kEnd}, [&] {
               EXPECT_EQ(m.row(20, 53, 16), "256 Labels Found");
               // The 256th label is lab356, since names start at 101; the other 44 are not listed.
               EXPECT_EQ(nameCells(m, 18), padded("lab356:"));
           }}});
}

} // namespace
} // namespace search_test
