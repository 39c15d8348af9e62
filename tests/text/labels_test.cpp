/*
 * Checks the label rules on raw line records: which colon ends a label, which line begins with a
 * local label and which '>' refers forward to one. Case lines are copied into blank-filled
 * records, and the functions under test get the column to judge.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "text/labels.h"
#include "text/line_store.h"

namespace {

using Record = std::array<std::uint8_t, LineStore::kRecordSize>;

Record record(const std::string& text) {
    Record r;
    // The array carries no length, so blanks stand for everything after the text.
    r.fill(' ');
    std::memcpy(r.data(), text.data(), std::min(text.size(), r.size()));
    return r;
}

// Columns count from 0. In "a:b:" the colon at 3 still ends a label despite the earlier colon,
// while a leading blank or a comma prevents it.
TEST(Labels, ColonEndsALabelOnlyWithNothingBreakingBeforeIt) {
    struct Case {
        std::string line;
        int colon;
        bool label;
    } cases[] = {
        {"start: mov ax,1", 5, true}, {"a:b:", 3, true},  {" start:", 6, false},
        {"x,y:", 3, false},           {"; c:", 3, false}, {":", 0, true},
        {"mov ax,[bx]:", 11, false},
    };
    for (const Case& c : cases) {
        const Record r = record(c.line);
        EXPECT_EQ(labels::endsLabel(r.data(), c.colon), c.label) << c.line;
    }
}

TEST(Labels, LocalLabelsAndTheirForwardReferences) {
    EXPECT_TRUE(labels::isLocalLabel(record("L1:").data()));
    EXPECT_FALSE(labels::isLocalLabel(record("LOOP:").data()));
    struct Case {
        std::string line;
        int arrow;
        bool reference;
    } cases[] = {
        {" jmp >L1", 5, true}, {" jmp >l9", 5, true}, {" jmp >1L", 5, false},
        {" ; >L1", 3, false},  {" jmp >L", 5, false}, {" cmp al,>", 8, false},
    };
    for (const Case& c : cases) {
        const Record r = record(c.line);
        EXPECT_EQ(labels::isLocalReference(r.data(), c.arrow), c.reference) << c.line;
    }
    // At the record's end the missing characters read as blanks.
    Record end = record(std::string(94, 'x') + ">L");
    // '>' is at 94 and 'L' at 95, so the digit would be byte 96, one past the record.
    EXPECT_FALSE(labels::isLocalReference(end.data(), 94));
}

} // namespace
