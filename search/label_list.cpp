/*
 * Builds the list of labels in a text and finds the entry a typed letter leads to. collectLabels
 * walks the line records from the top and keeps a blank-padded name with its line number;
 * sortLabels then puts the entries in name order, which letterTarget relies on to find the nearest
 * one.
 */
#include "search/label_list.h"

#include <algorithm>

#include "text/line_store.h"

namespace {

constexpr int kRecord = LineStore::kRecordSize;

bool endsName(std::uint8_t b) {
    return b == ' ' || b == ';';
}

// A label line starts in column 0 with its first ":" before any blank or ";"; names of two
// characters are the local labels, which the list leaves out.
bool isListedLabel(const std::uint8_t* record) {
    const std::uint8_t* colon = std::find(record, record + kRecord, ':');
    if (colon == record + kRecord) return false;
    if (std::any_of(record, colon + 1, endsName)) return false;
    return colon - record != 2;
}

} // namespace

std::vector<LabelEntry> collectLabels(LineStore& text) {
    std::vector<LabelEntry> labels;
    // The cap applies in text order, before sorting: labels further down are dropped.
    for (int line = 0; line <= text.lastLine && labels.size() < kMaxLabels; ++line) {
        const std::uint8_t* record = lineRecord(text, line);
        if (!isListedLabel(record)) continue;
        LabelEntry entry;
        entry.name.fill(' ');
        // The colon does not end a name, so "L10: NOP" gives "L10:".
        for (int i = 0; i < LabelEntry::kNameSize && !endsName(record[i]); ++i)
            entry.name[static_cast<std::size_t>(i)] = record[i];
        entry.line = line;
        labels.push_back(entry);
    }
    return labels;
}

void sortLabels(std::vector<LabelEntry>& labels) {
    std::stable_sort(labels.begin(), labels.end(),
                     [](const LabelEntry& a, const LabelEntry& b) { return a.name < b.name; });
}

int letterTarget(const std::vector<LabelEntry>& labels, std::uint8_t letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<std::uint8_t>(letter - 'a' + 'A');
    // With names on A, C and M, letter D gives C; a letter below A, or an empty list, gives 0.
    int below = -1;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::uint8_t first = labels[i].name[0];
        if (first == letter) return static_cast<int>(i);
        if (first < letter) below = static_cast<int>(i);
    }
    return below < 0 ? 0 : below;
}
