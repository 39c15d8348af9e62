#include "ui/file_commands.h"

#include <algorithm>

#include "core/editor.h"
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
    abandonOnFailure(ed, saveText(ed));
    return c;
}

void showSaveDialog(Editor& ed, std::string_view title) {
    ed.ui.frameNoShadow = false;
    drawFrameAt(ed, 8, 20, 30, 5, 2);
    writePlain(ed, screenOffset(9, 22), title, attr::kBlue);
    fillCells(ed, screenOffset(10, 22), 26, 0xC4, attr::kMessage);
    writeMarked(ed, screenOffset(11, 22), msg::kDialogAnswers, attr::kBlue);
}

Cursor saveFileAs(Editor& ed, Cursor c) {
    ed.saveRestoreSlot = c;
    showSaveDialog(ed, msg::kSaveFileAs);

    std::vector<std::uint8_t>& input = ed.files.nameInput;
    input.assign(49, ' ');
    const std::string& current = ed.window.fileName;
    std::copy_n(current.begin(), std::min(current.size(), kNameCopied), input.begin());

    ed.window.insertMode = true;
    const Field field = fileNameField(input, 9, 36, 48);

    std::string name;
    for (;;) {
        setCursorPosition(ed, 9, 36);
        if (!editField(ed, field).entered()) return ed.saveRestoreSlot;
        name = std::string(fieldText(input));
        if (!name.empty() && name != "PRN") break;
    }
    if (fileExists(ed, name) && !askOverwrite(ed, name)) return ed.saveRestoreSlot;

    if (name.size() > kNameTaken) name.resize(kNameTaken);
    ed.window.fileName = name;
    abandonOnFailure(ed, saveTextAs(ed, name));

    fillCells(ed, screenOffset(0, 4), 48, ' ', attr::kBlue);
    drawTitle(ed);
    return ed.saveRestoreSlot;
}
