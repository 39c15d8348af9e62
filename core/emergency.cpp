#include "core/emergency.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "core/editor.h"
#include "text/files.h"
#include "ui/file_list.h"
#include "windows/workspace.h"

namespace {

constexpr unsigned kPrivateMode = 0600;

std::string copyName(std::string_view fileName, int attempt) {
    std::string base(fileName.substr(0, fileName.find('.')));
    if (base.empty() || !platform::isCreatableName(base) ||
        base.find_first_of(":/\\") != std::string::npos)
        base = "NEWFILE";
    // .SAV, then .SV1 to .SV9, then .SV10 and on: there is always one more name.
    return base + (attempt == 0 ? ".SAV" : ".SV" + std::to_string(attempt));
}

struct Place {
    std::string directory; // "" beside the text
    unsigned mode;
};

std::vector<Place> places(platform::Dos& dos, const std::string& fileName) {
    // Beside the text the copy is as private as the text itself.
    std::vector<Place> out{{"", dos.permissions(fileName, 0644) & 0666}};
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        out.push_back({home, kPrivateMode});
    const char* tmp = std::getenv("TMPDIR");
    out.push_back({tmp && *tmp == '/' ? tmp : "/tmp", kPrivateMode});
    return out;
}

// The saver's writer on a file made for the copy: the whole text, without a final line
// break, whatever a block writer had pending.
bool writeCopy(Editor& ed, int handle) {
    WriteRange range;
    range.last = ed.text.lastLine;
    range.asText = true;
    range.utf8 = ed.text.utf8;
    return writeLines(ed, handle, range) == FileStatus::Done;
}

} // namespace

EmergencyCopy emergencySave(Editor& ed) {
    // A hang-up while the file list waits: the copy and the workspace name the window's text,
    // not the highlighted entry.
    restoreNameBeforeList(ed);
    EmergencyCopy copy;
    if (ed.window.modified) {
        platform::Dos& dos = ed.machine.dos;
        std::string why = "every name was taken";
        for (const Place& place : places(dos, ed.window.fileName)) {
            // Written whole before it has a name, so that a copy cut off is never taken for
            // the text.
            const int handle = dos.createUnnamed(place.directory, place.mode);
            if (handle < 0) {
                why = dos.lastError();
                continue;
            }
            if (!writeCopy(ed, handle)) {
                why = dos.lastError();
                dos.discard(handle);
                continue;
            }
            const std::string prefix = place.directory.empty() ? "" : place.directory + "/";
            for (int attempt = 0; attempt < std::numeric_limits<int>::max(); ++attempt) {
                const std::string name = prefix + copyName(ed.window.fileName, attempt);
                if (dos.linkNew(handle, name)) {
                    copy.path = dos.hostPath(name);
                    break;
                }
                if (dos.lastErrno() != EEXIST) { // not taken: this place takes no copy
                    why = dos.lastError();
                    break;
                }
            }
            if (!dos.commit(handle) && !copy.path.empty()) {
                why = dos.lastError();
                dos.remove(copy.path); // a copy that may not be on the disk whole
                copy.path.clear();
            }
            if (!copy.path.empty()) break;
        }
        copy.report = copy.path.empty() ? "mivo: unsaved changes could not be written: " + why
                                        : "mivo: unsaved changes written to " + copy.path;
    }
    saveWorkspace(ed);
    return copy;
}
