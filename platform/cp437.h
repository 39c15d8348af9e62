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

// A UTF-8 text file's characters as bytes of the text and back, so that each comes back as
// it was read: ASCII is itself, and a character from 80h up is the byte 80h-FFh that shows
// it. Others (the glyphs of 01h-1Fh and 7Fh too, which stand for ASCII) have no byte.
std::optional<std::uint8_t> textByte(char32_t codePoint);
// The byte in UTF-8 at `out`; returns the length, 1 to 3.
int textUtf8(std::uint8_t byte, std::uint8_t* out);

// Pasted UTF-8 text as CP437 bytes. CR, LF and TAB stay as they are; other control
// characters, bytes that are not UTF-8 and characters without a CP437 form are dropped.
std::string fromUtf8Text(std::string_view text);

} // namespace platform::cp437
