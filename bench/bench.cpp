// Prints load and save times of a 3072-line file, the time of one main-loop redraw, the bytes
// the terminal renderer sends for typical keys on an 80x25 text, and the search figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
    auto runKey = [&](std::uint16_t key) {
        fake.keys({key});
        try {
            runMainLoop(ed);
        } catch (const platform::KeysExhausted&) {
        }
        return renderer.present(fake.video, fake.cursor).size();
    };
    fake.keyQueue.clear();
    try {
        runMainLoop(ed);
    } catch (const platform::KeysExhausted&) {
    }
    const std::size_t first = renderer.present(fake.video, fake.cursor).size();
    for (int i = 0; i < 10; ++i) runKey(platform::keys::kDown);        // cursor inside the view
    const std::size_t firstTyped = runKey(platform::keys::typed('x')); // also shows the "*"
    const std::size_t typedBytes = runKey(platform::keys::typed('y'));
    const std::size_t down = runKey(platform::keys::kDown);
    for (int i = 0; i < 11; ++i) runKey(platform::keys::kDown); // onto the last text row
    const std::size_t scroll = runKey(platform::keys::kDown);
    const std::size_t pgdn = runKey(platform::keys::kPgDn);

    constexpr int kKeys = 2000;
    t0 = Clock::now();
    for (int i = 0; i < kKeys; ++i) runKey(i % 2 ? platform::keys::kDown : platform::keys::kUp);
    const double perKey = microseconds(Clock::now() - t0) / kKeys;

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
    // A typed character and a Backspace in turn on one line: each writes an undo record, so
    // the figure holds the undo file's cost per key as well.
    auto cpuMicroseconds = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    };
    const double cpu0 = cpuMicroseconds();
    for (int i = 0; i < kKeys; ++i)
        runKey(i % 2 ? platform::keys::kBackspace : platform::keys::typed('x'));
    const double perTyped = (cpuMicroseconds() - cpu0) / kKeys;
    constexpr int kRecords = 20000;
    const double cpu1 = cpuMicroseconds();
    for (int i = 0; i < kRecords; ++i) {
        if (i % 100 == 0) discardUndo(ed); // keep the file small, as a history of one line is
        recordUndo(ed, 12);
    }
    const double perRecord = (cpuMicroseconds() - cpu1) / kRecords;

    std::printf("load 3072 lines:  %8.1f us\n", load);
    std::printf("save 3072 lines:  %8.1f us\n", save);
    std::printf("main-loop redraw: %8.2f us\n", redraw);
    std::printf("CPU per key (dispatch, redraw, render): %.2f us\n", perKey);
    std::printf("CPU per typed character (undo record, dispatch, redraw, render): %.2f us\n",
                perTyped);
    std::printf("CPU per undo record: %.2f us\n", perRecord);
    std::printf("renderer bytes: first frame %zu, first typed character %zu, typed character "
                "%zu, Down inside the view %zu, Down that scrolls %zu, PgDn %zu\n",
                first, firstTyped, typedBytes, down, scroll, pgdn);
    std::printf("search to the end of 3072 lines: %.1f us; label list pass: %.1f us\n", scan,
                labelPass);
    std::printf("replace all (every blank by nothing, %u matches): %.1f ms\n",
                static_cast<unsigned>(ed.search.foundCount), replaceAll);

    if (std::system(("rm -rf '" + dir + "'").c_str()) != 0) return 1;
    return 0;
}
