// Placeholder until this file is written.
#include "screen/view.h"
#include "core/editor.h"
#include <cstdlib>

void drawScreenFrame(Editor&) {
    std::abort();
}
void drawStatus(Editor&) {
    std::abort();
}
void drawMenuBar(Editor&) {
    std::abort();
}
void drawBottomLine(Editor&) {
    std::abort();
}
void drawClock(Editor&) {
    std::abort();
}
void drawTitle(Editor&) {
    std::abort();
}
void showProcessing(Editor&) {
    std::abort();
}
void redrawView(Editor&, Cursor) {
    std::abort();
}
void placeCursor(Editor&, Cursor) {
    std::abort();
}
std::string clockText(int, int) {
    std::abort();
}
