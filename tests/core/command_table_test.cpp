#include <gtest/gtest.h>

#include <set>

#include "core/commands.h"

TEST(CommandTable, HoldsEveryRowOnce) {
    const auto& table = commandKeyTable();
    EXPECT_EQ(table.size(), 106u);
    std::set<std::uint16_t> codes;
    for (const CommandRow& row : table) {
        EXPECT_TRUE(codes.insert(row.key).second) << std::hex << row.key;
        EXPECT_NE(row.handler, nullptr);
    }
}
