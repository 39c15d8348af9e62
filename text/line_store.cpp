/*
 * Keeps each line in a blank-padded record and the order of the lines in a table of record
 * numbers, so inserting or deleting a line shifts table entries and moves no text. Records are
 * dealt upward from heapTop; a deleted line's record is not reused until the heap starts over.
 * Adding a line means checking canAddLines, opening a gap and storing a fresh record's number in
 * it.
 */
#include "text/line_store.h"

#include <algorithm>
#include <cstring>

#include "core/editor.h"

void setHeapSize(LineStore& store, int records) {
    // Table entries are 16 bits wide, so record numbers have to fit them.
    store.heapRecords = std::min(records, 0xFFFF);
    store.heap.assign(static_cast<std::size_t>(store.heapRecords) * LineStore::kRecordSize, ' ');
    store.heapTop = 0;
}

std::uint8_t* recordAt(LineStore& store, int record) {
    return store.heap.data() + static_cast<std::size_t>(record) * LineStore::kRecordSize;
}

std::uint8_t* lineRecord(LineStore& store, int line) {
    return recordAt(store, store.table[static_cast<std::size_t>(line)]);
}

void resetHeap(LineStore& store) {
    // Numbering starts again at 0, so originals filed under the old record numbers must go too.
    store.heapTop = 0;
    store.originals.clear();
    store.originalBytes.clear();
}

int allocateRecord(LineStore& store) {
    if (store.heapTop >= store.heapRecords) return -1;
    const int record = store.heapTop++;
    std::memset(recordAt(store, record), ' ', LineStore::kRecordSize);
    return record;
}

bool canAddLines(const LineStore& store, int n) {
    // A text of lineLimit lines is the most that saves into a file the loader takes back
    // whole; a text loaded to its limit holds one more, and gets none.
    return lineCount(store) + n <= store.lineLimit && store.lastLine + n < LineStore::kTableSize &&
           store.heapTop + n <= store.heapRecords;
}

void startEmptyText(LineStore& store) {
    resetHeap(store);
    store.utf8 = false;
    store.tabIndented = false;
    store.table[0] = static_cast<std::uint16_t>(allocateRecord(store));
    store.lastLine = 0;
}

void openLineGap(LineStore& store, int position, int count) {
    auto first = store.table.begin() + position;
    // Copies from the back because the ranges overlap: with lastLine 4, a gap of 1 at 2 moves
    // entries 2-4 to 3-5. Entry 2 keeps its old number until the caller fills it.
    std::move_backward(first, store.table.begin() + store.lastLine + 1,
                       store.table.begin() + store.lastLine + 1 + count);
    store.lastLine += count;
}

void deleteLineEntry(LineStore& store, int position) {
    // The last line's entry is never removed, so a text keeps at least one line.
    if (position >= store.lastLine) return;
    std::move(store.table.begin() + position + 1, store.table.begin() + store.lastLine + 1,
              store.table.begin() + position);
    --store.lastLine;
}

int lineLength(const std::uint8_t* record) {
    int length = LineStore::kRecordSize;
    while (length > 0 && record[length - 1] == ' ') --length;
    return length;
}

NewLine insertLineAfter(Editor& ed, int position) {
    LineStore& store = ed.text;
    const std::uint8_t* above = lineRecord(store, position);
    int first = 0;
    while (first < LineStore::kRecordSize && above[first] == ' ') ++first;
    int indent = ed.window.indentColumn;
    // A blank line above (first is 96) leaves the window's earlier indent in force.
    if (first < 79) {
        indent = first;
        ed.window.indentColumn = first;
    }
    openLineGap(store, position + 1, 1);
    store.table[static_cast<std::size_t>(position + 1)] =
        static_cast<std::uint16_t>(allocateRecord(store));
    return {position + 1, indent};
}

std::uint8_t* lineRecord(Editor& ed, int line) {
    return lineRecord(ed.text, line);
}
