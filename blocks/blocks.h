// Line blocks and column blocks: marking, the clipboard file, the column buffer and case
// conversion. The per-window block fields live in WindowState.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/cursor.h"

struct Editor;

// The clipboard: no drive or directory, so it lives in the current directory of the moment.
inline constexpr const char* kClipboardFileName = "MVBLOCK.DAT";
inline constexpr int kLineBlockLimit = 1024; // a block of this many lines is refused
inline constexpr int kStagingLines = 1040;   // lines one paste can bring in

enum class BlockMessage { NothingToDo, NoRoom, TooManyLines };

// Where a line-block copy goes and how it reports, as the command that asks for it says.
struct BlockCopy {
    std::string_view name = {}; // a file or device instead of the clipboard, "" for it
    bool append = false; // onto the clipboard's end, behind a line end, keeping what it holds
    bool quiet = false;  // its block messages are drawn and at once replaced, without a wait
};

// Marking.
void unmarkBlocks(Editor& ed);
Cursor markLines(Editor& ed, Cursor c);   // F7
Cursor markColumns(Editor& ed, Cursor c); // Shift F7
// Ends the open line block at the cursor line and copies it; copyLineBlock's result.
bool endLineBlock(Editor& ed, Cursor& c, const BlockCopy& how = {});
// What the command of a finished key leaves behind: the one-command flags are cleared.
void endBlockCommand(Editor& ed);

// The clipboard file and the line-block commands.
// On the bottom row until a key is pressed; without the wait, replaced at once.
void showBlockMessage(Editor& ed, BlockMessage kind, bool wait = true);
void deleteClipboardFile(Editor& ed);    // a missing file is no error
void noteClipboardFile(Editor& ed);      // as it is now: this editor's to delete at exit
void deleteOwnClipboardFile(Editor& ed); // unless another editor wrote it since
// Writes the lines first..last (clipped to the text) to MVBLOCK.DAT without a line break after
// the last line, appending if asked; or, given a name, to that file or device with a line
// break after every line. Returns only when the write succeeded: a failure is reported on the
// bottom row and abandons the command, so nothing after the call happens.
void writeBlockFile(Editor& ed, int first, int last, const BlockCopy& how = {});
// Copies the line block (ending an open one first) to the clipboard file, or as `how` says.
// False when there was nothing to copy or the block was refused; may move the cursor.
bool copyLineBlock(Editor& ed, Cursor& c, const BlockCopy& how = {});
Cursor copyBlock(Editor& ed, Cursor c);   // Ctrl Ins
Cursor cutBlock(Editor& ed, Cursor c);    // Shift Del
Cursor pasteBlock(Editor& ed, Cursor c);  // Shift Ins
Cursor deleteBlock(Editor& ed, Cursor c); // Ctrl F8
Cursor copyAppend(Editor& ed, Cursor c);  // Ctrl grey +
Cursor cutAppend(Editor& ed, Cursor c);   // Ctrl grey -
Cursor saveBlockAs(Editor& ed, Cursor c); // Ctrl F2
Cursor pasteLines(Editor& ed, Cursor c);
Cursor cutLineBlock(Editor& ed, Cursor c, const BlockCopy& how = {});
Cursor deleteLineBlock(Editor& ed, Cursor c);

// The column buffer.
// Copies the rectangle while it is being marked or has just been ended (`always`: whatever the
// state); false when nothing was copied because the rectangle was refused.
bool copyColumnBlock(Editor& ed, Cursor& c, bool always = false);
void removeBlockColumns(Editor& ed);
Cursor cutColumnBlock(Editor& ed, Cursor c);
Cursor deleteColumnBlock(Editor& ed, Cursor c);
Cursor pasteColumns(Editor& ed, Cursor c);

// Case conversion of ASCII letters; every other byte stays.
void upperCaseBytes(std::uint8_t* bytes, int count);
void lowerCaseBytes(std::uint8_t* bytes, int count);
Cursor upperCaseCommand(Editor& ed, Cursor c); // Alt U
Cursor lowerCaseCommand(Editor& ed, Cursor c); // Alt L
