/*
 * Ties removal of the clipboard file to its stamp: noting stores it, and the own-file delete goes
 * ahead only while the file still matches.
 */
#include "blocks/blocks.h"

#include "core/editor.h"

void deleteClipboardFile(Editor& ed) {
    ed.machine.dos.remove(kClipboardFileName);
    ed.blocks.clipboardSeen.reset();
    ed.blocks.clipboardBlocks.clear();
}

void noteClipboardFile(Editor& ed) {
    ed.blocks.clipboardSeen = ed.machine.dos.stamp(kClipboardFileName);
}

void deleteOwnClipboardFile(Editor& ed) {
    if (ed.machine.dos.stamp(kClipboardFileName) == ed.blocks.clipboardSeen)
        deleteClipboardFile(ed);
}
