// Loading and saving text files through the 6144-byte ioBuffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cursor.h"

struct Editor;

struct FileState {
    static constexpr int kBufferSize = 6144;
    std::array<std::uint8_t, kBufferSize> ioBuffer{};
    int outputPosition = 0;
    int fileHandle = -1;
    bool keepFinalLineBreak = false; // also end the last line with CR LF
    bool appendMode = false;         // the next flush appends to the file's end
    std::vector<std::uint8_t> nameInput = std::vector<std::uint8_t>(49, ' ');
};

Cursor loadFile(Editor& ed, std::string_view name);
// Reads the open file into records from `first` on in `table`; returns the position behind
// the last line entered.
int readLines(Editor& ed, int handle, std::uint16_t* table, int first);
Cursor saveFile(Editor& ed, Cursor c);
Cursor saveFileAs(Editor& ed, Cursor c);
void writeLines(Editor& ed, int first);
void flushOutput(Editor& ed);
bool fileExists(Editor& ed, std::string_view name);
void showSaveDialog(Editor& ed, std::string_view title);
std::string backupName(std::string_view fileName);
