#pragma once

inline constexpr int kLastScreenColumn = 79;

// The command cursor every command handler takes and returns. The record of the cursor line
// is always lineRecord(ed, line), so it is not carried here.
struct Cursor {
    int line = 0;   // line position of the cursor line
    int column = 0; // screen column, 0..kLastScreenColumn
    bool operator==(const Cursor&) const = default;
};
