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

enum class ExitAnswer { No, Yes, Save };
ExitAnswer askExit(Editor& ed);
bool askOverwrite(Editor& ed, std::string_view name);
void showMemoryLimit(Editor& ed);
void showFileTooLong(Editor& ed);
