// All editor state, as plain data: one struct, a sub-struct per subsystem.
#pragma once

#include <cstdint>
#include <string>

#include "asmtools/asmtools_state.h"
#include "blocks/block_state.h"
#include "core/cursor.h"
#include "edit/undo_state.h"
#include "platform/platform.h"
#include "screen/screen_state.h"
#include "search/search_state.h"
#include "shell/build_state.h"
#include "text/text_state.h"
#include "ui/ui_state.h"
#include "utilities/utility_state.h"
#include "windows/window_state.h"

// The memory block asked for at start-up, and again after a child program ran.
inline constexpr std::uint32_t kWantedParagraphs = 0x8B10;
// Paragraphs of the block that the program itself takes before the line records.
inline constexpr std::uint32_t kProgramParagraphs = 0x1008;
// The 96-byte line records (six paragraphs each) that a block of `paragraphs` holds.
constexpr int heapRecordsFor(std::uint32_t paragraphs) {
    return static_cast<int>((paragraphs - kProgramParagraphs) / 6);
}

struct Editor {
    explicit Editor(platform::Platform& m);

    platform::Platform& machine; // every DOS and BIOS service goes through here
    LineStore text;              // the active window's lines
    WindowState window;          // the active window state
    WindowTable windows;         // window numbers
    BlockState blocks;           // editor-wide block fields
    UndoState undo;              // the one-line undo history
    FileState files;             // ioBuffer and the saver's flags
    ScreenState screen;          // display kind, cursor shape, clock, saved DOS screen
    UiState ui;                  // frame parameters
    MenuState menus;             // the menu used last
    SearchState search;          // search and replace histories
    UtilityState utilities;      // the key scan's key and field
    AsmToolsState asmTools;      // Line Draw's single or double lines
    BuildState build;            // the last F12's messages, for Alt E

    Cursor saveRestoreSlot{};   // one parked command cursor, never a stack
    bool noFileChosen = false;  // no usable name: the title shows the directory
    bool memoryLimited = false; // lineLimit was lowered to what memory holds
    bool criticalError = false; // set by the critical-error handler
    bool exitPending = false;   // a Ctrl-Break ended start-up: the main loop exits first
    std::string comspecValue;   // the command interpreter
};
