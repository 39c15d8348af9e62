// The selection bar of a list inside a frame: the menus and the window list, and the history,
// label and help lists to come. The bar is the row's cells recoloured; the list keeps the
// selected row in `row` and moves the bar with moveSelectionBar.
#pragma once

#include <cstdint>

struct Editor;

// The bar's cells back in the menu colouring: 70h, and 71h from the first "<" or "[".
void plainMenuRow(Editor& ed, int offset, int width);

struct SelectionBar {
    int row = 0;          // the selected row
    int column = 0;       // the bar's first cell
    int cursorColumn = 0; // the hardware cursor stands on the selected row here
    int width = 0;        // cells of the bar; 0: the frame's inner width (frameWidth - 2)
    std::uint8_t attribute = 0x1F;
    // Recolours a row the bar leaves.
    void (*plain)(Editor& ed, int offset, int width) = plainMenuRow;
};

// Draws the bar on its row and puts the cursor there.
void showSelectionBar(Editor& ed, const SelectionBar& bar);
// Moves the bar (and the cursor) to `row`.
void moveSelectionBar(Editor& ed, SelectionBar& bar, int row);

// The menu's two halves of a move: frameWidth - 2 cells in 1Fh, and plainMenuRow.
void highlightRow(Editor& ed, int offset);
void unhighlightRow(Editor& ed, int offset);
