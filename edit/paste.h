// A terminal paste: text typed at the cursor as it was copied, never run as commands.
#pragma once

#include <string_view>

#include "core/cursor.h"

struct Editor;

// Inserts `text` (code page 437) at the cursor whatever the insert mode. CR LF, CR or LF end a
// line and the new line starts at column 0, a TAB is 8 blanks, NUL is dropped and every other
// byte is typed as its character; what passes column 95 of a line is lost. When the text needs
// more lines than the store or lineLimit allows, the paste stops at the line end that has no
// room, beeps and says so on the bottom row.
Cursor pasteText(Editor& ed, Cursor c, std::string_view text);
