/*
 * Marks blocks of lines or columns and keeps the two kinds from being active together. The same
 * command opens a block and, when repeated, ends it and copies it at once. For lines, a further
 * call only clears the mark.
 */
#include <utility>

#include "blocks/blocks.h"
#include "core/editor.h"

// The buffer's bytes stay, but with columnBufferFull off pasteColumns refuses them.
void unmarkBlocks(Editor& ed) {
    WindowState& w = ed.window;
    w.lineBlockOpen = false;
    w.lineBlockMarked = false;
    w.columnMarking = false;
    w.columnCopyPending = false;
    w.columnBlockShown = false;
    ed.blocks.blockLineCount = 0;
    ed.blocks.columnBufferFull = false;
}

bool endLineBlock(Editor& ed, Cursor& c, const BlockCopy& how) {
    WindowState& w = ed.window;
    // Must be cleared before copyLineBlock runs: that function calls back here while a block is
    // open, and the two would recurse without end.
    w.lineBlockOpen = false;
    w.lineBlockMarked = true;
    ed.blocks.columnBufferFull = false;
    w.lineBlockLast = c.line;
    if (w.lineBlockLast < w.lineBlockFirst) std::swap(w.lineBlockFirst, w.lineBlockLast);
    // The append commands collect blocks: only they keep what the clipboard holds.
    if (!how.append) deleteClipboardFile(ed);
    return copyLineBlock(ed, c, how);
}

Cursor markLines(Editor& ed, Cursor c) {
    WindowState& w = ed.window;
    if (w.columnMarking) return markColumns(ed, c);
    if (w.lineBlockMarked) {
        unmarkBlocks(ed);
        return c;
    }
    if (!w.lineBlockOpen) {
        w.lineBlockOpen = true;
        w.lineBlockMarked = false;
        w.lineBlockFirst = c.line;
        w.columnMarking = false;
        w.columnCopyPending = false;
        w.columnBlockShown = false;
        ed.blocks.columnBufferFull = false;
        ed.blocks.blockLineCount = 0;
        return c;
    }
    endLineBlock(ed, c);
    return c;
}

Cursor markColumns(Editor& ed, Cursor c) {
    WindowState& w = ed.window;
    if (w.columnMarking) {
        w.columnMarking = false;
        // Marking is already off, so without this flag copyColumnBlock would return without
        // copying.
        w.columnCopyPending = true;
        copyColumnBlock(ed, c);
        return c;
    }
    ed.blocks.columnAnchorRecord = ed.text.table[static_cast<std::size_t>(c.line)];
    w.columnMarking = true;
    w.columnCopyPending = false;
    w.columnBlockShown = true;
    w.lineBlockOpen = false;
    w.lineBlockMarked = false;
    w.columnAnchorLine = w.columnTopLine = w.columnBottomLine = c.line;
    w.columnAnchor = w.columnFirst = w.columnLast = c.column + w.leftColumn;
    return c;
}

void endBlockCommand(Editor& ed) {
    ed.criticalError = false;
    ed.window.columnCopyPending = false;
}
