/*
 * Switches one text buffer among several windows. Only the current window is live, its state in
 * ed.window and its lines in ed.text; the others exist as fixed-size slot records, with a separate
 * copy of any file name too long for its field. Leaving a window stores its cursor and state in
 * its slot and lets the text go; entering one reads its file from disk again, through loadFitting.
 * Windows are numbered from 1, and the same number indexes the slots, so currentWindow may change
 * only after the old state is stored.
 */
#include <algorithm>

#include "core/editor.h"
#include "edit/undo.h"
#include "screen/view.h"
#include "text/files.h"
#include "text/line_store.h"
#include "ui/file_commands.h"
#include "ui/file_list.h"
#include "ui/ui.h"
#include "windows/windows.h"

namespace {

constexpr std::uint16_t kSet = 1;
constexpr std::uint16_t kSetWord = 0xFFFF; // newFile and backupDone
// One byte of each name field is left for the closing zero.
constexpr std::size_t kNameRoom = kNameFieldSize - 1;

// Field offsets of the slot record.
enum : std::size_t {
    kFileName = 0,
    kFilePath = kFilePathOffset,
    kCursorLine = 102,
    kCursorColumn = 104,
    kTopLine = 106,
    kLeftColumn = 108,
    kInsertMode = 110,
    kLineBlockOpen = 112,
    kLineBlockMarked = 114,
    kLineBlockFirst = 116,
    kLineBlockLast = 118,
    kColumnMarking = 120,
    kColumnCopyPending = 122,
    kColumnBlockShown = 124,
    kColumnFirst = 126,
    kColumnLast = 128,
    kColumnAnchor = 130,
    kColumnTopLine = 132,
    kColumnBottomLine = 134,
    kColumnAnchorLine = 136,
    kModified = 138,
    kLineEnds = 140, // reserved in DOS files (0 there, CR LF); 1 for LF, 2 for CR alone
    kIndentColumn = 142,
    kNewFile = 144,
    kBackupDone = 146,
    kPushedLine = 148,
};
// The pushed line is the last word of the record; a field added after it, or a changed record
// size, stops the build here.
static_assert(kPushedLine + 2 == kSlotSize);

constexpr std::size_t kLineFields[] = {kCursorLine,      kTopLine,       kLineBlockFirst,
                                       kLineBlockLast,   kColumnTopLine, kColumnBottomLine,
                                       kColumnAnchorLine};

// Low byte first, whatever the machine: 0x1234 is stored as 34 12.
void putWord(SlotRecord& slot, std::size_t at, std::uint16_t value) {
    slot[at] = static_cast<std::uint8_t>(value & 0xFF);
    slot[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t word(const SlotRecord& slot, std::size_t at) {
    return static_cast<std::uint16_t>(slot[at] | (slot[at + 1] << 8));
}

// Writes no closing zero, so it relies on the record being zeroed beforehand, as encodeSlot does.
// A longer text is cut to the field without notice; saveActiveToSlot keeps the full file name
// elsewhere.
void putText(SlotRecord& slot, std::size_t at, const std::string& text) {
    const std::size_t n = std::min(text.size(), kNameRoom);
    std::copy_n(text.begin(), n, slot.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string text(const SlotRecord& slot, std::size_t at) {
    std::string out;
    // The bound also ends a field that holds no zero, so reading never runs into the next field.
    for (std::size_t i = 0; i < kNameRoom && slot[at + i] != 0; ++i)
        out += static_cast<char>(slot[at + i]);
    return out;
}

std::uint16_t flag(bool on, std::uint16_t value = kSet) {
    return on ? value : 0;
}

// A negative column would wrap, -1 becoming 65535, and slotNumbersValid would then refuse the
// record.
std::uint16_t column(int value) {
    return static_cast<std::uint16_t>(value);
}

// Commands carry the cursor as a parameter, so the copy in ed.window may be out of date until this
// runs. It has to come before saveActiveToSlot, or the slot gets the old position.
void takeCursor(Editor& ed, Cursor c) {
    ed.window.cursorLine = c.line;
    ed.window.cursorColumn = c.column;
}

// A block left over from a longer version of the file (or from the text a window held
// before) would reach past the last line; it is unmarked, its positions kept.
void dropBlocksOutsideText(Editor& ed) {
    WindowState& w = ed.window;
    const int last = ed.text.lastLine;
    // An open block is judged by its first line, a marked one by its last. If the last line is 9,
    // a marked block from 5 to 12 is dropped, while a block opened at 5 stays.
    if ((w.lineBlockOpen && w.lineBlockFirst > last) ||
        (w.lineBlockMarked && w.lineBlockLast > last)) {
        w.lineBlockOpen = false;
        w.lineBlockMarked = false;
    }
    // The anchor can lie below the bottom line, so the larger of the two decides.
    if ((w.columnMarking || w.columnBlockShown || w.columnCopyPending) &&
        std::max(w.columnBottomLine, w.columnAnchorLine) > last) {
        w.columnMarking = false;
        w.columnCopyPending = false;
        w.columnBlockShown = false;
    }
}

} // namespace

std::uint16_t encodeLine(int position) {
    return static_cast<std::uint16_t>(kLineBase + 2 * std::max(position, 0));
}

int decodeLine(std::uint16_t value) {
    // A field never set since the state was cleared holds 0.
    return value < kLineBase ? 0 : (value - kLineBase) / 2;
}

SlotRecord encodeSlot(const WindowState& s) {
    SlotRecord slot{};
    putText(slot, kFileName, s.fileName);
    putText(slot, kFilePath, s.filePath);
    putWord(slot, kCursorLine, encodeLine(s.cursorLine));
    putWord(slot, kCursorColumn, column(s.cursorColumn));
    putWord(slot, kTopLine, encodeLine(s.topLine));
    putWord(slot, kLeftColumn, column(s.leftColumn));
    putWord(slot, kInsertMode, flag(s.insertMode));
    putWord(slot, kLineBlockOpen, flag(s.lineBlockOpen));
    putWord(slot, kLineBlockMarked, flag(s.lineBlockMarked));
    putWord(slot, kLineBlockFirst, encodeLine(s.lineBlockFirst));
    putWord(slot, kLineBlockLast, encodeLine(s.lineBlockLast));
    putWord(slot, kColumnMarking, flag(s.columnMarking));
    putWord(slot, kColumnCopyPending, flag(s.columnCopyPending));
    putWord(slot, kColumnBlockShown, flag(s.columnBlockShown));
    putWord(slot, kColumnFirst, column(s.columnFirst));
    putWord(slot, kColumnLast, column(s.columnLast));
    putWord(slot, kColumnAnchor, column(s.columnAnchor));
    putWord(slot, kColumnTopLine, encodeLine(s.columnTopLine));
    putWord(slot, kColumnBottomLine, encodeLine(s.columnBottomLine));
    putWord(slot, kColumnAnchorLine, encodeLine(s.columnAnchorLine));
    putWord(slot, kModified, flag(s.modified));
    putWord(slot, kLineEnds, s.lineEnd == LineEnd::Lf ? 1 : (s.lineEnd == LineEnd::Cr ? 2 : 0));
    putWord(slot, kIndentColumn, column(s.indentColumn));
    putWord(slot, kNewFile, flag(s.newFile, kSetWord));
    putWord(slot, kBackupDone, flag(s.backupDone, kSetWord));
    putWord(slot, kPushedLine, s.pushedLine < 0 ? 0 : encodeLine(s.pushedLine));
    return slot;
}

// The reverse of encodeSlot, so a field added to one must be added to the other. It checks no
// ranges; slotNumbersValid does that. An all-zero record decodes to a usable empty state, which
// clearActiveState depends on.
WindowState decodeSlot(const SlotRecord& slot) {
    WindowState s;
    s.fileName = text(slot, kFileName);
    s.filePath = text(slot, kFilePath);
    s.cursorLine = decodeLine(word(slot, kCursorLine));
    s.cursorColumn = word(slot, kCursorColumn);
    s.topLine = decodeLine(word(slot, kTopLine));
    s.leftColumn = word(slot, kLeftColumn);
    // Only the lowest bit counts here, whereas the other flags are on for any value but 0.
    s.insertMode = (word(slot, kInsertMode) & 1) != 0;
    s.lineBlockOpen = word(slot, kLineBlockOpen) != 0;
    s.lineBlockMarked = word(slot, kLineBlockMarked) != 0;
    s.lineBlockFirst = decodeLine(word(slot, kLineBlockFirst));
    s.lineBlockLast = decodeLine(word(slot, kLineBlockLast));
    s.columnMarking = word(slot, kColumnMarking) != 0;
    s.columnCopyPending = word(slot, kColumnCopyPending) != 0;
    s.columnBlockShown = word(slot, kColumnBlockShown) != 0;
    s.columnFirst = word(slot, kColumnFirst);
    s.columnLast = word(slot, kColumnLast);
    s.columnAnchor = word(slot, kColumnAnchor);
    s.columnTopLine = decodeLine(word(slot, kColumnTopLine));
    s.columnBottomLine = decodeLine(word(slot, kColumnBottomLine));
    s.columnAnchorLine = decodeLine(word(slot, kColumnAnchorLine));
    s.modified = word(slot, kModified) != 0;
    s.indentColumn = word(slot, kIndentColumn);
    s.newFile = word(slot, kNewFile) != 0;
    s.backupDone = word(slot, kBackupDone) != 0;
    const std::uint16_t ends = word(slot, kLineEnds);
    // Bit 1 is tested first, so a word with both bits set reads as LF; a word with neither reads
    // as CR LF.
    s.lineEnd = (ends & 1) != 0 ? LineEnd::Lf : ((ends & 2) != 0 ? LineEnd::Cr : LineEnd::CrLf);
    const std::uint16_t pushed = word(slot, kPushedLine);
    s.pushedLine = pushed == 0 ? -1 : decodeLine(pushed);
    return s;
}

bool slotNumbersValid(const SlotRecord& slot) {
    auto lineOk = [&](std::size_t at) {
        const std::uint16_t v = word(slot, at);
        return v == 0 || (v >= kLineBase && (v - kLineBase) % 2 == 0 &&
                          (v - kLineBase) / 2 < LineStore::kTableSize);
    };
    for (std::size_t at : kLineFields)
        if (!lineOk(at)) return false;
    if (!lineOk(kPushedLine)) return false;

    // From here on the decoded values are compared, since these rules relate one field to another
    // or limit plain columns.
    const WindowState s = decodeSlot(slot);
    const int lastColumn = LineStore::kRecordSize - 1;
    if (s.cursorColumn > 79 || s.leftColumn > 16 || s.indentColumn > lastColumn) return false;
    if (s.columnFirst > lastColumn || s.columnLast > lastColumn || s.columnAnchor > lastColumn)
        return false;
    // A line block is either open or marked, never both, and a marked one must run forwards: 5 to
    // 3 is refused.
    if (s.lineBlockOpen && s.lineBlockMarked) return false;
    if (s.lineBlockMarked && s.lineBlockFirst > s.lineBlockLast) return false;
    if (s.columnBlockShown &&
        (s.columnFirst > s.columnLast || s.columnTopLine > s.columnBottomLine))
        return false;
    return true;
}

void saveActiveToSlot(Editor& ed) {
    const auto k = static_cast<std::size_t>(ed.windows.currentWindow);
    ed.windows.slots[k] = encodeSlot(ed.window);
    // The slot holds names of up to kNameFieldSize - 1 characters whole, and those leave this
    // entry empty. A longer name is cut in the slot and kept in full here.
    ed.windows.names[k] = ed.window.fileName.size() < kNameFieldSize ? "" : ed.window.fileName;
}

WindowState storedWindow(const Editor& ed, int window) {
    const auto k = static_cast<std::size_t>(window);
    WindowState s = decodeSlot(ed.windows.slots[k]);
    const std::string& whole = ed.windows.names[k];
    // The full name is used only if it begins with the slot's cut one; otherwise the two do not
    // belong together and the slot's name stands. The title is then built anew from the full name.
    if (!whole.empty() && whole.starts_with(s.fileName)) {
        s.fileName = whole;
        s.filePath = titleFor(ed.screen.currentDirectory, whole);
    }
    return s;
}

void clearActiveState(Editor& ed) {
    // Besides emptying the names and blocks, this turns `modified` off and sets pushedLine to -1.
    // Callers must have stored or saved what they still need from ed.window.
    ed.window = decodeSlot(SlotRecord{});
}

void releaseText(Editor& ed) {
    // Saving comes before emptying, and it uses the cursor in ed.window, so takeCursor or
    // clearActiveState has to run first.
    saveFile(ed, Cursor{ed.window.cursorLine, ed.window.cursorColumn});
    startEmptyText(ed.text);
}

namespace {

// The file list picks the window's next file; the previous text is let go as it is.
void chooseFile(Editor& ed) {
    // Nothing is saved here: the callers deal with the old text beforehand, through mayDropText or
    // saveFile.
    WindowState& w = ed.window;
    ed.noFileChosen = true;
    w.cursorColumn = 0;
    w.leftColumn = 0; // the next text starts at its first column
    // The blocks belong to the text left; the clipboard and the column buffer keep theirs.
    w.lineBlockOpen = w.lineBlockMarked = false;
    w.columnMarking = w.columnCopyPending = w.columnBlockShown = false;
    w.backupDone = false;      // the next file's first save keeps its old version too
    w.lineEnd = LineEnd::CrLf; // its own line ends decide; a new text takes its directory's
    drawScreenFrame(ed);
    selectFile(ed);
    showProcessing(ed);
    drawTitle(ed);
    ed.noFileChosen = false;
    // The old lines go only after the list has returned, so they are still in memory while the
    // user chooses.
    startEmptyText(ed.text);
}

// The window starts afresh on the file just chosen.
void startOnChosenFile(Editor& ed) {
    // Outdated blocks are dropped before the slot is written, so that the slot does not keep them.
    dropBlocksOutsideText(ed);
    saveActiveToSlot(ed);
    drawScreenFrame(ed);
    discardUndo(ed);
    ed.undo.undoLine = -1;
    ed.screen.lineNumber = 1;
}

} // namespace

namespace {

// The user learns before editing which lines are shown cut, and which saving keeps cut.
FileStatus reportCut(Editor& ed, FileStatus status) {
    // Lines shown cut and lines saving keeps cut are added up, so either kind alone brings the
    // message, and it appears once.
    if (status == FileStatus::Done && ed.text.cutLines + ed.text.longLines > 0) showLinesCut(ed);
    return status;
}

} // namespace

FileStatus loadWindowText(Editor& ed, std::string_view name) {
    discardUndo(ed);
    ed.window.modified = false;
    // Set before reading, so that a read error also leaves the cursor on the first line.
    ed.window.topLine = 0;
    ed.window.cursorLine = 0;
    ed.window.cursorColumn = 0;
    return loadFile(ed, name);
}

FileStatus loadFitting(Editor& ed) {
    ed.blocks.columnCopiedInWindow = false; // the buffer's rectangle belongs to another text
    // A name typed in another case than the one file that has it becomes that file's, so
    // that the title shows it and a save writes it.
    if (std::string onDisk = ed.machine.dos.nameOnDisk(ed.window.fileName);
        onDisk != ed.window.fileName) {
        ed.window.fileName = std::move(onDisk);
        ed.window.filePath = titleFor(ed.screen.currentDirectory, ed.window.fileName);
    }
    FileStatus status = loadWindowText(ed, ed.window.fileName);
    // A file that fits at the first try, or fails to read, returns here without startOnChosenFile;
    // storing the slot and resetting the undo line are then left to the caller.
    if (status != FileStatus::StoppedAtLimit) return reportCut(ed, status);
    // Asks for another file until one fits. A read error ends the loop at once and goes back to
    // the caller, with the cursor on the first line.
    while (status == FileStatus::StoppedAtLimit) {
        showFileTooLong(ed);
        // The text read so far stays until the user's next choice replaces it.
        chooseFile(ed);
        status = loadWindowText(ed, ed.window.fileName);
        if (status == FileStatus::ReadError) return status;
    }
    startOnChosenFile(ed);
    drawScreenFrame(ed);
    return reportCut(ed, status);
}

WindowLoad loadWindow(Editor& ed) {
    // This copy outlives the load: loadWindowText sets the top line and cursor in ed.window to 0,
    // and the stored positions are put back from here afterwards.
    const WindowState stored = storedWindow(ed, ed.windows.currentWindow);
    ed.window = stored;
    showProcessing(ed);
    const FileStatus status = loadFitting(ed);
    // A read error leaves the window at the top of the lines read.
    if (status == FileStatus::ReadError) return {Cursor{0, 0}, status};
    ed.window.topLine = stored.topLine;
    // The file may have changed on disk since the window was left, so the settled cursor, not the
    // stored one, is used from here on.
    const Cursor c = settleCursorLine(ed, Cursor{stored.cursorLine, stored.cursorColumn});
    takeCursor(ed, c);
    // The line number shown counts from 1, the cursor's line from 0.
    ed.screen.lineNumber = c.line + 1;
    dropBlocksOutsideText(ed);
    return {c, status};
}

WindowLoad loadIntoWindow(Editor& ed) {
    chooseFile(ed);
    const FileStatus status = loadFitting(ed);
    if (status == FileStatus::ReadError) return {Cursor{0, 0}, status};
    startOnChosenFile(ed);
    return {Cursor{0, 0}, status};
}

namespace {

// A command ends on the loaded window, or with the message of a read error.
Cursor reported(Editor& ed, const WindowLoad& load) {
    abandonOnFailure(ed, load.status);
    return load.cursor;
}

} // namespace

Cursor openWindow(Editor& ed, Cursor c) {
    // With all windows in use the command does nothing, and the cursor comes back as it was.
    if (ed.windows.windowCount >= kMaxWindows) return c;
    takeCursor(ed, c);
    saveFile(ed, c);
    // Must run while currentWindow still names the old window; after the count goes up the state
    // would land in the new window's slot.
    saveActiveToSlot(ed);
    clearActiveState(ed);
    releaseText(ed);
    ++ed.windows.windowCount;
    // A new window goes to the end: with three windows open and the first current, it becomes
    // number 4.
    ed.windows.currentWindow = ed.windows.windowCount;
    return reported(ed, loadIntoWindow(ed));
}

Cursor closeWindow(Editor& ed, Cursor c) {
    WindowTable& table = ed.windows;
    // If the text may not be dropped, the command ends before any window has changed.
    if (!mayDropText(ed, c)) return c;
    // The last window is never removed; it gets another file instead.
    if (table.windowCount == 1) return reported(ed, loadIntoWindow(ed));
    takeCursor(ed, c);
    clearActiveState(ed); // modified is gone: what was to be saved is saved
    // Moves the later windows down one place over the closed one: closing 2 of 3 puts window 3
    // into slot 2. The highest index read is kMaxWindows, so the tables need kMaxWindows + 1
    // entries, entry 0 included.
    for (int k = table.currentWindow; k < kMaxWindows; ++k) {
        table.slots[static_cast<std::size_t>(k)] = table.slots[static_cast<std::size_t>(k) + 1];
        table.names[static_cast<std::size_t>(k)] = table.names[static_cast<std::size_t>(k) + 1];
    }
    // When all windows were in use, the move leaves the last one in two places; this clears the
    // spare copy. It relies on windowCount still having its old value.
    table.slots[static_cast<std::size_t>(table.windowCount)] = SlotRecord{};
    table.names[static_cast<std::size_t>(table.windowCount)].clear();
    releaseText(ed);
    --table.windowCount;
    // The window before the closed one becomes current. If the first was closed, the number stays
    // 1 and now means the former second window.
    if (table.currentWindow > 1) --table.currentWindow;
    return reported(ed, loadWindow(ed));
}

namespace {

Cursor switchWindow(Editor& ed, Cursor c, int step) {
    WindowTable& table = ed.windows;
    if (table.windowCount == 1) return c;
    takeCursor(ed, c);
    saveActiveToSlot(ed);
    releaseText(ed);
    // Works from 0 and returns to 1-based numbers. Adding windowCount keeps the remainder from
    // going negative: of three windows, stepping back from 1 gives (0 - 1 + 3) % 3 + 1 = 3, and
    // stepping on from 3 gives 1.
    table.currentWindow =
        (table.currentWindow - 1 + step + table.windowCount) % table.windowCount + 1;
    return reported(ed, loadWindow(ed));
}

} // namespace

Cursor nextWindow(Editor& ed, Cursor c) {
    return switchWindow(ed, c, 1);
}

Cursor previousWindow(Editor& ed, Cursor c) {
    return switchWindow(ed, c, -1);
}

Cursor loadFileCommand(Editor& ed, Cursor c) {
    // Asked first because loadIntoWindow goes straight to the file list and replaces the text
    // without saving it.
    if (!mayDropText(ed, c)) return c;
    return reported(ed, loadIntoWindow(ed));
}

WindowLoad showFileInWindow(Editor& ed, Cursor c, const std::string& name) {
    WindowTable& table = ed.windows;
    takeCursor(ed, c);
    saveFile(ed, c); // a failure ends the command here, with every window as it was
    saveActiveToSlot(ed);
    platform::Dos& dos = ed.machine.dos;
    // Resolved paths are compared, so a window is found even if its name is spelt differently from
    // the one asked for.
    const std::string path = dos.resolvedPath(name);
    for (int k = 1; k <= table.windowCount; ++k) {
        const std::string held = storedWindow(ed, k).fileName;
        if (k == table.currentWindow || held.empty() || dos.resolvedPath(held) != path) continue;
        // The text is released while ed.window still describes it; loadWindow then overwrites that
        // state with the found window's own, cursor included.
        releaseText(ed);
        table.currentWindow = k;
        return loadWindow(ed);
    }
    clearActiveState(ed);
    releaseText(ed);
    // With room left the file gets a new window at the end; otherwise it takes over the current
    // window, whose slot startOnChosenFile overwrites.
    if (table.windowCount < kMaxWindows) table.currentWindow = ++table.windowCount;
    // The name must be set after clearActiveState, which empties it, and before loadFitting, which
    // reads it from ed.window.
    ed.window.fileName = name;
    showProcessing(ed);
    drawTitle(ed);
    const FileStatus status = loadFitting(ed);
    if (status == FileStatus::ReadError) return {Cursor{0, 0}, status};
    startOnChosenFile(ed);
    return {Cursor{0, 0}, status};
}
