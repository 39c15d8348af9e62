#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/editor.h"
#include "platform/keys.h"
#include "text/as_read.h"
#include "text/files.h"
#include "text/line_ends.h"

namespace {

namespace keys = platform::keys;

constexpr std::uint8_t kLineBreak[] = {keys::kReturnChar, keys::kLineFeedChar};

FileStatus writeVerified(Editor& ed, int handle, const std::uint8_t* bytes, std::size_t count) {
    const long written = ed.machine.dos.write(handle, bytes, count);
    if (written == static_cast<long>(count)) return FileStatus::Done;
    return written < 0 ? FileStatus::CannotSave : FileStatus::DiskFull;
}

// The buffered output of one writeLines run.
struct Output {
    Editor& ed;
    int handle;
    const WriteRange& range;
    bool appendPending;
    int& position = ed.files.outputPosition;

    FileStatus flush() {
        if (appendPending) {
            appendPending = false;
            const long previous = ed.machine.dos.seek(handle, 0, platform::Dos::kFromEnd);
            if (previous < 0) return FileStatus::CannotSave;
            if (range.beforeAppend) range.beforeAppend(ed, previous);
            const FileStatus s = writeVerified(ed, handle, kLineBreak, sizeof kLineBreak);
            if (s != FileStatus::Done) return s;
        }
        if (position == 0) return FileStatus::Done;
        const FileStatus s =
            writeVerified(ed, handle, ed.files.ioBuffer.data(), static_cast<std::size_t>(position));
        position = 0;
        return s;
    }

    // Where the flushes fall does not change the bytes written.
    FileStatus put(const std::uint8_t* bytes, std::size_t count) {
        while (count > 0) {
            if (position == FileState::kBufferSize) {
                const FileStatus s = flush();
                if (s != FileStatus::Done) return s;
            }
            const std::size_t n =
                std::min(count, static_cast<std::size_t>(FileState::kBufferSize - position));
            std::memcpy(ed.files.ioBuffer.data() + position, bytes, n);
            position += static_cast<int>(n);
            bytes += n;
            count -= n;
        }
        return FileStatus::Done;
    }
};

// A name DOS refuses, or a file this user may not write, is not replaced.
bool mayReplace(platform::Dos& dos, std::string_view name) {
    return platform::isCreatableName(name) && dos.mayWrite(name);
}

// The directory takes no new file: a save writes into the file itself.
bool writesInPlace(platform::Dos& dos, std::string_view name) {
    return dos.exists(name) && !dos.directoryWritable(name);
}

// Notes the file `name` as it is now on disk, for changedOnDisk.
void noteFile(Editor& ed, std::string_view name) {
    ed.files.loadedStamp = ed.machine.dos.contentStamp(name);
    ed.files.fileNoted = true;
}

// Writes the text into the file just made and puts it in place (commit): until then the
// file it replaces is as it was. A failed close or commit after a complete write beeps when
// `beepOnClose` asks for it.
FileStatus writeNewFile(Editor& ed, int handle, bool beepOnClose) {
    platform::Dos& dos = ed.machine.dos;
    if (handle < 0) return FileStatus::CannotOpen;
    const FileStatus written = writeLines(ed, handle, wholeText(ed));
    if (written != FileStatus::Done) {
        dos.discard(handle);
        return written;
    }
    if (!dos.commit(handle)) {
        if (beepOnClose) ed.machine.beep();
        return dos.lastErrno() == ENOSPC ? FileStatus::DiskFull : FileStatus::CannotSave;
    }
    ed.window.modified = false;
    return FileStatus::Done;
}

} // namespace

