#pragma once

#include <cstdint>

// Editor-wide block state; the per-window block fields live in WindowState.
struct BlockState {
    int blockLineCount = 0; // lines of the block last copied, shown in the status row
    bool quietBlockMessages = false;
    std::uint16_t columnAnchorRecord = 0; // record where column marking last began
};
