/*
 * Runs the exit command: a modified text brings a question first, No hands the cursor back, and
 * the other answers write the workspace and clean up before the program terminates.
 */
#include "blocks/blocks.h"
#include "core/commands.h"
#include "core/editor.h"
#include "edit/undo.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "ui/file_commands.h"
#include "ui/ui.h"
#include "windows/workspace.h"

namespace {

[[noreturn]] void leave(Editor& ed) {
    restoreScreen(ed);
    // Two values packed in one word: 0x0607 is passed as 6 and 7.
    setCursorShape(ed, ed.screen.cursorShape >> 8, ed.screen.cursorShape & 0xFF);
    ed.machine.printString(msg::kExitBanner);
    ed.machine.terminate(0);
}

} // namespace

Cursor cmdExit(Editor& ed, Cursor c) {
    ed.saveRestoreSlot = c;
    ExitAnswer answer = ExitAnswer::Yes;
    if (ed.window.modified) answer = askExit(ed);
    switch (answer) {
    case ExitAnswer::No:
        return ed.saveRestoreSlot;
    case ExitAnswer::Yes:
        unmarkBlocks(ed);
        deleteOwnClipboardFile(ed);
        closeUndo(ed);
        saveWorkspace(ed);
        // Does not return, so Yes cannot fall into Save.
        leave(ed);
    case ExitAnswer::Save:
        if (ed.window.lineBlockOpen) endLineBlock(ed, ed.saveRestoreSlot);
        saveWorkspace(ed);
        saveFile(ed, ed.saveRestoreSlot); // a failure reports itself and editing goes on
        // Kept until after the save, because a failed one returns to editing, which still needs
        // the undo.
        closeUndo(ed);
        deleteOwnClipboardFile(ed);
        leave(ed);
    }
    return c;
}
