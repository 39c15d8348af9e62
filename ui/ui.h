// Frames, notices and the shared prompts.
#pragma once

#include <cstdint>
#include <string_view>

struct Editor;

struct UiState {
    int frameOffset = 0; // video offset of the top-left border cell
    int frameWidth = 0;  // both borders included
    int frameHeight = 0;
    int frameStyle = 0; // 0 single, 1 double horizontal, 2 double vertical, 3 double
    std::uint8_t frameAttribute = 0x70;
    bool frameNoShadow = false;
};

void drawFrame(Editor& ed);
// Sets the frame parameters and draws.
void drawFrameAt(Editor& ed, int row, int column, int width, int height, int style);

// Text on the bottom row, a beep, and the command is abandoned.
[[noreturn]] void showStatusMessage(Editor& ed, std::string_view text);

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

// The answer reader of the prompts: reads keys (standard read) until one answers and returns
// it. An answer is a character of `answers`, letters taken in either case and returned in
// upper case; with a `cancel` answer, Enter and Esc give that. Every other key is ignored.
char readAnswer(Editor& ed, std::string_view answers, char cancel = 0);

enum class ExitAnswer { No, Yes, Save };
ExitAnswer askExit(Editor& ed);
bool askOverwrite(Editor& ed, std::string_view name);
void showMemoryLimit(Editor& ed);
void showFileTooLong(Editor& ed);
