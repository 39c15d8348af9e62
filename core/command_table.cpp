#include "asmtools/asmtools.h"
#include "blocks/blocks.h"
#include "core/commands.h"
#include "core/editor.h"
#include "edit/editing.h"
#include "edit/movement.h"
#include "edit/position.h"
#include "edit/undo.h"
#include "screen/view.h"
#include "search/search.h"
#include "shell/shell.h"
#include "ui/file_commands.h"
#include "utilities/utilities.h"
#include "windows/windows.h"

namespace {

Cursor noAction(Editor&, Cursor c) {
    return c;
}

// The window commands repaint the whole screen, since the title and the text change.
template <Cursor (*operation)(Editor&, Cursor)> Cursor windowCommand(Editor& ed, Cursor c) {
    c = operation(ed, c);
    drawScreenFrame(ed);
    return c;
}

// The window's slot takes the new name and title.
Cursor cmdSaveFileAs(Editor& ed, Cursor c) {
    c = saveFileAs(ed, c);
    saveActiveToSlot(ed);
    return c;
}

Cursor cmdNextWindow(Editor& ed, Cursor c) {
    c = windowCommand<nextWindow>(ed, c);
    c.column = ed.window.cursorColumn;
    return c;
}

constexpr bool kTyping = true;

const std::vector<CommandRow> kTable = {
    {0x2D00, cmdExit},
    {0x51E0, pageDown},
    {0x5100, pageDown},
    {0x4DE0, cursorRight, kTyping},
    {0x4D00, cursorRight, kTyping},
    {0x50E0, cursorDown, kTyping},
    {0x5000, cursorDown, kTyping},
    {0x4FE0, lineEnd},
    {0x4F00, lineEnd},
    {0x47E0, lineStart},
    {0x4700, lineStart},
    {0x48E0, cursorUp, kTyping},
    {0x4800, cursorUp, kTyping},
    {0x4BE0, cursorLeft, kTyping},
    {0x4B00, cursorLeft, kTyping},
    {0x53E0, deleteCharacter, kTyping},
    {0x5300, deleteCharacter, kTyping},
    {0x49E0, pageUp},
    {0x4900, pageUp},
    {0x3C00, saveFile},      // F2
    {0x5500, cmdSaveFileAs}, // Shift F2
    {0x3F00, cmdSearch},     // F5 Search for Text
    {0x5800, cmdReplace},    // Shift F5 Search and Replace
    {0x6200, cmdRepeat},     // Ctrl F5 Repeat Last Search
    {0x5A00, markColumns},   // Shift F7 Block Mark Columns
    {0x4100, markLines},     // F7 Block Mark Lines
    {0x5230, pasteBlock},    // Shift Ins Paste from Buffer
    {0x9200, copyBlock},     // Ctrl Ins Copy to Buffer
    {0x6500, deleteBlock},   // Ctrl F8 Delete Block
    {0x532E, cutBlock},      // Shift Del Cut To Buffer
    {0x0E08, deleteLeft, kTyping},
    {0x8400, topOfFile},
    {0x84E0, topOfFile},
    {0x7700, topOfFile},
    {0x77E0, topOfFile},
    {0x7500, endOfFile},
    {0x75E0, endOfFile},
    {0x76E0, endOfFile},
    {0x7600, endOfFile},
    {0x52E0, toggleInsert},
    {0x5200, toggleInsert},
    {0x250B, rawScanUtility},            // Ctrl K Raw Scan Utility
    {0x1E00, asciiUtility},              // Alt A Ascii Utility
    {0x1117, windowCommand<openWindow>}, // Ctrl W Open window
    {0x6300, windowList},                // Ctrl F6 window List
    {0x2200, gotoLine},                  // Alt G
    {0x0F09, tabRight, kTyping},
    {0x0F00, tabLeft},
    {0x7400, wordRight},
    {0x7300, wordLeft},
    {0x4300, commentLine},                   // F9 Comment Lines Macro
    {0x2700, insertCommentHeader},           // Alt ; Insert Comment Header
    {0x2000, insertDateStamp},               // Alt D Insert Date Time Stamp
    {0x7000, uncommentLine},                 // Alt F9 UnComment Line Macro
    {0x2500, keyScanUtility},                // Alt K Key Scan Utility
    {0x0E00, undoLastChange},                // Alt Backspace
    {0x2400, jumpToLabel},                   // Alt J Jump to Label
    {0x8600, runMakeBat},                    // F12 Run Make.Bat or make
    {0x8500, shellToDos},                    // F11 Shell to Dos
    {0x1600, upperCaseCommand},              // Alt U Upper Case
    {0x2600, lowerCaseCommand},              // Alt L Lower Case
    {0x3002, boxOrLineDraw},                 // Ctrl B Insert Box / Line Draw
    {0x1900, pushPosition},                  // Alt P
    {0x1910, popPosition},                   // Ctrl P
    {0x1200, findNextError},                 // Alt E Find next #ERROR
    {0x1300, colorChart},                    // Alt R Color Chart
    {0x2F00, videoOffsets},                  // Alt V Video Offsets
    {0x2E00, calculator},                    // Alt C Calculator
    {0x5F00, saveBlockAs},                   // Ctrl F2 Save Block to Disk
    {0x1F13, stringDataMacro},               // Ctrl S String Data Macro
    {0x1111, localLabelReminder},            // local-label hint (menu item Insert Local Label)
    {0x8B00, printMarkedBlock},              // Alt F11 print the marked block
    {0x8C00, printFile},                     // Alt F12 print the file
    {0x9300, deleteWordRight},               // Ctrl Del
    {0x0E7F, deleteWordLeft},                // Ctrl Backspace
    {0x3500, deleteToLineEnd},               // Alt /
    {0x2B00, deleteLine},                    // Alt backslash
    {0x3B00, showCommandKeys},               // F1 Command Key List
    {0x6800, noAction},                      // Alt F1
    {0x5E00, showAbout},                     // Ctrl F1 About
    {0x4000, cmdNextWindow},                 // F6 Next window
    {0x5900, windowCommand<previousWindow>}, // Shift F6 Previous window
    {0x6D00, windowCommand<closeWindow>},    // Alt F6 Close window
    {0x7800, localLabel<'1'>},
    {0x7900, localLabel<'2'>},
    {0x7A00, localLabel<'3'>},
    {0x7B00, localLabel<'4'>},
    {0x7C00, localLabel<'5'>},
    {0x7D00, localLabel<'6'>},
    {0x7E00, localLabel<'7'>},
    {0x7F00, localLabel<'8'>},
    {0x8000, localLabel<'9'>},
    {0x8100, localLabel<'0'>},
    {0x011B, cmdMenu}, // Esc
    {0x2100, cmdMenu},
    {0x1100, cmdMenu},
    {0x3000, cmdMenu},
    {0x1F00, cmdMenu},
    {0x1400, cmdMenu},
    {0x1800, cmdMenu},
    {0x2300, cmdMenu},
    {0x3D00, windowCommand<loadFileCommand>}, // F3 Load File
    {0x9000, copyAppend},                     // Ctrl grey + Copy and Append
    {0x8E00, cutAppend},                      // Ctrl grey - Cut and Append
    {0x1C0D, splitLine, kTyping},
    {0xE00D, splitLine, kTyping},
};

} // namespace

const std::vector<CommandRow>& commandKeyTable() {
    return kTable;
}

const CommandRow* findCommandRow(std::uint16_t key) {
    for (const CommandRow& row : kTable)
        if (row.key == key) return &row;
    return nullptr;
}

Handler findCommand(std::uint16_t key) {
    const CommandRow* row = findCommandRow(key);
    return row ? row->handler : nullptr;
}

// Never called: the main loop recognises this row by identity and runs the menu itself.
Cursor cmdMenu(Editor&, Cursor c) {
    return c;
}
