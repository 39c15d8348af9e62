// What is kept when the session ends without the exit command (hang-up, kill, crash).
#pragma once

#include <string>

struct Editor;

struct EmergencyCopy {
    std::string path;   // host path of the copy; "" when none was written
    std::string report; // the one line for stderr; "" when nothing needed a copy
};

// A modified text is written as F2 writes it, to a new file that gets its name only when it
// is whole: the name up to its first dot (or NEWFILE) and ".SAV", else ".SV1", ".SV2" and on,
// the first one free; an existing file is never replaced. It goes beside the text first,
// then into $HOME, then into $TMPDIR or /tmp, there with mode 0600. Then the workspace is
// written as at exit.
EmergencyCopy emergencySave(Editor& ed);
