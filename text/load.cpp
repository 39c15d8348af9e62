#include <algorithm>
#include <cstring>

#include "core/editor.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "text/files.h"
#include "text/line_ends.h"

namespace {

namespace keys = platform::keys;

constexpr int kTabWidth = 8;

// One run of the line reader: the record being filled and where it goes.
struct Reader {
    LineStore& store;
    std::uint16_t* table; // a line table of LineStore::kTableSize entries
    int position;         // table position of the line being filled
    int record;           // record being filled, -1 when the heap had none left
    int column = 0;       // fill column
    int finished = 0;     // lines finished in this run
    int cutLines = 0;     // lines that lost more than blanks past the record's end
    bool lineCut = false;

    // The column stops at the record's end: a line may be longer than any counter.
    void storeByte(std::uint8_t byte) {
        if (column < LineStore::kRecordSize) {
            recordAt(store, record)[column++] = byte;
        } else if (byte != ' ' && !lineCut) {
            lineCut = true;
            ++cutLines;
        }
    }

    // The record came blank from the heap, so only entering it is left; the next record is
    // taken only when another line follows.
    void finishLine(bool another = true) {
        table[position++] = static_cast<std::uint16_t>(record);
        ++finished;
        record = another ? allocateRecord(store) : -1;
        column = 0;
        lineCut = false;
    }

    // No record for the next line, or no table entry behind it for the final empty line.
    bool full() const { return record < 0 || position >= LineStore::kTableSize; }
};

// The position of the first CR or LF from `from` on, `count` when there is none.
int nextLineEnd(const std::uint8_t* bytes, int from, int count) {
    const auto* end = bytes + count;
    const void* cr =
        std::memchr(bytes + from, keys::kReturnChar, static_cast<std::size_t>(count - from));
    const void* lf =
        std::memchr(bytes + from, keys::kLineFeedChar, static_cast<std::size_t>(count - from));
    const auto* first = std::min(cr ? static_cast<const std::uint8_t*>(cr) : end,
                                 lf ? static_cast<const std::uint8_t*>(lf) : end);
    return static_cast<int>(first - bytes);
}

} // namespace

ReadResult readLines(Editor& ed, int handle, std::uint16_t* table, int first) {
    LineStore& store = ed.text;
    auto& buffer = ed.files.ioBuffer;
    Reader reader{store, table, first, allocateRecord(store)};
    if (reader.full()) return {first, FileStatus::StoppedAtLimit};

    FileStatus status = FileStatus::Done;
    while (status == FileStatus::Done) {
        const long got = ed.machine.dos.read(handle, buffer.data(), buffer.size());
        if (got < 0) {
            ed.machine.dos.close(handle);
            ed.files.fileHandle = -1;
            // The text keeps the lines finished so far, and always at least one.
            if (table == store.table.data() && reader.position == 0) {
                std::memset(recordAt(store, reader.record), ' ', LineStore::kRecordSize);
                table[0] = static_cast<std::uint16_t>(reader.record);
                return {1, FileStatus::ReadError, reader.cutLines};
            }
            return {reader.position, FileStatus::ReadError, reader.cutLines};
        }
        const int count = static_cast<int>(got);
        if (count == 0) break;
        // A Linux text: its LF ends a line as CR does in a DOS text.
        if (ed.files.lineFeedsEndLines)
            std::replace(buffer.begin(), buffer.begin() + count, keys::kLineFeedChar,
                         keys::kReturnChar);

        int i = 0;
        // The second half of a CR LF pair that the previous read split.
        if (buffer[0] == keys::kLineFeedChar) ++i;
        bool afterLineFeed = false; // this byte is not examined for LF
        for (; i < count; ++i) {
            if (reader.lineCut) {
                // Up to its next line end, the rest of a cut line changes nothing.
                const int next = nextLineEnd(buffer.data(), i, count);
                if (next > i) afterLineFeed = false;
                i = next;
                if (i == count) break;
            }
            const std::uint8_t byte = buffer[static_cast<std::size_t>(i)];
            if (byte == keys::kLineFeedChar && !afterLineFeed) {
                afterLineFeed = true;
                continue;
            }
            afterLineFeed = false;
            if (byte == keys::kReturnChar) {
                if (i + 1 < count && buffer[static_cast<std::size_t>(i) + 1] == keys::kLineFeedChar)
                    ++i;
                reader.finishLine();
            } else if (byte == keys::kTabChar) {
                for (int n = 0; n < kTabWidth; ++n) reader.storeByte(' ');
            } else {
                reader.storeByte(byte);
            }
            if (reader.finished >= store.lineLimit || reader.full()) {
                status = FileStatus::StoppedAtLimit;
                break;
            }
        }
        if (count < static_cast<int>(buffer.size())) break;
    }

    if (!reader.full()) reader.finishLine(false);
    return {reader.position, status, reader.cutLines};
}

FileStatus loadFile(Editor& ed, std::string_view name) {
    LineStore& store = ed.text;
    resetHeap(store);
    discardUndo(ed);
    ed.window.newFile = false;
    ed.window.modified = false;
    store.cutLines = 0;
    // Set before reading, so that a read error also leaves the cursor on the first line.
    ed.window.topLine = 0;
    ed.window.cursorLine = 0;
    ed.window.cursorColumn = 0;

    const int handle = ed.machine.dos.open(name, platform::Dos::kRead);
    // What was read, so that a save sees another program's write since.
    ed.files.loadedStamp =
        handle >= 0 ? ed.machine.dos.contentStamp(handle) : ed.machine.dos.contentStamp(name);
    ed.files.fileNoted = true;
    if (handle < 0) {
        // A file that is there but cannot be read is not new: its first save keeps it as
        // the backup instead of writing over it.
        ed.window.newFile = !ed.machine.dos.exists(name);
        startEmptyText(store);
        return FileStatus::Done;
    }
    ed.files.fileHandle = handle;
    // The window keeps its line ends when the file shows none.
    const LineEnds ends = lineEndsOf(ed.machine.dos, handle);
    if (ends != LineEnds::None) ed.window.lineFeedEnds = ends == LineEnds::LineFeeds;
    ed.files.lineFeedsEndLines = ends == LineEnds::LineFeeds;
    const ReadResult read = readLines(ed, handle, store.table.data(), 0);
    ed.files.lineFeedsEndLines = false;
    store.lastLine = read.end - 1;
    store.cutLines = read.cutLines;
    // A read error has closed the file already.
    if (read.status != FileStatus::ReadError) ed.machine.dos.close(handle);
    ed.files.fileHandle = -1;
    return read.status;
}
