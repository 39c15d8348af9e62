// Prints load and save times of a 3072-line file, the time of one main-loop redraw, and the
// bytes the terminal renderer sends for typical keys on an 80x25 text.
// mivo_bench [DIR]: the overlay and dialog figures are taken on the .ASM files of DIR joined
// to 3,000 lines (real sources), else on the generated text.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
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

std::string tabbedLine(int i) {
    switch (i % 5) {
    case 0:
        return "\tmov\tax, [bx+si]\t; step " + std::to_string(i);
    case 1:
        return "\tadd\tax, cx  ";
    case 2:
        return "label" + std::to_string(i) + ":\tcmp\tal, 1Bh\t; " + std::string(90, '-');
    case 3:
        return "";
    default:
        return "\tint\t21h\t\t; DOS service";
    }
}

// The bytes of each frame a terminal would get for `codes`: the frame shown when the editor
// waits for the next key, the first one before any key. Modal loops (menus, dialogs) read
// their keys from the same queue, so their frames count as well.
std::vector<std::size_t> framesFor(platform::FakePlatform& fake, Editor& ed,
                                   platform::Renderer& renderer,
                                   const std::vector<std::uint16_t>& codes,
                                   std::string* sent = nullptr, platform::Renderer* plain = nullptr,
                                   std::vector<std::size_t>* plainBytes = nullptr) {
    std::vector<std::size_t> bytes;
    std::size_t next = 0;
    bool last = false; // the frame after the last key is taken; the read that ends asks again
    fake.keyQueue.clear();
    fake.onQueueEmpty = [&] {
        if (last) return;
        last = next == codes.size();
        const std::string& out = renderer.present(fake.video, fake.cursor);
        bytes.push_back(out.size());
        if (plain) plainBytes->push_back(plain->present(fake.video, fake.cursor).size());
        if (sent) *sent += out;
        if (next < codes.size()) fake.keyQueue.push_back(codes[next++]);
    };
    try {
        runMainLoop(ed);
    } catch (const platform::KeysExhausted&) {
    }
    fake.onQueueEmpty = nullptr;
    return bytes;
}

// The .ASM files of `dir`, joined until 3,000 lines, CR LF ended.
std::string realSource(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".ASM") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string text;
    int lines = 0;
    while (lines < 3000 && !files.empty()) {
        for (const auto& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::string line;
            while (lines < 3000 && std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                text += line + "\r\n";
                ++lines;
            }
        }
    }
    return text;
}

// An editor of its own on a text in a directory of `others` empty files beside it.
struct Desk {
    std::string dir;
    platform::Dos dos;
    platform::FakePlatform fake;
    Editor ed;
    Desk(const std::string& path, int others, const std::string& text)
        : dir(makeDir(path, others, text)), dos(dir), fake(dos), ed(fake) {
        fake.keyQueue.clear();
        try {
            startUp(ed, {"TEXT.ASM"});
            runMainLoop(ed);
        } catch (const platform::KeysExhausted&) {
        }
    }
    static std::string makeDir(const std::string& path, int others, const std::string& text) {
        std::filesystem::create_directory(path);
        for (int i = 0; i < others; ++i)
            std::ofstream(path + "/F" + std::to_string(i) + ".INC", std::ios::binary);
        std::ofstream(path + "/TEXT.ASM", std::ios::binary) << text;
        return path;
    }
    // The CPU of one key.
    double keyCpu(std::uint16_t key) {
        fake.keys({key});
        const double start = cpuMicroseconds();
        try {
            runMainLoop(ed);
        } catch (const platform::KeysExhausted&) {
        }
        return cpuMicroseconds() - start;
    }
};

