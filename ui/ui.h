// Frames, notices and the shared prompts.
#pragma once

#include <cstdint>
#include <string_view>

struct Editor;
enum class FileStatus; // text/files.h

// How one frame looks; each call says it, so no frame inherits another's.
struct FrameLook {
    std::uint8_t attribute = 0x70; // border and interior, the status rows' colour by default
    bool shadow = true;
};

void drawFrame(Editor& ed, FrameLook look = {});
// Sets the frame parameters and draws.
void drawFrameAt(Editor& ed, int row, int column, int width, int height, int style,
                 FrameLook look = {});

// Text on the bottom row, a beep, and the command is abandoned.
[[noreturn]] void showStatusMessage(Editor& ed, std::string_view text);

// The bottom-row text of a failed file operation; "" for Done and StoppedAtLimit.
std::string_view fileStatusText(FileStatus status);
// A failure's text on the bottom row and a beep, and the caller goes on (start-up does).
void showFileError(Editor& ed, FileStatus status);
// A failure ends the command as showStatusMessage does; Done and StoppedAtLimit return.
void abandonOnFailure(Editor& ed, FileStatus status);
// The same for a save, whose failure message stays on the bottom row until the next key.
void abandonSaveOnFailure(Editor& ed, FileStatus status);
// `text` on the bottom row until the next key (releaseHeldMessage), also over the repaint of
// an abandoned command (showHeldMessage).
void holdBottomText(Editor& ed, std::string_view text);
void showHeldMessage(Editor& ed);
void releaseHeldMessage(Editor& ed);
// The writer's beforeAppend for block files: the file's previous length (modulo 65536) in the
// 10 cells from (24, 70) in 71h, until a key is pressed.
void showAppendedLength(Editor& ed, long previousLength);

// How a bottom-row notice is shown.
struct BottomNotice {
    int column = 0;            // where the bracketed text starts
    std::uint8_t first = 0x74; // its first colour (writeBracketed)
    bool clearRow = true;      // blanks in 70h over the row first
    bool waitForKey = true;    // then one key, and the bottom row drawn again
};
// A notice on the bottom row: `text` with writeBracketed. Returns the key that ended the wait,
// or 0 without one (the notice then stays until the bottom row is next drawn).
std::uint16_t showBottomNotice(Editor& ed, std::string_view text, const BottomNotice& how = {});
// `text` on the bottom row, cut to fit, until the next key, which then goes to its command as
// usual: the main loop draws the bottom row again first.
void showUntilNextKey(Editor& ed, std::string_view text);

// The answer reader of the prompts: reads keys (standard read) until one answers and returns
// it. An answer is a character of `answers`, letters taken in either case and returned in
// upper case; with a `cancel` answer, Enter and Esc give that. Every other key is ignored.
char readAnswer(Editor& ed, std::string_view answers, char cancel = 0);

enum class ExitAnswer { No, Yes, Save };
ExitAnswer askExit(Editor& ed);
// Before a save over a file that another program wrote or replaced since it was loaded: the
// exit prompt's frame and answers, naming the reason. True for Yes.
bool askSaveOverChange(Editor& ed);
bool askOverwrite(Editor& ed, std::string_view name);
void showMemoryLimit(Editor& ed);
void showFileTooLong(Editor& ed);
// After a load that cut lines at column 96: how many, until a key is pressed.
void showLinesCut(Editor& ed);
