// The edit view: status row, menu bar, 22 text rows coloured as assembly source, bottom row.
#pragma once

#include <string>
#include <string_view>

#include "core/cursor.h"

struct Editor;

inline constexpr int kTextRows = 22;
inline constexpr int kFirstTextRow = 2;

void drawScreenFrame(Editor& ed);
void drawStatus(Editor& ed);
void drawMenuBar(Editor& ed);
void redrawView(Editor& ed, Cursor c);
void drawBottomLine(Editor& ed);
void drawClock(Editor& ed);
void placeCursor(Editor& ed, Cursor c);
// While a column block is being marked, its rectangle follows the cursor `c`. Every cursor
// movement ends here, directly or through settleCursorLine, and so does every command the
// main loop dispatches.
void updateColumnBlock(Editor& ed, Cursor c);
Cursor settleCursorLine(Editor& ed, Cursor c);
Cursor settleCursorLineModified(Editor& ed, Cursor c); // also sets modified
// The title of a file: the directory, a "\" unless it ends with one, and the name as it is
// on disk. The one rule for every title and filePath.
std::string titleFor(std::string_view directory, std::string_view fileName);
// A path in at most `cells` cells: whole, or marked where the directory is cut (the name
// too, when it alone is longer).
std::string shownPath(std::string_view path, std::size_t cells);
// A title on row 0 from column 4, in the 50 cells it has.
void writeTitle(Editor& ed, std::string_view title);
// Makes filePath the title of fileName and writes it.
void drawTitle(Editor& ed);
void showProcessing(Editor& ed);
