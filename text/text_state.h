// The active text: fixed 96-byte line records on a bump-allocated heap, the table of record
// numbers in line order, and the file reader's and writer's buffers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/dos.h"

// How a line ends in its file. None: the file's last line, when no line end follows it.
enum class LineEnd : std::uint8_t { None, CrLf, Lf, Cr };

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

// Tab stops every kTabWidth columns: loading, showing and the Tab key keep to them.
inline constexpr int kTabWidth = 8;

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

// The reader's and the writer's buffers, and the saver's flags.
struct FileState {
    static constexpr int kBufferSize = 6144;
    std::array<std::uint8_t, kBufferSize> ioBuffer{};
    int outputPosition = 0;
    std::vector<std::uint8_t>
        lineBytes; // the reader's line begun in an earlier read, the writer's line
    std::vector<std::uint8_t> nameInput = std::vector<std::uint8_t>(49, ' ');
    // The active window's file as loading or the last save found it (none: there was no
    // file), so that a save sees another program's write; not noted, nothing is checked.
    bool fileNoted = false;
    std::optional<platform::FileStamp> loadedStamp;
};