std::string backupName(std::string_view fileName) {
    // The last extension gives way, so "a.b.asm" and "a.c.asm" keep backups of their own; a
    // leading dot starts a name, not an extension.
    const std::size_t dot = fileName.rfind('.');
    const std::string_view base =
        dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    // The backup is written in the case of the name: its extension's where that has letters.
    auto letters = [](std::string_view s, bool upper) {
        return std::any_of(s.begin(), s.end(), [upper](char c) {
            return upper ? (c >= 'A' && c <= 'Z') : (c >= 'a' && c <= 'z');
        });
    };
    std::string_view deciding = fileName.substr(base.size());
    if (!letters(deciding, true) && !letters(deciding, false)) deciding = fileName;
    const bool upper = !letters(deciding, false);
    return std::string(base) + (upper ? ".BAK" : ".bak");
}

bool fileExists(Editor& ed, std::string_view name) {
    return ed.machine.dos.existsAsGiven(name);
}

WriteRange wholeText(const Editor& ed) {
    WriteRange range;
    range.last = ed.text.lastLine;
    range.asText = true;
    range.utf8 = ed.text.utf8;
    return range;
}

FileStatus writeLines(Editor& ed, int handle, const WriteRange& range) {
    Output out{ed, handle, range, range.append};
    out.position = 0;
    std::vector<std::uint8_t>& line = ed.files.lineBytes;
    line.reserve(LineStore::kRecordSize * 3 + 2);
    for (int position = range.first; position <= range.last; ++position) {
        LineEnd end = savedLine(ed.text, position, range.asText, range.utf8, line);
        if (position == range.last && !range.finalLineBreak)
            end = LineEnd::None;
        else if (end == LineEnd::None)
            end = range.asText ? ed.window.lineEnd : LineEnd::CrLf;
        std::uint8_t endBytes[2];
        const int endLength = lineEndBytes(end, endBytes);
        line.insert(line.end(), endBytes, endBytes + endLength);
        const FileStatus s = out.put(line.data(), line.size());
        if (s != FileStatus::Done) return s;
    }
    const FileStatus s = out.flush();
    out.position = 0;
    line.clear();
    return s;
}

bool savesInPlace(Editor& ed) {
    return ed.window.modified && writesInPlace(ed.machine.dos, ed.window.fileName);
}

bool changedOnDisk(Editor& ed) {
    if (!ed.files.fileNoted) return false;
    const std::optional<platform::FileStamp> now = ed.machine.dos.contentStamp(ed.window.fileName);
    if (!now) return false; // gone: nothing of another program's is written over
    return ed.files.loadedStamp != now;
}

FileStatus saveText(Editor& ed) {
    WindowState& window = ed.window;
    if (!window.modified) return FileStatus::Done;
    platform::Dos& dos = ed.machine.dos;
    if (!mayReplace(dos, window.fileName)) return FileStatus::CannotSave;
    // The backup and the new file go beside the file a link leads to, the new one with the
    // old one's permission bits, owner and group. Written in place, the file gets no backup
    // and the window does not count one as made.
    const bool inPlace = savesInPlace(ed);
    const bool backupWanted = !window.newFile && !window.backupDone;
    std::string backup = backupWanted && !inPlace ? backupName(window.fileName) : "";
    if (backup == window.fileName) backup.clear(); // a .bak file is its own backup's name
    const FileStatus status =
        writeNewFile(ed, dos.createReplacing(window.fileName, backup, inPlace), false);
    if (status == FileStatus::Done) {
        if (!inPlace || !backupWanted) window.backupDone = true;
        noteFile(ed, window.fileName);
    }
    return status;
}

FileStatus saveTextAs(Editor& ed, std::string_view name) {
    platform::Dos& dos = ed.machine.dos;
    if (!mayReplace(dos, name)) return FileStatus::CannotSave;
    ed.window.backupDone = true;
    // A file chosen to be replaced stays whole until the new text is on the disk.
    const bool inPlace = writesInPlace(dos, name);
    const FileStatus status = writeNewFile(ed, dos.createReplacing(name, "", inPlace), true);
    if (status == FileStatus::Done) noteFile(ed, name);
    return status;
}
