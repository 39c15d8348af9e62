// The assembly-source macros: comments, local labels, the comment header, the date and time
// stamp, string data, boxes and line drawing, and video offsets. Each types its text through
// the editor's own insert and split steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/cursor.h"

struct Editor;

Cursor commentLine(Editor& ed, Cursor c);   // F9
Cursor uncommentLine(Editor& ed, Cursor c); // Alt F9
// Alt 1 .. Alt 9, Alt 0: the key's digit is the label's.
Cursor insertLocalLabel(Editor& ed, Cursor c, char digit);
template <char digit> Cursor localLabel(Editor& ed, Cursor c) {
    return insertLocalLabel(ed, c, digit);
}
Cursor localLabelReminder(Editor& ed, Cursor c);  // the menu's Insert Local Label
Cursor insertCommentHeader(Editor& ed, Cursor c); // Alt ;
Cursor insertDateStamp(Editor& ed, Cursor c);     // Alt D
Cursor stringDataMacro(Editor& ed, Cursor c);     // Ctrl S
Cursor boxOrLineDraw(Editor& ed, Cursor c);       // Ctrl B
Cursor videoOffsets(Editor& ed, Cursor c);        // Alt V
Cursor jumpToLabel(Editor& ed, Cursor c);         // Alt J

// A cleared digits field of the macros' dialogs at (row, column); nullopt when it ends with
// any key but Enter.
std::optional<int> askDigits(Editor& ed, int row, int column, int length, std::uint8_t attribute);

// The byte offset of a cell of the 80-column text screen.
int videoOffset(int row, int column);
struct OffsetSnippet {
    std::string instruction; // "mov   di,", the offset, blanks: 15 characters
    std::string comment;     // "  ;Row", the row, ", Column", the column: 21 characters
};
OffsetSnippet offsetSnippet(int row, int column);
