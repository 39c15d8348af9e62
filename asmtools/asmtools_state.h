// What the assembly-source macros keep between uses.
#pragma once

struct AsmToolsState {
    bool lineDrawDouble = false; // Line Draw and its character list use the double lines
};
