#include "core/emergency.h"

#include <string_view>

#include "core/editor.h"
#include "text/files.h"
#include "windows/workspace.h"

namespace {

constexpr int kCopyNames = 10; // .SAV, then .SV1 to .SV9

std::string copyName(std::string_view fileName, int attempt) {
    const std::string base(fileName.substr(0, fileName.find('.')));
    return base + (attempt == 0 ? ".SAV" : ".SV" + std::to_string(attempt));
}

// The saver's writer on a file made for the copy: the whole text, without a final line
// break, whatever a block writer had pending.
bool writeCopy(Editor& ed, int handle) {
    WriteRange range;
    range.last = ed.text.lastLine;
    return writeLines(ed, handle, range) == FileStatus::Done;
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
            const bool written = writeCopy(ed, handle);
            if (dos.close(handle) && written)
                copy = dos.hostPath(name);
            else
                dos.remove(name); // a half copy would pass for the text
            break;
        }
    }
    saveWorkspace(ed);
    return copy;
}
