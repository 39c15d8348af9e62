#include <string_view>

#include "core/editor.h"
#include "core/resume.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "shell/shell.h"
#include "ui/file_commands.h"
#include "ui/ui.h"
#include "windows/windows.h"
#include "windows/workspace.h"

namespace {

constexpr std::string_view kShellTail = "/K PROMPT [Mivo] $p$g";
constexpr std::string_view kMakeTail = "/C MAKE.BAT";
constexpr std::string_view kBanner = "Type Exit to return to Mivo\r\n";
constexpr std::string_view kSystemError = "System error";
constexpr int kBannerColumn = 22;
constexpr std::uint32_t kChildParagraphs = 0x1009;  // the program and the heap's first record
constexpr std::uint32_t kWantedParagraphs = 0x8B10; // as at start-up

// However the command ends, block messages wait for a key again.
struct QuietReset {
    Editor& ed;
    ~QuietReset() { ed.blocks.quietBlockMessages = false; }
};

void setShape(Editor& ed) {
    setCursorShape(ed, ed.screen.cursorShape >> 8, ed.screen.cursorShape & 0xFF);
}

void handOverScreen(Editor& ed) {
    setShape(ed);
    setCursorPosition(ed, 24, 0);
    restoreScreen(ed);
    setShape(ed);
}

void printBanner(Editor& ed) {
    ed.machine.printString("\r\n");
    ed.machine.setNormalCursorColumn(kBannerColumn);
    ed.machine.printString(kBanner);
}

bool takeMemoryBack(Editor& ed) {
    const platform::MemoryGrant grant = ed.machine.resizeMemory(kWantedParagraphs);
    return grant.granted || ed.machine.resizeMemory(grant.paragraphs).granted;
}

// The window table never left memory: only the active window's file is read again, so that
// what the child changed in it is what the user sees. A read error is reported first.
Cursor reloadActiveWindow(Editor& ed) {
    const WindowLoad load = loadWindow(ed);
    drawScreenFrame(ed);
    abandonOnFailure(ed, load.status);
    return settleCursorLine(ed, load.cursor);
}

[[noreturn]] void systemError(Editor& ed) {
    writePlain(ed, screenOffset(24, 0), kSystemError, attr::kBright);
    beep(ed);
    resumeMainLoop();
}

Cursor runChild(Editor& ed, Cursor c, std::string_view tail) {
    const QuietReset quiet{ed};
    ed.window.cursorLine = c.line;
    ed.window.cursorColumn = c.column;
    saveFile(ed, c); // a failure reports itself; the text stays
    releaseText(ed);
    saveWorkspace(ed);

    // From here on the text is on disk only: every way out reads it back first.
    bool failed = !ed.machine.resizeMemory(kChildParagraphs).granted;
    bool handedOver = false;
    if (!failed) {
        handOverScreen(ed);
        handedOver = true;
        if (!ed.blocks.quietBlockMessages) printBanner(ed);
        failed = !ed.machine.execute(ed.comspecValue, tail);
    }
    if (!takeMemoryBack(ed)) failed = true;
    // The recorded directory is still current: a child cannot change ours.
    if (handedOver) saveScreen(ed);
    c = reloadActiveWindow(ed);
    if (failed) systemError(ed);
    return c;
}

} // namespace

Cursor shellToDos(Editor& ed, Cursor c) {
    return runChild(ed, c, kShellTail);
}

Cursor runMakeBat(Editor& ed, Cursor c) {
    ed.blocks.quietBlockMessages = true;
    return runChild(ed, c, kMakeTail);
}
