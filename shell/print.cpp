#include <string_view>

#include "blocks/blocks.h"
#include "core/editor.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "shell/shell.h"
#include "text/files.h"
#include "ui/file_commands.h"

namespace {

constexpr std::string_view kPrinter = "PRN";

// The lines go to the printer as a save writes them. A printer that is not ready has shown
// "[ Operation Failed ]" through the critical-error handler: the first write it refuses ends
// the job, and the command ends with one beep. The bottom row is drawn again behind it, as
// after any failed command: left there, the notice went on to mark later commands as failed.
void printLines(Editor& ed, const WriteRange& range) {
    platform::Dos& dos = ed.machine.dos;
    ed.criticalError = false; // only this job's faults count
    const int handle = dos.create(kPrinter);
    bool failed = handle < 0; // nothing is written through a handle never given
    if (!failed) {
        failed = writeLines(ed, handle, range) != FileStatus::Done;
        if (!dos.close(handle)) failed = true;
    }
    if (failed || ed.criticalError) {
        beep(ed);
        drawBottomLine(ed);
    }
    ed.criticalError = false;
}

} // namespace

Cursor printFile(Editor& ed, Cursor c) {
    WriteRange range;
    range.last = ed.text.lastLine;
    printLines(ed, range);
    return c;
}

Cursor printMarkedBlock(Editor& ed, Cursor c) {
    const WindowState& w = ed.window;
    if (!w.lineBlockMarked) return c;
    saveFile(ed, c); // a failure ends the command with its message
    // Every printed line ends with a line feed; a failing printer abandons the command.
    writeBlockFile(ed, w.lineBlockFirst, w.lineBlockLast, {.name = kPrinter});
    return c;
}
