// Screen and keyboard primitives: cell writers over video memory, numbers, the tone, the
// screen save and restore, and the two key reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

struct Editor;

namespace attr {
inline constexpr std::uint8_t kText = 0x17;
inline constexpr std::uint8_t kBright = 0x1F; // cursor line, highlighted answers
inline constexpr std::uint8_t kComment = 0x13;
inline constexpr std::uint8_t kLabel = 0x1E;
inline constexpr std::uint8_t kLocalLabel = 0x1C;
inline constexpr std::uint8_t kBlock = 0x30;
inline constexpr std::uint8_t kColumnBlock = 0x31;
inline constexpr std::uint8_t kEof = 0x14;
inline constexpr std::uint8_t kMessage = 0x70; // status rows, bottom row, frames
inline constexpr std::uint8_t kBlue = 0x71;
inline constexpr std::uint8_t kRed = 0x74;
inline constexpr std::uint8_t kDimmed = 0x78;
inline constexpr std::uint8_t kLineCount = 0x79;
inline constexpr std::uint8_t kBlockCount = 0x76;
inline constexpr std::uint8_t kProcessing = 0xF4;
inline constexpr std::uint8_t kShadow = 0x08;
} // namespace attr

using platform::screenOffset;

void setCursorPosition(Editor& ed, int row, int column);
void getCursorPosition(Editor& ed, int& row, int& column);
void setCursorShape(Editor& ed, std::uint8_t startLine, std::uint8_t endLine);
void hideCursor(Editor& ed);
void saveScreen(Editor& ed);
void restoreScreen(Editor& ed);

// Cell writers take a video offset and return the offset behind the last cell written.
// Texts end at "^" (pool texts) or, for the plain forms, at a NUL byte.
int writeCells(Editor& ed, int offset, std::string_view cells, std::uint8_t attribute);
int writePlain(Editor& ed, int offset, std::string_view text, std::uint8_t attribute);
int writeMarked(Editor& ed, int offset, std::string_view text, std::uint8_t first = 0x71);
int writeBracketed(Editor& ed, int offset, std::string_view text, std::uint8_t first = 0x74);
int writeDimmed(Editor& ed, int offset, std::string_view text);
int writePairs(Editor& ed, int offset, std::string_view a, std::string_view b, std::string_view c,
               std::string_view d);
int fillCells(Editor& ed, int offset, int count, std::uint8_t ch, std::uint8_t attribute);
void setAttribute(Editor& ed, int offset, int count, std::uint8_t attribute);
int writeNumber(Editor& ed, int offset, std::uint16_t value, std::uint8_t attribute);
std::string formatDecimal(std::uint16_t value);
// Where a name or path is too long for its cells: its start, this mark and its end. A field
// scrolled past its start shows kLeftMark in its first cell.
inline constexpr std::uint8_t kCutMark = 0xAF;  // »
inline constexpr std::uint8_t kLeftMark = 0xAE; // «
// `text` in at most `cells` cells: whole when it fits, else its start and its last `tail`
// characters around kCutMark. Nothing is taken out of the text itself.
std::string fitToCells(std::string_view text, std::size_t cells, std::size_t tail);
void showBottomText(Editor& ed, std::string_view text);
void beep(Editor& ed);
std::uint16_t readKey(Editor& ed);
std::uint16_t readKeyEnhanced(Editor& ed);
// The reads that also take the mouse (see platform::Input).
platform::Input readInput(Editor& ed);
platform::Input readInputEnhanced(Editor& ed);
