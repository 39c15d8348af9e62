// Placeholder until this file is written.
#include "core/editor.h"
#include "text/files.h"
#include <cstdlib>

Cursor loadFile(Editor&, std::string_view) {
    std::abort();
}
int readLines(Editor&, int, std::uint16_t*, int) {
    std::abort();
}
