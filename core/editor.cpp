#include "core/editor.h"

Editor::Editor(platform::Platform& m) : machine(m) {
    setHeapSize(text, (0x8B10 - 0x1008) / 6);
    startEmptyText(text);
}
