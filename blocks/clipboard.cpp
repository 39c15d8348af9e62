#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "blocks/blocks.h"
#include "core/editor.h"
#include "core/resume.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "text/files.h"
#include "text/line_store.h"
#include "ui/file_commands.h"
#include "ui/ui.h"

namespace {

constexpr int kMessageColumn = 26;
constexpr std::string_view kDefaultBlockName = "SNIP.ASM";

bool columnBlockShown(const Editor& ed) {
    return ed.window.columnBlockShown;
}

// The marked block's lines inside the text; false when none of them is left.
bool clipLineBlock(Editor& ed) {
    WindowState& w = ed.window;
    if (w.lineBlockFirst > ed.text.lastLine) return false;
    w.lineBlockLast = std::min(w.lineBlockLast, ed.text.lastLine);
    return true;
}

// Lines in the clipboard file as the line reader will cut them: one more than its CRs.
// -1 when the file cannot be opened or read.
int clipboardLines(Editor& ed) {
    platform::Dos& dos = ed.machine.dos;
    const int handle = dos.openOwnForReading(kClipboardFileName);
    if (handle < 0) return -1;
    auto& buffer = ed.files.ioBuffer;
    int lines = 1;
    for (;;) {
        const long got = dos.read(handle, buffer.data(), buffer.size());
        if (got < 0) {
            lines = -1;
            break;
        }
        lines += static_cast<int>(
            std::count(buffer.begin(), buffer.begin() + got, platform::keys::kReturnChar));
        if (got < static_cast<long>(buffer.size())) break;
    }
    dos.close(handle);
    return lines;
}

std::string blockText(Editor& ed, int first, int last) {
    std::string text;
    for (int line = first; line <= last; ++line) {
        const std::uint8_t* rec = lineRecord(ed, line);
        text.append(reinterpret_cast<const char*>(rec), static_cast<std::size_t>(lineLength(rec)));
        if (line < last) text += "\r\n";
    }
    return text;
}

// Takes lines first..last out of the table; the records stay allocated.
void removeLines(LineStore& store, int first, int last) {
    std::move(store.table.begin() + last + 1, store.table.begin() + store.lastLine + 1,
              store.table.begin() + first);
    store.lastLine -= last - first + 1;
}

// Far more than a paste takes (about a thousand lines): what an append has pushed past this
// is forgotten, and cutting it writes the clipboard anew.
constexpr std::size_t kRememberedBytes = 1 << 20;

// The marked block is in MVBLOCK.DAT as this editor last wrote it: nobody wrote the file
// since, and that write put these very lines in.
bool clipboardHoldsBlock(Editor& ed) {
    const WindowState& w = ed.window;
    BlockState& b = ed.blocks;
    if (!w.lineBlockMarked || b.clipboardBlocks.empty() || !clipLineBlock(ed)) return false;
    if (ed.machine.dos.stamp(kClipboardFileName) != b.clipboardSeen) {
        b.clipboardBlocks.clear();
        return false;
    }
    const std::string text = blockText(ed, w.lineBlockFirst, w.lineBlockLast);
    return std::find(b.clipboardBlocks.begin(), b.clipboardBlocks.end(), text) !=
           b.clipboardBlocks.end();
}

// Pastes take the clipboard's `count` lines now, not the column buffer.
void noteLinesInClipboard(Editor& ed, int count) {
    ed.blocks.blockLineCount = count;
    ed.blocks.columnBufferFull = false;
}

void removeBlockLines(Editor& ed, Cursor& c) {
    WindowState& w = ed.window;
    w.lineBlockMarked = false;
    if (!clipLineBlock(ed)) return;
    const int first = w.lineBlockFirst;
    const int last = w.lineBlockLast;
    if (ed.undo.undoLine >= 0 && first <= ed.undo.undoLine) discardUndo(ed);
    w.modified = true;
    if (first == 0 && last == ed.text.lastLine) {
        startEmptyText(ed.text);
        w.leftColumn = 0;
        c = settleCursorLine(ed, Cursor{0, 0});
        return;
    }
    removeLines(ed.text, first, last);
    c.line = first;
    c = settleCursorLine(ed, c);
}

} // namespace

