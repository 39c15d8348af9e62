#include <algorithm>
#include <cstring>

#include "core/editor.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/files.h"
#include "ui/input_line.h"
#include "ui/ui.h"
#include "windows/windows.h"

namespace {

namespace keys = platform::keys;

constexpr std::size_t kNameCopied = 13; // of fileName into the field on entry
constexpr std::size_t kNameTaken = 48;  // of nameInput into fileName

// A failed write leaves no handle open and the text modified.
void writeVerified(Editor& ed, const std::uint8_t* bytes, std::size_t count) {
    platform::Dos& dos = ed.machine.dos;
    const long written = dos.write(ed.files.fileHandle, bytes, count);
    if (written == static_cast<long>(count)) return;
    dos.close(ed.files.fileHandle);
    ed.files.fileHandle = -1;
    ed.files.outputPosition = 0;
    showStatusMessage(ed, written < 0 ? msg::kCannotSave : msg::kDiskFull);
}

void writeToNewFile(Editor& ed, int handle) {
    ed.files.fileHandle = handle;
    ed.window.backupDone = true;
    writeLines(ed, 0);
}

} // namespace

std::string backupName(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.find('.'))) + ".BAK";
}

bool fileExists(Editor& ed, std::string_view name) {
    return ed.machine.dos.findFirst(name).has_value();
}

void flushOutput(Editor& ed) {
    FileState& files = ed.files;
    if (files.appendMode) {
        files.appendMode = false;
        const long previous = ed.machine.dos.seek(files.fileHandle, 0, platform::Dos::kFromEnd);
        if (previous < 0) {
            ed.machine.dos.close(files.fileHandle);
            files.fileHandle = -1;
            files.outputPosition = 0;
            showStatusMessage(ed, msg::kCannotSave);
        }
        // The length the block is appended to, until a key is pressed.
        fillCells(ed, screenOffset(24, 70), 10, ' ', attr::kBlue);
        const std::uint8_t numberAttr = ed.screen.numberAttr;
        ed.screen.numberAttr = attr::kBlue;
        writeNumber(ed, screenOffset(24, 70), static_cast<std::uint16_t>(previous));
        ed.screen.numberAttr = numberAttr;
        readKey(ed);
        const std::uint8_t lineBreak[] = {keys::kReturnChar, keys::kLineFeedChar};
        writeVerified(ed, lineBreak, sizeof lineBreak);
    }
    if (files.outputPosition > 0) {
        writeVerified(ed, files.ioBuffer.data(), static_cast<std::size_t>(files.outputPosition));
        files.outputPosition = 0;
    }
}

void writeLines(Editor& ed, int first) {
    FileState& files = ed.files;
    files.outputPosition = 0;
    for (int line = first; line <= ed.text.lastLine; ++line) {
        const std::uint8_t* record = lineRecord(ed, line);
        const int length = lineLength(record);
        // Flushing before a line that would not fit keeps the buffer within its end; where
        // the flushes fall does not change the bytes written.
        if (files.outputPosition + length + 2 > FileState::kBufferSize) flushOutput(ed);
        std::uint8_t* out = files.ioBuffer.data() + files.outputPosition;
        std::memcpy(out, record, static_cast<std::size_t>(length));
        out[length] = keys::kReturnChar;
        out[length + 1] = keys::kLineFeedChar;
        files.outputPosition += length + 2;
    }
    // The last line's CR LF is always still in the buffer.
    if (!files.keepFinalLineBreak && files.outputPosition >= 2) files.outputPosition -= 2;
    flushOutput(ed);
}

Cursor saveFile(Editor& ed, Cursor c) {
    WindowState& window = ed.window;
    if (!window.modified) return c;
    platform::Dos& dos = ed.machine.dos;
    if (!window.newFile && !window.backupDone) {
        const std::string backup = backupName(window.fileName);
        dos.remove(backup);
        dos.rename(window.fileName, backup);
    }
    const int handle = dos.create(window.fileName);
    if (handle < 0) showStatusMessage(ed, msg::kCannotOpen);
    writeToNewFile(ed, handle);
    dos.close(handle);
    ed.files.fileHandle = -1;
    window.modified = false;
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
    platform::Dos& dos = ed.machine.dos;
    const int handle = dos.create(name);
    if (handle < 0) showStatusMessage(ed, msg::kCannotOpen);
    writeToNewFile(ed, handle);
    const bool closed = dos.close(handle);
    ed.files.fileHandle = -1;
    ed.window.modified = false;
    if (!closed) beep(ed);

    fillCells(ed, screenOffset(0, 4), 48, ' ', attr::kBlue);
    drawTitle(ed);

    saveActiveToSlot(ed);
    return ed.saveRestoreSlot;
}
