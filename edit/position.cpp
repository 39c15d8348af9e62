// Placeholder until this file is written.
#include "edit/position.h"
#include "core/editor.h"
#include <cstdlib>

Cursor pushPosition(Editor&, Cursor) {
    std::abort();
}
Cursor popPosition(Editor&, Cursor) {
    std::abort();
}
Cursor gotoLine(Editor&, Cursor) {
    std::abort();
}
