// Prints load and save times of a 3072-line file, the time of one main-loop redraw, and the
// bytes the terminal renderer sends for typical keys on an 80x25 text.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <string>
#include <unistd.h>

#include "asmtools/label_list.h"
#include "core/commands.h"
#include "core/editor.h"
#include "edit/undo.h"
#include "platform/fake/fake_platform.h"
#include "platform/host/renderer.h"
#include "platform/keys.h"
#include "screen/view.h"
#include "search/search.h"
#include "text/files.h"
#include "ui/file_commands.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuMicroseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

std::string sampleLine(int i) {
    switch (i % 6) {
    case 0:
        return "L" + std::to_string(i % 10) + ":     mov     ax, [bx+si]      ; step " +
               std::to_string(i);
    case 1:
        return "        add     ax, cx";
    case 2:
        return "label" + std::to_string(i) + ": cmp al, 1Bh ; Esc?";
    case 3:
        return "        jne     >L" + std::to_string((i + 1) % 10);
    case 4:
        return "";
    default:
        return "        int     21h             ; DOS service";
    }
}

} // namespace

int main() {
    char dirTemplate[] = "/tmp/mivo-bench-XXXXXX";
    if (!::mkdtemp(dirTemplate)) return 1;
    const std::string dir = dirTemplate;
    {
        std::ofstream out(dir + "/BIG.ASM", std::ios::binary);
        for (int i = 0; i < 3071; ++i) out << sampleLine(i) << "\r\n";
        out << sampleLine(3071);
    }
    {
        std::ofstream out(dir + "/MID.ASM", std::ios::binary);
        for (int i = 0; i < 3000; ++i) out << sampleLine(i) << "\r\n";
    }
    platform::Dos dos(dir);
    platform::FakePlatform fake(dos);
    Editor ed(fake);
    startUp(ed, {"EMPTY.ASM"});
    ed.text.lineLimit = 3072; // a 3072-line file loads without the too-long notice

    constexpr int kRounds = 50;
    auto t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) loadFile(ed, "BIG.ASM");
    const double load = microseconds(Clock::now() - t0) / kRounds;

    t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        ed.window.modified = true;
        ed.window.backupDone = true;
        saveFile(ed, Cursor{});
    }
    const double save = microseconds(Clock::now() - t0) / kRounds;

    constexpr int kRedraws = 2000;
    Cursor c{10, 4};
    t0 = Clock::now();
    for (int i = 0; i < kRedraws; ++i) redrawView(ed, c);
    const double redraw = microseconds(Clock::now() - t0) / kRedraws;

    // Renderer bytes and CPU per key, through the real main loop on the fake machine.
    loadFile(ed, "BIG.ASM");
    ed.window = WindowState{};
    ed.window.fileName = "BIG.ASM";
    platform::Renderer renderer(false);
    // GNU screen's terminal: no bce and no ECH; IL/DL and ICH/DCH.
    platform::Renderer noBce(
        false, platform::TerminalCapabilities{false, false, true, true, true, true, true});
    std::size_t noBceBytes = 0; // of the last key
    auto runKey = [&](std::uint16_t key, bool show = false) {
        fake.keys({key});
        try {
            runMainLoop(ed);
        } catch (const platform::KeysExhausted&) {
        }
        noBceBytes = noBce.present(fake.video, fake.cursor).size();
        const std::string& out = renderer.present(fake.video, fake.cursor);
        if (show && std::getenv("BENCH_DEBUG")) { // the bytes, for a look at what is sent
            for (char ch : out) std::printf(ch == 27 ? "\\e" : ch == '\n' ? "\\n" : "%c", ch);
            std::printf("\n");
        }
        return out.size();
    };
    fake.keyQueue.clear();
    try {
        runMainLoop(ed);
    } catch (const platform::KeysExhausted&) {
    }
    const std::size_t first = renderer.present(fake.video, fake.cursor).size();
    noBce.present(fake.video, fake.cursor);
    for (int i = 0; i < 10; ++i) runKey(platform::keys::kDown); // cursor inside the view
    const std::size_t firstTyped = runKey(platform::keys::typed('x'), true); // also shows the "*"
    const std::size_t typedBytes = runKey(platform::keys::typed('y'));
    const std::size_t down = runKey(platform::keys::kDown);
    for (int i = 0; i < 11; ++i) runKey(platform::keys::kDown); // onto the last text row
    const std::size_t scroll = runKey(platform::keys::kDown);
    const std::size_t pgdn = runKey(platform::keys::kPgDn);

    constexpr int kKeys = 2000;
    t0 = Clock::now();
    for (int i = 0; i < kKeys; ++i) runKey(i % 2 ? platform::keys::kDown : platform::keys::kUp);
    const double perKey = microseconds(Clock::now() - t0) / kKeys;

    // The common edits in the middle of a 3000-line text, each from a fresh view whose
    // cursor row is in the middle of the text window.
    loadFile(ed, "MID.ASM");
    ed.window = WindowState{};
    ed.window.fileName = "MID.ASM";
    auto middle = [&] {
        runKey(platform::keys::kCtrlHome);
        for (int i = 0; i < 68; ++i) runKey(platform::keys::kPgDn);
        while (ed.window.cursorLine - ed.window.topLine > 10) runKey(platform::keys::kUp);
        while (ed.window.cursorLine - ed.window.topLine < 10) runKey(platform::keys::kDown);
        if (ed.window.cursorColumn > 0) runKey(platform::keys::kEnd);
    };
    middle();
    const std::size_t enter = runKey(platform::keys::kEnter, true);
    const std::size_t enterNoBce = noBceBytes;
    middle();
    const std::size_t deleteLine = runKey(platform::keys::kAltBackslash, true);
    const std::size_t deleteLineNoBce = noBceBytes;
    middle();
    while (ed.window.cursorColumn != 0) runKey(platform::keys::kHome);
    const std::size_t atLineStart = runKey(platform::keys::typed('x'));
    const std::size_t atLineStartNoBce = noBceBytes;
    middle();
    for (int i = 0; i < 11; ++i) runKey(platform::keys::kDown);
    const std::size_t downScrolling = runKey(platform::keys::kDown, true);
    const std::size_t downScrollingNoBce = noBceBytes;
    const std::size_t pgdnScrolling = runKey(platform::keys::kPgDn);
    const std::size_t pgdnNoBce = noBceBytes;

    // 2,000 characters arriving at once: lines of 40 typed characters.
    middle();
    std::deque<std::uint16_t> burst;
    for (int i = 0; i < 2000; ++i)
        burst.push_back(i % 41 == 40
                            ? platform::keys::kEnter
                            : platform::keys::typed(static_cast<std::uint8_t>('a' + i % 26)));
    const double cpu0 = cpuMicroseconds();
    fake.keyQueue = burst;
    try {
        runMainLoop(ed);
    } catch (const platform::KeysExhausted&) {
    }
    const std::size_t burstBytes = renderer.present(fake.video, fake.cursor).size();
    const double burstCpu = cpuMicroseconds() - cpu0;

    // The renderer alone, on frames of a typed character and of a page of new text.
    auto framesCpu = [&](const platform::Video& a, const platform::Video& b) {
        constexpr int kFrames = 4000;
        platform::Renderer r(false);
        r.present(a, fake.cursor);
        const double start = cpuMicroseconds();
        for (int i = 0; i < kFrames; ++i) r.present(i % 2 ? a : b, fake.cursor);
        return (cpuMicroseconds() - start) / kFrames;
    };
    const platform::Video beforeKey = fake.video;
    runKey(platform::keys::typed('q'));
    const double typedFrame = framesCpu(beforeKey, fake.video);
    const platform::Video beforePage = fake.video;
    runKey(platform::keys::kPgDn);
    const double pageFrame = framesCpu(beforePage, fake.video);

    // A typed character and a Backspace in turn on one line: each writes an undo record, so
    // the figure holds the undo file's cost per key as well.
    const double cpuTyped = cpuMicroseconds();
    for (int i = 0; i < kKeys; ++i)
        runKey(i % 2 ? platform::keys::kBackspace : platform::keys::typed('x'));
    const double perTyped = (cpuMicroseconds() - cpuTyped) / kKeys;
    constexpr int kRecords = 20000;
    const double cpu1 = cpuMicroseconds();
    for (int i = 0; i < kRecords; ++i) {
        if (i % 100 == 0) discardUndo(ed); // keep the file small, as a history of one line is
        recordUndo(ed, 12);
    }
    const double perRecord = (cpuMicroseconds() - cpu1) / kRecords;

    // A scan that meets no match, the label list's pass, and Replace All deleting every blank
    // (the padding is found again at every column and leaves the line as it was).
    const std::string absent = "no such text";
    const std::span<const std::uint8_t> pattern(
        reinterpret_cast<const std::uint8_t*>(absent.data()), absent.size());
    t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) findText(ed.text, {0, 0}, pattern, false);
    const double scan = microseconds(Clock::now() - t0) / kRounds;
    t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) collectLabels(ed.text);
    const double labelPass = microseconds(Clock::now() - t0) / kRounds;
    ed.search.searchHistory[0] = SearchState::blankEntry();
    ed.search.searchHistory[0][1] = 0;
    ed.search.replaceHistory[0] = SearchState::blankEntry();
    ed.search.replaceHistory[0][0] = 0;
    t0 = Clock::now();
    fake.keys({0x5800, platform::keys::kEnter, platform::keys::kEnter, platform::keys::typed('+'),
               platform::keys::kEsc});
    try {
        runMainLoop(ed);
    } catch (const platform::KeysExhausted&) {
    }
    const double replaceAll = microseconds(Clock::now() - t0) / 1000;

    std::printf("load 3072 lines:  %8.1f us\n", load);
    std::printf("save 3072 lines:  %8.1f us\n", save);
    std::printf("main-loop redraw: %8.2f us\n", redraw);
    std::printf("CPU per key (dispatch, redraw, render): %.2f us\n", perKey);
    std::printf("renderer bytes: first frame %zu, first typed character %zu, typed character "
                "%zu, Down inside the view %zu, Down that scrolls %zu, PgDn %zu\n",
                first, firstTyped, typedBytes, down, scroll, pgdn);
    std::printf("bytes per command: Enter in the middle %zu, delete a line (Alt \\) %zu, "
                "character at the start of a line %zu, Down scrolling %zu, PgDn %zu\n",
                enter, deleteLine, atLineStart, downScrolling, pgdnScrolling);
    std::printf("the same without bce (TERM=screen): Enter %zu, delete a line %zu, character at "
                "the start of a line %zu, Down scrolling %zu, PgDn %zu\n",
                enterNoBce, deleteLineNoBce, atLineStartNoBce, downScrollingNoBce, pgdnNoBce);
    std::printf("renderer CPU per frame: typed character %.2f us, PgDn %.2f us\n", typedFrame,
                pageFrame);
    std::printf("2,000-character burst: %.2f ms of CPU, %zu bytes\n", burstCpu / 1000.0,
                burstBytes);
    std::printf("CPU per typed character (undo record, dispatch, redraw, render): %.2f us\n",
                perTyped);
    std::printf("CPU per undo record: %.2f us\n", perRecord);
    std::printf("search to the end of 3072 lines: %.1f us; label list pass: %.1f us\n", scan,
                labelPass);
    std::printf("replace all (every blank by nothing, %u matches): %.1f ms\n",
                static_cast<unsigned>(ed.search.foundCount), replaceAll);

    if (std::system(("rm -rf '" + dir + "'").c_str()) != 0) return 1;
    return 0;
}
