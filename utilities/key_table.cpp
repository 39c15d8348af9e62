// The key-name table of the key scan: names and codes as the BIOS enhanced read gives them.
#include <string>

#include "platform/keys.h"
#include "utilities/utilities.h"

namespace {

namespace k = platform::keys;

// A field with this value is shown without a code and pastes nothing.
constexpr std::uint16_t N = kNoCode;

// The names of the letter rows: one lower-case letter each.
constexpr std::string_view kLetterNames = "abcdefghijklmnopqrstuvwxyz";

// The codes stand in the order Normal, Shift, Alt, Control, which is also the field number in the
// key scan. The last member is 0 where Shift types no character of its own. The size is fixed at
// 91 - 26 = 65 rows: one too many does not compile, but a missing one would silently leave an
// empty row at the end, so kKeyRows must change along with the list.
constexpr std::array<KeyRow, kKeyRows - 26> kOtherRows = {{
    {"1", {k::typed('1'), k::typed('!'), k::kAlt1, N}, '!'},
    {"2", {k::typed('2'), k::typed('@'), k::kAlt2, k::kCtrl2}, '@'},
    {"3", {k::typed('3'), k::typed('#'), k::kAlt3, N}, '#'},
    {"4", {k::typed('4'), k::typed('$'), k::kAlt4, N}, '$'},
    {"5", {k::typed('5'), k::typed('%'), k::kAlt5, N}, '%'},
    {"6", {k::typed('6'), k::typed('^'), k::kAlt6, k::kCtrl6}, '^'},
    {"7", {k::typed('7'), k::typed('&'), k::kAlt7, N}, '&'},
    {"8", {k::typed('8'), k::typed('*'), k::kAlt8, N}, '*'},
    {"9", {k::typed('9'), k::typed('('), k::kAlt9, N}, '('},
    {"0", {k::typed('0'), k::typed(')'), k::kAlt0, N}, ')'},
    {"-", {k::typed('-'), k::typed('_'), k::kAltMinus, k::kCtrlMinus}, '_'},
    {"=", {k::typed('='), k::typed('+'), k::kAltEquals, N}, '+'},
    {"[", {k::typed('['), k::typed('{'), k::altKey('['), k::kCtrlLeftBracket}, '{'},
    {"]", {k::typed(']'), k::typed('}'), k::altKey(']'), k::kCtrlRightBracket}, '}'},
    {";", {k::typed(';'), k::typed(':'), k::kAltSemicolon, N}, ':'},
    {"'", {k::typed('\''), k::typed('"'), k::altKey('\''), N}, '"'},
    {"`", {k::typed('`'), k::typed('~'), k::altKey('`'), N}, '~'},
    {"\\", {k::typed('\\'), k::typed('|'), k::kAltBackslash, k::kCtrlBackslash}, '|'},
    {",", {k::typed(','), k::typed('<'), k::altKey(','), N}, '<'},
    {".", {k::typed('.'), k::typed('>'), k::altKey('.'), N}, '>'},
    {"/", {k::typed('/'), k::typed('?'), k::kAltSlash, N}, '?'},
    {"F1", {k::kF1, k::kShiftF1, k::kAltF1, k::kCtrlF1}, 0},
    {"F2", {k::kF2, k::kShiftF2, k::kAltF2, k::kCtrlF2}, 0},
    {"F3", {k::kF3, k::kShiftF3, k::kAltF3, k::kCtrlF3}, 0},
    {"F4", {k::kF4, k::kShiftF4, k::kAltF4, k::kCtrlF4}, 0},
    {"F5", {k::kF5, k::kShiftF5, k::kAltF5, k::kCtrlF5}, 0},
    {"F6", {k::kF6, k::kShiftF6, k::kAltF6, k::kCtrlF6}, 0},
    {"F7", {k::kF7, k::kShiftF7, k::kAltF7, k::kCtrlF7}, 0},
    {"F8", {k::kF8, k::kShiftF8, k::kAltF8, k::kCtrlF8}, 0},
    {"F9", {k::kF9, k::kShiftF9, k::kAltF9, k::kCtrlF9}, 0},
    {"F10", {k::kF10, k::kShiftF10, k::kAltF10, k::kCtrlF10}, 0},
    {"F11", {k::kF11, k::kShiftF11, k::kAltF11, k::kCtrlF11}, 0},
    {"F12", {k::kF12, k::kShiftF12, k::kAltF12, k::kCtrlF12}, 0},
    {"Home", {k::kPadHome, k::kPad7, k::kAltHome, k::kCtrlPadHome}, 0},
    {"Up Arrow", {k::kPadUp, k::kPad8, k::kAltUp, k::kCtrlPadUp}, 0},
    {"Page Up", {k::kPadPgUp, k::kPad9, k::kAltPgUp, k::kCtrlPadPgUp}, 0},
    {"Left Arrow", {k::kPadLeft, k::kPad4, k::kAltLeft, k::kCtrlLeft}, 0},
    {"Right Arrow", {k::kPadRight, k::kPad6, k::kAltRight, k::kCtrlRight}, 0},
    {"End", {k::kPadEnd, k::kPad1, k::kAltEnd, k::kCtrlPadEnd}, 0},
    {"DownArrow", {k::kPadDown, k::kPad2, k::kAltDown, k::kCtrlPadDown}, 0},
    {"Page Down", {k::kPadPgDn, k::kPad3, k::kAltPgDn, k::kCtrlPadPgDn}, 0},
    {"Insert", {k::kPadIns, k::kPad0, k::kAltIns, k::kCtrlIns}, 0},
    {"Delete", {k::kPadDel, k::kPadDot, k::kAltDel, k::kCtrlDel}, 0},
    {"Print Screen", {k::kPrintScreen, N, N, N}, 0},
    {"Backspace", {k::kBackspace, k::kBackspace, k::kAltBackspace, k::kCtrlBackspace}, 0},
    {"Enter", {k::kEnter, k::kEnter, k::kAltKeypadEnter, k::kCtrlEnter}, 0},
    {"Escape", {k::kEsc, k::kEsc, k::kAltEsc, k::kEsc}, 0},
    {"Keypad 5", {k::kPadCenter, k::kPad5, N, k::kCtrlPadCenter}, 0},
    {"Keypad *", {k::kPadStar, N, N, k::kCtrlPadStar}, 0},
    {"Keypad -", {k::kPadMinus, k::kPadMinus, k::kAltPadMinus, k::kCtrlPadMinus}, 0},
    {"Keypad +", {k::kPadPlus, k::kPadPlus, k::kAltPadPlus, k::kCtrlPadPlus}, 0},
    {"Keypad /", {k::kPadSlash, k::kPadSlash, k::kAltPadSlash, k::kCtrlPadSlash}, 0},
    {"Space Bar", {k::kSpace, k::kSpace, k::kSpace, k::kSpace}, 0},
    {"Tab", {k::kTab, k::kShiftTab, k::kAltTab, k::kCtrlTab}, 0},
    {"Keypad Enter",
     {k::kKeypadEnter, k::kAltKeypadEnter, k::kKeypadEnter, k::kCtrlKeypadEnter},
     0},
    {"[Down Arrow]", {k::kDown, k::kDown, k::kAltDown, k::kCtrlDown}, 0},
    {"[Left Arrow]", {k::kLeft, k::kLeft, k::kAltLeft, k::kCtrlGreyLeft}, 0},
    {"[Right Arrow]", {k::kRight, k::kRight, k::kAltRight, k::kCtrlGreyRight}, 0},
    {"[Up Arrow]", {k::kUp, k::kUp, k::kAltUp, k::kCtrlUp}, 0},
    {"[Delete]", {k::kDel, k::kDel, k::kAltDel, k::kCtrlGreyDel}, 0},
    {"[End]", {k::kEnd, k::kEnd, k::kAltEnd, k::kCtrlEnd}, 0},
    {"[Page Down]", {k::kPgDn, k::kPgDn, k::kAltPgDn, k::kCtrlPgDn}, 0},
    {"[Insert]", {k::kIns, k::kIns, k::kAltIns, k::kCtrlGreyIns}, 0},
    {"[Home]", {k::kHome, k::kHome, k::kAltHome, k::kCtrlHome}, 0},
    {"[Page Up]", {k::kPgUp, k::kPgUp, k::kAltPgUp, k::kCtrlPgUp}, 0},
}};

// Letters follow one rule: the key's scan code with the letter, its capital, 00 and its
// place in the alphabet.
constexpr std::array<KeyRow, kKeyRows> buildTable() {
    std::array<KeyRow, kKeyRows> table{};
    for (std::size_t i = 0; i < kLetterNames.size(); ++i) {
        const auto letter = static_cast<std::uint8_t>(kLetterNames[i]);
        const auto capital = static_cast<std::uint8_t>(letter - 'a' + 'A');
        // This code has 00 as its character half, which is what lets the Control code below be
        // formed by or-ing in the alphabet place. For c, with i = 2, the four codes are 2E63,
        // 2E43, 2E00 and 2E03.
        const std::uint16_t alt = k::altKey(static_cast<char>(letter));
        // The name is a view into kLetterNames, not a copy; that works because the literal behind
        // it lasts as long as the program.
        table[i] = {
            kLetterNames.substr(i, 1),
            {k::typed(letter), k::typed(capital), alt, static_cast<std::uint16_t>(alt | (i + 1))},
            static_cast<char>(capital)};
    }
    // The other rows follow the 26 letters, so "1" is row 26 and "[Page Up]" is row 90.
    for (std::size_t i = 0; i < kOtherRows.size(); ++i)
        table[kLetterNames.size() + i] = kOtherRows[i];
    return table;
}

// Built by the compiler, so the table is ready before any code runs, and an index out of range in
// buildTable would stop the build.
constexpr std::array<KeyRow, kKeyRows> kTable = buildTable();

// Indexed by field number. The blanks belong to the words, so that the semicolon, the word and the
// key name join without further spacing; Normal has just the blank.
constexpr std::array<std::string_view, 4> kFieldWords = {" ", " Shift ", " Alt ", " Control "};

} // namespace

