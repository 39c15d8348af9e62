/*
 * Checks the pull-down menus against a table of their expected titles, positions, rows and key
 * codes. The fixture loads a small file, draws the screen and calls openMenu with queued keys; the
 * menu either returns a code or is left open when the keys run out, so that its cells can be
 * inspected. Returned codes are either an item's command key, a neighbouring menu's Alt key, or 0
 * for Esc. The last two tests run the main loop, which acts on those codes, and check the saved
 * file or the menu left on the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "screen/view.h"
#include "support/screen_expect.h"
#include "support/test_machine.h"
#include "ui/menu.h"

namespace {

using platform::keys::altKey;
using platform::keys::kDown;
using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kLeft;
using platform::keys::kRight;
using platform::keys::kUp;
using platform::keys::typed;

const std::string kSeparator = "-"; // stands for a row of C4h

// What one menu should look like and return. The title is on screen row 1, the top of the frame on
// row 2 and the items start on row 3. Item texts are width - 4 cells long, leaving room for a
// frame character and a blank on either side.
struct MenuCase {
    char letter; // Alt + this letter opens it
    std::string title;
    int column; // of the title and the frame
    int width;
    // Kept as a value of its own because it follows no single rule: File has column + 2, the
    // others column + 1.
    int cursorColumn;
    // The bar is a ring here: File has Help on its left, and Help has File on its right.
    char left, right; // the neighbours' letters
    std::vector<std::string> rows;
    std::vector<std::uint16_t> codes; // one per item, separators have none
};

// In the order of the bar, which UpAndDownSkipTheSeparators relies on when it picks menus by
// index. Titles are three blanks apart, so "Window" at 7 with 6 letters puts "Block" at 7 + 6 + 3
// = 16. New File and Load File share the code 3D00h, so that code alone does not tell which of the
// two was chosen.
const std::vector<MenuCase> kMenus = {
    {'F',
     "File",
     0,
     29,
     2,
     'H',
     'W',
     {"New File                 ", "Load File            <F3>", "Save File            <F2>",
      "Save File As... <Shft F2>", kSeparator, "Exit Mivo         <Alt X>"},
     {0x3D00, 0x3D00, 0x3C00, 0x5500, 0x2D00}},
    {'W',
     "Window",
     7,
     24,
     8,
     'F',
     'B',
     {"Open        <Ctrl W>", "Close       <Alt F6>", "Next            <F6>",
      "Previous   <Shft F6>", kSeparator, "List       <Ctrl F6>"},
     {0x1117, 0x6D00, 0x4000, 0x5900, 0x6300}},
    {'B',
     "Block",
     16,
     33,
     17,
     'W',
     'S',
     {"Block Mark Lines         <F7>", "Block Mark Columns  <Shft F7>",
      "Copy to Buffer     <Ctrl Ins>", "Paste from Buffer  <Shft Ins>", kSeparator,
      "Cut To Buffer      <Shft Del>", "Copy and Append    <Ctrl [+]>",
      "Cut and Append     <Ctrl [-]>", "Delete Block        <Ctrl F8>", kSeparator,
      "Save Block to Disk  <Ctrl F2>"},
     {0x4100, 0x5A00, 0x9200, 0x5230, 0x532E, 0x9000, 0x8E00, 0x6500, 0x5F00}},
    {'S',
     "Search",
     24,
     32,
     25,
     'B',
     'T',
     {"Search for Text         <F5>", "Search and Replace <Shft F5>",
      "Repeat Last Search <Ctrl F5>", "Go to Line Number... <Alt G>", kSeparator,
      "Push File Position   <Alt P>", "Pop File Position   <Ctrl P>",
      "Jump to Label        <Alt J>", "Find next #ERROR     <Alt E>"},
     {0x3F00, 0x5800, 0x6200, 0x2200, 0x1900, 0x1910, 0x2400, 0x1200}},
    {'T',
     "Text",
     33,
     35,
     34,
     'S',
     'O',
     {"Undo                   <Alt BS>", "Upper Case              <Alt U>",
      "Lower Case              <Alt L>", "Insert Box / Line Draw <Ctrl B>", kSeparator,
      "String Data Macro      <Ctrl S>", "Comment Lines Macro        <F9>",
      "UnComment Line Macro   <Alt F9>", "Insert Date Time Stamp  <Alt D>", kSeparator,
      "Insert Comment Header   <Alt ;>", "Insert Local Label      <Alt #>",
      "Print File            <Alt F12>", "Print Marked Block    <Alt F11>"},
     {0x0E00, 0x1600, 0x2600, 0x3002, 0x1F13, 0x4300, 0x7000, 0x2000, 0x2700, 0x1111, 0x8C00,
      0x8B00}},
    {'O',
     "Other",
     40,
     29,
     41,
     'T',
     'H',
     {"Ascii Utility     <Alt A>", "Key Scan Utility  <Alt K>", "Raw Scan Utility <Ctrl K>",
      "Video Offsets     <Alt V>", kSeparator, "Color Chart       <Alt R>",
      "Calculator        <Alt C>", "Shell to Dos        <F11>", "Run Make.Bat/make   <F12>"},
     {0x1E00, 0x2500, 0x250B, 0x2F00, 0x1300, 0x2E00, 0x8500, 0x8600}},
    {'H',
     "Help",
     48,
     28,
     49,
     'O',
     'F',
     {"Command Key List    <F1>", "About Mivo     <Ctrl F1>"},
     {0x3B00, 0x5E00}},
};

struct Menus : ::testing::Test {
    TestMachine m;
    Editor* ed = nullptr;

    // The menu needs a drawn screen beneath it, so the bar and the text are put up before a test
    // opens anything.
    void SetUp() override {
        m.file("A.ASM", "mov ax,bx\r\n");
        ed = &m.load("A.ASM");
        drawScreenFrame(*ed);
        redrawView(*ed, {0, 0});
    }

    // Opens the menu with the queued keys; the menu is left open when they run out.
    std::uint16_t open(std::uint16_t key, std::initializer_list<std::uint16_t> keys) {
        // Adds to the queue without clearing it. Tests use this to queue a number of Downs first
        // and pass just the closing key here.
        m.fake.keys(keys);
        return openMenu(*ed, key);
    }
    void openAndStay(std::uint16_t key, std::initializer_list<std::uint16_t> keys = {}) {
        // Running out of keys throws from inside openMenu, before it can close the menu, so its
        // cells stay on the screen. The check also fails if one of the keys ends the menu early.
        m.fake.keys(keys);
        EXPECT_THROW(openMenu(*ed, key), platform::KeysExhausted);
    }
    // Rows (from 3) whose first interior cell is in the selection colour.
    std::vector<int> highlightedRows(const MenuCase& menu) const {
        // Returns a list, not a single row, so that a second bar left behind by mistake shows up
        // in the comparison.
        std::vector<int> rows;
        for (int r = 3; r < 3 + static_cast<int>(menu.rows.size()); ++r)
            if (m.attrAt(r, menu.column + 1) == 0x1F) rows.push_back(r);
        return rows;
    }
};

TEST_F(Menus, DrawsEachMenuWithItsItems) {
    for (const MenuCase& menu : kMenus) {
        SCOPED_TRACE(menu.title);
        openAndStay(altKey(menu.letter));
        const int c = menu.column;
        const int w = menu.width;
        // The frame's last line follows the items: File has 6 rows, so its bottom is on row 9 and
        // the shadow is looked for on row 10.
        const int bottom = 3 + static_cast<int>(menu.rows.size());
        EXPECT_EQ(m.row(2, c, w), "\xDA" + std::string(w - 2, '\xC4') + "\xBF");
        EXPECT_EQ(m.row(bottom, c, w), "\xC0" + std::string(w - 2, '\xC4') + "\xD9");
        EXPECT_EQ(m.attrAt(bottom + 1, c + 2), 0x08); // shadow
        EXPECT_EQ(m.row(1, c, static_cast<int>(menu.title.size())), menu.title);
        for (int i = 0; i < static_cast<int>(menu.title.size()); ++i)
            EXPECT_EQ(m.attrAt(1, c + i), 0x1F);
        // The cell right after the title has the bar's normal colour, so the highlight must end
        // with the title.
        EXPECT_EQ(m.attrAt(1, c + static_cast<int>(menu.title.size())), 0x70);

        for (std::size_t k = 0; k < menu.rows.size(); ++k) {
            const int r = 3 + static_cast<int>(k);
            const std::string text =
                menu.rows[k] == kSeparator ? std::string(w - 4, '\xC4') : menu.rows[k];
            // Guards the table itself: a text of the wrong length would shift the column checks
            // below. It stops the test, as they would then mean nothing.
            ASSERT_EQ(static_cast<int>(text.size()), w - 4) << r;
            EXPECT_EQ(m.row(r, c, w), "\xB3 " + text + " \xB3") << r;
            if (k == 0) continue; // the selection bar
            // The key name starts at "<" and has its own colour. For "Load File" that is index 21,
            // so cells 0 to 20 are 70h and the rest 71h. Without a "<", as in a separator, find
            // gives npos and the whole row is expected in 70h.
            const std::size_t names = text.find('<');
            for (std::size_t i = 0; i < text.size(); ++i)
                EXPECT_EQ(m.attrAt(r, c + 2 + static_cast<int>(i)), i < names ? 0x70 : 0x71)
                    << r << ":" << i;
        }
        // The bar fills the inside of the frame, including the blanks beside the text, and leaves
        // the two frame cells out.
        for (int i = 1; i < w - 1; ++i) EXPECT_EQ(m.attrAt(3, c + i), 0x1F) << i;
        EXPECT_EQ(m.fake.cursor.row, 3);
        EXPECT_EQ(m.fake.cursor.column, menu.cursorColumn);
        EXPECT_EQ(ed->menus.lastMenuKey, altKey(menu.letter));
        // The menu was left by an exception and did not close itself, so the view is drawn again
        // before the next one opens.
        redrawView(*ed, {0, 0});
    }
}

TEST_F(Menus, EnterReturnsTheSelectedItemsCode) {
    for (const MenuCase& menu : kMenus) {
        SCOPED_TRACE(menu.title);
        for (std::size_t i = 0; i < menu.codes.size(); ++i) {
            // Separators have no entry in codes and are skipped by Down, so i presses lead to item
            // i.
            for (std::size_t d = 0; d < i; ++d) m.fake.keys({kDown});
            EXPECT_EQ(open(altKey(menu.letter), {kEnter}), menu.codes[i]) << i;
        }
        // Neither end wraps.
        EXPECT_EQ(open(altKey(menu.letter), {kUp, kEnter}), menu.codes.front());
        // One press less than the number of codes already reaches the last item; these are three
        // more than that.
        for (std::size_t d = 0; d < menu.codes.size() + 2; ++d) m.fake.keys({kDown});
        EXPECT_EQ(open(altKey(menu.letter), {kEnter}), menu.codes.back());
    }
}

TEST_F(Menus, UpAndDownSkipTheSeparators) {
    struct Case {
        int menu; // index into kMenus
        std::vector<std::uint16_t> keys;
        int row;
    };
    // Rows are screen rows. In File the items are on 3 to 6 and 8, with the separator on 7, so
    // three Downs give 6 and a fourth gives 8. In Block the separators are on 7 and 12, so eight
    // Downs pass both and end on 13, and one Up from there goes back to 11.
    const Case cases[] = {
        {0, {kDown, kDown, kDown}, 6},
        {0, {kDown, kDown, kDown, kDown}, 8},
        {0, {kDown, kDown, kDown, kDown, kUp}, 6},
        {0, {kDown, kDown, kDown, kDown, kDown}, 8},
        {0, {kUp}, 3},
        {2, {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown}, 13},
        {2, {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kUp}, 11},
        {4,
         {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
          kDown},
         16},
        {6, {kDown, kDown, kDown}, 4},
    };
    for (const Case& t : cases) {
        const MenuCase& menu = kMenus[static_cast<std::size_t>(t.menu)];
        SCOPED_TRACE(menu.title + " to row " + std::to_string(t.row));
        // Replaces the queue, so the case begins with exactly its own keys.
        m.fake.keyQueue.assign(t.keys.begin(), t.keys.end());
        openAndStay(altKey(menu.letter));
        EXPECT_EQ(m.fake.cursor.row, t.row);
        EXPECT_EQ(m.fake.cursor.column, menu.cursorColumn);
        EXPECT_EQ(highlightedRows(menu), std::vector<int>{t.row});
        // Clears away the menu this case left open before the next one is drawn.
        redrawView(*ed, {0, 0});
    }
    // A row left behind gets its two colours back; the separators never change.
    m.fake.keys({kDown, kDown, kDown, kDown});
    // Four Downs leave the bar on row 8, after passing row 6 and jumping over the separator on row
    // 7.
    openAndStay(altKey('F'));
    EXPECT_EQ(m.attrAt(6, 1), 0x70);
    // Text starts at column 2 and "<" is at index 16 of "Save File As...", so the key name's
    // colour begins at column 18 and this is the last cell before it.
    EXPECT_EQ(m.attrAt(6, 17), 0x70);
    EXPECT_EQ(m.attrAt(6, 18), 0x71); // "<Shft F2>"
    for (int col = 1; col < 28; ++col) EXPECT_EQ(m.attrAt(7, col), 0x70) << col;
    EXPECT_TRUE(screenRow(m, 8, 0, "\xB3", "m"));
    // The characters are compared with themselves, so this call really tests the colours of the 27
    // cells inside the 29-wide frame.
    EXPECT_TRUE(screenRow(m, 8, 1, std::string(m.row(8, 1, 27)),
                          std::string(27, 'B'))); // the bar, frameWidth - 2 cells
}

TEST_F(Menus, LeftAndRightReturnTheNeighboursKeys) {
    for (const MenuCase& menu : kMenus) {
        SCOPED_TRACE(menu.title);
        // Moving the bar first makes no difference: Left and Right return the neighbour's Alt key
        // and leave the opening to the caller.
        EXPECT_EQ(open(altKey(menu.letter), {kDown, kLeft}), altKey(menu.left));
        EXPECT_EQ(open(altKey(menu.letter), {kRight}), altKey(menu.right));
    }
}

TEST_F(Menus, EscClosesAndLettersAreIgnored) {
    // File counts as the menu used last even before one has been opened, so Esc has something to
    // open from the start.
    EXPECT_EQ(ed->menus.lastMenuKey, altKey('F'));
    // Closing without a choice returns 0, yet the menu is still remembered as the last one.
    EXPECT_EQ(open(altKey('T'), {kDown, kEsc}), 0);
    EXPECT_EQ(ed->menus.lastMenuKey, altKey('T'));
    // Any key carrying character 1Bh stands for the menu used last.
    EXPECT_EQ(open(kEsc, {kDown, kEnter}), 0x1600);
    // The low byte decides here, whatever the high byte. Text was used last, so Enter gives its
    // first code, 0E00h for Undo.
    EXPECT_EQ(open(0x1A1B, {kEnter}), 0x0E00);
    // The letters neither pick an item nor move the bar, so Enter still takes the first one.
    EXPECT_EQ(open(altKey('F'), {typed('e'), typed('x'), typed('S'), kEnter}), 0x3D00);
}

TEST_F(Menus, ClosingRedrawsTheBarAndPutsTheCursorBack) {
    ed->window.topLine = 0;
    // Puts the cursor somewhere other than the origin, so that the check at the end can tell a
    // restored cursor from one merely reset.
    redrawView(*ed, {0, 5});
    open(altKey('S'), {kDown, kDown, kEsc});
    EXPECT_EQ(m.row(1, 0, 52), "File   Window   Block   Search   Text   Other   Help");
    for (int col = 0; col < 52; ++col) {
        // The first letter of a title has its own colour on the bar. The highlight of the open
        // menu's title must be gone as well.
        const bool initial =
            col == 0 || col == 7 || col == 16 || col == 24 || col == 33 || col == 40 || col == 48;
        EXPECT_EQ(m.attrAt(1, col), initial ? 0x71 : 0x70) << col;
    }
    EXPECT_EQ(m.fake.cursor.row, 2);
    EXPECT_EQ(m.fake.cursor.column, 5);
}

TEST_F(Menus, HighlightKeepsCharactersAndUnhighlightColoursFromTheKeyName) {
    // blueFrom is the index of the first "<" or "[", from which the key colour runs to the end of
    // the row, trailing blanks included. With " [1] A.ASM <x>" the bracket comes first and gives
    // 1; 99 lies past the 17 cells and means that no cell has that colour.
    const struct {
        std::string text;
        int blueFrom;
    } cases[] = {{" Open  <Ctrl W>  ", 7}, {" [1] A.ASM <x>   ", 1}, {" plain text      ", 99}};
    // The row functions take their length from this, frameWidth - 2 cells. The "##" written behind
    // the text sits just past that, in columns 27 and 28, and must keep its characters and its
    // colour 17h.
    ed->ui.frameWidth = 19; // 17 cells
    for (const auto& t : cases) {
        SCOPED_TRACE(t.text);
        writeCells(*ed, screenOffset(5, 10), t.text + "##", 0x17);
        highlightRow(*ed, screenOffset(5, 10));
        EXPECT_EQ(m.row(5, 10, 19), t.text + "##");
        for (int i = 0; i < 17; ++i) EXPECT_EQ(m.attrAt(5, 10 + i), 0x1F) << i;
        unhighlightRow(*ed, screenOffset(5, 10));
        EXPECT_EQ(m.row(5, 10, 19), t.text + "##");
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(m.attrAt(5, 10 + i), i < t.blueFrom ? 0x70 : 0x71) << i;
        EXPECT_EQ(m.attrAt(5, 27), 0x17);
        EXPECT_EQ(m.attrAt(5, 28), 0x17);
    }
}

TEST(MenusInTheMainLoop, ChosenItemRunsItsCommand) {
    TestMachine m;
    m.file("A.ASM", "mov ax,bx\r\n");
    // The "x" changes the text first, so there is something to save. Two Downs from New File reach
    // Save File, whose code the main loop then carries out like the key itself.
    m.keys({typed('x'), altKey('F'), kDown, kDown, kEnter});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(m.read("A.ASM"), "xmov ax,bx\r\n");
    // Cleared by the save; together with the file's contents it shows that the command really ran.
    EXPECT_FALSE(ed.window.modified);
    // The menu is gone.
    EXPECT_EQ(m.row(2, 0, 11), "xmov ax,bx ");
    EXPECT_NE(m.row(3, 2, 8), "New File");
}

TEST(MenusInTheMainLoop, EscReopensTheMenuUsedLast) {
    // The keys end with a menu open, so its place on the screen tells which one it is. The third
    // case shows that moving with Right also changes the menu used last: Esc closes Other and the
    // second Esc opens Other again, not Text. The last two wrap around the ends of the bar.
    const struct {
        std::vector<std::uint16_t> keys;
        int column;
        std::string title;
    } cases[] = {
        {{kEsc}, 0, "File"},
        {{altKey('T'), kEsc, kEsc}, 33, "Text"},
        {{altKey('T'), kRight, kEsc, kEsc}, 40, "Other"},
        {{altKey('F'), kLeft}, 48, "Help"},
        {{altKey('H'), kRight}, 0, "File"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.title);
        TestMachine m;
        m.file("A.ASM", "mov ax,bx\r\n");
        m.fake.keyQueue.assign(t.keys.begin(), t.keys.end());
        // Returns once the keys have run out, leaving the screen as the main loop had it.
        m.start("A.ASM");
        EXPECT_EQ(m.row(2, t.column, 1), "\xDA");
        EXPECT_EQ(m.attrAt(1, t.column), 0x1F);
        // Only the open menu is on the screen and highlighted on the bar.
        int titles = 0;
        // Adds 1 for a title whose first cell is highlighted, over the seven title columns.
        for (int col : {0, 7, 16, 24, 33, 40, 48}) titles += m.attrAt(1, col) == 0x1F;
        EXPECT_EQ(titles, 1);
        // The whole row is searched, since a neighbouring menu that was not removed would leave a
        // second corner somewhere else on it.
        const std::string frameRow = m.row(2);
        EXPECT_EQ(std::count(frameRow.begin(), frameRow.end(), '\xDA'), 1) << m.screenText();
    }
}

} // namespace
