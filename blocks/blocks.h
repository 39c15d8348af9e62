// Line and column blocks and the clipboard file.
#pragma once

#include <cstdint>

#include "core/cursor.h"

struct Editor;

// Editor-wide block state; the per-window block fields live in WindowState.
struct BlockState {
    int blockLineCount = 0; // lines of the block last copied, shown in the status row
    bool quietBlockMessages = false;
    std::uint16_t columnAnchorRecord = 0; // record where column marking last began
};

// The clipboard: no drive or directory, so it lives in the current directory of the moment.
inline constexpr const char* kClipboardFileName = "MVBLOCK.DAT";

// A missing file is no error.
void deleteClipboardFile(Editor& ed);

// While a column block is being marked, its rectangle follows the cursor `c`. Every cursor
// movement ends here, directly or through settleCursorLine, and so does every command the
// main loop dispatches. Column marking is not built yet: this does nothing.
void updateColumnBlock(Editor& ed, Cursor c);
