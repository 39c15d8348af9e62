// Bracketed paste: the text goes in as copied, through the main loop and directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/paste.h"
#include "resources/messages.h"
#include "support/test_machine.h"

namespace {

namespace k = platform::keys;
using platform::kPasteKey;

// An editor whose text is `lines`, with the view unscrolled.
Editor& editing(TestMachine& m, const std::vector<std::string>& lines) {
    // The machine owns the editor; the returned reference is good until m.editor is replaced or
    // the machine goes away.
    m.editor = std::make_unique<Editor>(m.fake);
    setLines(*m.editor, lines);
    return *m.editor;
}

// lastLine is the position of the last line, not a count, so the loop includes it and the result
// has lastLine + 1 entries.
std::vector<std::string> allLines(const TestMachine& m) {
    std::vector<std::string> out;
    for (int i = 0; i <= m.editor->text.lastLine; ++i) out.push_back(m.line(i));
    return out;
}

// Takes the cells from screenAtBeep, not from the current screen. Row 24 of 80 columns starts at
// cell 24 * 80, and as many cells are read as the message has characters.
std::string bottomText(const TestMachine& m) {
    const auto& cells = m.fake.screenAtBeep;
    std::string out;
    for (std::size_t i = 0; i < msg::kNoRoomForLine.size(); ++i)
        out += static_cast<char>(cells[24 * 80 + i].ch);
    return out;
}

} // namespace

// End stands in column 17 and five steps left lead to column 12, between "mov " and "ax,bx". The
// first pasted line goes there, and the part behind the cursor ends up behind the last pasted
// line.
TEST(PasteScripted, IndentedLinesIntoTheMiddleOfALine) {
    TestMachine m;
    m.file("A.ASM", "        mov ax,bx\r\nret\r\n");
    m.fake.paste = "  a\r\n  b\r\n  c";
    m.keys({k::kEnd, k::kLeft, k::kLeft, k::kLeft, k::kLeft, k::kLeft, kPasteKey});
    Editor& ed = m.start("A.ASM");
    // No automatic indent: the lines keep their own two blanks, not the line's eight.
    EXPECT_EQ(allLines(m),
              (std::vector<std::string>{"        mov   a", "  b", "  cax,bx", "ret", ""}));
    EXPECT_EQ(ed.window.cursorLine, 2);
    EXPECT_EQ(ed.window.cursorColumn, 3);
    EXPECT_EQ(ed.window.leftColumn, 0);
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.row(4, 0, 9), "  cax,bx ");
}

