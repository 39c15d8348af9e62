// Code page 437, the PC's character set, against Unicode: the glyphs the terminal draws and
// the characters a UTF-8 keyboard can type into the editor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::cp437 {

char32_t toUnicode(std::uint8_t byte);
std::string utf8(std::uint8_t byte); // the glyph in UTF-8 (00h as a blank)
// The CP437 byte that shows this character, if there is one.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

} // namespace platform::cp437
