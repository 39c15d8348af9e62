#include <array>
#include <string>
#include <string_view>

#include "core/editor.h"
#include "core/resume.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "shell/build_messages.h"
#include "shell/shell.h"
#include "ui/file_commands.h"
#include "ui/ui.h"
#include "windows/windows.h"
#include "windows/workspace.h"

namespace {

constexpr std::string_view kShellTail = "/K PROMPT [Mivo] $p$g";
constexpr std::string_view kMakeTail = "/C MAKE.BAT";
constexpr std::string_view kMakeBat = "MAKE.BAT";
constexpr std::string_view kRunMakeTail = "/C make";
// The names GNU make looks for, in its order.
constexpr std::array<std::string_view, 3> kMakefiles = {"GNUmakefile", "makefile", "Makefile"};
constexpr std::string_view kNothingToMake = "No MAKE.BAT or Makefile in this directory";
constexpr std::string_view kMakeFailed = "make failed (exit status ";
constexpr std::string_view kPressAnyKey = "), press any key";
constexpr std::string_view kBanner = "Type Exit to return to Mivo\r\n";
constexpr std::string_view kSystemError = "System error";
constexpr int kBannerColumn = 22;
constexpr std::uint32_t kChildParagraphs = 0x1009; // the program and the heap's first record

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

// A failed build's messages stay on the screen until the user has read them.
void waitAfterFailure(Editor& ed, const platform::ChildEnd& end) {
    if (!end.output.empty() && end.output.back() != '\n') ed.machine.printString("\r\n");
    ed.machine.printString(std::string(kMakeFailed) + std::to_string(end.status) +
                           std::string(kPressAnyKey));
    readKey(ed);
    ed.machine.printString("\r\n");
}

enum class Output { Shown, Kept };

Cursor runChild(Editor& ed, Cursor c, std::string_view tail, Output output) {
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
        if (output == Output::Shown) {
            printBanner(ed); // the shell's user is told how to come back; a build only runs
            failed = !ed.machine.execute(ed.comspecValue, tail);
        } else {
            const platform::ChildEnd end = ed.machine.executeKeepingOutput(ed.comspecValue, tail);
            failed = !end.started;
            ed.build = {parseBuildMessages(end.output, ed.machine.dos.root()), 0};
            if (end.started && end.status != 0) waitAfterFailure(ed, end);
        }
    }
    if (!takeMemoryBack(ed)) failed = true;
    // The recorded directory is still current: a child cannot change ours.
    if (handedOver) saveScreen(ed);
    c = reloadActiveWindow(ed);
    if (failed) systemError(ed);
    return c;
}

// MAKE.BAT where there is one, else make where it finds a makefile, else nothing.
std::string_view makeTail(Editor& ed) {
    platform::Dos& dos = ed.machine.dos;
    if (dos.exists(kMakeBat)) return kMakeTail;
    for (std::string_view name : kMakefiles)
        if (dos.exists(name)) return kRunMakeTail;
    return {};
}

} // namespace

Cursor shellToDos(Editor& ed, Cursor c) {
    return runChild(ed, c, kShellTail, Output::Shown);
}

Cursor runMakeBat(Editor& ed, Cursor c) {
    const std::string_view tail = makeTail(ed);
    if (tail.empty()) {
        showUntilNextKey(ed, kNothingToMake);
        beep(ed);
        return c;
    }
    return runChild(ed, c, tail, Output::Kept);
}
