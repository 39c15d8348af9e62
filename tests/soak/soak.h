// The random-key soak: seeded keys from the whole command table, typed text and dialog
// answers, on a small file in a fresh directory, with the line store, the windows and the file
// system checked before every key the editor reads.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

struct SoakOptions {
    std::uint64_t keys = 5000;
    std::uint32_t seed = 1;
    std::uint32_t memoryParagraphs = 0xA000; // 0x2000 gives a heap of 680 records
    int extraLines = 0;                      // lines added to the small starting file
    bool progress = false;                   // a line on stderr every 100000 keys
};

struct SoakReport {
    std::uint64_t keys = 0;          // keys handed to the editor
    std::uint64_t dryRuns = 0;       // times the queue ran dry and the main loop was entered anew
    std::uint64_t restarts = 0;      // the program ended and a fresh editor started
    std::uint64_t breaks = 0;        // Ctrl-Break requests
    std::uint64_t startUpBreaks = 0; // of them, during start-up
    std::uint64_t hangUps = 0;       // the terminal went away
    std::uint64_t filesWritten = 0;  // names in the test directory that were created or changed
    std::uint64_t fileWrites = 0;    // times one of them was seen changed (checked at each key)
    int largestText = 0;             // lines
    int highestHeapTop = 0;          // records in use at most
    std::set<std::uint16_t> commandKeys; // table keys sent
    std::uint64_t commandKeyCount = 0;
    double seconds = 0;
    std::string fault;               // "" when nothing broke
    std::vector<std::string> recent; // the keys and events before the fault, oldest first
};

// Called before every key read with what a terminal would be shown then.
using FrameHook = std::function<void(const platform::Video&, const platform::CursorState&)>;
SoakReport runSoak(const SoakOptions& options, const FrameHook& onFrame = {});
// The report as lines of text, for the bench and for a failing test.
std::string describe(const SoakReport& report, const SoakOptions& options);
