#include <gtest/gtest.h>

#include "core/editor.h"
#include "soak/invariants.h"
#include "soak/soak.h"
#include "support/test_machine.h"

namespace {

// A few thousand seeded keys; a failure prints the seed, the key count and the keys before it,
// so that the same run can be repeated with mivo_soak.
TEST(Soak, RandomKeysKeepTheTextAndTheFilesSound) {
    std::uint64_t startUpBreaks = 0;
    for (const SoakOptions options :
         {SoakOptions{4000, 1, 0xA000}, SoakOptions{3000, 2, 0x2000, 660}}) {
        const SoakReport report = runSoak(options);
        EXPECT_EQ(report.fault, "") << describe(report, options);
        EXPECT_EQ(report.keys, options.keys) << describe(report, options);
        EXPECT_GT(report.filesWritten, 0u) << describe(report, options);
        startUpBreaks += report.startUpBreaks;
    }
    EXPECT_GT(startUpBreaks, 0u) << "no break reached start-up";
}

// The checks the soak and the fuzz targets rely on see each kind of broken store.
TEST(SoakInvariants, ReportBrokenLineStores) {
    struct Case {
        const char* what;
        void (*breakIt)(LineStore&);
        bool loaded;
    };
    const Case cases[] = {
        {"shared record", [](LineStore& s) { s.table[2] = s.table[1]; }, false},
        {"record past heapTop",
         [](LineStore& s) { s.table[1] = static_cast<std::uint16_t>(s.heapTop); }, false},
        {"heapTop past the heap", [](LineStore& s) { s.heapTop = s.heapRecords + 1; }, false},
        {"lastLine past the table", [](LineStore& s) { s.lastLine = LineStore::kTableSize; },
         false},
        {"negative lastLine", [](LineStore& s) { s.lastLine = -1; }, false},
        {"over the line limit", [](LineStore& s) { s.lineLimit = 1; }, true},
    };
    for (const Case& c : cases) {
        TestMachine m;
        Editor& ed = m.load("T.ASM");
        setLines(ed, {"a", "b", "c"});
        EXPECT_EQ(lineStoreFault(ed, c.loaded), "") << c.what;
        c.breakIt(ed.text);
        EXPECT_NE(lineStoreFault(ed, c.loaded), "") << c.what;
    }
}

} // namespace
