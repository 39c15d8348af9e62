#include <algorithm>
#include <cstring>
#include <utility>

#include "core/editor.h"
#include "platform/keys.h"
#include "text/as_read.h"
#include "text/files.h"
#include "text/line_ends.h"
#include "text/line_store.h"

namespace {

namespace keys = platform::keys;

// Longer lines are cut for good: a line is kept whole up to this many bytes.
constexpr std::size_t kKeptLineBytes = 64 * 1024;

// One run of the line reader: the record being filled and where it goes.
struct Reader {
    Editor& ed;
    std::uint16_t* table; // a line table of LineStore::kTableSize entries
    int position;         // table position of the line being filled
    int record;           // record being filled, -1 when the heap had none left
    bool asText;          // the text's own lines: UTF-8 as the text is, originals kept
    int finished = 0;     // lines finished in this run
    int cutLines = 0;     // lines that lost more than blanks past the record's end
    int longLines = 0;    // lines shown cut and kept whole
    std::vector<std::uint8_t>& carry = ed.files.lineBytes; // a line begun in an earlier read
    bool overLimit = false; // the line passed kKeptLineBytes: its rest is not kept

    LineStore& store() { return ed.text; }

    void carryBytes(const std::uint8_t* bytes, std::size_t count) {
        if (count == 0) return;
        const std::size_t room = kKeptLineBytes - std::min(carry.size(), kKeptLineBytes);
        if (count > room) overLimit = true;
        carry.insert(carry.end(), bytes, bytes + std::min(count, room));
    }

    // The line of `count` bytes at `bytes` (behind what was carried) ends with `end`. The next
    // record is taken only when another line follows.
    void endLine(const std::uint8_t* bytes, std::size_t count, LineEnd end, bool another = true) {
        if (!carry.empty()) {
            carryBytes(bytes, count);
            bytes = carry.data();
            count = carry.size();
        } else if (count > kKeptLineBytes) {
            overLimit = true;
            count = kKeptLineBytes;
        }
        LineStore& s = store();
        const bool utf8 = asText && s.utf8;
        const Rendered r = renderLine(bytes, count, utf8, recordAt(s, record), nullptr);
        if (overLimit)
            ++cutLines;
        else if (r.long_)
            ++longLines;
        if (asText && !overLimit && differs(bytes, count, end, r)) keep(bytes, count, end, r);
        table[position++] = static_cast<std::uint16_t>(record);
        ++finished;
        record = another ? allocateRecord(s) : -1;
        carry.clear();
        overLimit = false;
    }

    // Writing the record as a new line would not give these bytes back.
    bool differs(const std::uint8_t* bytes, std::size_t count, LineEnd end, Rendered r) const {
        if (r.long_ || r.locked) return true;
        if (end != LineEnd::None && end != ed.window.lineEnd) return true;
        if (count == 0) return false;
        if (bytes[count - 1] == ' ' || bytes[count - 1] == keys::kTabChar) return true;
        if (std::memchr(bytes, keys::kTabChar, count)) return true;
        // A tab-indented text writes the blanks of a whole tab stop as a tab.
        if (ed.text.tabIndented && count >= kTabWidth &&
            std::all_of(bytes, bytes + kTabWidth, [](std::uint8_t b) { return b == ' '; }))
            return true;
        return false;
    }

    void keep(const std::uint8_t* bytes, std::size_t count, LineEnd end, Rendered r) {
        LineStore& s = store();
        LineOriginal o;
        o.record = static_cast<std::uint16_t>(record);
        o.end = end;
        o.locked = r.locked;
        o.long_ = r.long_;
        o.offset = static_cast<std::uint32_t>(s.originalBytes.size());
        o.length = static_cast<std::uint32_t>(count);
        s.originalBytes.insert(s.originalBytes.end(), bytes, bytes + count);
        s.originals.push_back(o);
    }

    // No record for the next line, or no table entry behind it for the final empty line.
    bool full() const { return record < 0 || position >= LineStore::kTableSize; }
};

// The next CR or LF at or after `from`, found with memchr and remembered until passed.
struct LineEndFinder {
    const std::uint8_t* bytes;
    int count;
    int nextReturn = -1, nextLineFeed = -1;

    int find(std::uint8_t byte, int from, int& cached) const {
        if (cached >= from) return cached;
        const void* at = std::memchr(bytes + from, byte, static_cast<std::size_t>(count - from));
        cached = at ? static_cast<int>(static_cast<const std::uint8_t*>(at) - bytes) : count;
        return cached;
    }
    int next(int from) {
        if (from >= count) return count;
        return std::min(find(keys::kReturnChar, from, nextReturn),
                        find(keys::kLineFeedChar, from, nextLineFeed));
    }
};

} // namespace

