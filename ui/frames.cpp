// Placeholder until this file is written.
#include "core/editor.h"
#include "ui/ui.h"
#include <cstdlib>

void drawFrame(Editor&) {
    std::abort();
}
void drawFrameAt(Editor&, int, int, int, int, int) {
    std::abort();
}
ExitAnswer askExit(Editor&) {
    std::abort();
}
bool askOverwrite(Editor&, std::string_view) {
    std::abort();
}
void showMemoryLimit(Editor&) {
    std::abort();
}
void showFileTooLong(Editor&) {
    std::abort();
}
