// The edit view: status row, menu bar, 22 text rows coloured as assembly source, bottom row.
#pragma once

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
Cursor settleCursorLine(Editor& ed, Cursor c);
Cursor settleCursorLineModified(Editor& ed, Cursor c); // also sets modified
void drawTitle(Editor& ed);
void showProcessing(Editor& ed);
