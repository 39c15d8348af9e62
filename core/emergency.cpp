#include "core/emergency.h"

#include <string_view>

#include "core/editor.h"
#include "core/resume.h"
#include "text/files.h"
#include "windows/workspace.h"

namespace {

constexpr int kCopyNames = 10; // .SAV, then .SV1 to .SV9

std::string copyName(std::string_view fileName, int attempt) {
    const std::string base(fileName.substr(0, fileName.find('.')));
    return base + (attempt == 0 ? ".SAV" : ".SV" + std::to_string(attempt));
}

// The saver's writer on a file made for the copy. Its failures end in showStatusMessage, which
// unwinds to a main loop that is not coming back: they are caught here. False when a write
// failed; the writer has closed the file then.
bool writeCopy(Editor& ed, int handle) {
    FileState& files = ed.files;
    const bool append = files.appendMode;
    const bool finalBreak = files.keepFinalLineBreak;
    const int savedHandle = files.fileHandle;
    // A pending Copy and Append or a block writer's final line break must not reach the copy.
    files.appendMode = false;
    files.keepFinalLineBreak = false;
    files.fileHandle = handle;
    bool written = true;
    try {
        writeLines(ed, 0);
    } catch (const ResumeMainLoop&) {
        written = false;
    }
    files.appendMode = append;
    files.keepFinalLineBreak = finalBreak;
    files.fileHandle = savedHandle;
    return written;
}

} // namespace

std::string emergencySave(Editor& ed) {
    std::string copy;
    const std::string& fileName = ed.window.fileName;
    if (ed.window.modified && !fileName.empty()) {
        platform::Dos& dos = ed.machine.dos;
        for (int attempt = 0; attempt < kCopyNames; ++attempt) {
            const std::string name = copyName(fileName, attempt);
            const int handle = dos.createNew(name);
            if (handle < 0) continue; // taken
            if (writeCopy(ed, handle) && dos.close(handle))
                copy = dos.hostPath(name);
            else
                dos.remove(name); // a half copy would pass for the text
            break;
        }
    }
    saveWorkspace(ed);
    return copy;
}
