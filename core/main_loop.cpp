#include <utility>

#include "blocks/blocks.h"
#include "core/commands.h"
#include "core/editor.h"
#include "core/resume.h"
#include "edit/editing.h"
#include "edit/paste.h"
#include "edit/undo.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/menu.h"
#include "ui/ui.h"

namespace {

// Runs the pull-down menu of a menu key; returns the chosen item's key code or 0.
std::uint16_t openMenuFor(Editor& ed, std::uint16_t key, Cursor c) {
    const std::uint16_t chosen = openMenu(ed, key);
    redrawView(ed, c);
    return chosen;
}

// Keys already in hand that only type, edit or move go straight to their commands: the view
// is drawn for the last key of a burst only. None of them reads the screen.
bool typingKey(std::uint16_t key) {
    if (const CommandRow* row = findCommandRow(key)) return row->typing;
    const std::uint8_t ch = key & 0xFF;
    return key != platform::kPasteKey && ch != 0x00 && ch != 0xE0 && ch != 0x0A;
}

bool typingAhead(Editor& ed) {
    const std::optional<std::uint16_t> key = ed.machine.keyInHand();
    return key && typingKey(*key);
}

// What redrawing the view records, without the drawing.
void noteCursor(Editor& ed, Cursor c) {
    ed.window.cursorLine = c.line;
    ed.window.cursorColumn = c.column;
    ed.screen.lineNumber = c.line + 1;
}

} // namespace

Cursor commandCursorFromWindow(Editor& ed) {
    Cursor c{ed.window.cursorLine, ed.window.cursorColumn};
    if (c.line > ed.text.lastLine) c.line = ed.text.lastLine;
    if (c.line < 0) c.line = 0;
    return c;
}

Cursor dispatchKey(Editor& ed, std::uint16_t key, Cursor c, bool& redraw) {
    // The flags that belong to one command end with it, however it ends.
    struct CommandEnd {
        Editor& ed;
        ~CommandEnd() { endBlockCommand(ed); }
    } end{ed};
    redraw = false;
    if (std::exchange(ed.screen.noticeUntilKey, false)) drawBottomLine(ed);
    if ((key & 0xFF) == 0x0A || key == 0) return c; // Ctrl Enter and Ctrl-Break's empty code
    if (key == platform::kPasteKey) {
        redraw = true;
        return pasteText(ed, c, ed.machine.paste);
    }
    for (;;) {
        const Handler handler = findCommand(key);
        if (handler == cmdMenu) {
            key = openMenuFor(ed, key, c);
            if (key == 0) return c;
            continue;
        }
        if (handler) {
            redraw = true;
            return handler(ed, c);
        }
        const std::uint8_t ch = key & 0xFF;
        if (ch == 0xE0 || ch == 0x00) return c;
        recordUndo(ed, c.line);
        c = typeCharacter(ed, c, ch);
        ed.window.modified = true;
        redraw = true;
        return c;
    }
}

void breakHandler(Editor&) {
    throw BreakRequested{};
}

void criticalErrorHandler(Editor& ed) {
    ed.criticalError = true;
    // On the editor's screen a message like the others, which the bottom row's next redraw
    // replaces.
    if (ed.machine.editorScreen) {
        writePlain(ed, screenOffset(24, 30), msg::kOperationFailed, attr::kMessage);
        return;
    }
    setCursorPosition(ed, 24, 30);
    ed.machine.printString(msg::kOperationFailed);
}

void runMainLoop(Editor& ed) {
    Cursor c = commandCursorFromWindow(ed);
    bool exitAfterBreak = std::exchange(ed.exitPending, false);
    bool frameCleared = false; // the frame was drawn afresh: the view must be drawn into it
    MouseDrag drag;
    for (;;) {
        try {
            if (exitAfterBreak) {
                exitAfterBreak = false;
                c = cmdExit(ed, c);
            }
            for (;;) {
                updateColumnBlock(ed, c);
                if (!std::exchange(frameCleared, false) && typingAhead(ed)) {
                    noteCursor(ed, c);
                } else {
                    writeGatheredUndo(ed);
                    redrawView(ed, c);
                }
                placeCursor(ed, c);
                bool redraw = false;
                while (!redraw) {
                    const platform::Input in = readInputEnhanced(ed);
                    releaseHeldMessage(ed);
                    if (in.mouse) {
                        c = dispatchMouse(ed, *in.mouse, c, drag, redraw);
                        continue;
                    }
                    // More of the burst in hand: its undo records are written together.
                    ed.undo.gather = typingKey(in.key) && typingAhead(ed);
                    c = dispatchKey(ed, in.key, c, redraw);
                    ed.undo.gather = false;
                }
            }
        } catch (const ResumeMainLoop&) {
            drag = {};
            ed.undo.gather = false;
            c = commandCursorFromWindow(ed);
            drawScreenFrame(ed);
            showHeldMessage(ed);
            frameCleared = true;
        } catch (const BreakRequested&) {
            drag = {};
            ed.undo.gather = false;
            c = commandCursorFromWindow(ed);
            drawScreenFrame(ed);
            redrawView(ed, c);
            placeCursor(ed, c);
            exitAfterBreak = true;
        }
    }
}
