// editField: the one-line input field of every dialog.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct Editor;

enum class CharClass { Digits, FileName, Any };

struct Field {
    std::vector<std::uint8_t>* buffer = nullptr; // at least length + 1 bytes
    int row = 0;
    int startColumn = 0; // fieldStartColumn
    int endColumn = 0;   // fieldEndColumn: just right of the last cell
    std::uint8_t attribute = 0x17;
    CharClass charClass = CharClass::Any;
    bool allowSpaces = false;
    bool upperCase = false;
    bool wordMode = false;
};

struct FieldResult {
    std::uint16_t key; // 0Dh, 1Bh, 09h, 5000h or 3B00h
    int length;        // the cursor's offset in the field when it ended
};

FieldResult editField(Editor& ed, const Field& field);
// The bare-name field of the file dialogs: file-name characters, upper-cased, 17h.
Field fileNameField(std::vector<std::uint8_t>& buffer, int row, int startColumn, int endColumn);
std::uint16_t parseNumber(std::string_view text);
// The text of a field buffer up to its first NUL.
std::string_view fieldText(const std::vector<std::uint8_t>& buffer);
