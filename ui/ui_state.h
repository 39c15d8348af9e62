// What the frames, the file list and the menu bar keep between commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct UiState {
    int frameOffset = 0; // video offset of the top-left border cell
    int frameWidth = 0;  // both borders included
    int frameHeight = 0;
    int frameStyle = 0; // 0 single, 1 double horizontal, 2 double vertical, 3 double
    // While the file list is open: the window's own name and title, since the list shows
    // each entry through fileName and filePath.
    struct Name {
        std::string fileName, filePath;
    };
    std::optional<Name> nameBeforeList;
    // A bottom-row text that stays, over repaints, until the next key is read.
    std::string heldMessage;
};

struct MenuState {
    std::uint16_t lastMenuKey = 0x2100; // Esc reopens the menu used last (File at first)
};
