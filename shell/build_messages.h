// The messages of the last F12's output, which Alt E walks once the text has no #ERROR line
// left: "FILE:LINE:", "FILE:LINE:COLUMN:" and "FILE(LINE)", each followed by the message.
#pragma once

#include <string_view>
#include <vector>

#include "core/cursor.h"
#include "shell/build_state.h"

struct Editor;

// The errors and warnings of a build's output, in order. Notes, context lines and make's own
// lines are not among them; make's "Entering directory" lines place the relative names that
// follow them. `directory` is the host directory the build ran in.
std::vector<BuildMessage> parseBuildMessages(std::string_view output, std::string_view directory);

// The cursor goes to the next message's place, in its file's window, with the message on the
// bottom row until the next key. Messages about a file that is missing, lies in another
// directory or ends before the line are passed over. False when none is left.
bool goToNextBuildMessage(Editor& ed, Cursor& c);
