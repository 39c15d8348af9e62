#include "core/editor.h"

#include "blocks/blocks.h"
#include "edit/undo.h"
#include "text/line_store.h"
#include "windows/workspace.h"

Editor::Editor(platform::Platform& m) : machine(m) {
    setHeapSize(text, heapRecordsFor(kWantedParagraphs));
    startEmptyText(text);
    // The editor's own files have one spelling: finding them never reads the directory.
    for (const char* own : {kWorkspaceFileName, kUndoFileName, kClipboardFileName})
        machine.dos.exactNames.insert(own);
}
