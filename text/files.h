// Loading and saving text files through the 6144-byte ioBuffer. Reader and writer report what
// happened and show nothing: the command that started the work reports a failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Editor;

enum class FileStatus {
    Done,
    StoppedAtLimit, // the reader stopped at lineLimit lines (or a full heap or table)
    ReadError,      // a read failed; the lines before it are kept
    CannotOpen,     // the file could not be created
    CannotSave,     // a write (or the seek of an append) failed
    DiskFull,       // a write wrote less than asked
};

struct ReadResult {
    int end; // the table position behind the last line entered
    FileStatus status;
    int cutLines = 0;  // lines that lost text past column 95
    int longLines = 0; // lines shown cut and kept whole
};

// Reads the open file into records from `first` on in `table`. On a read error the file is
// closed and, in the text's own table, at least one line is left. CR LF, LF and CR each end a
// line; tabs fill to the next stop of 8. `asText`: the lines of the text being loaded, read
// as the text's form says, each keeping its bytes where its record does not show them.
ReadResult readLines(Editor& ed, int handle, std::uint16_t* table, int first, bool asText = false);
// Replaces the text with the file's lines (an empty new text when it cannot be opened); the
// window learns whether the file is new and which line end it uses. StoppedAtLimit leaves the
// lines read; the caller decides.
FileStatus loadFile(Editor& ed, std::string_view name);

// What writeLines writes: lines first..last, trailing blanks dropped, CR LF between them.
struct WriteRange {
    int first = 0;
    int last = 0;                // inclusive
    bool finalLineBreak = false; // the last line ends with a line end too
    bool append = false;         // behind the file's present end, after a CR LF
    // As the text's file has them: each line as it was read as far as it is unchanged, in
    // UTF-8 for a UTF-8 text, tab-indented for a tab-indented one, with its own line end and
    // the window's for new lines.
    bool asText = false;
    bool utf8 = false; // characters from 80h up in UTF-8 (asText writes a UTF-8 text so)
    // Before an append writes: shown the file's previous length (the block notice waits).
    void (*beforeAppend)(Editor& ed, long previousLength) = nullptr;
};
// The whole text as its file has it (asText); nothing follows the last line.
WriteRange wholeText(const Editor& ed);
// Writes into the open file `handle`; the caller closes it whatever the result.
FileStatus writeLines(Editor& ed, int handle, const WriteRange& range);

// Saves the active text under fileName if it is modified: the one-time .BAK, then the file
// anew. On success the text is no longer modified. Until the new file is complete and on the
// disk, the old one stays whole.
FileStatus saveText(Editor& ed);
// The save would write into the file itself, since its directory takes no new file.
bool savesInPlace(Editor& ed);
// The name leads to another file than the one loaded (or last saved), or that file was
// written since.
bool changedOnDisk(Editor& ed);
// Writes the active text to the file `name`: an existing one is replaced once the new text is
// on the disk.
FileStatus saveTextAs(Editor& ed, std::string_view name);

// A file of exactly this name: the one a save under it would write.
bool fileExists(Editor& ed, std::string_view name);
std::string backupName(std::string_view fileName);
