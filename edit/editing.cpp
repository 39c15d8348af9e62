// Placeholder until this file is written.
#include "edit/editing.h"
#include "core/editor.h"
#include <cstdlib>

Cursor typeCharacter(Editor&, Cursor, std::uint8_t) {
    std::abort();
}
Cursor insertCharacter(Editor&, Cursor, std::uint8_t) {
    std::abort();
}
Cursor deleteLeft(Editor&, Cursor) {
    std::abort();
}
Cursor deleteCharacter(Editor&, Cursor) {
    std::abort();
}
Cursor splitLine(Editor&, Cursor) {
    std::abort();
}
Cursor toggleInsert(Editor&, Cursor) {
    std::abort();
}
Cursor deleteWordRight(Editor&, Cursor) {
    std::abort();
}
Cursor deleteWordLeft(Editor&, Cursor) {
    std::abort();
}
Cursor deleteToLineEnd(Editor&, Cursor) {
    std::abort();
}
Cursor deleteLine(Editor&, Cursor) {
    std::abort();
}
void refuseNewLine(Editor&) {
    std::abort();
}
