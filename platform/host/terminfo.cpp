/*
 * Finds a terminal's compiled terminfo entry and reduces it to yes/no capabilities.
 * capabilitiesOf() lists directories in order of priority, tries two paths in each and returns the
 * first entry parseTerminfo() accepts; an unreadable, oversized or malformed file just moves the
 * search on. hostCapabilities() adjusts that answer for tmux. Nothing is cached, so each lookup
 * reads the environment and the disk again.
 */
#include "platform/host/terminfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

namespace {

// Positions in the compiled entry's boolean and string tables (term.h's order).
constexpr int kBackColorErase = 28;
constexpr int kEraseChars = 37;
constexpr int kParmDch = 105, kParmDeleteLine = 106, kParmIch = 108, kParmInsertLine = 110;
constexpr int kChangeScrollRegion = 3, kScrollReverse = 130;
constexpr int kRepeatChar = 121, kRestoreCursor = 126, kSaveCursor = 128;
constexpr int kEnterCaMode = 28, kExitCaMode = 40;
constexpr std::size_t kLongestEntry = 1 << 16;

// Little-endian and signed: bytes FF FF make 65535, which becomes -1. The caller must ensure that
// at + 1 is inside s.
int short16(std::string_view s, std::size_t at) {
    const auto lo = static_cast<unsigned char>(s[at]), hi = static_cast<unsigned char>(s[at + 1]);
    const int v = lo | (hi << 8);
    return v >= 0x8000 ? v - 0x10000 : v;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty() && out.size() <= kLongestEntry;
}

} // namespace

bool parseTerminfo(std::string_view entry, TerminalCapabilities& caps) {
    // The header is six 16-bit words, so the fixed reads below need these 12 bytes.
    if (entry.size() < 12) return false;
    const int magic = short16(entry, 0);
    int numberSize = 0;
    // The magic numbers are octal: 0432 (011Ah) marks 16-bit numbers, 01036 (021Eh) 32-bit ones.
    if (magic == 0432)
        numberSize = 2;
    else if (magic == 01036)
        numberSize = 4;
    else
        return false;
    const int names = short16(entry, 2), booleans = short16(entry, 4), numbers = short16(entry, 6),
              strings = short16(entry, 8);
    // A negative count would turn into a huge offset once cast to size_t.
    if (names < 0 || booleans < 0 || numbers < 0 || strings < 0) return false;
    std::size_t at = 12 + static_cast<std::size_t>(names);
    const std::size_t boolAt = at;
    at += static_cast<std::size_t>(booleans);
    // For example, 20 name bytes and 37 booleans end at 12 + 20 + 37 = 69, so the numbers start at
    // 70.
    if (at % 2) ++at; // the numbers start on an even byte
    at += static_cast<std::size_t>(numbers) * static_cast<std::size_t>(numberSize);
    const std::size_t stringAt = at;
    // The string offsets come after the other tables, so this one check covers every read made by
    // flag() and has().
    if (stringAt + static_cast<std::size_t>(strings) * 2 > entry.size()) return false;

    // An entry may hold fewer booleans than the full list; an index past its count reads as false.
    auto flag = [&](int i) { return i < booleans && entry[boolAt + i] == 1; };
    // An offset of -1 is absent, -2 cancelled; either way the terminal lacks it.
    auto has = [&](int i) { return i < strings && short16(entry, stringAt + 2 * i) >= 0; };
    caps.backColorErase = flag(kBackColorErase);
    caps.eraseChars = has(kEraseChars);
    caps.insertLines = has(kParmInsertLine) && has(kParmDeleteLine);
    caps.insertChars = has(kParmIch) && has(kParmDch);
    caps.scrollRegion = has(kChangeScrollRegion) && has(kScrollReverse);
    caps.saveCursor = has(kSaveCursor) && has(kRestoreCursor);
    caps.repeatChar = has(kRepeatChar);
    caps.alternateScreen = has(kEnterCaMode) && has(kExitCaMode);
    return true;
}

TerminalCapabilities hostCapabilities(const char* term, const char* tmux) {
    TerminalCapabilities caps = capabilitiesOf(term);
    if (tmux && *tmux) caps.repeatChar = false;
    return caps;
}

TerminalCapabilities capabilitiesOf(const char* term) {
    // The name becomes part of a path below, so a slash or a leading dot could lead out of the
    // terminfo directories.
    if (!term || !*term || std::strchr(term, '/') || term[0] == '.')
        return TerminalCapabilities::none();
    std::vector<std::string> dirs;
    if (const char* t = std::getenv("TERMINFO"); t && *t) dirs.emplace_back(t);
    if (const char* home = std::getenv("HOME"); home && *home)
        dirs.push_back(std::string(home) + "/.terminfo");
    if (const char* list = std::getenv("TERMINFO_DIRS")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view dir = rest.substr(0, colon);
            // An empty element stands for the system directory: "/a::/b" gives /a,
            // /usr/share/terminfo, /b. A trailing colon adds nothing, because the loop ends first.
            dirs.emplace_back(dir.empty() ? "/usr/share/terminfo" : std::string(dir));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* d : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"})
        dirs.emplace_back(d);

    char hex[3];
    // For xterm this is "78", so each directory is tried with x/xterm, then 78/xterm.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
    for (const std::string& dir : dirs) {
        // Linux systems file entries under their first letter, others under its hex code.
        for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
            std::string entry;
            TerminalCapabilities caps;
            if (readFile(dir + "/" + sub + "/" + term, entry) && parseTerminfo(entry, caps))
                return caps;
        }
    }
    return TerminalCapabilities::none();
}

} // namespace platform