void showBlockMessage(Editor& ed, BlockMessage kind, bool wait) {
    std::string_view text = msg::kNothingToDo;
    if (kind == BlockMessage::NoRoom) text = msg::kNoRoomForBlock;
    if (kind == BlockMessage::TooManyLines) text = msg::kBlockTooLong;
    showBottomNotice(ed, text, {.column = kMessageColumn, .waitForKey = wait});
    // A quiet message is replaced at once.
    if (!wait) drawBottomLine(ed);
}

void writeBlockFile(Editor& ed, int first, int last, const BlockCopy& how) {
    last = std::min(last, ed.text.lastLine);
    const std::string_view name = how.name;
    const bool named = !name.empty();
    const std::string target(named ? name : kClipboardFileName);
    platform::Dos& dos = ed.machine.dos;
    // Only a clipboard that is there takes the separator, an empty one too: its one blank
    // line is a line. A link in its place is replaced by a new file.
    const bool appendAsked = how.append && !named;
    bool append = appendAsked && dos.existsUnlinked(target);
    const platform::FileStamp found =
        append ? dos.stamp(target).value_or(platform::FileStamp{}) : platform::FileStamp{};
    if (appendAsked && !append) showAppendedLength(ed, 0);
    // Until the write has gone through, what the file holds is not known.
    std::vector<std::string> held;
    if (append && ed.blocks.clipboardSeen == found) held = std::move(ed.blocks.clipboardBlocks);
    if (!named) ed.blocks.clipboardBlocks.clear();

    // The append's length notice waits for a key with the file open: a break or a hang-up
    // there must not leave the handle behind.
    struct OpenFile {
        platform::Dos& dos;
        int handle = -1;
        ~OpenFile() { close(); }
        void close() {
            if (handle >= 0) dos.close(handle);
            handle = -1;
        }
    } file{dos};
    // The clipboard is never written through a link another user may have put in its place.
    // A file chosen to be replaced stays whole until the block is on the disk; the printer
    // is a device, written as it goes.
    const bool replacing = named && !platform::isPrinterName(target);
    const bool inPlace = replacing && dos.exists(target) && !dos.directoryWritable(target);
    if (replacing)
        file.handle = dos.createReplacing(target, "", inPlace);
    else
        file.handle = named ? dos.create(target) : dos.openOwnName(target);
    if (file.handle >= 0 && !named && append) {
        // Opening made a clipboard that others could read anew, empty: there is nothing to
        // add to.
        const std::optional<platform::FileStamp> opened = dos.stamp(target);
        if (!opened || *opened != found) {
            append = false;
            held.clear();
            showAppendedLength(ed, 0);
        }
    }
    if (file.handle >= 0 && !named) {
        const long length = append ? dos.seek(file.handle, 0, platform::Dos::kFromEnd) : 0;
        // A file whose length is not known is not written over.
        if (length < 0) abandonOnFailure(ed, FileStatus::CannotSave);
        if (!append && !dos.truncate(file.handle)) abandonOnFailure(ed, FileStatus::CannotSave);
    }
    // A device fault has shown "[ Operation Failed ]": that is the message, not the file's.
    auto endOnCriticalError = [&ed] {
        if (!ed.criticalError) return;
        ed.criticalError = false;
        beep(ed);
        resumeMainLoop();
    };
    if (file.handle < 0) {
        endOnCriticalError();
        // Another user's file under the clipboard's name: not a file this editor may write.
        const bool refused = !named && dos.lastErrno() == EACCES;
        abandonOnFailure(ed, refused ? FileStatus::CannotSave : FileStatus::CannotOpen);
    }
    // A file the user names takes the lines as the text's own file has them; the clipboard
    // and the printer take code page 437 and CR LF.
    const WriteRange range{.first = first,
                           .last = last,
                           .finalLineBreak = named,
                           .append = append,
                           .asText = replacing,
                           .utf8 = replacing && ed.text.utf8,
                           .beforeAppend = append ? showAppendedLength : nullptr};
    FileStatus status = writeLines(ed, file.handle, range);
    if (replacing && status == FileStatus::Done) {
        const int written = std::exchange(file.handle, -1);
        if (!dos.commit(written))
            status = dos.lastErrno() == ENOSPC ? FileStatus::DiskFull : FileStatus::CannotSave;
    }
    file.close(); // an uncommitted new file goes with it
    if (!named) noteClipboardFile(ed);
    endOnCriticalError();
    abandonOnFailure(ed, status);
    if (named) return;
    std::string text = blockText(ed, first, last);
    ed.machine.offerClipboard(text);
    held.push_back(std::move(text));
    std::size_t bytes = 0;
    for (const std::string& block : held) bytes += block.size();
    while (bytes > kRememberedBytes && !held.empty()) {
        bytes -= held.front().size();
        held.erase(held.begin());
    }
    ed.blocks.clipboardBlocks = std::move(held);
}

