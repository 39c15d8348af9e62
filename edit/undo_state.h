// The one-line undo history: where it stands in its file.
#pragma once

#include <cstdint>
#include <vector>

struct UndoState {
    int undoLine = -1;            // line the history belongs to; -1: nothing recorded
    int undoTopLine = 0;          // topLine when the last record was written
    int undoDepth = 0;            // bytes back from the end of the file the next undo reads
    bool unwritableNoted = false; // the bottom row has said once that undo is off
    int handle = -1;              // the undo file, held open from the first record to the exit
    bool named = false;           // it is MIVOUND.DAT, not a private file of this process
    long stored = 0;              // bytes of history in the file
    // While more typed keys of a burst are in hand, their records wait here and go to the
    // file together, with one write.
    bool gather = false;
    std::vector<std::uint8_t> pending;
};
