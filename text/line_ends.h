// What a text file is made of before it is read: its line ends, whether it is UTF-8, and
// whether it is indented with tabs.
#pragma once

#include <cstdint>

#include "text/text_state.h"

namespace platform {
class Dos;
}

struct FileForm {
    bool anyLineEnd = false;         // without one the window keeps the line end it has
    LineEnd lineEnd = LineEnd::CrLf; // the one the file uses most: new lines take it
    bool utf8 = false;               // bytes from 80h up, and valid UTF-8 throughout
    bool tabIndented = false;        // more indented lines begin with a tab than with a blank
};

// Reads the open file through and goes back to its start. A read error gives what was seen
// before it; the reader that follows meets the error itself.
FileForm fileFormOf(platform::Dos& dos, int handle);

// The line end most text files in the current directory use; CR LF where none has one.
LineEnd directoryLineEnd(platform::Dos& dos);

// The bytes of a line end (none for None); returns how many.
int lineEndBytes(LineEnd end, std::uint8_t* out);
