// Placeholder until this file is written.
#include "core/editor.h"
#include "text/files.h"
#include <cstdlib>

Cursor saveFile(Editor&, Cursor) {
    std::abort();
}
Cursor saveFileAs(Editor&, Cursor) {
    std::abort();
}
void writeLines(Editor&, int) {
    std::abort();
}
void flushOutput(Editor&) {
    std::abort();
}
bool fileExists(Editor&, std::string_view) {
    std::abort();
}
void showSaveDialog(Editor&, std::string_view) {
    std::abort();
}
std::string backupName(std::string_view) {
    std::abort();
}
