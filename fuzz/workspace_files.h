// The files a workspace may name, for the workspace target and its seeds.
#pragma once

#include <string>

#include "fuzz_support.h"

namespace fuzz {

inline void writeWorkspaceFiles() {
    std::string a;
    for (int i = 0; i < 60; ++i) a += "        mov     ax," + std::to_string(i) + "\r\n";
    writeFile("A.ASM", a);
    writeFile("B.INC", "x equ 1\r\ny equ 2\r\n");
    writeFile("EMPTY.ASM", "");
    writeFile("NOEND.TXT", "one line, no line end");
}

} // namespace fuzz
