// Lines as their file holds them: what loading made of a line's bytes, and what of them a
// save writes back.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/line_store.h"

// The cell of a UTF-8 character that has no glyph.
inline constexpr std::uint8_t kForeignGlyph = 0xFE;

struct Rendered {
    bool long_ = false;  // text past column 96
    bool locked = false; // a character without a glyph
};
// The 96-byte record of a line's bytes: tabs to the next stop of 8 columns, UTF-8 characters
// as the bytes of their glyphs when `utf8`. `foreign` gets the columns of glyphless ones.
Rendered renderLine(const std::uint8_t* bytes, std::size_t count, bool utf8, std::uint8_t* record,
                    std::bitset<LineStore::kRecordSize>* foreign = nullptr);

// The original of the line at `position`, if loading kept one.
const LineOriginal* originalOf(const LineStore& store, int position);
LineOriginal* originalOf(LineStore& store, int position);
const std::uint8_t* originalBytes(const LineStore& store, const LineOriginal& original);
// The line at `to` now shows what the line at `from` held as read (a split that moved all of
// it): it is written as read, and `from` from its record.
void followOriginal(LineStore& store, int from, int to);

// The line's record still holds what loading put there.
bool unchanged(const LineStore& store, const LineOriginal& original, const std::uint8_t* record);

// The bytes that save the line at `position`, without its line end, into `out`: as it was
// read where its record still shows it (`asText`), else from the record, with characters from
// 80h up in UTF-8 when `utf8`. Returns the line's own end, None where it takes the window's.
LineEnd savedLine(const LineStore& store, int position, bool asText, bool utf8,
                  std::vector<std::uint8_t>& out);
