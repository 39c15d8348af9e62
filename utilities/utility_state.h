// What the key scan remembers from one use to the next.
#pragma once

// What the key scan remembers from one use to the next.
struct UtilityState {
    int keyRow = -1;  // row of the key-name table shown last; -1 before the first lookup
    int keyField = 0; // selected field: Normal, Shift, Alt, Control
};