bool copyLineBlock(Editor& ed, Cursor& c, const BlockCopy& how) {
    WindowState& w = ed.window;
    const bool wait = !how.quiet;
    if (!w.lineBlockOpen && !w.lineBlockMarked) {
        showBlockMessage(ed, BlockMessage::NothingToDo, wait);
        return false;
    }
    if (w.lineBlockOpen) return endLineBlock(ed, c, how);
    if (!clipLineBlock(ed)) {
        unmarkBlocks(ed);
        showBlockMessage(ed, BlockMessage::NothingToDo, wait);
        return false;
    }
    const int count = w.lineBlockLast - w.lineBlockFirst + 1;
    if (count >= kLineBlockLimit) {
        beep(ed);
        c.line = w.lineBlockFirst;
        unmarkBlocks(ed);
        showBlockMessage(ed, BlockMessage::TooManyLines, wait);
        c = settleCursorLine(ed, c);
        return false;
    }
    writeBlockFile(ed, w.lineBlockFirst, w.lineBlockLast, how);
    // Only now: a failed write leaves the column buffer full, and this count is its height.
    noteLinesInClipboard(ed, count);
    return true;
}

Cursor cutLineBlock(Editor& ed, Cursor c, const BlockCopy& how) {
    // The clipboard is written anew first, unless it still holds the block as this editor
    // wrote it: it may hold another block (one restored at start-up, or written by another
    // window or editor since), or none at all.
    if (!how.append && clipboardHoldsBlock(ed))
        noteLinesInClipboard(ed, ed.window.lineBlockLast - ed.window.lineBlockFirst + 1);
    else if (!copyLineBlock(ed, c, how))
        return c;
    removeBlockLines(ed, c);
    return c;
}

Cursor deleteLineBlock(Editor& ed, Cursor c) {
    WindowState& w = ed.window;
    if (w.lineBlockMarked) {
        removeBlockLines(ed, c);
        return c;
    }
    if (!w.lineBlockOpen) return c;
    // The block's lines go, and so does the clipboard file: writing it first is not needed.
    w.lineBlockOpen = false;
    w.lineBlockLast = c.line;
    if (w.lineBlockLast < w.lineBlockFirst) std::swap(w.lineBlockFirst, w.lineBlockLast);
    removeBlockLines(ed, c);
    unmarkBlocks(ed);
    deleteOwnClipboardFile(ed);
    return c;
}

