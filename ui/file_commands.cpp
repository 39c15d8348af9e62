#include "ui/file_commands.h"

#include <algorithm>

#include "core/editor.h"
#include "core/resume.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/files.h"
#include "ui/input_line.h"
#include "ui/ui.h"

namespace {

constexpr std::size_t kNameCopied = 13; // of fileName into the field on entry
constexpr std::size_t kNameTaken = 48;  // of nameInput into fileName

} // namespace

Cursor saveFile(Editor& ed, Cursor c) {
    if (!ed.window.modified) return c;
    // Another editor's save, or a file put in its place, is written over only when asked for.
    if (changedOnDisk(ed) && !askSaveOverChange(ed)) resumeMainLoop();
    if (savesInPlace(ed)) holdBottomText(ed, msg::kSavedInPlace);
    abandonSaveOnFailure(ed, saveText(ed));
    return c;
}

void showSaveDialog(Editor& ed, std::string_view title) {
    ed.ui.frameNoShadow = false;
    drawFrameAt(ed, 8, 20, 30, 5, 2);
    writePlain(ed, screenOffset(9, 22), title, attr::kBlue);
    fillCells(ed, screenOffset(10, 22), 26, 0xC4, attr::kMessage);
    writeMarked(ed, screenOffset(11, 22), msg::kDialogAnswers, attr::kBlue);
}

std::optional<std::string> askSaveName(Editor& ed, std::string_view title,
                                       std::string_view offered) {
    showSaveDialog(ed, title);
    std::vector<std::uint8_t>& input = ed.files.nameInput;
    input.assign(49, ' ');
    std::copy(offered.begin(), offered.end(), input.begin());
    const Field field = fileNameField(input, 9, 36, 48);

    std::string name;
    for (;;) {
        setCursorPosition(ed, 9, 36);
        if (!editField(ed, field).entered()) return std::nullopt;
        name = std::string(fieldText(input));
        if (!name.empty() && name != "PRN") break;
    }
    if (fileExists(ed, name) && !askOverwrite(ed, name)) return std::nullopt;
    return name;
}

Cursor saveFileAs(Editor& ed, Cursor c) {
    ed.saveRestoreSlot = c;
    ed.window.insertMode = true;
    const std::string& current = ed.window.fileName;
    std::optional<std::string> chosen =
        askSaveName(ed, msg::kSaveFileAs,
                    std::string_view(current).substr(0, std::min(current.size(), kNameCopied)));
    if (!chosen) return ed.saveRestoreSlot;
    std::string name = *chosen;
    if (name.size() > kNameTaken) name.resize(kNameTaken);
    // Only a file written under the new name moves the window to it: after a failure the
    // window goes on with its old file, which still gets its backup at the next F2.
    const bool backupDone = ed.window.backupDone;
    const FileStatus status = saveTextAs(ed, name);
    if (status != FileStatus::Done) ed.window.backupDone = backupDone;
    abandonSaveOnFailure(ed, status);
    ed.window.fileName = name;

    fillCells(ed, screenOffset(0, 4), 48, ' ', attr::kBlue);
    drawTitle(ed);
    return ed.saveRestoreSlot;
}

bool mayDropText(Editor& ed, Cursor c) {
    if (!ed.window.modified) return true;
    ed.saveRestoreSlot = c;
    switch (askExit(ed)) {
    case ExitAnswer::No:
        return false;
    case ExitAnswer::Yes:
        return true;
    case ExitAnswer::Save: {
        // A text that could not be written is kept: the command ends on its message.
        const FileStatus status = saveText(ed);
        abandonOnFailure(ed, status);
        return status == FileStatus::Done;
    }
    }
    return false;
}
