// What all utilities share: the way in through the Other menu, and their own key loops, which
// take no bracketed paste.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_machine.h"
#include "utilities/utilities.h"

namespace {

namespace k = platform::keys;

void push(TestMachine& m, const std::vector<std::uint16_t>& keys) {
    m.fake.keyQueue.insert(m.fake.keyQueue.end(), keys.begin(), keys.end());
}

TEST(Utilities, TheOtherMenuReachesEachUtility) {
    struct Case {
        int downs;
        int row, column;
        std::string shows;
    };
    const std::vector<Case> cases = {
        {0, 24, 1, "Press <Left>"},
        {1, 4, 53, "Press any single key"},
        {2, 24, 30, "Press any key combination"},
        {4, 4, 3, "00H ASM"},
        {5, 24, 0, " + - / *  \x10 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        TestMachine m;
        m.file("A.ASM", "mov\r\n");
        m.keys({platform::keys::altKey('o')});
        push(m, std::vector<std::uint16_t>(static_cast<std::size_t>(c.downs), k::kDown));
        m.keys({k::kEnter});
        m.start("A.ASM");
        EXPECT_EQ(m.row(c.row, c.column, static_cast<int>(c.shows.size())), c.shows);
    }
}

// A bracketed paste arriving inside a utility is no key there: it is neither looked up nor
// typed, and turns no page.
TEST(Utilities, ModalLoopsIgnoreThePasteKey) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
        std::string line;
    };
    const std::uint16_t P = platform::kPasteKey;
    const std::vector<Case> cases = {
        {"ascii chart", {k::altKey('a'), P, k::kLeft, k::kEsc}, "\x01mov"},
        {"key scan", {k::altKey('k'), k::typed('a'), P, k::kShiftIns, k::kAltEsc}, "1E61Hmov"},
        {"raw scan", {k::kCtrlK, P, k::typed('a'), k::kEsc}, "1E61H mov"},
        {"colour chart", {k::kAltR, P, k::kEsc}, "mov"},
        {"calculator typing", {k::altKey('c'), k::typed('7'), P, k::kEnter, k::kEnter}, "7mov"},
        {"calculator result", {k::altKey('c'), k::typed('7'), k::kEnter, P, k::kEnter}, "7mov"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        m.file("A.ASM", "mov\r\n");
        push(m, c.keys);
        m.fake.paste = "xyz";
        m.start("A.ASM");
        EXPECT_EQ(m.line(0), c.line);
    }
    // The colour chart: a paste turns no page.
    TestMachine m;
    m.file("A.ASM", "mov\r\n");
    m.keys({k::kAltR, P});
    m.start("A.ASM");
    EXPECT_EQ(m.row(4, 3, 7), "00H ASM");
}

} // namespace
