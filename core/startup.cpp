#include <algorithm>
#include <cstdlib>

#include "core/commands.h"
#include "core/editor.h"
#include "core/emergency.h"
#include "core/resume.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/files.h"
#include "text/line_store.h"
#include "ui/file_list.h"
#include "ui/input_line.h"
#include "ui/ui.h"
#include "windows/windows.h"
#include "windows/workspace.h"

namespace {

constexpr std::uint32_t kMinimumParagraphs = 0x2000;
constexpr int kExitNoMemoryBlock = 2;
constexpr int kExitMemoryLow = 3;

void sizeMemory(Editor& ed) {
    platform::MemoryGrant grant = ed.machine.resizeMemory(kWantedParagraphs);
    if (!grant.granted) {
        grant = ed.machine.resizeMemory(grant.paragraphs);
        if (!grant.granted) ed.machine.terminate(kExitNoMemoryBlock);
    }
    const std::uint32_t block = grant.paragraphs;
    if (block < kMinimumParagraphs) {
        ed.machine.printString(msg::kMemoryLow);
        ed.machine.terminate(kExitMemoryLow);
    }
    setHeapSize(ed.text, heapRecordsFor(block));
    // The line limit is counted from 1010h paragraphs, eight more than the heap starts at.
    const std::uint32_t fit = (block - (kProgramParagraphs + 8)) / 6;
    if (fit <= 0xC00) {
        ed.text.lineLimit = static_cast<int>(fit);
        ed.memoryLimited = true;
    } else {
        ed.text.lineLimit = LineStore::kDefaultLineLimit;
    }
    startEmptyText(ed.text);
}

// Only once a text is loaded: earlier, the workspace written in an emergency could replace
// one that start-up has not read yet.
void armHangUp(Editor& ed) {
    ed.machine.onHangUp = [&ed] { return emergencySave(ed).report; };
}

// Start-up from the workspace or the file list, or with the name given: the first text.
void openFirstText(Editor& ed, const std::string& name) {
    if (ed.noFileChosen) {
        // A restored workspace has loaded its window: no memory notice.
        const WorkspaceRestore restore = restoreWorkspace(ed);
        if (restore.restored) {
            showFileError(ed, restore.status);
            armHangUp(ed);
            return;
        }
        selectFile(ed);
    } else {
        ed.window.fileName = name;
    }

    showProcessing(ed);
    drawTitle(ed);
    ed.noFileChosen = false;
    // After a read error editing starts on the lines read so far.
    showFileError(ed, loadFitting(ed));
    saveActiveToSlot(ed);
    ed.window.cursorColumn = 0;
    ed.screen.lineNumber = 1;
    drawScreenFrame(ed);
    armHangUp(ed);
    if (ed.memoryLimited) showMemoryLimit(ed);
}

} // namespace

std::string_view commandNameFault(std::string_view name) {
    if (name.empty()) return "an empty name is no file";
    if (name.size() > kNameRoom) return "the name is longer than 255 bytes";
    if (name.find_first_of(":/\\") != std::string_view::npos)
        return "the name holds a drive or a directory: start the editor in the file's directory";
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7F; }))
        return "the name holds a control character";
    return {};
}

std::string nameFromArguments(const std::vector<std::string>& arguments) {
    // One argument is one name, blanks and all; the words after it are not read.
    if (arguments.empty() || !commandNameFault(arguments.front()).empty()) return "";
    return arguments.front();
}

void startUp(Editor& ed, const std::vector<std::string>& arguments) {
    std::string name = nameFromArguments(arguments);
    ed.noFileChosen = name.empty();

    ed.machine.dos.onCriticalError = [&ed] { criticalErrorHandler(ed); };
    ed.machine.onBreak = [&ed] { breakHandler(ed); };

    ed.screen.videoMode = ed.machine.videoMode();
    ed.screen.cursorShape = ed.screen.videoMode == 7 ? 0x0C0D : 0x0607;

    if (const char* comspec = std::getenv("COMSPEC"); comspec && *comspec)
        ed.comspecValue = comspec;
    else if (const char* shell = std::getenv("SHELL"); shell && *shell)
        ed.comspecValue = shell;
    else
        ed.comspecValue = "/bin/sh";

    sizeMemory(ed);
    saveScreen(ed);

    ed.window = WindowState{};
    ed.criticalError = false;
    ed.windows.currentWindow = 1;
    ed.windows.windowCount = 1;

    readCurrentDirectory(ed);
    // One that is there already is another editor's, or a leftover the next paste may use:
    // not this editor's to delete at exit.
    ed.blocks.clipboardSeen.reset();

    drawScreenFrame(ed);
    try {
        openFirstText(ed, name);
    } catch (const BreakRequested&) {
        // The rest of start-up is abandoned, as a break abandons a command; the main loop
        // then runs the exit command. A list left this way has chosen nothing.
        ed.noFileChosen = false;
        saveActiveToSlot(ed);
        armHangUp(ed);
        ed.exitPending = true;
    }
}
