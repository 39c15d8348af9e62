#include "core/editor.h"
#include "text/line_store.h"

Editor::Editor(platform::Platform& m) : machine(m) {
    setHeapSize(text, (kWantedParagraphs - 0x1008) / 6);
    startEmptyText(text);
}
