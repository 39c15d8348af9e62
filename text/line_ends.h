// Which line end a file uses: DOS texts end lines in CR (with LF), Linux texts in LF alone.
#pragma once

namespace platform {
class Dos;
}

enum class LineEnds {
    None,      // no CR and no LF: one line, or empty
    Returns,   // at least one CR: read and written as the DOS text it is
    LineFeeds, // LF bytes and no CR at all
};

// Reads the open file through and goes back to its start. A read error gives None; the
// reader that follows meets the error itself.
LineEnds lineEndsOf(platform::Dos& dos, int handle);
