// Display kind, cursor shape, clock and the saved DOS screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

struct ScreenState {
    int videoMode = 3;
    std::uint16_t cursorShape = 0x0607; // start line high, end line low
    bool clockHidden = false;
    bool noticeUntilKey = false;  // the bottom row holds a notice that the next key clears
    std::string currentDirectory; // "C:\DIR", 48 characters at most
    char currentDrive = 'C';      // drive letter of currentDirectory
    int lineNumber = 1;           // cursorLine + 1, as shown
    platform::Video screenSave{}; // the DOS screen while the editor's is shown
    platform::CursorState savedCursor;
};