Cursor pasteLines(Editor& ed, Cursor c) {
    LineStore& store = ed.text;
    const int lines = clipboardLines(ed);
    if (lines < 0) {
        showBlockMessage(ed, BlockMessage::NothingToDo);
        return c;
    }
    if (lines > kStagingLines || lineCount(store) + lines > store.lineLimit ||
        !canAddLines(store, lines)) {
        showBlockMessage(ed, BlockMessage::NoRoom);
        return c;
    }
    platform::Dos& dos = ed.machine.dos;
    const int handle = dos.openOwnForReading(kClipboardFileName);
    if (handle < 0) {
        showBlockMessage(ed, BlockMessage::NothingToDo);
        return c;
    }
    const ReadResult read = readLines(ed, handle, store.pasteTable.data(), 0);
    if (read.status != FileStatus::ReadError) dos.close(handle); // the reader closes on errors
    abandonOnFailure(ed, read.status);
    const int got = std::min(read.end, lines);

    openLineGap(store, c.line, got);
    std::copy_n(store.pasteTable.begin(), got, store.table.begin() + c.line);
    c.column = ed.window.indentColumn;
    WindowState& w = ed.window;
    if (c.line <= w.lineBlockFirst) {
        // Positions of a block long gone move on with every paste: they stay in the table.
        const int lastPosition = LineStore::kTableSize - 1;
        w.lineBlockFirst = std::min(w.lineBlockFirst + got, lastPosition);
        w.lineBlockLast = std::min(w.lineBlockLast + got, lastPosition);
    }
    if (ed.undo.undoLine >= 0 && c.line <= ed.undo.undoLine) discardUndo(ed);
    return settleCursorLineModified(ed, c);
}

Cursor copyBlock(Editor& ed, Cursor c) {
    if (columnBlockShown(ed)) {
        // The buffer may not hold this rectangle: a restart brings it back without it, and
        // another window or an edit may have come in between.
        copyColumnBlock(ed, c, true);
        return c;
    }
    copyLineBlock(ed, c);
    return c;
}

Cursor cutBlock(Editor& ed, Cursor c) {
    return columnBlockShown(ed) ? cutColumnBlock(ed, c) : cutLineBlock(ed, c);
}

Cursor pasteBlock(Editor& ed, Cursor c) {
    if (columnBlockShown(ed) || ed.blocks.columnBufferFull) return pasteColumns(ed, c);
    return pasteLines(ed, c);
}

Cursor deleteBlock(Editor& ed, Cursor c) {
    return columnBlockShown(ed) ? deleteColumnBlock(ed, c) : deleteLineBlock(ed, c);
}

Cursor copyAppend(Editor& ed, Cursor c) {
    copyLineBlock(ed, c, {.append = true});
    return c;
}

Cursor cutAppend(Editor& ed, Cursor c) {
    // A marked block went into the clipboard when it was ended, and the cut writes it anew:
    // appending as well would leave it there twice.
    return cutLineBlock(ed, c, {.append = ed.window.lineBlockOpen});
}

Cursor saveBlockAs(Editor& ed, Cursor c) {
    WindowState& w = ed.window;
    // Without a block the copy would refuse: ask nothing and leave every file alone.
    const bool open = w.lineBlockOpen;
    const int first = open ? std::min(w.lineBlockFirst, c.line) : w.lineBlockFirst;
    const int last = open ? std::max(w.lineBlockFirst, c.line) : w.lineBlockLast;
    if (!(open || w.lineBlockMarked) || first > ed.text.lastLine ||
        std::min(last, ed.text.lastLine) - first + 1 >= kLineBlockLimit) {
        copyLineBlock(ed, c); // its message says why, and nothing is asked
        return c;
    }

    ed.saveRestoreSlot = c;
    const std::optional<std::string> name = askSaveName(ed, msg::kSaveBlockAs, kDefaultBlockName);
    c = ed.saveRestoreSlot;
    if (!name) return c;
    copyLineBlock(ed, c, {.name = *name, .quiet = true});
    return c;
}
