/*
 * Turns a line's file bytes into its fixed-size record and, for a save, the record back into file
 * bytes. A line may have an original, looked up by record number, that leads to the bytes it was
 * read from. No flag marks a line as edited: the original is rendered again and compared with the
 * record. On a match the original bytes go out whole; otherwise the longest beginning that still
 * agrees is kept and the rest is encoded from the record. So renderLine and the walk in savedLine
 * must map bytes to columns alike.
 */
#include "text/as_read.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace {

constexpr int kRecordSize = LineStore::kRecordSize;

} // namespace

Rendered renderLine(const std::uint8_t* bytes, std::size_t count, bool utf8, std::uint8_t* record,
                    std::bitset<kRecordSize>* foreign) {
    std::memset(record, ' ', kRecordSize);
    Rendered r;
    std::size_t column = 0;
    for (std::size_t i = 0; i < count;) {
        std::uint8_t byte = bytes[i];
        if (byte == platform::keys::kTabChar) {
            // Writes nothing, as the record is already blank. A tab on a stop still moves a full
            // stop: with stops of 8, column 3 goes to 8 and column 8 to 16.
            column = (column / kTabWidth + 1) * kTabWidth;
            ++i;
            continue;
        }
        std::size_t length = 1;
        if (utf8 && byte >= 0x80) {
            char32_t cp = 0;
            const std::string_view s(reinterpret_cast<const char*>(bytes), count);
            const int n = platform::cp437::readUtf8(s, i, cp);
            if (n > 0) { // else not UTF-8 after all: the byte as it is
                length = static_cast<std::size_t>(n);
                if (const auto glyph = platform::cp437::textByte(cp)) {
                    byte = *glyph;
                } else {
                    byte = kForeignGlyph;
                    r.locked = true;
                    if (foreign && column < kRecordSize) foreign->set(column);
                }
            }
        }
        // Blanks past the record's end do not set long_, so trailing ones never make a line count
        // as long.
        if (column < kRecordSize)
            record[column] = byte;
        else if (byte != ' ')
            r.long_ = true;
        // One column per character, however many bytes it took.
        ++column;
        i += length;
    }
    return r;
}

LineOriginal* originalOf(LineStore& store, int position) {
    if (store.originals.empty()) return nullptr;
    const std::uint16_t record = store.table[static_cast<std::size_t>(position)];
    // The search needs originals sorted by record number, which need not follow the order of the
    // lines.
    const auto it =
        std::lower_bound(store.originals.begin(), store.originals.end(), record,
                         [](const LineOriginal& o, std::uint16_t r) { return o.record < r; });
    return it != store.originals.end() && it->record == record ? &*it : nullptr;
}

const LineOriginal* originalOf(const LineStore& store, int position) {
    return originalOf(const_cast<LineStore&>(store), position);
}

void followOriginal(LineStore& store, int from, int to) {
    LineOriginal* original = originalOf(store, from);
    const std::uint8_t* record =
        store.heap.data() +
        static_cast<std::size_t>(store.table[static_cast<std::size_t>(to)]) * kRecordSize;
    if (!original || !unchanged(store, *original, record)) return;
    // Copied first, since the erase invalidates the pointer. The new record number may sort
    // elsewhere, so the place is searched afterwards.
    LineOriginal moved = *original;
    moved.record = store.table[static_cast<std::size_t>(to)];
    store.originals.erase(store.originals.begin() + (original - store.originals.data()));
    const auto at =
        std::lower_bound(store.originals.begin(), store.originals.end(), moved.record,
                         [](const LineOriginal& o, std::uint16_t r) { return o.record < r; });
    store.originals.insert(at, moved);
}

const std::uint8_t* originalBytes(const LineStore& store, const LineOriginal& original) {
    return store.originalBytes.data() + original.offset;
}

// Compares only what the record can show: text past its end plays no part, and an edit typed back
// to the old content counts as unchanged.
bool unchanged(const LineStore& store, const LineOriginal& original, const std::uint8_t* record) {
    std::uint8_t loaded[kRecordSize];
    renderLine(originalBytes(store, original), original.length, store.utf8, loaded);
    return std::memcmp(loaded, record, kRecordSize) == 0;
}

LineEnd savedLine(const LineStore& store, int position, bool asText, bool utf8,
                  std::vector<std::uint8_t>& out) {
    out.clear();
    const std::uint8_t* record =
        store.heap.data() +
        static_cast<std::size_t>(store.table[static_cast<std::size_t>(position)]) * kRecordSize;
    const int length = lineLength(record);
    const LineOriginal* original = asText ? originalOf(store, position) : nullptr;
    int column = 0;
    LineEnd end = LineEnd::None;
    if (original) {
        const std::uint8_t* bytes = originalBytes(store, *original);
        end = original->end;
        if (unchanged(store, *original, record)) {
            out.assign(bytes, bytes + original->length);
            return end;
        }
        // The beginning the change left alone, up to a whole character of the original.
        std::size_t i = 0;
        const std::string_view s(reinterpret_cast<const char*>(bytes), original->length);
        while (i < original->length) {
            std::uint8_t glyph = bytes[i];
            if (glyph == platform::keys::kTabChar) {
                // A tab survives only while all its columns are blank and inside the line. A
                // letter typed at column 5 ends the walk at a tab covering 3 to 7, and the record
                // supplies everything from column 3.
                const int next = (column / kTabWidth + 1) * kTabWidth;
                if (next > length || !std::all_of(record + column, record + next,
                                                  [](std::uint8_t b) { return b == ' '; }))
                    break;
                column = next;
                ++i;
                continue;
            }
            std::size_t size = 1;
            if (store.utf8 && glyph >= 0x80) {
                char32_t cp = 0;
                const int n = platform::cp437::readUtf8(s, i, cp);
                if (n > 0) {
                    size = static_cast<std::size_t>(n);
                    glyph = platform::cp437::textByte(cp).value_or(kForeignGlyph);
                }
            }
            if (column >= length || record[column] != glyph) break;
            ++column;
            i += size;
        }
        // Bytes before i fill exactly the columns before `column`, so the steps below go on from
        // there without gap or repeat.
        out.assign(bytes, bytes + i);
    }
    if (asText && store.tabIndented) {
        int indent = column;
        while (indent < length && record[indent] == ' ') ++indent;
        // With stops of 8, an indent of 20 from column 0 gives tabs to 8 and 16; the loop below
        // adds the four blanks left.
        for (int next = (column / kTabWidth + 1) * kTabWidth; next <= indent && indent < length;
             next += kTabWidth) {
            out.push_back(platform::keys::kTabChar);
            column = next;
        }
    }
    for (; column < length; ++column) {
        const std::uint8_t byte = record[column];
        // `utf8` governs only this output; the original was decoded by store.utf8.
        if (utf8 && byte >= 0x80) {
            std::uint8_t encoded[3];
            out.insert(out.end(), encoded, encoded + platform::cp437::textUtf8(byte, encoded));
        } else {
            out.push_back(byte);
        }
    }
    return end;
}
