#include "blocks/blocks.h"

#include "core/editor.h"

void deleteClipboardFile(Editor& ed) {
    ed.machine.dos.remove(kClipboardFileName);
}

void updateColumnBlock(Editor&, Cursor) {}
