// Placeholder until this file is written.
#include "edit/undo.h"
#include "core/editor.h"
#include <cstdlib>

void recordUndo(Editor&, int) {
    std::abort();
}
Cursor undoLastChange(Editor&, Cursor) {
    std::abort();
}
void discardUndo(Editor&) {
    std::abort();
}