const std::array<KeyRow, kKeyRows>& keyNameTable() {
    return kTable;
}

// Only the Normal codes are compared, and the first match wins, so row order decides if two rows
// share one. A code that appears solely in a Shift, Alt or Control column gives -1.
int findKeyRow(std::uint16_t code) {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].codes[0] == code) return static_cast<int>(i);
    return -1;
}

// For the key c, field 2 gives "2E00H", and with a comment "2E00H      ; Alt c". Neither index is
// checked: the -1 of findKeyRow must be caught by the caller, as pasteField does, and `field` must
// be 0 to 3.
std::string keyFieldText(int row, int field, bool comment) {
    const KeyRow& key = kTable[static_cast<std::size_t>(row)];
    const std::uint16_t code = key.codes[static_cast<std::size_t>(field)];
    // Without a code there is no comment either, so the whole result is empty.
    if (code == kNoCode) return "";
    std::string text = hexText(code, 4) + "H";
    if (!comment) return text;
    text += "      ;";
    // A key that types a character with Shift is described by that character alone: field 1 of c
    // gives "2E43H      ;C". Keys without one fall through to the word and the name, as in ";
    // Shift F1".
    if (field == 1 && key.shifted != 0) return text + key.shifted;
    text += kFieldWords[static_cast<std::size_t>(field)];
    return text += key.name;
}
