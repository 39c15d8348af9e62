// What must hold between any two keys, whatever was typed or loaded: for the soak and the
// fuzz targets. Each check returns "" when all is well, else what is wrong.
#pragma once

#include <string>

struct Editor;

// Line table and heap: 0 <= lastLine < the table size, each entry a distinct record below
// heapTop, heapTop within the heap. With `loaded`, also at most lineLimit + 1 lines.
std::string lineStoreFault(const Editor& ed, bool loaded = false);
// Window table and the active window: counts in range, every stored slot one this editor can
// read back, the active window's fields in range, the BIOS cursor on the screen. With
// `settled`, also the cursor line inside the text and on the view.
std::string windowFault(const Editor& ed, bool settled = false);
