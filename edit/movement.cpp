// Placeholder until this file is written.
#include "edit/movement.h"
#include "core/editor.h"
#include <cstdlib>

Cursor cursorLeft(Editor&, Cursor) {
    std::abort();
}
Cursor cursorRight(Editor&, Cursor) {
    std::abort();
}
Cursor cursorUp(Editor&, Cursor) {
    std::abort();
}
Cursor cursorDown(Editor&, Cursor) {
    std::abort();
}
Cursor pageUp(Editor&, Cursor) {
    std::abort();
}
Cursor pageDown(Editor&, Cursor) {
    std::abort();
}
Cursor lineStart(Editor&, Cursor) {
    std::abort();
}
Cursor lineEnd(Editor&, Cursor) {
    std::abort();
}
Cursor topOfFile(Editor&, Cursor) {
    std::abort();
}
Cursor endOfFile(Editor&, Cursor) {
    std::abort();
}
Cursor wordLeft(Editor&, Cursor) {
    std::abort();
}
Cursor wordRight(Editor&, Cursor) {
    std::abort();
}
Cursor tabRight(Editor&, Cursor) {
    std::abort();
}
Cursor tabLeft(Editor&, Cursor) {
    std::abort();
}
int wordRightTarget(Editor&, Cursor) {
    std::abort();
}
int wordLeftTarget(Editor&, Cursor) {
    std::abort();
}
int lineEndTarget(Editor&, int) {
    std::abort();
}
