#include <cstring>

#include "core/editor.h"
#include "platform/keys.h"
#include "text/files.h"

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
};

// A failed close after a complete write beeps when `beepOnClose` asks for it.
FileStatus createAndWrite(Editor& ed, std::string_view name, bool beepOnClose) {
    platform::Dos& dos = ed.machine.dos;
    const int handle = dos.create(name);
    if (handle < 0) return FileStatus::CannotOpen;
    ed.window.backupDone = true;
    const FileStatus written = writeLines(ed, handle, wholeText(ed));
    const bool closed = dos.close(handle);
    if (written != FileStatus::Done) return written;
    ed.window.modified = false;
    if (!closed && beepOnClose) ed.machine.beep();
    return FileStatus::Done;
}

} // namespace

std::string backupName(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.find('.'))) + ".BAK";
}

bool fileExists(Editor& ed, std::string_view name) {
    return ed.machine.dos.findFirst(name).has_value();
}

WriteRange wholeText(const Editor& ed) {
    WriteRange range;
    range.last = ed.text.lastLine;
    range.finalLineBreak = ed.files.keepFinalLineBreak;
    return range;
}

FileStatus writeLines(Editor& ed, int handle, const WriteRange& range) {
    Output out{ed, handle, range, range.append};
    out.position = 0;
    for (int line = range.first; line <= range.last; ++line) {
        const std::uint8_t* record = lineRecord(ed, line);
        const int length = lineLength(record);
        // Flushing before a line that would not fit keeps the buffer within its end; where
        // the flushes fall does not change the bytes written.
        if (out.position + length + 2 > FileState::kBufferSize) {
            const FileStatus s = out.flush();
            if (s != FileStatus::Done) return s;
        }
        std::uint8_t* at = ed.files.ioBuffer.data() + out.position;
        std::memcpy(at, record, static_cast<std::size_t>(length));
        at[length] = keys::kReturnChar;
        at[length + 1] = keys::kLineFeedChar;
        out.position += length + 2;
    }
    // The last line's CR LF is always still in the buffer.
    if (!range.finalLineBreak && out.position >= 2) out.position -= 2;
    const FileStatus s = out.flush();
    out.position = 0;
    return s;
}

FileStatus saveText(Editor& ed) {
    WindowState& window = ed.window;
    if (!window.modified) return FileStatus::Done;
    platform::Dos& dos = ed.machine.dos;
    if (!window.newFile && !window.backupDone) {
        const std::string backup = backupName(window.fileName);
        dos.remove(backup);
        dos.rename(window.fileName, backup);
    }
    return createAndWrite(ed, window.fileName, false);
}

FileStatus saveTextAs(Editor& ed, std::string_view name) {
    return createAndWrite(ed, name, true);
}