// Milliseconds from the start of `program` on a pty that never answers a query to the first
// frame's text, `shows`, on it; -1 when it did not come within 5 s.
double firstPaintMs(const std::string& program, const std::string& dir, const std::string& file,
                    const std::string& shows) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    const auto start = Clock::now();
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        ::setenv("TERM", "xterm", 1);
        ::execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string seen;
    double ms = -1;
    while (microseconds(Clock::now() - start) < 5e6) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(shows) != std::string::npos) {
            ms = microseconds(Clock::now() - start) / 1000.0;
            break;
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(master);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    char dirTemplate[] = "/tmp/mivo-bench-XXXXXX";
    if (!::mkdtemp(dirTemplate)) return 1;
    const std::string dir = dirTemplate;
    {
        std::ofstream out(dir + "/BIG.ASM", std::ios::binary);
        for (int i = 0; i < 3071; ++i) out << sampleLine(i) << "\r\n";
        out << sampleLine(3071);
    }
    {
        // As real sources sit in a git checkout: tabs between fields, LF line ends, trailing
        // blanks and a long comment line now and then.
        std::ofstream out(dir + "/TABS.ASM", std::ios::binary);
        for (int i = 0; i < 3071; ++i) out << tabbedLine(i) << "\n";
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
    ed.window.fileName = "BIG.ASM"; // the saves below write the file loaded
    for (int i = 0; i < kRounds; ++i) loadFile(ed, "BIG.ASM");
    const double load = microseconds(Clock::now() - t0) / kRounds;

    t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        ed.window.modified = true;
        ed.window.backupDone = true;
        saveFile(ed, Cursor{});
    }
    const double save = microseconds(Clock::now() - t0) / kRounds;

    t0 = Clock::now();
    ed.window.fileName = "TABS.ASM";
    for (int i = 0; i < kRounds; ++i) loadFile(ed, "TABS.ASM");
    const double loadTabs = microseconds(Clock::now() - t0) / kRounds;
    t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        ed.window.modified = true;
        ed.window.backupDone = true;
        saveFile(ed, Cursor{});
    }
    const double saveTabs = microseconds(Clock::now() - t0) / kRounds;
    ed.window.fileName = "BIG.ASM";
    loadFile(ed, "BIG.ASM");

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
        false, platform::TerminalCapabilities{false, false, true, true, true, true, false, true});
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
    fake.keys({platform::keys::kShiftF5, platform::keys::kEnter, platform::keys::kEnter,
               platform::keys::typed('+'), platform::keys::kEsc});
    try {
        runMainLoop(ed);
    } catch (const platform::KeysExhausted&) {
    }
    const double replaceAll = microseconds(Clock::now() - t0) / 1000;

    std::printf("load 3072 lines:  %8.1f us\n", load);
    std::printf("save 3072 lines:  %8.1f us\n", save);
    std::printf("load 3071 tabbed LF lines: %8.1f us; save them: %8.1f us\n", loadTabs, saveTabs);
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

    // The first key on a new line, in an empty directory and in one of 5,000 other files:
    // interleaved, so that a machine whose speed drifts moves both alike.
    std::string small;
    for (int i = 0; i < 60; ++i) small += sampleLine(i) + "\r\n";
    Desk empty(dir + "/empty", 0, small), crowded(dir + "/crowded", 5000, small);
    double emptyCpu = 0, crowdedCpu = 0;
    constexpr int kNewLines = 400;
    for (int i = 0; i < kNewLines; ++i) {
        const std::uint16_t move = i % 40 < 20 ? platform::keys::kDown : platform::keys::kUp;
        empty.keyCpu(move);
        crowded.keyCpu(move);
        emptyCpu += empty.keyCpu(platform::keys::typed('x'));
        crowdedCpu += crowded.keyCpu(platform::keys::typed('x'));
    }
    double emptyBurst = 0, crowdedBurst = 0;
    for (Desk* desk : {&empty, &crowded}) {
        desk->fake.keyQueue = burst;
        const double start = cpuMicroseconds();
        try {
            runMainLoop(desk->ed);
        } catch (const platform::KeysExhausted&) {
        }
        (desk == &empty ? emptyBurst : crowdedBurst) = cpuMicroseconds() - start;
    }

    // The first frame on a terminal that never answers the start-up query.
    // Beside this program, as a path that still holds in the directory the child starts in.
    std::string program = std::filesystem::absolute(argv[0]).string();
    program = program.substr(0, program.find_last_of('/') + 1) + "mivo";
    std::vector<double> paints;
    for (int i = 0; i < 5; ++i)
        paints.push_back(firstPaintMs(program, empty.dir, "TEXT.ASM", "[bx+si]"));
    std::sort(paints.begin(), paints.end());

    // Overlays and dialogs on a 3,000-line source, on xterm.
    const bool real = argc > 1;
    Desk overlays(dir + "/overlays", 0, real ? realSource(argv[1]) : small);
    platform::Renderer xterm(false);
    using namespace platform::keys;
    framesFor(overlays.fake, overlays.ed, xterm, std::vector<std::uint16_t>(12, kPgDn));
    const std::vector<std::size_t> menu = framesFor(
        overlays.fake, overlays.ed, xterm, {kEsc, kRight, kRight, kRight, kRight, kRight, kEsc});
    const std::vector<std::size_t> labels =
        framesFor(overlays.fake, overlays.ed, xterm, {kAltJ, kEsc});
    const std::vector<std::size_t> f5 = framesFor(overlays.fake, overlays.ed, xterm, {kF5, kEsc});
    const std::vector<std::size_t> help = framesFor(overlays.fake, overlays.ed, xterm, {kF1, kEsc});

    // How often the scroll region is set in 50 Downs that scroll.
    framesFor(overlays.fake, overlays.ed, xterm, std::vector<std::uint16_t>(21, kDown));
    std::string scrolled;
    framesFor(overlays.fake, overlays.ed, xterm, std::vector<std::uint16_t>(50, kDown), &scrolled);
    int regions = 0;
    for (std::size_t at = scrolled.find("\x1b["); at != std::string::npos;
         at = scrolled.find("\x1b[", at + 2)) {
        std::size_t end = at + 2;
        while (end < scrolled.size() &&
               (std::isdigit(static_cast<unsigned char>(scrolled[end])) || scrolled[end] == ';'))
            ++end;
        regions += end < scrolled.size() && scrolled[end] == 'r';
    }
    // The two closes on 40 pages from the top, beside a renderer that writes every changed
    // cell where it stands: what moving rows and cells must not exceed.
    platform::TerminalCapabilities noMoves;
    noMoves.scrollRegion = noMoves.insertLines = noMoves.insertChars = false;
    std::size_t menuCloses = 0, menuPlain = 0, labelCloses = 0, labelPlain = 0;
    std::size_t menuWorst = 0, labelWorst = 0; // the most one close sends beyond the plain one
    framesFor(overlays.fake, overlays.ed, xterm, {kCtrlHome});
    for (int page = 0; page < 40; ++page) {
        framesFor(overlays.fake, overlays.ed, xterm, {kPgDn});
        platform::Renderer plain(false, noMoves);
        plain.present(overlays.fake.video, overlays.fake.cursor);
        std::vector<std::size_t> m, mp, l, lp;
        m = framesFor(overlays.fake, overlays.ed, xterm,
                      {kEsc, kRight, kRight, kRight, kRight, kRight, kEsc}, nullptr, &plain, &mp);
        l = framesFor(overlays.fake, overlays.ed, xterm, {kAltJ, kEsc}, nullptr, &plain, &lp);
        menuCloses += m.back(), menuPlain += mp.back();
        labelCloses += l.back(), labelPlain += lp.back();
        menuWorst = std::max(menuWorst, m.back() > mp.back() ? m.back() - mp.back() : 0);
        labelWorst = std::max(labelWorst, l.back() > lp.back() ? l.back() - lp.back() : 0);
    }

    // Last: Esc in its file list starts a new text.
    const std::vector<std::size_t> f3 = framesFor(overlays.fake, overlays.ed, xterm, {kF3, kEsc});

    std::printf("first key on a new line: %.2f us in an empty directory, %.2f us beside 5,000 "
                "files (%.2f times)\n",
                emptyCpu / kNewLines, crowdedCpu / kNewLines, crowdedCpu / emptyCpu);
    std::printf("2,000-character burst beside 5,000 files: %.2f ms of CPU (%.2f ms in an empty "
                "directory)\n",
                crowdedBurst / 1000.0, emptyBurst / 1000.0);
    std::printf("first frame on a terminal that never answers: %.1f ms (median of 5)\n", paints[2]);
    std::printf("on %s, xterm: first menu %zu, menu close after Right x5 %zu, label list %zu "
                "and its close %zu, F5 dialog %zu, F3 dialog %zu, help %zu bytes\n",
                real ? "3,000 lines of real sources" : "the generated text", menu[1], menu.back(),
                labels[1], labels.back(), f5[1], f3[1], help[1]);
    std::printf("scroll region set %d times in 50 Downs that scroll\n", regions);
    std::printf("40 pages: menu closes %zu bytes (cells written in place %zu, at most %zu more "
                "in one), label-list closes %zu (%zu, at most %zu more)\n",
                menuCloses, menuPlain, menuWorst, labelCloses, labelPlain, labelWorst);

    std::error_code gone;
    std::filesystem::remove_all(dir, gone);
    return gone ? 1 : 0;
}
