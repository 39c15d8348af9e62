/*
 * Holds the command key table, the menus, the command key list and the key constants against each
 * other. The first test maps each code of the command table to its row's name, then looks up in
 * that map the codes the menus hand over and the codes their printed key texts stand for.
 * itemKeyText cuts the key text out of a menu item and namedCodes turns such a text into codes
 * through keyNameTable, so a misspelt key text shows up as an empty list. The second test uses
 * none of these tables: it computes what the key constants must be from the regular layout of the
 * keyboard's codes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "platform/keys.h"
#include "resources/help_text.h"
#include "resources/menus.h"
#include "utilities/utilities.h"

namespace {

namespace keys = platform::keys;

// The codes a key text of the menus or the command key list names ("Ctrl PgDn", "Shft F7",
// "Alt #", "F7, Shft F7", "F7 [toggle]"), through the key scan's names; none for a text
// naming no key.
std::vector<std::uint16_t> namedCodes(std::string_view text) {
    // Menu spellings on the left, the key name table's own names on the right. A new abbreviation
    // in a menu needs an entry here unless the table has a row of just that name.
    static const std::map<std::string_view, std::string_view> kSpellings = {
        {"PgUp", "Page Up"}, {"PgDn", "Page Down"}, {"Ins", "Insert"},   {"Del", "Delete"},
        {"BS", "Backspace"}, {"[+]", "Keypad +"},   {"[-]", "Keypad -"},
    };
    // The value is the column of a KeyRow's codes: 1 with Shift, 2 with Alt, 3 with Ctrl, and 0
    // for the key alone.
    static const std::map<std::string_view, int> kFields = {{"Shft", 1}, {"Alt", 2}, {"Ctrl", 3}};
    std::vector<std::uint16_t> codes;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further comma find gives npos, and min turns that into the end of the text.
        // "F7, Shft F7" gives "F7" with start moved to 4, then "Shft F7" with start at 13, past
        // the 11 characters, which ends the loop.
        std::size_t end = std::min(text.find(", ", start), text.size());
        std::string_view one = text.substr(start, end - start);
        start = end + 2;
        const std::size_t note = one.find(" ["); // "[toggle]", but not the key "[+]"
        // Only a small letter after the bracket marks a note. "F7 [toggle]" is cut to "F7", while
        // in "Ctrl [+]" a plus sign follows, so the key stays.
        if (note != std::string_view::npos &&
            std::islower(static_cast<unsigned char>(one[note + 2])))
            one = one.substr(0, note);
        int field = 0;
        const std::size_t blank = one.find(' ');
        // The first word is taken off only when it is a shift key's name, and only once. "Ctrl
        // PgDn" becomes field 3 and "PgDn"; a name with a blank but no such word stays whole in
        // field 0.
        if (blank != std::string_view::npos && kFields.contains(one.substr(0, blank))) {
            field = kFields.at(one.substr(0, blank));
            one = one.substr(blank + 1);
        }
        // This comes after the shift word is gone, since the spellings are of bare keys: the
        // "PgDn" left from "Ctrl PgDn" becomes "Page Down".
        if (kSpellings.contains(one)) one = kSpellings.at(one);
        std::vector<std::string> names;
        // "Alt #" stands for ten keys, so it yields ten names and, all being found, ten codes.
        if (one == "#") {
            for (char digit = '0'; digit <= '9'; ++digit) names.emplace_back(1, digit);
        } else if (one.size() == 1 && std::isupper(static_cast<unsigned char>(one[0]))) {
            // A lone capital is looked up as its small letter, so "Alt A" searches for "a" in the
            // Alt column.
            names.emplace_back(1, static_cast<char>(std::tolower(one[0])));
        } else {
            names.emplace_back(one);
        }
        for (const std::string& name : names) {
            const auto& table = keyNameTable();
            const auto row = std::find_if(table.begin(), table.end(),
                                          [&](const KeyRow& r) { return r.name == name; });
            // One unknown name, or a key without a code in that column, empties the whole result.
            // A shorter list would hide the bad part from the callers, which test only for an
            // empty one.
            if (row == table.end() || row->codes[static_cast<std::size_t>(field)] == kNoCode)
                return {};
            codes.push_back(row->codes[static_cast<std::size_t>(field)]);
        }
    }
    return codes;
}

// The key text between "<" and ">" of a menu item; "" for an item without one.
std::string_view itemKeyText(std::string_view item) {
    const std::size_t open = item.find('<');
    if (open == std::string_view::npos) return {};
    // With the ">" missing the count is larger than the rest of the item, and substr then returns
    // everything after the "<".
    return item.substr(open + 1, item.find('>') - open - 1);
}

} // namespace

// Every code a menu hands over and every key the command key list names reaches a row, each
// menu item hands over the key its text names, and no two rows share a code.
TEST(CommandTable, AgreesWithTheMenusAndTheKeyList) {
    const auto& table = commandKeyTable();
    EXPECT_EQ(table.size(), 106u);
    std::map<std::uint16_t, std::string_view> rows;
    // emplace keeps the first row of a shared code, so the message can name both rows.
    for (const CommandRow& row : table) {
        EXPECT_TRUE(rows.emplace(row.key, row.name).second)
            << row.name << " shares its code with " << rows[row.key];
        EXPECT_FALSE(row.name.empty()) << std::hex << row.key;
        EXPECT_NE(row.handler, nullptr) << row.name;
    }

    for (const menu::MenuRecord& record : menu::kMenuTable) {
        EXPECT_TRUE(rows.contains(record.menuKey)) << record.titleText;
        std::size_t code = 0;
        // The first two codes of a key list belong to the neighbouring menus; the items' codes
        // begin at index 2.
        for (const std::uint16_t neighbour : record.keyList.first(2))
            EXPECT_TRUE(rows.contains(neighbour)) << record.titleText << " neighbour";
        for (std::string_view item : record.itemTexts) {
            // A rule line hands over no code, so it must be skipped before code is advanced. For
            // an item, a rule and an item, the two codes are keyList[2] and keyList[3].
            if (item.starts_with(menu::kRule.substr(0, 1))) continue;
            // code moves on here, ahead of the continue statements below, so an item without a key
            // text still uses up its code.
            const std::uint16_t key = record.keyList[2 + code++];
            EXPECT_TRUE(rows.contains(key)) << item << ": no row for its code";
            const std::string_view text = itemKeyText(item);
            if (text.empty()) continue;
            const std::vector<std::uint16_t> named = namedCodes(text);
            EXPECT_FALSE(named.empty()) << item << ": no key is called " << text;
            for (const std::uint16_t n : named)
                EXPECT_TRUE(rows.contains(n)) << item << ": no row for " << text;
            // Insert Local Label hands over a code of its own, for its reminder of Alt 1..0.
            if (key == keys::kMenuLocalLabel) continue;
            // A text may name several keys, as "F7, Shft F7" does; the item has to hand over one
            // of them, while each of them needs a row.
            EXPECT_NE(std::find(named.begin(), named.end(), key), named.end())
                << item << " hands over " << rows[key];
        }
        // Codes left over would mean that the texts and the list have slipped against each other.
        EXPECT_EQ(2 + code, record.keyList.size()) << record.titleText;
    }

    for (const help::KeyLine& line : help::kKeyLines) {
        const std::vector<std::uint16_t> named = namedCodes(line.key);
        EXPECT_FALSE(named.empty()) << line.command << ": no key is called " << line.key;
        for (const std::uint16_t n : named)
            EXPECT_TRUE(rows.contains(n)) << line.command << ": no row for " << line.key;
    }
}

// The names follow the keyboard's rules, so that a name typed wrong stands out.
TEST(KeyNames, FollowTheKeyboard) {
    // Both arrays must stay in alphabetical order, because the loop takes index i as the letter
    // 'a' + i.
    const std::uint16_t altLetters[] = {
        keys::kAltA, keys::kAltB, keys::kAltC, keys::kAltD, keys::kAltE, keys::kAltF, keys::kAltG,
        keys::kAltH, keys::kAltI, keys::kAltJ, keys::kAltK, keys::kAltL, keys::kAltM, keys::kAltN,
        keys::kAltO, keys::kAltP, keys::kAltQ, keys::kAltR, keys::kAltS, keys::kAltT, keys::kAltU,
        keys::kAltV, keys::kAltW, keys::kAltX, keys::kAltY, keys::kAltZ};
    const std::uint16_t ctrlLetters[] = {
        keys::kCtrlA, keys::kCtrlB, keys::kCtrlC, keys::kCtrlD, keys::kCtrlE, keys::kCtrlF,
        keys::kCtrlG, keys::kCtrlH, keys::kCtrlI, keys::kCtrlJ, keys::kCtrlK, keys::kCtrlL,
        keys::kCtrlM, keys::kCtrlN, keys::kCtrlO, keys::kCtrlP, keys::kCtrlQ, keys::kCtrlR,
        keys::kCtrlS, keys::kCtrlT, keys::kCtrlU, keys::kCtrlV, keys::kCtrlW, keys::kCtrlX,
        keys::kCtrlY, keys::kCtrlZ};
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('a' + i);
        // The scan code comes from the plain typed letter. Alt has it in the high byte with a zero
        // low byte, and Ctrl adds the letter's place in the alphabet: 1 for A, 26 for Z.
        const std::uint16_t scan = keys::scanOf(keys::typed(static_cast<std::uint8_t>(letter)));
        EXPECT_EQ(altLetters[i], scan << 8) << letter;
        EXPECT_EQ(ctrlLetters[i], (scan << 8) | (i + 1)) << letter;
    }
    // F1 to F10 count up in each of four runs; F11 and F12 follow in pairs, after 84h.
    const std::uint16_t fKeys[][4] = {{keys::kF1, keys::kShiftF1, keys::kCtrlF1, keys::kAltF1},
                                      {keys::kF2, keys::kShiftF2, keys::kCtrlF2, keys::kAltF2},
                                      {keys::kF3, keys::kShiftF3, keys::kCtrlF3, keys::kAltF3},
                                      {keys::kF4, keys::kShiftF4, keys::kCtrlF4, keys::kAltF4},
                                      {keys::kF5, keys::kShiftF5, keys::kCtrlF5, keys::kAltF5},
                                      {keys::kF6, keys::kShiftF6, keys::kCtrlF6, keys::kAltF6},
                                      {keys::kF7, keys::kShiftF7, keys::kCtrlF7, keys::kAltF7},
                                      {keys::kF8, keys::kShiftF8, keys::kCtrlF8, keys::kAltF8},
                                      {keys::kF9, keys::kShiftF9, keys::kCtrlF9, keys::kAltF9},
                                      {keys::kF10, keys::kShiftF10, keys::kCtrlF10, keys::kAltF10},
                                      {keys::kF11, keys::kShiftF11, keys::kCtrlF11, keys::kAltF11},
                                      {keys::kF12, keys::kShiftF12, keys::kCtrlF12, keys::kAltF12}};
    // The starts stand in the column order of fKeys: plain, Shift, Ctrl, Alt. Shift F3 is 0x54 +
    // 2, so its code is 0x5600.
    constexpr int kRunStart[] = {0x3B, 0x54, 0x5E, 0x68};
    for (int i = 0; i < 10; ++i)
        for (int m = 0; m < 4; ++m) EXPECT_EQ(fKeys[i][m], (kRunStart[m] + i) << 8) << i << m;
    // Here each shift state takes two codes, one for each key. Ctrl F11 is 0x85 + 4 = 0x89 and Alt
    // F12 is 0x85 + 6 + 1 = 0x8C, both in the high byte.
    for (int i = 0; i < 2; ++i)
        for (int m = 0; m < 4; ++m) EXPECT_EQ(fKeys[10 + i][m], (0x85 + 2 * m + i) << 8) << m;
    const std::uint16_t altDigits[] = {keys::kAlt1, keys::kAlt2, keys::kAlt3, keys::kAlt4,
                                       keys::kAlt5, keys::kAlt6, keys::kAlt7, keys::kAlt8,
                                       keys::kAlt9, keys::kAlt0};
    // Alt 0 stands last, as on the keyboard's digit row, and so gets 0x78 + 9 = 0x81.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(altDigits[i], (0x78 + i) << 8);
}
