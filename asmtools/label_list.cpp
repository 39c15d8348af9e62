/*
 * Builds the label list by one pass over the text's line records, and offers sorting and a search
 * by first letter on the result.
 */
#include "asmtools/label_list.h"

#include <algorithm>

#include "text/labels.h"
#include "text/line_store.h"

namespace {

// Names of two characters are the local labels ("L1:"), which the list leaves out.
constexpr int kLocalLabelColon = 2;

} // namespace

std::vector<LabelEntry> collectLabels(LineStore& text) {
    std::vector<LabelEntry> found;
    for (int line = 0; line <= text.lastLine && found.size() < kMaxLabels; ++line) {
        const std::uint8_t* record = lineRecord(text, line);
        const int colon = labels::listedLabelColon(record);
        if (colon < 0 || colon == kLocalLabelColon) continue;
        LabelEntry entry;
        entry.name.fill(' ');
        // Longer names are cut at 16 bytes; shorter ones keep the blanks, which sort \"AB\" before
        // \"ABC\".
        for (int i = 0; i < LabelEntry::kNameSize && !labels::endsListedName(record[i]); ++i)
            entry.name[static_cast<std::size_t>(i)] = record[i];
        entry.line = line;
        found.push_back(entry);
    }
    return found;
}

void sortLabels(std::vector<LabelEntry>& labels) {
    std::stable_sort(labels.begin(), labels.end(),
                     [](const LabelEntry& a, const LabelEntry& b) { return a.name < b.name; });
}

// The scan relies on sorted names. With names starting with A, C and F, a typed 'd' becomes 'D',
// finds no match and returns 1, the C entry; a letter below them all returns 0.
int letterTarget(const std::vector<LabelEntry>& labels, std::uint8_t letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<std::uint8_t>(letter - 'a' + 'A');
    int below = -1;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::uint8_t first = labels[i].name[0];
        if (first == letter) return static_cast<int>(i);
        if (first < letter) below = static_cast<int>(i);
    }
    return below < 0 ? 0 : below;
}
