// What is kept when the session ends without the exit command (hang-up, kill, crash).
#pragma once

#include <string>

struct Editor;

// A modified text is written as F2 writes it, but to a new file beside it: the name up to its
// first dot and ".SAV", else ".SV1" to ".SV9"; an existing file is never replaced. Then the
// workspace is written as at exit. Returns the host path of the copy, or "" when the text was
// not modified, every name was taken or the copy could not be written.
std::string emergencySave(Editor& ed);
