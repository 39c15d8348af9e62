// The active text: fixed 96-byte line records on a bump-allocated heap, and the table of
// record numbers in line order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "text/line_ends.h"

struct Editor;

// A line as its file holds it, kept where writing its record would not give it back: tabs,
// trailing blanks, text past column 96, another line end, a character without a glyph.
struct LineOriginal {
    std::uint16_t record = 0; // the record loading filled
    LineEnd end = LineEnd::None;
    bool locked = false;  // a UTF-8 character without a glyph: the line stays as read
    bool long_ = false;   // text past column 96
    bool noticed = false; // the first change to the long line has been announced
    std::uint32_t offset = 0, length = 0; // its bytes in originalBytes, without the line end
};

struct LineStore {
    static constexpr int kRecordSize = 96;
    static constexpr int kTableSize = 3088;
    static constexpr int kDefaultLineLimit = 3071;

    std::vector<std::uint8_t> heap;                     // heapRecords records of 96 bytes
    int heapRecords = 0;                                // records the memory block holds
    int heapTop = 0;                                    // next free record
    std::array<std::uint16_t, kTableSize> table{};      // record of each line position
    std::array<std::uint16_t, kTableSize> pasteTable{}; // staging table for clipboard pastes
    int lastLine = 0;                                   // position of the last line
    int lineLimit = kDefaultLineLimit;                  // loading stops at this many lines
    int cutLines = 0;         // lines the last load cut at column 96, too long to keep whole
    int longLines = 0;        // lines the last load shows cut at column 96 and keeps whole
    bool utf8 = false;        // the file is UTF-8: its characters are the glyphs' bytes here
    bool tabIndented = false; // changed and new lines are indented with tabs
    std::vector<LineOriginal> originals;     // by record, as loading made them
    std::vector<std::uint8_t> originalBytes; // of the lines in originals
};

inline int lineCount(const LineStore& store) {
    return store.lastLine + 1;
}

void setHeapSize(LineStore& store, int records);
std::uint8_t* recordAt(LineStore& store, int record);
std::uint8_t* lineRecord(LineStore& store, int line);
void resetHeap(LineStore& store);
int allocateRecord(LineStore& store); // a blank record, or -1 when the heap is used up
// Room for n more lines: n free table entries and n free records, and no more than lineLimit
// lines then.
bool canAddLines(const LineStore& store, int n = 1);
void startEmptyText(LineStore& store);
void openLineGap(LineStore& store, int position, int count);
void deleteLineEntry(LineStore& store, int position);
int lineLength(const std::uint8_t* record); // behind the last non-blank byte, 0 when blank

struct NewLine {
    int position; // p + 1
    int indent;   // indent column of the new line
};
// Callers check canAddLines first.
NewLine insertLineAfter(Editor& ed, int position);