ReadResult readLines(Editor& ed, int handle, std::uint16_t* table, int first, bool asText) {
    LineStore& store = ed.text;
    auto& buffer = ed.files.ioBuffer;
    ed.files.lineBytes.clear();
    Reader reader{ed, table, first, allocateRecord(store), asText};
    if (reader.full()) return {first, FileStatus::StoppedAtLimit};

    FileStatus status = FileStatus::Done;
    bool returnPending = false; // the last read ended in a CR: is an LF next?
    auto stopped = [&] {
        if (reader.finished >= store.lineLimit || reader.full())
            status = FileStatus::StoppedAtLimit;
        return status != FileStatus::Done;
    };
    while (status == FileStatus::Done) {
        const long got = ed.machine.dos.read(handle, buffer.data(), buffer.size());
        if (got < 0) {
            ed.machine.dos.close(handle);
            // The text keeps the lines finished so far, and always at least one.
            if (table == store.table.data() && reader.position == 0) {
                std::memset(recordAt(store, reader.record), ' ', LineStore::kRecordSize);
                table[0] = static_cast<std::uint16_t>(reader.record);
                return {1, FileStatus::ReadError, reader.cutLines, reader.longLines};
            }
            return {reader.position, FileStatus::ReadError, reader.cutLines, reader.longLines};
        }
        const int count = static_cast<int>(got);
        if (count == 0) break;
        const std::uint8_t* bytes = buffer.data();
        int i = 0;
        if (std::exchange(returnPending, false)) {
            const bool lineFeed = bytes[0] == keys::kLineFeedChar;
            reader.endLine(bytes, 0, lineFeed ? LineEnd::CrLf : LineEnd::Cr);
            if (lineFeed) i = 1;
            if (stopped()) break;
        }
        LineEndFinder ends{bytes, count};
        int start = i;
        for (;;) {
            const int at = ends.next(i);
            if (at == count) break;
            LineEnd end = LineEnd::Lf;
            int next = at + 1;
            if (bytes[at] == keys::kReturnChar) {
                if (at + 1 == count) { // which end it is, the next read tells
                    reader.carryBytes(bytes + start, static_cast<std::size_t>(at - start));
                    returnPending = true;
                    start = i = count;
                    break;
                }
                end = LineEnd::Cr;
                if (bytes[at + 1] == keys::kLineFeedChar) {
                    end = LineEnd::CrLf;
                    ++next;
                }
            }
            reader.endLine(bytes + start, static_cast<std::size_t>(at - start), end);
            start = i = next;
            if (stopped()) break;
        }
        if (status != FileStatus::Done) break;
        if (start < count)
            reader.carryBytes(bytes + start, static_cast<std::size_t>(count - start));
        if (count < static_cast<int>(buffer.size())) break;
    }
    if (returnPending && !reader.full()) {
        reader.endLine(nullptr, 0, LineEnd::Cr);
        stopped();
    }

    if (!reader.full()) {
        if (status != FileStatus::Done) ed.files.lineBytes.clear(); // the limit: an empty line
        reader.endLine(nullptr, 0, LineEnd::None, false);
    }
    return {reader.position, status, reader.cutLines, reader.longLines};
}

FileStatus loadFile(Editor& ed, std::string_view name) {
    LineStore& store = ed.text;
    resetHeap(store);
    ed.window.newFile = false;
    store.cutLines = 0;
    store.longLines = 0;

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
        // A new file ends its lines as the files beside it do.
        if (ed.window.newFile) ed.window.lineEnd = directoryLineEnd(ed.machine.dos);
        return FileStatus::Done;
    }
    const FileForm form = fileFormOf(ed.machine.dos, handle);
    // The window keeps its line ends when the file shows none.
    if (form.anyLineEnd) ed.window.lineEnd = form.lineEnd;
    store.utf8 = form.utf8;
    store.tabIndented = form.tabIndented;
    const ReadResult read = readLines(ed, handle, store.table.data(), 0, true);
    store.lastLine = read.end - 1;
    store.cutLines = read.cutLines;
    store.longLines = read.longLines;
    // A read error has closed the file already.
    if (read.status != FileStatus::ReadError) ed.machine.dos.close(handle);
    return read.status;
}
