// The programmer utilities: the ASCII chart, the key scan and raw scan, the colour chart and
// the calculator on the bottom row. Each runs its own key loop and returns the command cursor.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/cursor.h"

struct Editor;

Cursor asciiUtility(Editor& ed, Cursor c);
Cursor keyScanUtility(Editor& ed, Cursor c);
Cursor rawScanUtility(Editor& ed, Cursor c);
Cursor colorChart(Editor& ed, Cursor c);
Cursor calculator(Editor& ed, Cursor c);

// Upper-case hexadecimal digits of `value`, zero-padded to `width` (0: no leading zeros).
std::string hexText(std::uint32_t value, int width);
// The next key of a utility's own loop. A bracketed paste is no key there and is dropped.
std::uint16_t readUtilityKey(Editor& ed, bool enhanced);

// One line of the character table, 10 cells: " A  65 41H" for 65.
std::string asciiChartRow(int code);

// The key-name table.
inline constexpr std::uint16_t kNoCode = 0; // a state in which the key gives no code
struct KeyRow {
    std::string_view name;
    std::array<std::uint16_t, 4> codes; // Normal, Shift, Alt, Control
    char shifted;                       // the character the key types with Shift; 0 for none
};
inline constexpr int kKeyRows = 91;
const std::array<KeyRow, kKeyRows>& keyNameTable();
// The row whose Normal code is `code`, or -1.
int findKeyRow(std::uint16_t code);
// What Shift Ins (comment false) and Ctrl Ins (comment true) insert for one field of a row;
// "" when the field has no code.
std::string keyFieldText(int row, int field, bool comment);

// The calculator's result fields: "3.5" and "3H" for 7/2. None for input it rejects.
struct CalculatorResult {
    std::string decimal;
    std::string hex;
};
// Reads `expression` up to its first blank.
std::optional<CalculatorResult> evaluateCalculation(std::string_view expression);
