// The key-name table, the key scan box and its pastes, and the raw scan.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/test_machine.h"
#include "utilities/utilities.h"

namespace {

namespace k = platform::keys;
// Short form for the tables below, where it fills the place of a key combination that has no code.
constexpr std::uint16_t N = kNoCode;

// One expected row of the key table. `codes` holds the normal, Shift, Alt and Control codes in
// that order, and `shifted` is the character typed with Shift, or 0 for keys such as F1 that have
// none.
struct KeyCase {
    std::uint16_t normal;
    std::string name;
    std::array<std::uint16_t, 4> codes;
    char shifted;
};

TEST(KeyNameTable, CodesAgainstNames) {
    // Some keys repeat a code across their columns, such as Escape and Space Bar, so a code alone
    // does not tell which modifier was held. The grey and keypad arrows have rows and names of
    // their own.
    const std::vector<KeyCase> cases = {
        {k::typed('a'), "a", {k::typed('a'), k::typed('A'), k::kAltA, k::kCtrlA}, 'A'},
        {k::typed('z'), "z", {k::typed('z'), k::typed('Z'), k::kAltZ, k::kCtrlZ}, 'Z'},
        {k::typed('q'), "q", {k::typed('q'), k::typed('Q'), k::kAltQ, k::kCtrlQ}, 'Q'},
        {k::typed('1'), "1", {k::typed('1'), k::typed('!'), k::kAlt1, N}, '!'},
        {k::typed('2'), "2", {k::typed('2'), k::typed('@'), k::kAlt2, k::kCtrl2}, '@'},
        {k::typed('6'), "6", {k::typed('6'), k::typed('^'), k::kAlt6, k::kCtrl6}, '^'},
        {k::typed('\''), "'", {k::typed('\''), k::typed('"'), k::altKey('\''), N}, '"'},
        {k::typed('\\'),
         "\\",
         {k::typed('\\'), k::typed('|'), k::kAltBackslash, k::kCtrlBackslash},
         '|'},
        {k::typed('/'), "/", {k::typed('/'), k::typed('?'), k::kAltSlash, N}, '?'},
        {k::kF1, "F1", {k::kF1, k::kShiftF1, k::kAltF1, k::kCtrlF1}, 0},
        {k::kF10, "F10", {k::kF10, k::kShiftF10, k::kAltF10, k::kCtrlF10}, 0},
        {k::kF12, "F12", {k::kF12, k::kShiftF12, k::kAltF12, k::kCtrlF12}, 0},
        {k::kPadUp, "Up Arrow", {k::kPadUp, k::kPad8, k::kAltUp, k::kCtrlPadUp}, 0},
        {k::kPadDown, "DownArrow", {k::kPadDown, k::kPad2, k::kAltDown, k::kCtrlPadDown}, 0},
        {k::kPrintScreen, "Print Screen", {k::kPrintScreen, N, N, N}, 0},
        {k::kBackspace,
         "Backspace",
         {k::kBackspace, k::kBackspace, k::kAltBackspace, k::kCtrlBackspace},
         0},
        {k::kEsc, "Escape", {k::kEsc, k::kEsc, k::kAltEsc, k::kEsc}, 0},
        {k::kPadCenter, "Keypad 5", {k::kPadCenter, k::kPad5, N, k::kCtrlPadCenter}, 0},
        {k::kPadStar, "Keypad *", {k::kPadStar, N, N, k::kCtrlPadStar}, 0},
        {k::kPadSlash,
         "Keypad /",
         {k::kPadSlash, k::kPadSlash, k::kAltPadSlash, k::kCtrlPadSlash},
         0},
        {k::kSpace, "Space Bar", {k::kSpace, k::kSpace, k::kSpace, k::kSpace}, 0},
        {k::kTab, "Tab", {k::kTab, k::kShiftTab, k::kAltTab, k::kCtrlTab}, 0},
        {k::kKeypadEnter,
         "Keypad Enter",
         {k::kKeypadEnter, k::kAltKeypadEnter, k::kKeypadEnter, k::kCtrlKeypadEnter},
         0},
        {k::kUp, "[Up Arrow]", {k::kUp, k::kUp, k::kAltUp, k::kCtrlUp}, 0},
        {k::kPgUp, "[Page Up]", {k::kPgUp, k::kPgUp, k::kAltPgUp, k::kCtrlPgUp}, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = findKeyRow(c.normal);
        // findKeyRow gives -1 for no match, which the cast below would turn into a huge index, so
        // the test must stop here.
        ASSERT_GE(row, 0);
        const KeyRow& key = keyNameTable()[static_cast<std::size_t>(row)];
        EXPECT_EQ(key.name, c.name);
        EXPECT_EQ(key.codes, c.codes);
        EXPECT_EQ(key.shifted, c.shifted);
    }
    // Lookup goes by the normal code alone: the Shift, Alt and Control codes of a key do not find
    // its row. kNoCode must not match either, although many rows contain it.
    for (std::uint16_t notNormal :
         {k::typed('A'), k::kCtrlA, k::kAltA, k::kShiftF1, k::kAltEsc, k::kAltTab, kNoCode})
        EXPECT_EQ(findKeyRow(notNormal), -1) << std::hex << notNormal;
}

TEST(KeyNameTable, NormalCodesAreUniqueAndTypingKeysHaveTheirShiftedCharacter) {
    // A set keeps one copy of each code, so two rows sharing a normal code would lower the count
    // checked at the end.
    std::set<std::uint16_t> normals;
    int typing = 0;
    for (const KeyRow& key : keyNameTable()) {
        normals.insert(key.codes[0]);
        if (key.shifted != 0) {
            ++typing;
            EXPECT_EQ(key.name.size(), 1u);
            // The low byte of a code is its character: 1E61H for a ends in 61H. The casts to
            // unsigned char keep a char from being sign-extended before the comparison.
            EXPECT_EQ(key.codes[0] & 0xFF, static_cast<unsigned char>(key.name[0]));
            EXPECT_EQ(key.codes[1] & 0xFF, static_cast<unsigned char>(key.shifted));
        }
    }
    EXPECT_EQ(normals.size(), 91u);
    // Counts the rows with a shifted character. Space Bar is not among them, as its `shifted` is
    // 0.
    EXPECT_EQ(typing, 47);
}

TEST(KeyNameTable, FieldTextsForPasteAndComment) {
    struct Case {
        std::uint16_t normal;
        int field;
        bool comment;
        std::string text;
    };
    // With `comment` the code is followed by six blanks and a semicolon. Shift on a typing key
    // then gives just the character, ";A", while other keys get the modifier and name, "; Shift
    // F1". A field without a code gives an empty text in both forms, so no comment is left
    // standing alone.
    const std::vector<Case> cases = {
        {k::typed('a'), 0, false, "1E61H"},
        {k::typed('a'), 0, true, "1E61H      ; a"},
        {k::typed('a'), 1, true, "1E41H      ;A"},
        {k::typed('a'), 2, true, "1E00H      ; Alt a"},
        {k::typed('a'), 3, true, "1E01H      ; Control a"},
        {k::kF1, 1, true, "5400H      ; Shift F1"},
        {k::kEnter, 3, true, "1C0AH      ; Control Enter"},
        {k::typed('1'), 3, false, ""},
        {k::typed('1'), 3, true, ""},
        {k::kPrintScreen, 1, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyFieldText(findKeyRow(c.normal), c.field, c.comment), c.text)
            << std::hex << c.normal << " field " << c.field;
}

// Adds to the end of the queue; runKeys relies on this to keep the keys in order.
void push(TestMachine& m, const std::vector<std::uint16_t>& keys) {
    m.fake.keyQueue.insert(m.fake.keyQueue.end(), keys.begin(), keys.end());
}

// Presses nothing of its own: the first of `keys` has to open the key scan with Alt K or the raw
// scan with Ctrl K. Whatever is open when the keys run out stays on the screen for the checks.
void runKeys(TestMachine& m, const std::vector<std::uint16_t>& keys,
             const std::string& text = "mov\r\n") {
    m.file("A.ASM", text);
    push(m, keys);
    m.start("A.ASM");
}

TEST(KeyScan, DrawsTheBoxWithNoKeyShown) {
    TestMachine m;
    runKeys(m, {k::kAltK});
    EXPECT_EQ(m.row(3, 50, 26), "\xd5" + std::string(24, '\xcd') + "\xb8");
    EXPECT_EQ(m.attrAt(3, 50), 0x47);
    EXPECT_EQ(m.row(4, 53, 20), "Press any single key");
    EXPECT_EQ(m.attrAt(4, 53), 0x4F);
    // The divider between labels and values is at column 60, after the border at 50 and nine
    // cells. Row 15 closes it again.
    EXPECT_EQ(m.row(5, 50, 26),
              "\xc6" + std::string(9, '\xcd') + "\xd1" + std::string(14, '\xcd') + "\xb5");
    EXPECT_EQ(m.row(15, 60, 1), "\xcf");
    EXPECT_EQ(m.row(10, 60, 1), "\xb3");
    EXPECT_EQ(m.row(14, 52, 7), "Control");
    EXPECT_EQ(m.row(7, 62, 13), std::string(12, '\xc4') + " ");
    // Leaving takes Alt Esc because a plain Esc is itself a key to be shown.
    EXPECT_EQ(m.row(19, 52, 22), "Exit         <Alt Esc>");
    // Until a key is looked up, the value fields stay blank.
    EXPECT_EQ(m.row(8, 62, 13), std::string(13, ' '));
    EXPECT_EQ(m.attrAt(21, 52), 0x08); // shadow
}

TEST(KeyScan, ShowsTheKeyWithNormalSelected) {
    TestMachine m;
    runKeys(m, {k::kAltK, k::typed('a')});
    EXPECT_EQ(m.row(6, 62, 13), "a            ");
    // The four codes are on rows 8, 10, 12 and 14: normal, Shift, Alt and Control. The Shift row
    // also shows the character it types.
    EXPECT_EQ(m.row(8, 62, 6), "1E61H ");
    EXPECT_EQ(m.row(10, 62, 9), "1E41H - A");
    EXPECT_EQ(m.row(12, 62, 6), "1E00H ");
    EXPECT_EQ(m.row(14, 62, 6), "1E01H ");
    // The bar covers just the five cells of the code, columns 62 to 66.
    for (int column = 62; column < 67; ++column) EXPECT_EQ(m.attrAt(8, column), 0x17);
    EXPECT_EQ(m.attrAt(10, 62), 0x4E);
    // The dash at column 68 keeps the box's colour, while the character at column 70 is coloured
    // like the codes.
    EXPECT_EQ(m.attrAt(10, 68), 0x47);
    EXPECT_EQ(m.attrAt(10, 70), 0x4E);
    EXPECT_EQ(m.attrAt(6, 62), 0x4E);
    EXPECT_EQ(m.fake.cursor.row, 8);
    EXPECT_EQ(m.fake.cursor.column, 62);
}

TEST(KeyScan, NamesOfGreyAndKeypadKeys) {
    const std::vector<std::pair<std::uint16_t, std::string>> cases = {
        {k::kUp, "[Up Arrow]"}, {k::kPadUp, "Up Arrow"}, {k::kEsc, "Escape"},
        {k::kF5, "F5"},         {k::kEnter, "Enter"},    {k::kKeypadEnter, "Keypad Enter"},
    };
    for (const auto& [key, name] : cases) {
        TestMachine m;
        runKeys(m, {k::kAltK, key});
        // Reads one cell more than the name, so that a longer name with the same beginning fails.
        EXPECT_EQ(m.row(6, 62, static_cast<int>(name.size()) + 1), name + " ");
    }
}

TEST(KeyScan, ShiftAltScrollLockAndNonNormalCodesShowNothingNew) {
    // Each of these states alone is enough to stop the lookup, even though the code read is a
    // normal one.
    for (std::uint8_t shift :
         {k::kRightShiftHeld, k::kLeftShiftHeld, k::kAltHeld, k::kScrollLockOn}) {
        TestMachine m;
        m.fake.shift = shift;
        runKeys(m, {k::kAltK, k::typed('a')});
        EXPECT_EQ(m.row(6, 62, 13), std::string(13, ' ')) << int{shift};
    }
    TestMachine m;
    // The three codes after b belong to the a key but are not its normal code, so b stays on
    // display.
    runKeys(m, {k::kAltK, k::typed('b'), k::kCtrlA, k::kAltA, k::typed('A')});
    EXPECT_EQ(m.row(6, 62, 2), "b ");
}

TEST(KeyScan, FieldsCycleWithAltTabAndShiftTab) {
    struct Case {
        int presses;
        int row;
    };
    for (std::uint16_t tab : {k::kAltTab, k::kShiftTab}) {
        // Both keys step in the same direction, and a fourth press wraps from Control on row 14
        // back to normal on row 8.
        for (const Case& c : std::vector<Case>{{0, 8}, {1, 10}, {2, 12}, {3, 14}, {4, 8}}) {
            TestMachine m;
            std::vector<std::uint16_t> keys{k::kAltK, k::typed('a')};
            keys.insert(keys.end(), static_cast<std::size_t>(c.presses), tab);
            runKeys(m, keys);
            EXPECT_EQ(m.fake.cursor.row, c.row) << c.presses;
            // Checks all four rows, so a highlight left on the previous field is caught.
            for (int row = 8; row <= 14; row += 2)
                EXPECT_EQ(m.attrAt(row, 62), row == c.row ? 0x17 : 0x4E) << row;
        }
    }
}

TEST(KeyScan, AltTabBeforeAnyLookupDoesNothing) {
    TestMachine m;
    // With no key shown there is no field to move to and nothing to paste; all three keys must
    // leave box and text alone.
    runKeys(m, {k::kAltK, k::kAltTab, k::kShiftIns, k::kCtrlIns});
    EXPECT_EQ(m.row(10, 62, 13), std::string(13, ' '));
    EXPECT_EQ(m.line(0), "mov");
}

TEST(KeyScan, PastesTheSelectedFieldAndSelectsNormalAgain) {
    struct Case {
        std::uint16_t key;
        int tabs;
        std::uint16_t paste;
        std::string line;
    };
    // Shift Ins pastes the bare code and Ctrl Ins the code with its comment. The 1 key has no
    // Control code, so that paste leaves the text as it was.
    const std::vector<Case> cases = {
        {k::typed('a'), 0, k::kShiftIns, "1E61Hmov"},
        {k::typed('a'), 1, k::kCtrlIns, "1E41H      ;Amov"},
        {k::typed('a'), 2, k::kCtrlIns, "1E00H      ; Alt amov"},
        {k::kF1, 1, k::kCtrlIns, "5400H      ; Shift F1mov"},
        {k::kEnter, 3, k::kCtrlIns, "1C0AH      ; Control Entermov"},
        {k::typed('1'), 3, k::kShiftIns, "mov"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestMachine m;
        std::vector<std::uint16_t> keys{k::kAltK, c.key};
        keys.insert(keys.end(), static_cast<std::size_t>(c.tabs), k::kAltTab);
        keys.push_back(c.paste);
        runKeys(m, keys);
        EXPECT_EQ(m.line(0), c.line);
        // The view behind the box has to show the pasted text at once, while the box stays open.
        EXPECT_EQ(m.row(2, 0, static_cast<int>(c.line.size())), c.line);
        // Row 8 whatever the number of tabs: after a paste the normal field is selected again.
        EXPECT_EQ(m.fake.cursor.row, 8);
        EXPECT_EQ(m.attrAt(8, 62), 0x17);
        EXPECT_EQ(m.row(4, 53, 20), "Press any single key");
    }
}

TEST(KeyScan, KeyAndFieldSurviveIntoTheNextUse) {
    TestMachine m;
    // Alt Esc leaves with the Shift field of a selected. On return Shift Ins pastes 1E41H with no
    // key pressed first, so both the key and the field were kept; a paste, unlike leaving, resets
    // the field.
    runKeys(m,
            {k::kAltK, k::typed('a'), k::kAltTab, k::kAltEsc, k::kAltK, k::kShiftIns, k::kAltEsc});
    EXPECT_EQ(m.line(0), "1E41Hmov");
    EXPECT_EQ(m.editor->undo.undoLine, -1); // the key scan records nothing for undo
}

// A paste the text had no room for ended the key scan with its red left as the colour of
// every frame after it.
TEST(KeyScanRegression, AnAbandonedPasteLeavesTheNextFrameInItsOwnColour) {
    TestMachine m;
    m.file("A.ASM", std::string(96, 'x') + "\r\nb\r\n");
    // Right puts the cursor inside the full line, so the paste needs a split. F1 is read after the
    // key scan has ended and draws the next frame.
    m.keys({k::kRight, k::kAltK, k::typed('a'), k::kShiftIns, k::kF1});
    // load() and run() are called separately here because the limit has to be set between loading
    // the file and reading the keys.
    Editor& ed = m.load("A.ASM");
    ed.text.lineLimit = 2; // the split of the full line finds no room
    m.run();
    EXPECT_EQ(m.fake.beeps, 1);
    EXPECT_EQ(m.row(5, 10, 2), "\xDA\xC4") << m.screenText(); // the command keys' frame
    // The frame must have its own 70h and not the 47h of the key scan box.
    EXPECT_EQ(m.attrAt(5, 10), 0x70);
    EXPECT_EQ(m.attrAt(12, 10), 0x70);
}

TEST(KeyScan, NobodyIsTrappedInTheKeyScan) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
        bool left;
    };
    // Besides Alt Esc, two Escs directly in a row leave. A key between them, even Shift Tab,
    // breaks the pair, and the later Esc counts as a first one again.
    const std::vector<Case> cases = {
        {"Alt Esc", {k::kAltEsc}, true},
        {"Esc shows Escape", {k::kEsc}, false},
        {"a second Esc after a shown Esc", {k::kEsc, k::kEsc}, true},
        {"Esc, a key, Esc", {k::kEsc, k::typed('b'), k::kEsc}, false},
        {"Esc, Shift Tab, Esc", {k::kEsc, k::kShiftTab, k::kEsc}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        std::vector<std::uint16_t> keys{k::kAltK};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        // A final x tells the two outcomes apart: it reaches the text if the key scan was left,
        // and otherwise is just looked up in the box.
        keys.push_back(k::typed('x'));
        runKeys(m, keys);
        EXPECT_EQ(m.line(0), c.left ? "xmov" : "mov");
    }
}

TEST(KeyScan, EscapesThatWereNotShownDoNotLeave) {
    TestMachine m;
    m.fake.shift = k::kLeftShiftHeld; // no key is looked up
    // Two Escs leave only if the first was shown, and with Shift held none is. The x is therefore
    // swallowed by the box, Alt Esc still works, and y is the first key to reach the text.
    runKeys(m, {k::kAltK, k::kEsc, k::kEsc, k::typed('x'), k::kAltEsc, k::typed('y')});
    EXPECT_EQ(m.line(0), "ymov");
}

TEST(RawScan, TypesTheCodeOfEveryKeyUntilEsc) {
    TestMachine m;
    runKeys(m,
            {k::kCtrlK, k::typed('a'), k::typed('b'), k::kUp, k::kAltEsc, k::kEsc, k::typed('x')});
    // Each code is typed as four hex digits, H and a blank. Alt Esc is typed as 0100H like any
    // other key, since its character byte is 0, while Esc ends the scan without being typed.
    EXPECT_EQ(m.line(0), "1E61H 3062H 48E0H 0100H xmov");
    // Unlike the key scan, the raw scan does record its line for undo.
    EXPECT_EQ(m.editor->undo.undoLine, 0);
    EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2");
    EXPECT_FALSE(m.editor->screen.clockHidden);
}

TEST(RawScan, ShowsItsPromptAndEndsOnAnyEscCharacter) {
    TestMachine m;
    // There is no Esc, so the prompt is still on the bottom row.
    runKeys(m, {k::kCtrlK, k::typed('a')});
    EXPECT_EQ(m.row(24, 0, 30), std::string(30, ' '));
    EXPECT_EQ(m.row(24, 30, 50), "Press any key combination, or <Esc> to quit       ");
    EXPECT_EQ(m.attrAt(24, 30), 0x71);
    // The prompt starts at column 30, and 30 characters later, at column 60, comes the < of <Esc>,
    // which has the second colour.
    EXPECT_EQ(m.attrAt(24, 60), 0x74);
    EXPECT_EQ(m.row(2, 0, 6), "1E61H ");
    EXPECT_EQ(m.fake.cursor.row, 2);
    // Five characters and the blank put the text cursor at column 6, ready for the next code.
    EXPECT_EQ(m.fake.cursor.column, 6);

    TestMachine ctrlBracket;
    // Ctrl [ produces the same character as Esc, 1Bh, and the scan ends on the character rather
    // than on the key.
    runKeys(ctrlBracket, {k::kCtrlK, k::kCtrlLeftBracket, k::typed('x')});
    EXPECT_EQ(ctrlBracket.line(0), "xmov");
}

// Typing from column 94 keeps the code in order: what does not fit goes on on a new line, and
// the next line keeps its text.
TEST(RawScanRegression, TypedAtColumn94KeepsItsOrderAndTheNextLine) {
    TestMachine m;
    runKeys(m, {k::kEnd, k::kCtrlK, k::typed('a'), k::kEsc}, std::string(94, 'a') + "\r\nnext\r\n");
    EXPECT_EQ(m.line(0), std::string(94, 'a') + "1E");
    EXPECT_EQ(m.line(1), "61H");
    EXPECT_EQ(m.line(2), "next");
}

} // namespace
