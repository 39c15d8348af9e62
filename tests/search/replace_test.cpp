/*
 * Plays the replace command key by key and checks the dialog, the messages in the bottom row, the
 * cursor and the text. The dialog takes the search text and the replacement, then the cursor stops
 * at a match and waits for an answer: Enter replaces, Space skips and "+" replaces the rest
 * without asking. With Replace all on, a final count stays in the bottom row until the next key,
 * so many steps end with an extra Space. In play each group of keys comes with the checks made
 * after it.
 */
#include "search_support.h"

namespace search_test {
namespace {

using Replace = SearchFixture;

// Shift F5, the search text, Enter, the replacement, Enter.
Keys replacing(const std::string& from, const std::string& to) {
    // An empty text adds no keys, and the field then keeps what its history slot 0 holds. For an
    // empty replacement the tests clear that slot first.
    return Keys{kShiftF5} + text(from) + Keys{keys::kEnter} + text(to) + Keys{keys::kEnter};
}

const std::string kTo93 = "mov ax" + std::string(88, '.'); // last character at column 93
const std::string kTo94 = "mov ax" + std::string(89, '.'); // last character at column 94

TEST_F(Replace, DrawsTheDialog) {
    open({"  nop"});
    setEntry(ed().search.replaceHistory, 0, "old");
    run({kShiftF5});
    EXPECT_EQ(m.row(8, 20, 11), "Search For:");
    EXPECT_EQ(m.row(8, 58, 1), "\x19");
    EXPECT_EQ(m.row(10, 20, 13), "Replace with:");
    EXPECT_EQ(m.row(10, 34, 4), "old ");
    EXPECT_EQ(m.attrAt(10, 34), 0x17);
    EXPECT_EQ(m.row(10, 58, 1), "\x19");
    EXPECT_EQ(m.row(12, 20, 39), "[ ] Case Sensitive      [X] Replace all");
    EXPECT_EQ(m.row(14, 20, 37), "OK <Enter>   Cancel <Esc>   Help <F1>");
    EXPECT_EQ(m.attrAt(8, 34), 0x17);
}

TEST_F(Replace, PlusReplacesEveryOccurrenceFromTheCursorOn) {
    open({"  mov ax,1", "  mov ax,2", "  add ax,bx", "  ret"});
    at(0, 6);
    play({{replacing("ax", "eax"),
           [&] {
               EXPECT_EQ(cursor(), (std::pair{0, 6})); // the one under the cursor first
               const std::string prompt =
                   "[ Press <Enter> to replace, <SpaceBar> to skip, <+> to Auto Replace All ]";
               EXPECT_EQ(bottom().substr(3, prompt.size()), prompt);
               EXPECT_EQ(m.attrAt(2, 6), 0xF1);
           }},
          {{typed('+')},
           [&] {
               EXPECT_EQ(bottom().substr(26, 24), "[ String found 3 times ]");
               EXPECT_EQ(m.line(2), "  add eax,bx");
           }},
          {{kSpace}, [&] {
               EXPECT_EQ(m.line(0), "  mov eax,1");
               EXPECT_EQ(m.line(1), "  mov eax,2");
               EXPECT_EQ(cursor(), (std::pair{2, 9}));
               EXPECT_TRUE(ed().window.modified);
               EXPECT_FALSE(ed().search.autoReplace);
               EXPECT_EQ(bottom().substr(1, 10), "<ESC> Menu");
           }}});
}

TEST_F(Replace, ReplaceAllOffSkipsWithSpaceAndEndsAfterOne) {
    open({"ax ax ax"});
    // The Tabs go from the search text to Case Sensitive and on to Replace all, Space switches
    // that off, and the last Tab leads to the replacement.
    play({{Keys{kShiftF5} + text("ax") + Keys{keys::kTab, keys::kTab, kSpace, keys::kTab} +
               text("bx") + Keys{keys::kEnter},
           [&] {
               EXPECT_FALSE(ed().search.replaceAll);
               EXPECT_EQ(cursor(), (std::pair{0, 0}));
               EXPECT_EQ(bottom().substr(1, 10), "<ESC> Menu"); // no prompt without Replace all
           }},
          {{kSpace},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{0, 3}));
           }},
          {{keys::kEnter}, [&] {
               EXPECT_EQ(m.line(0), "ax bx ax");
               EXPECT_EQ(cursor(), (std::pair{0, 5}));
               EXPECT_EQ(bottom().substr(1, 10), "<ESC> Menu");
               // The skipped match at column 0 counts as found too; the third is not reached.
               EXPECT_EQ(ed().search.foundCount, 2u);
           }}});
}

TEST_F(Replace, OptionHintStartsRed) {
    open({"ax"});
    play({{Keys{kShiftF5} + text("ax") + Keys{keys::kTab}, [&] {
               EXPECT_EQ(bottom().substr(16, 46), "[ Press <SpaceBar> to change, <Tab> for next ]");
               EXPECT_EQ(m.attrAt(24, 18), 0x74);
               EXPECT_EQ(m.attrAt(14, 20), 0x78);
           }}});
}

