// The colour chart's two pages against the 256 attributes, and the paste pseudo-key in every
// utility's own loop.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_machine.h"
#include "utilities/utilities.h"

namespace {

namespace k = platform::keys;
const std::uint16_t kAltR = k::altKey('r');

void push(TestMachine& m, const std::vector<std::uint16_t>& keys) {
    m.fake.keyQueue.insert(m.fake.keyQueue.end(), keys.begin(), keys.end());
}

// Every sample of a page: "kLH " in 70h and "ASM" in the attribute kLh.
void expectPage(const TestMachine& m, int page) {
    for (int k = 0; k < 8; ++k) {
        for (int low = 0; low < 16; ++low) {
            const int a = (page * 8 + k) << 4 | low;
            const int row = 4 + low, column = 3 + 9 * k;
            SCOPED_TRACE(a);
            EXPECT_EQ(m.row(row, column, 7), hexText(static_cast<std::uint32_t>(a), 2) + "H ASM");
            for (int i = 0; i < 4; ++i) EXPECT_EQ(m.attrAt(row, column + i), 0x70);
            for (int i = 4; i < 7; ++i) EXPECT_EQ(m.attrAt(row, column + i), a);
        }
    }
}

TEST(ColorChart, PagesShowAllAttributesAndTurnOnAnyKey) {
    struct Case {
        std::vector<std::uint16_t> keys;
        int page;
    };
    const std::vector<Case> cases = {
        {{kAltR}, 0},
        {{kAltR, k::typed('x')}, 1},
        {{kAltR, k::kF5, k::kEnter}, 0},
        {{kAltR, k::kUp, k::kDown, k::kLeft}, 1},
    };
    for (const Case& c : cases) {
        TestMachine m;
        m.file("A.ASM", "mov\r\n");
        push(m, c.keys);
        m.start("A.ASM");
        expectPage(m, c.page);
        EXPECT_EQ(m.row(3, 2, 2), "\xda\xc4");
        EXPECT_EQ(m.row(20, 73, 1), "\xd9");
        EXPECT_EQ(m.attrAt(21, 4), 0x08);
        EXPECT_EQ(m.fake.cursor.row, 4);
        EXPECT_EQ(m.fake.cursor.column, 8);
        EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2"); // the bottom row is not touched
    }
}

TEST(ColorChart, EscClosesOnEitherPage) {
    for (int turns : {0, 1, 2}) {
        TestMachine m;
        m.file("A.ASM", "mov\r\n");
        m.keys({kAltR});
        push(m, std::vector<std::uint16_t>(static_cast<std::size_t>(turns), k::kEnter));
        m.keys({k::kEsc, k::typed('x')});
        m.start("A.ASM");
        EXPECT_EQ(m.line(0), "xmov");
        EXPECT_EQ(m.row(10, 3, 7), std::string(7, ' ')); // the main loop's redraw removed it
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
        {"colour chart", {kAltR, P, k::kEsc}, "mov"},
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
    m.keys({kAltR, P});
    m.start("A.ASM");
    expectPage(m, 0);
}

} // namespace
