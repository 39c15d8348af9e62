// How assembly source marks labels: the one rule the edit view's colours, the label list and
// the local-label macros share. Every function reads a 96-byte line record.
#pragma once

#include <cstdint>

namespace labels {

// A blank, ";" or "," before a ":" means the ":" ends no label.
bool breaksLabel(std::uint8_t byte);
// The ":" at `colon` ends a label that starts the line: nothing before it breaks a label.
// Each ":" of "a:b:" passes, so a chain counts as one label.
bool endsLabel(const std::uint8_t* record, int colon);
// A local label ("L1:") has a digit as the line's second character.
bool isLocalLabel(const std::uint8_t* record);
// A forward reference to a local label: the ">" at `arrow` is followed by a letter and a digit,
// and no ";" comes before them. Columns past the record read as blanks.
bool isLocalReference(const std::uint8_t* record, int arrow);

} // namespace labels
