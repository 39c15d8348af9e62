// The editor-wide block fields; the per-window ones live in WindowState.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"

inline constexpr int kColumnBufferSize = 8096;

// Editor-wide block state.
struct BlockState {
    int blockLineCount = 0; // lines of the block last copied, shown in the status row
    // The record where column marking last began. Nothing but the workspace reads it: it
    // stays for the word the workspace keeps at offset 4.
    std::uint16_t columnAnchorRecord = 0;
    std::array<std::uint8_t, kColumnBufferSize> columnBuffer{};
    int columnWidth = 0;               // width of the rectangle in columnBuffer
    bool columnBufferFull = false;     // Shift Ins pastes columnBuffer
    bool columnCopiedInWindow = false; // filled by this window since it became active
    // MVBLOCK.DAT as this editor last saw it, at start-up or after writing it: the exit and
    // Delete Block leave a clipboard that another editor in the directory wrote since.
    std::optional<platform::FileStamp> clipboardSeen;
    // The blocks that write put into MVBLOCK.DAT (a copy and the appends onto it): while the
    // file is still that one, cutting one of them need not write it again.
    std::vector<std::string> clipboardBlocks;
};
