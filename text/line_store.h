// The active text: fixed 96-byte line records on a bump-allocated heap, and the table of
// record numbers in line order.
#pragma once

#include <cstdint>

#include "text/text_state.h"

struct Editor;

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

// The record of the active text's line `line`.
std::uint8_t* lineRecord(Editor& ed, int line);
