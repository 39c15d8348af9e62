// The messages of the last F12's output, which Alt E walks once the text has no #ERROR line
// left: "FILE:LINE:", "FILE:LINE:COLUMN:" and "FILE(LINE)", each followed by the message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/cursor.h"

struct Editor;

struct BuildMessage {
    std::string file; // relative to the build's directory when it lies below it
    int line = 0;     // from 1
    int column = 0;   // from 1; 0 when the message gives none
    std::string text; // what follows the place, as printed
    bool operator==(const BuildMessage&) const = default;
};

// Kept for this run only: the next F12 replaces it.
struct BuildState {
    std::vector<BuildMessage> messages;
    std::size_t next = 0; // the one the next Alt E goes to
};

// The errors and warnings of a build's output, in order. Notes, context lines and make's own
// lines are not among them; make's "Entering directory" lines place the relative names that
// follow them. `directory` is the host directory the build ran in.
std::vector<BuildMessage> parseBuildMessages(std::string_view output, std::string_view directory);

// The cursor goes to the next message's place, in its file's window, with the message on the
// bottom row until the next key. Messages about a file that is missing, lies in another
// directory or ends before the line are passed over. False when none is left.
bool goToNextBuildMessage(Editor& ed, Cursor& c);
