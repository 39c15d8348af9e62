// The key-name table of the key scan: names and codes as the BIOS enhanced read gives them.
#include <string>

#include "utilities/utilities.h"

namespace {

constexpr std::uint16_t N = kNoCode;

struct Letter {
    char letter;
    std::uint8_t scan;
};
constexpr std::array<Letter, 26> kLetters = {{
    {'a', 0x1E}, {'b', 0x30}, {'c', 0x2E}, {'d', 0x20}, {'e', 0x12}, {'f', 0x21}, {'g', 0x22},
    {'h', 0x23}, {'i', 0x17}, {'j', 0x24}, {'k', 0x25}, {'l', 0x26}, {'m', 0x32}, {'n', 0x31},
    {'o', 0x18}, {'p', 0x19}, {'q', 0x10}, {'r', 0x13}, {'s', 0x1F}, {'t', 0x14}, {'u', 0x16},
    {'v', 0x2F}, {'w', 0x11}, {'x', 0x2D}, {'y', 0x15}, {'z', 0x2C},
}};
// The names of the letter rows: one lower-case letter each.
constexpr std::string_view kLetterNames = "abcdefghijklmnopqrstuvwxyz";

constexpr std::array<KeyRow, kKeyRows - 26> kOtherRows = {{
    {"1", {0x0231, 0x0221, 0x7800, N}, '!'},
    {"2", {0x0332, 0x0340, 0x7900, 0x0300}, '@'},
    {"3", {0x0433, 0x0423, 0x7A00, N}, '#'},
    {"4", {0x0534, 0x0524, 0x7B00, N}, '$'},
    {"5", {0x0635, 0x0625, 0x7C00, N}, '%'},
    {"6", {0x0736, 0x075E, 0x7D00, 0x071E}, '^'},
    {"7", {0x0837, 0x0826, 0x7E00, N}, '&'},
    {"8", {0x0938, 0x092A, 0x7F00, N}, '*'},
    {"9", {0x0A39, 0x0A28, 0x8000, N}, '('},
    {"0", {0x0B30, 0x0B29, 0x8100, N}, ')'},
    {"-", {0x0C2D, 0x0C5F, 0x8200, 0x0C1F}, '_'},
    {"=", {0x0D3D, 0x0D2B, 0x8300, N}, '+'},
    {"[", {0x1A5B, 0x1A7B, 0x1A00, 0x1A1B}, '{'},
    {"]", {0x1B5D, 0x1B7D, 0x1B00, 0x1B1D}, '}'},
    {";", {0x273B, 0x273A, 0x2700, N}, ':'},
    {"'", {0x2827, 0x2822, 0x2800, N}, '"'},
    {"`", {0x2960, 0x297E, 0x2900, N}, '~'},
    {"\\", {0x2B5C, 0x2B7C, 0x2B00, 0x2B1C}, '|'},
    {",", {0x332C, 0x333C, 0x3300, N}, '<'},
    {".", {0x342E, 0x343E, 0x3400, N}, '>'},
    {"/", {0x352F, 0x353F, 0x3500, N}, '?'},
    {"F1", {0x3B00, 0x5400, 0x6800, 0x5E00}, 0},
    {"F2", {0x3C00, 0x5500, 0x6900, 0x5F00}, 0},
    {"F3", {0x3D00, 0x5600, 0x6A00, 0x6000}, 0},
    {"F4", {0x3E00, 0x5700, 0x6B00, 0x6100}, 0},
    {"F5", {0x3F00, 0x5800, 0x6C00, 0x6200}, 0},
    {"F6", {0x4000, 0x5900, 0x6D00, 0x6300}, 0},
    {"F7", {0x4100, 0x5A00, 0x6E00, 0x6400}, 0},
    {"F8", {0x4200, 0x5B00, 0x6F00, 0x6500}, 0},
    {"F9", {0x4300, 0x5C00, 0x7000, 0x6600}, 0},
    {"F10", {0x4400, 0x5D00, 0x7100, 0x6700}, 0},
    {"F11", {0x8500, 0x8700, 0x8B00, 0x8900}, 0},
    {"F12", {0x8600, 0x8800, 0x8C00, 0x8A00}, 0},
    {"Home", {0x4700, 0x4737, 0x9700, 0x7700}, 0},
    {"Up Arrow", {0x4800, 0x4838, 0x9800, 0x8D00}, 0},
    {"Page Up", {0x4900, 0x4939, 0x9900, 0x8400}, 0},
    {"Left Arrow", {0x4B00, 0x4B34, 0x9B00, 0x7300}, 0},
    {"Right Arrow", {0x4D00, 0x4D36, 0x9D00, 0x7400}, 0},
    {"End", {0x4F00, 0x4F31, 0x9F00, 0x7500}, 0},
    {"DownArrow", {0x5000, 0x5032, 0xA000, 0x9100}, 0},
    {"Page Down", {0x5100, 0x5133, 0xA100, 0x7600}, 0},
    {"Insert", {0x5200, 0x5230, 0xA200, 0x9200}, 0},
    {"Delete", {0x5300, 0x532E, 0xA300, 0x9300}, 0},
    {"Print Screen", {0x7200, N, N, N}, 0},
    {"Backspace", {0x0E08, 0x0E08, 0x0E00, 0x0E7F}, 0},
    {"Enter", {0x1C0D, 0x1C0D, 0xA600, 0x1C0A}, 0},
    {"Escape", {0x011B, 0x011B, 0x0100, 0x011B}, 0},
    {"Keypad 5", {0x4C00, 0x4C35, N, 0x8F00}, 0},
    {"Keypad *", {0x372A, N, N, 0x9600}, 0},
    {"Keypad -", {0x4A2D, 0x4A2D, 0x4A00, 0x8E00}, 0},
    {"Keypad +", {0x4E2B, 0x4E2B, 0x4E00, 0x9000}, 0},
    {"Keypad /", {0xE02F, 0xE02F, 0xA400, 0x9500}, 0},
    {"Space Bar", {0x3920, 0x3920, 0x3920, 0x3920}, 0},
    {"Tab", {0x0F09, 0x0F00, 0xA500, 0x9400}, 0},
    {"Keypad Enter", {0xE00D, 0xA600, 0xE00D, 0xE00A}, 0},
    {"[Down Arrow]", {0x50E0, 0x50E0, 0xA000, 0x91E0}, 0},
    {"[Left Arrow]", {0x4BE0, 0x4BE0, 0x9B00, 0x73E0}, 0},
    {"[Right Arrow]", {0x4DE0, 0x4DE0, 0x9D00, 0x74E0}, 0},
    {"[Up Arrow]", {0x48E0, 0x48E0, 0x9800, 0x8DE0}, 0},
    {"[Delete]", {0x53E0, 0x53E0, 0xA300, 0x93E0}, 0},
    {"[End]", {0x4FE0, 0x4FE0, 0x9F00, 0x75E0}, 0},
    {"[Page Down]", {0x51E0, 0x51E0, 0xA100, 0x76E0}, 0},
    {"[Insert]", {0x52E0, 0x52E0, 0xA200, 0x92E0}, 0},
    {"[Home]", {0x47E0, 0x47E0, 0x9700, 0x77E0}, 0},
    {"[Page Up]", {0x49E0, 0x49E0, 0x9900, 0x84E0}, 0},
}};

// Letters follow one rule: the key's scan code with the letter, its capital, 00 and its
// place in the alphabet.
constexpr std::array<KeyRow, kKeyRows> buildTable() {
    std::array<KeyRow, kKeyRows> table{};
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        const auto scan = static_cast<std::uint16_t>(kLetters[i].scan << 8);
        const char letter = kLetters[i].letter;
        const char capital = static_cast<char>(letter - 'a' + 'A');
        table[i] = {kLetterNames.substr(i, 1),
                    {static_cast<std::uint16_t>(scan | static_cast<std::uint8_t>(letter)),
                     static_cast<std::uint16_t>(scan | static_cast<std::uint8_t>(capital)), scan,
                     static_cast<std::uint16_t>(scan | (letter - 'a' + 1))},
                    capital};
    }
    for (std::size_t i = 0; i < kOtherRows.size(); ++i) table[kLetters.size() + i] = kOtherRows[i];
    return table;
}

constexpr std::array<KeyRow, kKeyRows> kTable = buildTable();

constexpr std::array<std::string_view, 4> kFieldWords = {" ", " Shift ", " Alt ", " Control "};

} // namespace

const std::array<KeyRow, kKeyRows>& keyNameTable() {
    return kTable;
}

int findKeyRow(std::uint16_t code) {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].codes[0] == code) return static_cast<int>(i);
    return -1;
}

std::string keyFieldText(int row, int field, bool comment) {
    const KeyRow& key = kTable[static_cast<std::size_t>(row)];
    const std::uint16_t code = key.codes[static_cast<std::size_t>(field)];
    if (code == kNoCode) return "";
    std::string text = hexText(code, 4) + "H";
    if (!comment) return text;
    text += "      ;";
    if (field == 1 && key.shifted != 0) return text + key.shifted;
    text += kFieldWords[static_cast<std::size_t>(field)];
    return text += key.name;
}
