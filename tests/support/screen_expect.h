// Screen expectations that read well when they fail: a row of text and, cell for cell, a
// string of attribute letters. A mismatch prints both rows as glyphs and lists the cells.
//
//   EXPECT_TRUE(screenRow(m, 24, 26, "[ Nothing to do ]", "mrrrrrrrrrrrrrrrm"));
//
// Letters: t 17h text, B 1Fh bright, c 13h comment, l 1Eh label, L 1Ch local label,
// k 30h block, K 31h column block, e 14h end marker, m 70h message, b 71h blue, r 74h red,
// d 78h dimmed, n 79h line count, o 76h block count, p F4h processing, s 08h shadow,
// w 07h the DOS screen's own; "." or a short string leaves a cell's attribute unchecked.
// In the text, "." is no wildcard: every character is compared.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "support/test_machine.h"

// The attribute a letter stands for, or -1 for "any".
int attributeOfLetter(char letter);

::testing::AssertionResult screenRow(const TestMachine& m, int row, int column,
                                     std::string_view text, std::string_view attributes = {});