// Both pastes must save the same file, with or without a final line end. Without it the cursor
// stays behind "    c" at (3, 5); with it the cursor goes on to the empty last line at (4, 0), and
// no second empty line appears.
TEST(PasteScripted, IndentedLinesAtTheEndOfTheText) {
    struct Case {
        const char* paste;
        std::vector<std::string> lines;
        int cursorLine, cursorColumn;
        std::string saved;
    } cases[] = {
        // The empty last line (the file's final break) stays behind the pasted text.
        {"    a\r\n    b\r\n    c",
         {"start:", "    a", "    b", "    c", ""},
         3,
         5,
         "start:\r\n    a\r\n    b\r\n    c\r\n"},
        {"    a\r\n    b\r\n    c\r\n",
         {"start:", "    a", "    b", "    c", ""},
         4,
         0,
         "start:\r\n    a\r\n    b\r\n    c\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paste);
        TestMachine m;
        m.file("A.ASM", "start:\r\n");
        m.fake.paste = c.paste;
        m.keys({k::kDown, kPasteKey});
        Editor& ed = m.start("A.ASM");
        EXPECT_EQ(allLines(m), c.lines);
        EXPECT_EQ(ed.window.cursorLine, c.cursorLine);
        EXPECT_EQ(ed.window.cursorColumn, c.cursorColumn);
        // start() has used up the first keys by now. The new ones go to the same editor, so the
        // save writes the text that was just checked.
        m.keys({k::kF2});
        m.run();
        EXPECT_EQ(m.read("A.ASM"), c.saved);
    }
}

// A CR directly followed by LF is one line end; a CR or LF by itself is one too. "\r\n\n\r"
// therefore makes three breaks and "\r\r\n" two. A TAB adds eight blanks whatever the column:
// "\tx\t" typed in column 1 ends in 1 + 8 + 1 + 8 = 18.
TEST(Paste, LineEndsTabsAndControlBytes) {
    const std::string x120(120, 'x');
    struct Case {
        const char* what;
        // A std::string and not a const char*, because one case has a NUL in the middle and a
        // plain literal would end there. Of its six bytes five arrive, so the cursor goes from
        // column 1 to 6.
        std::string paste;
        std::vector<std::string> lines; // the text was "ab", "end"; the cursor behind "a"
        int line, column, leftColumn;
    } cases[] = {
        {"CR LF", "1\r\n2", {"a1", "2b", "end"}, 1, 1, 0},
        {"CR", "1\r2", {"a1", "2b", "end"}, 1, 1, 0},
        {"LF", "1\n2", {"a1", "2b", "end"}, 1, 1, 0},
        {"CR LF counts once, LF CR twice", "1\r\n\n\r2", {"a1", "", "", "2b", "end"}, 3, 1, 0},
        {"CR CR LF", "1\r\r\n2", {"a1", "", "2b", "end"}, 2, 1, 0},
        {"mixed", "1\r\n2\r3\n4", {"a1", "2", "3", "4b", "end"}, 3, 1, 0},
        {"final line end", "1\r\n", {"a1", "b", "end"}, 1, 0, 0},
        {"TAB is eight blanks anywhere", "\tx\t", {"a        x        b", "end"}, 0, 18, 0},
        {"TAB on a new line", "\r\n\t;", {"a", "        ;b", "end"}, 1, 9, 0},
        {"control bytes typed, NUL dropped",
         std::string("\x1B[1\x01\x00\x18", 6),
         {"a\x1B[1\x01\x18"
          "b",
          "end"},
         0,
         6,
         0},
        // Cut at 96 as the loader cuts; the cursor stops where typing stops scrolling.
        {"long line", x120, {"a" + std::string(95, 'x'), "end"}, 0, 79, 15},
        {"long line, then another",
         x120 + "\r\nnext",
         {"a" + std::string(95, 'x'), "nextb", "end"},
         1,
         4,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        Editor& ed = editing(m, {"ab", "end"});
        // Calls the paste without the main loop; the cursor behind the pasted text comes back as
        // the result.
        const Cursor after = pasteText(ed, Cursor{0, 1}, c.paste);
        EXPECT_EQ(allLines(m), c.lines);
        EXPECT_EQ(after, (Cursor{c.line, c.column}));
        EXPECT_EQ(ed.window.leftColumn, c.leftColumn);
        EXPECT_TRUE(ed.window.modified);
        EXPECT_EQ(m.fake.beeps, 0);
    }
}

// The line holds 96 characters: 2 + 90 leave room for four of the ten Z, and six fall off the end.
// The cursor belongs in text column 92, which is screen column 79 with the view at 13. Overwrite
// mode neither replaces the Z nor is switched off by the paste.
TEST(Paste, InsertsInOverwriteModeAndPushesTheRestOut) {
    TestMachine m;
    const std::string tail(10, 'Z');
    Editor& ed = editing(m, {"ab" + tail, "end"});
    ed.window.insertMode = false;
    const Cursor after = pasteText(ed, Cursor{0, 2}, std::string(90, 'y'));
    EXPECT_EQ(m.line(0), "ab" + std::string(90, 'y') + "ZZZZ");
    EXPECT_EQ(after, (Cursor{0, 79}));
    EXPECT_EQ(ed.window.leftColumn, 13);
    EXPECT_FALSE(ed.window.insertMode);
}

// The column of a Cursor counts from the left edge of the view. Column 10 with leftColumn 10 is
// text column 20, right behind the q's. The line break brings the view back to 0.
TEST(Paste, ScrolledViewAndEmptyText) {
    TestMachine m;
    Editor& ed = editing(m, {std::string(20, 'q'), "end"});
    ed.window.leftColumn = 10;
    Cursor after = pasteText(ed, Cursor{0, 10}, "AB\r\nC");
    EXPECT_EQ(allLines(m), (std::vector<std::string>{std::string(20, 'q') + "AB", "C", "end"}));
    EXPECT_EQ(after, (Cursor{1, 1}));
    EXPECT_EQ(ed.window.leftColumn, 0);

    // Cleared so that the next paste can show that it changes nothing: its two NULs are dropped,
    // which leaves no character to insert.
    ed.window.modified = false;
    after = pasteText(ed, after, std::string("\0\0", 2));
    EXPECT_EQ(after, (Cursor{1, 1}));
    EXPECT_FALSE(ed.window.modified);
}

// The seven bytes must arrive as characters, so the cursor ends in column 7. Taken as keys, ESC
// would open a menu, which the untouched "ret" row rules out, and the unset exit code shows that
// the program is still running.
TEST(PasteScripted, EscAndControlBytesRunNoCommand) {
    TestMachine m;
    m.file("A.ASM", "nop\r\nret\r\n");
    m.fake.paste = std::string("a\x1B") + "x\x18y\x1B" + "X";
    m.keys({kPasteKey});
    Editor& ed = m.start("A.ASM");
    EXPECT_FALSE(m.exitCode);
    EXPECT_EQ(m.line(0), "a\x1Bx\x18y\x1BXnop");
    EXPECT_EQ(ed.window.cursorColumn, 7);
    EXPECT_EQ(m.row(2, 0, 10), "a\x1Bx\x18y\x1BXnop");
    EXPECT_EQ(m.row(3, 0, 4), "ret "); // no menu box over the text
}

// One undo takes back the whole paste, not a single character of it.
TEST(PasteScripted, UndoAfterAOneLinePaste) {
    TestMachine m;
    m.file("A.ASM", "abc\r\nret\r\n");
    m.fake.paste = "xyz";
    m.keys({k::kRight, kPasteKey});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.line(0), "axyzbc");
    EXPECT_EQ(ed.window.cursorColumn, 4);
    m.keys({k::kAltBackspace});
    m.run();
    EXPECT_EQ(m.line(0), "abc");

    // A paste of lines above the history changes the line positions: the history goes.
    m.fake.paste = "1\r\n2";
    m.keys({k::kHome}).type("q").keys({k::kHome, kPasteKey, k::kAltBackspace});
    m.run();
    EXPECT_EQ(m.line(0), "1");
    EXPECT_EQ(m.line(1), "2qabc");
}

TEST(PasteScripted, StopsWhereTheHeapHasNoRecordLeft) {
    // 0x2000 paragraphs: records for 681 lines and a limit of 680 + 1 lines. Two deleted lines
    // keep their records, so only three more lines fit although the limit would allow five.
    std::string text;
    for (int i = 0; i < 677; ++i) text += "nop\r\n";
    TestMachine m;
    m.fake.memoryParagraphs = 0x2000;
    m.file("BIG.ASM", text);
    m.fake.paste = "a\r\nb\r\nc\r\nd\r\ne\r\nf";
    m.keys({k::typed(' '), k::kAltBackslash, k::kAltBackslash, kPasteKey});
    Editor& ed = m.start("BIG.ASM");
    // The expected numbers below hold for this limit alone, so the test ends here if the memory
    // size gives another one.
    ASSERT_EQ(ed.text.lineLimit, 680);
    // 677 lines and the empty last one make 678. Two deletions leave 676, and the three breaks
    // that fit give 679, the last at position 678.
    EXPECT_EQ(ed.text.lastLine, 678);
    EXPECT_EQ(allLines(m).size(), 679u);
    EXPECT_EQ(m.line(0), "a");
    EXPECT_EQ(m.line(2), "c");
    EXPECT_EQ(m.line(3), "dnop"); // the stop splits nothing: the rest follows "d"
    EXPECT_EQ(m.line(4), "nop");
    EXPECT_EQ(ed.window.cursorLine, 3);
    EXPECT_EQ(ed.window.cursorColumn, 1);
    EXPECT_EQ(m.fake.beeps, 1);
    EXPECT_EQ(bottomText(m), msg::kNoRoomForLine);
    EXPECT_EQ(m.row(24, 0, static_cast<int>(msg::kNoRoomForLine.size())), msg::kNoRoomForLine);
}

TEST(Paste, StopsAtTheLineLimit) {
    struct Case {
        const char* what;
        int lineLimit; // the text has 3 lines: lineLimit - 3 more fit
        Cursor at;
        const char* paste;
        std::vector<std::string> lines;
        int beeps;
    } cases[] = {
        {"one more line", 4, {0, 1}, "1\n2\n3", {"a1", "2", "b", ""}, 1},
        {"into the empty last line", 4, {2, 0}, "x", {"a", "b", "x", ""}, 0},
        {"its empty last line counts", 4, {2, 0}, "x\ny", {"a", "b", "x", ""}, 1},
        {"none: one line still goes in", 3, {0, 1}, "x\ny", {"ax", "b", ""}, 1},
        {"none: the empty last line refuses", 3, {2, 0}, "x", {"a", "b", ""}, 1},
        {"a text loaded with the notice", 2, {0, 1}, "x\ny", {"ax", "b", ""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        Editor& ed = editing(m, {"a", "b", ""});
        // Set after the text is in place, so the text can already be longer than its limit, as in
        // the case with limit 2.
        ed.text.lineLimit = c.lineLimit;
        pasteText(ed, c.at, c.paste);
        EXPECT_EQ(allLines(m), c.lines);
        EXPECT_EQ(m.fake.beeps, c.beeps);
        if (c.beeps) {
            EXPECT_EQ(bottomText(m), msg::kNoRoomForLine);
        }
    }
}
