// The label list of the jump-to-label command: collected from the line starts, kept in text
// order or sorted by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct LineStore;

struct LabelEntry {
    static constexpr int kNameSize = 16;
    std::array<std::uint8_t, kNameSize> name{}; // blank padded
    int line = 0;                               // line position

    std::string_view nameText() const {
        return {reinterpret_cast<const char*>(name.data()), name.size()};
    }
};

inline constexpr int kMaxLabels = 256;

// The label lines of the text in text order, at most kMaxLabels.
std::vector<LabelEntry> collectLabels(LineStore& text);
// By the 16 name bytes as unsigned values; equal names keep their text order.
void sortLabels(std::vector<LabelEntry>& labels);
// The entry a typed letter selects in a sorted list: the first name beginning with the
// letter (folded to upper case); else the last one below it; else the first entry.
int letterTarget(const std::vector<LabelEntry>& labels, std::uint8_t letter);