TEST_F(Replace, AnEmptySearchTextStaysInTheField) {
    open({"ax"});
    // Neither Enter nor Tab leaves an empty search field; otherwise Tab would bring up the option
    // hint in row 24.
    run({kShiftF5, keys::kEnter, keys::kTab});
    EXPECT_EQ(m.row(8, 20, 11), "Search For:");
    EXPECT_EQ(m.row(24, 16, 1), " "); // no option hint: still in the first field
}

TEST_F(Replace, TooLongIsRefusedAndAbandonsTheCommand) {
    open({"  ax", kTo94, kTo93, "  ax"});
    play({{replacing("ax", "eax") + Keys{typed('+')},
           [&] {
               EXPECT_EQ(m.fake.beeps, 1);
               EXPECT_EQ(bottom().substr(20, 28), "[ Line too long for string ]");
               EXPECT_EQ(m.attrAt(24, 21), 0xF4);
               EXPECT_EQ(m.attrAt(24, 20), 0x70);
           }},
          {{kSpace},
           [&] {
               EXPECT_EQ(m.line(0), "  eax");
               EXPECT_EQ(m.line(1), kTo94);
               EXPECT_EQ(m.line(3), "  ax"); // the rest is not visited
               EXPECT_EQ(cursor(), (std::pair{1, 4}));
               EXPECT_FALSE(ed().search.autoReplace);
           }},
          // Asked again at each occurrence although "+" was pressed before.
          {{kShiftF5, keys::kEnter, keys::kEnter},
           [&] {
               // Both fields still hold their texts, so Enter alone accepts them, and the scan
               // starts with the match under the cursor.
               EXPECT_EQ(cursor(), (std::pair{1, 4}));
               EXPECT_EQ(bottom().substr(3, 8), "[ Press ");
           }},
          {{kSpace},
           [&] {
               EXPECT_EQ(cursor(), (std::pair{2, 4}));
           }},
          {{keys::kEnter}, [&] { EXPECT_EQ(m.line(2), "mov eax" + kTo93.substr(6)); }}});
}

TEST_F(Replace, AReplacementNeverWritesPastColumn95) {
    open({"nop", "nop"});
    at(0, 94);
    // Two blanks of the tail at 94 and 95: "abc" would write column 96.
    play({{replacing("  ", "abc") + Keys{keys::kEnter},
           [&] { EXPECT_EQ(bottom().substr(20, 28), "[ Line too long for string ]"); }},
          {{kSpace}, [&] {
               EXPECT_EQ(m.line(0), "nop");
               EXPECT_EQ(m.line(1), "nop");
           }}});
}

TEST_F(Replace, TheCursorStaysOnTheLineAfterAMatchEndingAt95) {
    open({std::string(94, '.') + "ax", "  ax"});
    at(0, 80);
    ed().search.replaceAll = false;
    play({{replacing("ax", "bx"),
           [&] {
               EXPECT_EQ(cursor(), (std::pair{0, 94}));
           }},
          {{keys::kEnter}, [&] {
               EXPECT_EQ(m.line(0), std::string(94, '.') + "bx");
               EXPECT_EQ(cursor(), (std::pair{0, 95})); // not 96
               // The text column is leftColumn plus cursorColumn: 16 + 79 = 95, the last column
               // there is.
               EXPECT_EQ(ed().window.leftColumn, 16);
               EXPECT_EQ(ed().window.cursorColumn, 79);
               EXPECT_EQ(m.line(1), "  ax");
           }}});
}

TEST_F(Replace, SkippingWithSpaceNeverEditsTheText) {
    // The last line holds text: Right at column 95 there would split it.
    m.file("T.ASM", "  nop\r\n" + std::string(95, '.') + "x");
    m.load("T.ASM");
    play({{replacing("x", "y"),
           [&] {
               EXPECT_EQ(cursor(), (std::pair{1, 95}));
           }},
          {{kSpace}, [&] { EXPECT_EQ(bottom().substr(26, 23), "[ String found 1 time ]"); }},
          {{kSpace}, [&] {
               // A split would raise lastLine to 2 and mark the text as modified.
               EXPECT_EQ(ed().text.lastLine, 1);
               EXPECT_EQ(m.line(1), std::string(95, '.') + "x");
               EXPECT_FALSE(ed().window.modified);
           }}});
}

TEST_F(Replace, AnEmptyReplacementDeletesAndScansOnFromThere) {
    open({"  aaa b", "  ret"});
    setEntry(ed().search.replaceHistory, 0, "");
    play({{replacing("a", ""),
           [&] {
               EXPECT_EQ(cursor(), (std::pair{0, 2}));
           }},
          {{keys::kEnter},
           [&] {
               // The next "a" slides into column 2, so a scan going on from column 3 would miss
               // it.
               EXPECT_EQ(m.line(0), "  aa b");
               EXPECT_EQ(cursor(), (std::pair{0, 2})); // the next scan starts here
           }},
          {{typed('+')}, [&] {
               EXPECT_EQ(m.line(0), "   b");
               EXPECT_EQ(bottom().substr(26, 24), "[ String found 3 times ]");
           }}});
}

