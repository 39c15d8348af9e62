#include "asmtools/asmtools.h"
#include "blocks/blocks.h"
#include "core/commands.h"
#include "core/editor.h"
#include "edit/editing.h"
#include "edit/movement.h"
#include "edit/position.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "screen/view.h"
#include "search/search.h"
#include "shell/shell.h"
#include "ui/file_commands.h"
#include "utilities/utilities.h"
#include "windows/windows.h"

namespace {

namespace keys = platform::keys;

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
    {keys::kAltX, "Exit Mivo", cmdExit},
    {keys::kPgDn, "Page Down", pageDown},
    {keys::kPadPgDn, "Page Down", pageDown},
    {keys::kRight, "Cursor Right", cursorRight, kTyping},
    {keys::kPadRight, "Cursor Right", cursorRight, kTyping},
    {keys::kDown, "Cursor Down", cursorDown, kTyping},
    {keys::kPadDown, "Cursor Down", cursorDown, kTyping},
    {keys::kEnd, "End of Line", lineEnd},
    {keys::kPadEnd, "End of Line", lineEnd},
    {keys::kHome, "Start of Line", lineStart},
    {keys::kPadHome, "Start of Line", lineStart},
    {keys::kUp, "Cursor Up", cursorUp, kTyping},
    {keys::kPadUp, "Cursor Up", cursorUp, kTyping},
    {keys::kLeft, "Cursor Left", cursorLeft, kTyping},
    {keys::kPadLeft, "Cursor Left", cursorLeft, kTyping},
    {keys::kDel, "Delete Character", deleteCharacter, kTyping},
    {keys::kPadDel, "Delete Character", deleteCharacter, kTyping},
    {keys::kPgUp, "Page Up", pageUp},
    {keys::kPadPgUp, "Page Up", pageUp},
    {keys::kF2, "Save File", saveFile},
    {keys::kShiftF2, "Save File As", cmdSaveFileAs},
    {keys::kF5, "Search for Text", cmdSearch},
    {keys::kShiftF5, "Search and Replace", cmdReplace},
    {keys::kCtrlF5, "Repeat Last Search", cmdRepeat},
    {keys::kShiftF7, "Block Mark Columns", markColumns},
    {keys::kF7, "Block Mark Lines", markLines},
    {keys::kShiftIns, "Paste from Buffer", pasteBlock},
    {keys::kCtrlIns, "Copy to Buffer", copyBlock},
    {keys::kCtrlF8, "Delete Block", deleteBlock},
    {keys::kShiftDel, "Cut To Buffer", cutBlock},
    {keys::kBackspace, "Delete Left", deleteLeft, kTyping},
    {keys::kCtrlPadPgUp, "Top Of File", topOfFile},
    {keys::kCtrlPgUp, "Top Of File", topOfFile},
    {keys::kCtrlPadHome, "Top Of File", topOfFile},
    {keys::kCtrlHome, "Top Of File", topOfFile},
    {keys::kCtrlPadEnd, "End Of File", endOfFile},
    {keys::kCtrlEnd, "End Of File", endOfFile},
    {keys::kCtrlPgDn, "End Of File", endOfFile},
    {keys::kCtrlPadPgDn, "End Of File", endOfFile},
    {keys::kIns, "Insert or Overwrite", toggleInsert},
    {keys::kPadIns, "Insert or Overwrite", toggleInsert},
    {keys::kCtrlK, "Raw Scan Utility", rawScanUtility},
    {keys::kAltA, "Ascii Utility", asciiUtility},
    {keys::kCtrlW, "Open Window", windowCommand<openWindow>},
    {keys::kCtrlF6, "Window List", windowList},
    {keys::kAltG, "Go to Line Number", gotoLine},
    {keys::kTab, "Tab Right", tabRight, kTyping},
    {keys::kShiftTab, "Tab Left", tabLeft},
    {keys::kCtrlRight, "Word Right", wordRight},
    {keys::kCtrlLeft, "Word Left", wordLeft},
    {keys::kF9, "Comment Lines Macro", commentLine},
    {keys::kAltSemicolon, "Insert Comment Header", insertCommentHeader},
    {keys::kAltD, "Insert Date Time Stamp", insertDateStamp},
    {keys::kAltF9, "UnComment Line Macro", uncommentLine},
    {keys::kAltK, "Key Scan Utility", keyScanUtility},
    {keys::kAltBackspace, "Undo", undoLastChange},
    {keys::kAltJ, "Jump to Label", jumpToLabel},
    {keys::kF12, "Run Make.Bat or make", runMakeBat},
    {keys::kF11, "Shell to Dos", shellToDos},
    {keys::kAltU, "Upper Case", upperCaseCommand},
    {keys::kAltL, "Lower Case", lowerCaseCommand},
    {keys::kCtrlB, "Insert Box / Line Draw", boxOrLineDraw},
    {keys::kAltP, "Push File Position", pushPosition},
    {keys::kCtrlP, "Pop File Position", popPosition},
    {keys::kAltE, "Find next #ERROR", findNextError},
    {keys::kAltR, "Color Chart", colorChart},
    {keys::kAltV, "Video Offsets", videoOffsets},
    {keys::kAltC, "Calculator", calculator},
    {keys::kCtrlF2, "Save Block to Disk", saveBlockAs},
    {keys::kCtrlS, "String Data Macro", stringDataMacro},
    {keys::kMenuLocalLabel, "Insert Local Label", localLabelReminder},
    {keys::kAltF11, "Print Marked Block", printMarkedBlock},
    {keys::kAltF12, "Print File", printFile},
    {keys::kCtrlDel, "Delete Word Right", deleteWordRight},
    {keys::kCtrlBackspace, "Delete Word Left", deleteWordLeft},
    {keys::kAltSlash, "Delete to End of Line", deleteToLineEnd},
    {keys::kAltBackslash, "Delete Line", deleteLine},
    {keys::kF1, "Command Key List", showCommandKeys},
    {keys::kAltF1, "Using Mivo", noAction},
    {keys::kCtrlF1, "About Mivo", showAbout},
    {keys::kF6, "Next Window", cmdNextWindow},
    {keys::kShiftF6, "Previous Window", windowCommand<previousWindow>},
    {keys::kAltF6, "Close Window", windowCommand<closeWindow>},
    {keys::kAlt1, "Local Label L1", localLabel<'1'>},
    {keys::kAlt2, "Local Label L2", localLabel<'2'>},
    {keys::kAlt3, "Local Label L3", localLabel<'3'>},
    {keys::kAlt4, "Local Label L4", localLabel<'4'>},
    {keys::kAlt5, "Local Label L5", localLabel<'5'>},
    {keys::kAlt6, "Local Label L6", localLabel<'6'>},
    {keys::kAlt7, "Local Label L7", localLabel<'7'>},
    {keys::kAlt8, "Local Label L8", localLabel<'8'>},
    {keys::kAlt9, "Local Label L9", localLabel<'9'>},
    {keys::kAlt0, "Local Label L0", localLabel<'0'>},
    {keys::kEsc, "Menu Used Last", cmdMenu},
    {keys::kAltF, "File Menu", cmdMenu},
    {keys::kAltW, "Window Menu", cmdMenu},
    {keys::kAltB, "Block Menu", cmdMenu},
    {keys::kAltS, "Search Menu", cmdMenu},
    {keys::kAltT, "Text Menu", cmdMenu},
    {keys::kAltO, "Other Menu", cmdMenu},
    {keys::kAltH, "Help Menu", cmdMenu},
    {keys::kF3, "Load File", windowCommand<loadFileCommand>},
    {keys::kCtrlPadPlus, "Copy and Append", copyAppend},
    {keys::kCtrlPadMinus, "Cut and Append", cutAppend},
    {keys::kEnter, "Split Line", splitLine, kTyping},
    {keys::kKeypadEnter, "Split Line", splitLine, kTyping},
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
