// Writes starting corpora for the three targets: make_seeds KEYS_DIR LOAD_DIR WORKSPACE_DIR.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/editor.h"
#include "fuzz_support.h"
#include "platform/fake/fake_platform.h"
#include "windows/windows.h"
#include "windows/workspace.h"
#include "workspace_files.h"

namespace {

// Binary mode keeps CR and LF bytes as they are in the seeds. The directory must already exist,
// because opening the stream creates only the file; a repeated number overwrites the earlier seed.
void put(const std::string& dir, int n, const std::string& bytes) {
    std::ofstream out(dir + "/seed" + std::to_string(n), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void keySeeds(const std::string& dir) {
    const std::vector<std::string> sequences = {
        "abc",
        "\x1b[A",
        "\x1b[1;5C",
        "\x1bOP",
        "\x1b[15~",
        "\x1b[15;2~",
        "\x1b[27;5;9~",
        "\x1b[97;3u",
        "\x1b\x1b[A",
        "\xc3\xa9",
        "\x1b",
        "\x1bx",
        "\x1b[200~a\x1b[201~",
        "\x1b[<0;10;5M",
        "\x1b[[A",
        "\x1b[2$",
        "\x1bOk",
        "\x1b[57399u",
        "\x7f\x08\x09\x0d\x0a",
        "\x1b\xc3\xa9",
        "\x1b[1;3P",
        "\x1b[Z",
        "\x1b[?1;2c",
        "\x1b[11^",
    };
    int n = 0;
    // Every sequence goes out behind the same two bytes, 01h 02h, so "abc" becomes a five-byte
    // seed.
    for (const std::string& s : sequences) put(dir, n++, std::string("\x01\x02", 2) + s);
}

void loadSeeds(const std::string& dir) {
    std::string many;
    for (int i = 0; i < 3100; ++i) many += "\r\n";
    std::string some;
    for (int i = 0; i < 700; ++i) some += "l\r";
    // The CR lands at offset 6143 and its LF at 6144, so a reader taking blocks of 6144 bytes, or
    // of a divisor such as 512, gets the pair in two pieces.
    std::string split(6143, 'x');
    split += "\r\n\r\nend";
    // Lengths are given explicitly because a literal that starts with NUL would otherwise make an
    // empty string. The load target takes the first byte off: 00h leaves the memory size alone,
    // 01h sets 0x2000 paragraphs.
    const std::vector<std::string> texts = {
        std::string("\x00mov ax,bx\r\n", 12),
        std::string("\x00one\ntwo\n\nthree", 15),
        std::string("\x00\tjmp\tstart\r\n", 14),
        std::string(1, '\0') + std::string(200, 'a') + "\r\nb",
        std::string(1, '\0') + many,
        std::string(1, '\x01') + some,
        std::string(1, '\0') + split,
        std::string("\x00\r\r\n\n\r", 6),
    };
    int n = 0;
    for (const std::string& t : texts) put(dir, n++, t);
}

// Real workspaces: the editor's own saver over window tables of one to seven windows.
void workspaceSeeds(const std::string& dir) {
    // Indexed by k - 1, so this needs at least kMaxWindows entries. GONE.ASM is not among the
    // files written below, and the repeated names put one file in two windows.
    const std::vector<std::string> names = {"A.ASM",    "B.INC", "EMPTY.ASM", "NOEND.TXT",
                                            "GONE.ASM", "A.ASM", "B.INC"};
    for (int count = 1; count <= kMaxWindows; ++count) {
        fuzz::clearDirectory();
        fuzz::writeWorkspaceFiles();
        platform::Dos dos(fuzz::scratchDirectory());
        platform::FakePlatform fake(dos);
        Editor ed(fake);
        ed.windows.windowCount = count;
        for (int k = 1; k <= count; ++k) {
            WindowState w;
            w.fileName = names[static_cast<std::size_t>(k - 1)];
            w.filePath = "C:\\WORK\\" + w.fileName;
            w.cursorLine = 3 * k;
            w.topLine = k;
            w.cursorColumn = 5 * k;
            w.leftColumn = k % 3;
            w.lineBlockMarked = k % 2 == 0;
            w.lineBlockFirst = 1;
            w.lineBlockLast = 2 * k;
            w.modified = k == 3;
            w.pushedLine = k == 2 ? 7 : -1;
            ed.windows.slots[static_cast<std::size_t>(k)] = encodeSlot(w);
            // The current window exists twice, in its slot and as ed.window; both must match
            // currentWindow, set below by the same formula (7 windows give 4, 4 give 2).
            if (k == (count + 1) / 2) ed.window = w;
        }
        ed.windows.currentWindow = (count + 1) / 2;
        saveWorkspace(ed);
        std::ifstream in(fuzz::scratchDirectory() + "/" + kWorkspaceFileName, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        put(dir, count, bytes.str());
    }
    // The empty input takes number 0, which the loop leaves free by counting from 1.
    put(dir, 0, "");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: make_seeds KEYS_DIR LOAD_DIR WORKSPACE_DIR\n", stderr);
        return 2;
    }
    keySeeds(argv[1]);
    loadSeeds(argv[2]);
    workspaceSeeds(argv[3]);
    return 0;
}