TEST_F(Replace, ALongerTextContainingTheSearchTextDoesNotLoop) {
    open({"a a", "  a"});
    // The scan goes on behind the inserted "aa". Starting inside it would find the new "a" again
    // and never end.
    play({{replacing("a", "aa") + Keys{typed('+')}, [&] {
               EXPECT_EQ(m.line(0), "aa aa");
               EXPECT_EQ(m.line(1), "  aa");
               EXPECT_EQ(bottom().substr(26, 24), "[ String found 3 times ]");
           }}});
}

TEST_F(Replace, ReplaceAllWithAnUnchangedLineEnds) {
    // A blank search text and an empty replacement find the blank padding over and over.
    std::vector<std::string> lines(3000, "    mov ax,bx");
    open(lines);
    setEntry(ed().search.replaceHistory, 0, "");
    // Deleting a blank from the padding pulls another blank into the same column and changes
    // nothing, so the scan has to move on by itself in that case. The number found is left
    // unchecked; what counts is that the blanks before and between the words are gone from the
    // first line to the last.
    play({{replacing(" ", "") + Keys{typed('+')},
           [&] { EXPECT_EQ(bottom().substr(26, 15), "[ String found "); }},
          {{kSpace}, [&] {
               EXPECT_EQ(m.line(0), "movax,bx");
               EXPECT_EQ(m.line(2999), "movax,bx");
               EXPECT_EQ(m.line(3000), "");
           }}});
}

TEST_F(Replace, CountsOnlyWhatThisCommandMet) {
    open({"ax", "ax", "ax", "  ret"});
    play({{Keys{keys::kF5} + text("ax") + Keys{keys::kEnter, kSpace, kSpace, kSpace},
           [&] { EXPECT_EQ(ed().search.foundCount, 2u); }},
          {Keys{keys::kCtrlHome, kShiftF5, keys::kEnter} + text("bx") +
               Keys{keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter},
           [&] {
               EXPECT_EQ(m.line(0), "bx");
               EXPECT_EQ(m.line(2), "bx");
               EXPECT_EQ(bottom().substr(26, 24), "[ String found 3 times ]");
           }},
          {{keys::kEnter}, [&] { EXPECT_EQ(ed().search.foundCount, 3u); }}});
}

TEST_F(Replace, AReplacementCanBeUndone) {
    open({"  mov ax,1", "  ret"});
    // Enter replaces the only match and Space closes the count, so that Alt Backspace in the next
    // run reaches the editor.
    run(replacing("ax", "eax") + Keys{keys::kEnter, kSpace});
    EXPECT_EQ(m.line(0), "  mov eax,1");
    run({keys::kAltBackspace});
    EXPECT_EQ(m.line(0), "  mov ax,1");
}

TEST_F(Replace, EscInEitherFieldLeavesTheTextAlone) {
    open({"ax"});
    run({kShiftF5, keys::kEsc});
    // Here the search text is accepted and Esc comes in the second field.
    run(Keys{kShiftF5} + text("ax") + Keys{keys::kEnter, keys::kEsc});
    EXPECT_EQ(m.line(0), "ax");
    EXPECT_EQ(bottom().substr(1, 10), "<ESC> Menu");
}

TEST_F(Replace, HistoriesOfBothFields) {
    open({"  mov ax,1"});
    SearchState& s = ed().search;
    setEntry(s.replaceHistory, 0, "eax");
    setEntry(s.replaceHistory, 1, "ebx");
    setEntry(s.replaceHistory, 2, "ecx");
    play({{{kShiftF5},
           [&] {
               // Opening the dialog pushes slot 0: "eax" is copied to slot 1, and "ebx" and "ecx"
               // move to 2 and 3.
               EXPECT_EQ(entryText(s.replaceHistory[1]), "eax");
               EXPECT_EQ(entryText(s.replaceHistory[2]), "ebx");
           }},
          {Keys{keys::kEsc}}, // leaves; the next Shift F5 does not push again
          {Keys{kShiftF5} + text("ax") + Keys{keys::kEnter, keys::kDown},
           [&] {
               // Slots 0 and 1 were equal at the second Shift F5, so "ebx" and "ecx" are still in
               // slots 2 and 3.
               EXPECT_EQ(m.row(12, 34, 24), "ebx" + std::string(21, ' '));
               EXPECT_EQ(m.row(13, 34, 24), "ecx" + std::string(21, ' '));
           }},
          {{keys::kDown, keys::kEnter}, [&] { EXPECT_EQ(m.row(10, 34, 4), "ecx "); }},
          {{keys::kEnter, keys::kEnter}, [&] { EXPECT_EQ(m.line(0), "  mov ecx,1"); }}});
}

} // namespace
} // namespace search_test
