/*
 * Writes messages and notices on the bottom row and turns file statuses into such messages. Some
 * functions return to their caller, while others leave the command through resumeMainLoop. A
 * message kept in ed.ui.heldMessage can be drawn again after a repaint until releaseHeldMessage
 * clears it; an empty string there means that nothing is held.
 */
#include "core/editor.h"
#include "core/resume.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/files.h"
#include "ui/mouse.h"
#include "ui/ui.h"

void showStatusMessage(Editor& ed, std::string_view text) {
    showBottomText(ed, text);
    beep(ed);
    resumeMainLoop();
}

std::string_view fileStatusText(FileStatus status) {
    switch (status) {
    case FileStatus::ReadError:
        return msg::kErrorReading;
    case FileStatus::CannotOpen:
        return msg::kCannotOpen;
    case FileStatus::CannotSave:
        return msg::kCannotSave;
    case FileStatus::DiskFull:
        return msg::kDiskFull;
    case FileStatus::Done:
    case FileStatus::StoppedAtLimit:
        break;
    }
    return {};
}

void showFileError(Editor& ed, FileStatus status) {
    const std::string_view text = fileStatusText(status);
    if (text.empty()) return;
    showBottomText(ed, text);
    beep(ed);
}

void abandonOnFailure(Editor& ed, FileStatus status) {
    const std::string_view text = fileStatusText(status);
    if (!text.empty()) showStatusMessage(ed, text);
}

void abandonSaveOnFailure(Editor& ed, FileStatus status) {
    const std::string_view text = fileStatusText(status);
    if (text.empty()) return;
    // Stored before the call below, which does not return; the text can then be shown again after
    // the command is abandoned.
    ed.ui.heldMessage = text;
    showStatusMessage(ed, text);
}

void holdBottomText(Editor& ed, std::string_view text) {
    ed.ui.heldMessage = text;
    showHeldMessage(ed);
}

void showHeldMessage(Editor& ed) {
    if (ed.ui.heldMessage.empty()) return;
    showBottomText(ed, ed.ui.heldMessage);
    ed.screen.clockHidden = true; // the clock would draw over its end
}

void releaseHeldMessage(Editor& ed) {
    if (ed.ui.heldMessage.empty()) return;
    ed.ui.heldMessage.clear();
    drawBottomLine(ed);
}

void showAppendedLength(Editor& ed, long previousLength) {
    fillCells(ed, screenOffset(24, 70), 10, ' ', attr::kBlue);
    // Only the low 16 bits are shown: a previous length of 70000 appears as 4464.
    writeNumber(ed, screenOffset(24, 70), static_cast<std::uint16_t>(previousLength), attr::kBlue);
    readNoticeKey(ed, {24, 24, 70, platform::kColumns - 1});
    // The clock covers only part of the area: a digit left beside it would read as the time's.
    drawBottomLine(ed);
}

std::uint16_t showBottomNotice(Editor& ed, std::string_view text, const BottomNotice& how) {
    if (how.clearRow) fillCells(ed, screenOffset(24, 0), platform::kColumns, ' ', attr::kMessage);
    // end is the video offset just behind the text. For ten cells from column 0 on 80 columns it
    // is 3860, and the click area's last column becomes 1930 - 1920 - 1 = 9.
    const int end = writeBracketed(ed, screenOffset(24, how.column), text, how.first);
    if (!how.waitForKey) return 0;
    const std::uint16_t key =
        readNoticeKey(ed, {24, 24, how.column, end / 2 - 24 * platform::kColumns - 1});
    drawBottomLine(ed);
    return key;
}

// Returns at once without reading a key; the flags set at the end leave the rest to the main loop.
void showUntilNextKey(Editor& ed, std::string_view text) {
    std::string cells(text.substr(0, platform::kColumns));
    // Control characters become blanks. The cast matters where char is signed: codes from 80h up
    // would otherwise be negative and be blanked too.
    for (char& ch : cells)
        if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    fillCells(ed, screenOffset(24, 0), platform::kColumns, ' ', attr::kMessage);
    writeCells(ed, screenOffset(24, 0), cells, attr::kRed);
    ed.screen.clockHidden = true;
    ed.screen.noticeUntilKey = true;
}
