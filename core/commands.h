// The command key table, the main loop, start-up and the exit command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cursor.h"
#include "platform/platform.h"

struct Editor;

using Handler = Cursor (*)(Editor&, Cursor);
struct CommandRow {
    std::uint16_t key;
    Handler handler;
    // Only types, edits or moves, and reads nothing off the screen: in a burst of keys already
    // in hand, the view is drawn for the last key only.
    bool typing = false;
};

const CommandRow* findCommandRow(std::uint16_t key); // nullptr: no command has the key
Handler findCommand(std::uint16_t key);
const std::vector<CommandRow>& commandKeyTable();
Cursor cmdMenu(Editor& ed, Cursor c); // recognised by identity in the main loop

// Start-up from the command line's words; returns when the first text is loaded.
void startUp(Editor& ed, const std::vector<std::string>& arguments);
// The first argument whole, or "" when there is none or it is no usable name.
std::string nameFromArguments(const std::vector<std::string>& arguments);
// Why `name` cannot be the file to edit, or "" when it can.
std::string_view commandNameFault(std::string_view name);
[[noreturn]] void runMainLoop(Editor& ed);
// One main-loop pass for a key; used by the loop and by tests.
Cursor dispatchKey(Editor& ed, std::uint16_t key, Cursor c, bool& redraw);
// A press in the text that may become a drag over lines, which marks them.
struct MouseDrag {
    int anchorLine = -1; // the line pressed on; -1: no button is held in the text
    bool marking = false;
};
// One main-loop pass for a mouse event.
Cursor dispatchMouse(Editor& ed, const platform::MouseEvent& e, Cursor c, MouseDrag& drag,
                     bool& redraw);
Cursor cmdExit(Editor& ed, Cursor c);
void breakHandler(Editor& ed);
void criticalErrorHandler(Editor& ed);
Cursor commandCursorFromWindow(Editor& ed);
