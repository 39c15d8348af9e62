// The active window's state. Stored windows (and the workspace file) keep it as a 150-byte
// slot record with every field serialised explicitly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct WindowState {
    std::string fileName; // as typed or chosen, 50 characters at most
    std::string filePath; // title text: directory, "\" and name, 50 characters at most
    int cursorLine = 0;
    int cursorColumn = 0; // screen column 0..79
    int topLine = 0;      // line position on the first text row
    int leftColumn = 0;   // horizontal scroll 0..16
    bool insertMode = true;
    bool lineBlockOpen = false;
    bool lineBlockMarked = false;
    int lineBlockFirst = 0;
    int lineBlockLast = 0;
    bool columnMarking = false;
    bool columnCopyPending = false;
    bool columnBlockShown = false;
    int columnFirst = 0;
    int columnLast = 0;
    int columnAnchor = 0;
    int columnTopLine = 0;
    int columnBottomLine = 0;
    int columnAnchorLine = 0;
    bool modified = false;   // the text differs from its file
    int indentColumn = 0;    // automatic indent remembered for blank lines
    bool newFile = false;    // the file did not exist when loaded
    bool backupDone = false; // the .BAK has been made for this window
    int pushedLine = -1;     // Push File Position; -1 is none
};

// Entry 0 of the original table is the active state above; slots[k] holds window k (1..7).
struct WindowTable {
    int currentWindow = 1;
    int windowCount = 1;
    std::array<std::array<std::uint8_t, 150>, 8> slots{};
};
