// Code page 437, the PC's character set, against Unicode: the glyphs the terminal draws and
// the characters a UTF-8 keyboard can type into the editor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cp437 {

char32_t toUnicode(std::uint8_t byte);
std::string utf8(std::uint8_t byte); // the glyph in UTF-8 (00h as a blank)
// The CP437 byte that shows this character, if there is one.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

// The UTF-8 character at s[i]: its length (> 0), 0 when s ends inside it, -1 when s[i] does
// not start one.
int readUtf8(std::string_view s, std::size_t i, char32_t& codePoint);

// Pasted UTF-8 text as CP437 bytes. CR, LF and TAB stay as they are; other control
// characters, bytes that are not UTF-8 and characters without a CP437 form are dropped.
std::string fromUtf8Text(std::string_view text);

} // namespace platform::cp437
