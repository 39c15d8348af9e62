/*
 * Builds compiled terminfo entries byte by byte and checks which capabilities are read from them,
 * first straight from memory and then from files looked up by terminal name. The entry() helper
 * supplies the bytes for both routes, so its layout has to match the compiled format exactly. The
 * lookup tests point TERMINFO at a temporary directory and put the old value back at the end,
 * because the environment is shared by the whole process. The last test checks how the value
 * describing a tmux session alters the result.
 */
#include "platform/host/terminfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_machine.h"

using platform::TerminalCapabilities;

namespace {

// Writes the low byte first whatever the host's byte order: 0432 is 0x011A and goes out as 1A 01.
void put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

// A compiled entry with the given booleans set and strings present, in either format.
std::string entry(bool bce, std::initializer_list<int> strings, bool wide = false,
                  int cancelled = -1) {
    const std::string names = "test|a terminal";
    const int booleans = 30, numbers = 3, count = 132;
    // Every string offset starts as FF FF, which is -1 and means absent; the loop below fills in
    // the ones asked for.
    std::string table(count * 2, '\xff'), pool;
    // Each string takes four bytes with its NUL, so the offsets run 0, 4, 8 and so on. Twelve
    // strings reach only 44, which is why the low byte is enough and the high byte stays 0.
    for (int i : strings) {
        table[2 * i] = static_cast<char>(pool.size());
        table[2 * i + 1] = 0;
        pool += "\x1b[x";
        pool += '\0';
    }
    // Comes after the loop so that it overrides an offset already set there, as the "ich
    // cancelled" case needs for 108.
    if (cancelled >= 0) { // -2: cancelled
        table[2 * cancelled] = '\xfe';
        table[2 * cancelled + 1] = '\xff';
    }
    std::string s;
    // The first number selects the format: 0432 has 16-bit numbers, 01036 has 32-bit ones. The
    // five sizes after it complete the 12-byte header.
    put16(s, wide ? 01036 : 0432);
    put16(s, static_cast<int>(names.size() + 1));
    put16(s, booleans);
    put16(s, numbers);
    // The string table is sized in entries, not bytes: 132 here stands for 264 bytes.
    put16(s, count);
    put16(s, static_cast<int>(pool.size()));
    s += names;
    s += '\0';
    for (int i = 0; i < booleans; ++i) s += static_cast<char>(i == 28 && bce ? 1 : 0);
    // Numbers must begin at an even offset. Here 12 + 16 + 30 gives 58, so no padding is added,
    // but another name length could need it.
    if (s.size() % 2) s += '\0';
    s += std::string(static_cast<std::size_t>(numbers * (wide ? 4 : 2)), '\xff');
    return s + table + pool;
}

} // namespace

TEST(Terminfo, ReadsTheCapabilitiesTheRendererChoosesBetween) {
    // A capability that takes two strings counts only if both are there: 110 without 106 gives no
    // line insertion and deletion, and 28 without 40 gives no alternate screen.
    const struct {
        std::string entry;
        TerminalCapabilities want;
        const char* what;
    } cases[] = {
        {entry(true, {3, 28, 37, 40, 105, 106, 108, 110, 121, 126, 128, 130}),
         {true, true, true, true, true, true, true, true},
         "xterm-like"},
        {entry(true, {3, 28, 37, 40, 105, 106, 108, 110, 121, 126, 128, 130}, true),
         {true, true, true, true, true, true, true, true},
         "32-bit numbers"},
        {entry(false, {3, 105, 106, 108, 110, 126, 128, 130}),
         {false, false, true, true, true, true, false, false},
         "screen-like, no alternate screen"},
        {entry(true, {28, 37, 105, 108, 110, 128}),
         {true, true, false, true, false, false, false, false},
         "il without dl, csr, sc without rc, smcup without rmcup"},
        {entry(true, {37, 105, 106, 108, 110, 121}, false, 108),
         {true, true, true, false, false, false, true, false},
         "ich cancelled"},
        {entry(false, {}), TerminalCapabilities::none(), "nothing"},
    };
    for (const auto& c : cases) {
        TerminalCapabilities caps;
        ASSERT_TRUE(platform::parseTerminfo(c.entry, caps)) << c.what;
        EXPECT_EQ(caps, c.want) << c.what;
    }
    TerminalCapabilities caps;
    // The text is as long as a header, twelve bytes, but its first two match neither format
    // number.
    EXPECT_FALSE(platform::parseTerminfo("not an entry", caps));
    std::string cut = entry(true, {37});
    // The full entry is 332 bytes with its string table at 64 to 327; cutting it to 132 leaves the
    // header promising more than is there.
    cut.resize(cut.size() - 200); // the string table runs past the end
    EXPECT_FALSE(platform::parseTerminfo(cut, caps));
}

TEST(Terminfo, FindsTheEntryUnderItsLetterOrHexDirectoryElseAssumesNothing) {
    char dirTemplate[] = "/tmp/mivo-terminfo-XXXXXX";
    ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    ::mkdir((dir + "/m").c_str(), 0755);
    ::mkdir((dir + "/6e").c_str(), 0755);
    // One entry lies under its first letter, the other under that letter's hex code: 'n' is 6e.
    std::ofstream(dir + "/m/mine", std::ios::binary) << entry(false, {105, 106, 108, 110});
    std::ofstream(dir + "/6e/nobce", std::ios::binary) << entry(false, {});
    const char* saved = std::getenv("TERMINFO");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards the pointer
    // only tells whether the variable was set.
    const std::string before = saved ? saved : "";
    ::setenv("TERMINFO", dir.c_str(), 1);
    EXPECT_EQ(platform::capabilitiesOf("mine"),
              (TerminalCapabilities{false, false, true, true, false, false, false, false}));
    EXPECT_EQ(platform::capabilitiesOf("nobce"), TerminalCapabilities::none());
    EXPECT_EQ(platform::capabilitiesOf("no-such-terminal-here"), TerminalCapabilities::none());
    EXPECT_EQ(platform::capabilitiesOf("../m/mine"), TerminalCapabilities::none());
    if (saved)
        ::setenv("TERMINFO", before.c_str(), 1);
    else
        ::unsetenv("TERMINFO");
    removeTree(dir);
}

// tmux drops a REP that follows a UTF-8 character: the ASCII chart's frame came out short and
// every row below it shifted left.
TEST(TerminfoRegression, InsideTmuxThereIsNoRep) {
    char dirTemplate[] = "/tmp/mivo-terminfo-XXXXXX";
    ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    ::mkdir((dir + "/r").c_str(), 0755);
    std::ofstream(dir + "/r/reps", std::ios::binary) << entry(true, {37, 121});
    const char* saved = std::getenv("TERMINFO");
    const std::string before = saved ? saved : "";
    ::setenv("TERMINFO", dir.c_str(), 1);
    // A null and an empty session value both count as being outside tmux.
    EXPECT_TRUE(platform::hostCapabilities("reps", nullptr).repeatChar);
    EXPECT_TRUE(platform::hostCapabilities("reps", "").repeatChar);
    const TerminalCapabilities inTmux =
        platform::hostCapabilities("reps", "/tmp/tmux-0/default,1,0");
    EXPECT_FALSE(inTmux.repeatChar);
    // Only REP is withdrawn inside tmux; the erase capability from the same entry stays.
    EXPECT_TRUE(inTmux.eraseChars);
    if (saved)
        ::setenv("TERMINFO", before.c_str(), 1);
    else
        ::unsetenv("TERMINFO");
    std::filesystem::remove_all(dir);
}
