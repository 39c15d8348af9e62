#include "ui/file_commands.h"

#include <algorithm>

#include "core/editor.h"
#include "core/resume.h"
#include "platform/dos.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/files.h"
#include "ui/input_line.h"
#include "ui/ui.h"

Cursor saveFile(Editor& ed, Cursor c) {
    if (!ed.window.modified) return c;
    // Another editor's save, or a file put in its place, is written over only when asked for.
    if (changedOnDisk(ed) && !askSaveOverChange(ed)) resumeMainLoop();
    if (savesInPlace(ed)) holdBottomText(ed, msg::kSavedInPlace);
    abandonSaveOnFailure(ed, saveText(ed));
    return c;
}

void showSaveDialog(Editor& ed, std::string_view title) {
    drawFrameAt(ed, 8, 20, 30, 5, 2);
    writePlain(ed, screenOffset(9, 22), title, attr::kBlue);
    fillCells(ed, screenOffset(10, 22), 26, 0xC4, attr::kMessage);
    writeMarked(ed, screenOffset(11, 22), msg::kDialogAnswers, attr::kBlue);
}

std::optional<std::string> askSaveName(Editor& ed, std::string_view title,
                                       std::string_view offered) {
    showSaveDialog(ed, title);
    std::vector<std::uint8_t>& input = ed.files.nameInput;
    input.assign(kNameRoom + 1, 0);
    std::copy_n(offered.begin(), std::min(offered.size(), kNameRoom), input.begin());
    const Field field = fileNameField(input, 9, 36, 48);

    std::string name;
    for (;;) {
        setCursorPosition(ed, 9, 36);
        if (!editField(ed, field).entered()) return std::nullopt;
        name = std::string(fieldText(input));
        // What was kept right of the cursor goes: the field starts again from this name.
        std::fill(input.begin() + static_cast<std::ptrdiff_t>(name.size()), input.end(), 0);
        if (!name.empty() && !platform::isPrinterName(name)) break;
    }
    if (fileExists(ed, name) && !askOverwrite(ed, name)) return std::nullopt;
    return name;
}

Cursor saveFileAs(Editor& ed, Cursor c) {
    ed.saveRestoreSlot = c;
    ed.window.insertMode = true;
    std::optional<std::string> chosen = askSaveName(ed, msg::kSaveFileAs, ed.window.fileName);
    if (!chosen) return ed.saveRestoreSlot;
    const std::string name = *chosen;
    // Only a file written under the new name moves the window to it: after a failure the
    // window goes on with its old file, which still gets its backup at the next F2.
    const bool backupDone = ed.window.backupDone;
    const FileStatus status = saveTextAs(ed, name);
    if (status != FileStatus::Done) ed.window.backupDone = backupDone;
    abandonSaveOnFailure(ed, status);
    ed.window.fileName = name;

    fillCells(ed, screenOffset(0, 4), 50, ' ', attr::kBlue);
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
    case ExitAnswer::Save:
        // A failed save, or one the user would not make over a change on disk, ends the
        // command there: nothing is dropped.
        saveFile(ed, c);
        return true;
    }
    return false;
}
