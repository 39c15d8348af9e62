/*
 * Reads a short decimal number by running the editor's field input on a temporary buffer that
 * lives only for the call.
 */
#include <vector>

#include "asmtools/asmtools.h"
#include "core/editor.h"
#include "screen/screen.h"
#include "ui/input_line.h"

std::optional<int> askDigits(Editor& ed, int row, int column, int length, std::uint8_t attribute) {
    // For length 2 this is two blanks and then the 0 that ends the field.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length) + 1, ' ');
    buffer.back() = 0;
    Field field;
    field.buffer = buffer;
    field.row = row;
    field.startColumn = column;
    field.endColumn = column + length;
    field.attribute = attribute;
    field.charClass = CharClass::Digits;
    setCursorPosition(ed, row, column);
    if (!editField(ed, field).entered()) return std::nullopt;
    return parseNumber(fieldText(buffer));
}
