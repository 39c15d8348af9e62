// The colour chart's two pages against the 256 attributes.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_machine.h"
#include "utilities/utilities.h"

namespace {

namespace k = platform::keys;

// Appends to the queue, so a call made after m.keys() adds keys that are read later.
void push(TestMachine& m, const std::vector<std::uint16_t>& keys) {
    m.fake.keyQueue.insert(m.fake.keyQueue.end(), keys.begin(), keys.end());
}

// Every sample of a page: "kLH " in 70h and "ASM" in the attribute kLh.
void expectPage(const TestMachine& m, int page) {
    for (int k = 0; k < 8; ++k) {
        for (int low = 0; low < 16; ++low) {
            // The high digit comes from the page and the sample's column, the low digit from its
            // line. On page 1 with k = 2 and low = 5 this is (8 + 2) << 4 | 5 = A5h, shown on row
            // 9 from column 21.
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
    // Each key after Alt R turns the page, so an even number ends on page 0 and an odd one on page
    // 1.
    const std::vector<Case> cases = {
        {{k::kAltR}, 0},
        {{k::kAltR, k::typed('x')}, 1},
        {{k::kAltR, k::kF5, k::kEnter}, 0},
        {{k::kAltR, k::kUp, k::kDown, k::kLeft}, 1},
    };
    for (const Case& c : cases) {
        TestMachine m;
        m.file("A.ASM", "mov\r\n");
        push(m, c.keys);
        m.start("A.ASM");
        expectPage(m, c.page);
        EXPECT_EQ(m.row(3, 2, 2), "\xda\xc4");
        // The last sample starts at 3 + 9 * 7 = 66 and ends at 72, so the right border is at
        // column 73.
        EXPECT_EQ(m.row(20, 73, 1), "\xd9");
        EXPECT_EQ(m.attrAt(21, 4), 0x08);
        EXPECT_EQ(m.fake.cursor.row, 4);
        EXPECT_EQ(m.fake.cursor.column, 8);
        EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2"); // the bottom row is not touched
    }
}

TEST(ColorChart, EscClosesOnEitherPage) {
    // Zero and two turns close from page 0, one turn from page 1.
    for (int turns : {0, 1, 2}) {
        TestMachine m;
        m.file("A.ASM", "mov\r\n");
        m.keys({k::kAltR});
        push(m, std::vector<std::uint16_t>(static_cast<std::size_t>(turns), k::kEnter));
        // The x shows where keys go after Esc: it would just turn the page if the chart were still
        // open.
        m.keys({k::kEsc, k::typed('x')});
        m.start("A.ASM");
        EXPECT_EQ(m.line(0), "xmov");
        EXPECT_EQ(m.row(10, 3, 7), std::string(7, ' ')); // the main loop's redraw removed it
    }
}

} // namespace
