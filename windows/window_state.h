// The active window's state. Stored windows (and the workspace file) keep it as a 150-byte
// slot record with every field serialised explicitly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "text/text_state.h"

struct WindowState {
    std::string fileName; // as typed or chosen, 50 characters at most
    std::string filePath; // title text: directory, "\" and name, 50 characters at most
    int cursorLine = 0;
    int cursorColumn = 0; // screen column 0..79
    int topLine = 0;      // line position on the first text row
    int leftColumn = 0;   // horizontal scroll 0..16
    bool insertMode = true;
    // The line block: open from lineBlockFirst to the cursor line while it is being marked,
    // then marked from lineBlockFirst to lineBlockLast (first <= last). Never both at once.
    bool lineBlockOpen = false;   // F7 began a block that follows the cursor
    bool lineBlockMarked = false; // F7 ended it; the clipboard file holds its lines
    int lineBlockFirst = 0;       // line position where it began, or its first line once marked
    int lineBlockLast = 0;        // line position of its last line, once marked
    // The column block: a rectangle of text columns columnFirst..columnLast on the lines
    // columnTopLine..columnBottomLine, spanned by the anchor and the cursor while marking.
    bool columnMarking = false;      // Shift F7 began it: it follows the cursor
    bool columnCopyPending = false;  // marking ended; the copy into the column buffer is due
    bool columnBlockShown = false;   // the rectangle is drawn (while marking and after it)
    int columnFirst = 0;             // leftmost text column, inclusive
    int columnLast = 0;              // rightmost text column, inclusive
    int columnAnchor = 0;            // text column where marking began
    int columnTopLine = 0;           // line position of the top row
    int columnBottomLine = 0;        // line position of the bottom row
    int columnAnchorLine = 0;        // line position where marking began
    bool modified = false;           // the text differs from its file
    int indentColumn = 0;            // automatic indent remembered for blank lines
    bool newFile = false;            // the file did not exist when loaded
    bool backupDone = false;         // the .BAK has been made for this window
    LineEnd lineEnd = LineEnd::CrLf; // of new lines: the one its file uses most
    int pushedLine = -1;             // Push File Position; -1 is none
};

// Entry 0 of the original table is the active state above; slots[k] holds window k (1..7).
struct WindowTable {
    int currentWindow = 1;
    int windowCount = 1;
    std::array<std::array<std::uint8_t, 150>, 8> slots{};
    // names[k]: window k's file name whole, for a name longer than its slot's field holds.
    std::array<std::string, 8> names{};
};
