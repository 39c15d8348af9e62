// The last F12's messages, which Alt E walks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct BuildMessage {
    std::string file; // relative to the build's directory when it lies below it
    int line = 0;     // from 1
    int column = 0;   // from 1; 0 when the message gives none
    std::string text; // what follows the place, as printed
    bool operator==(const BuildMessage&) const = default;
};

// Kept for this run only: the next F12 replaces it.
struct BuildState {
    std::vector<BuildMessage> messages;
    std::size_t next = 0; // the one the next Alt E goes to
};
