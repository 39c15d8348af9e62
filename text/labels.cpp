/*
 * Scans a line's record from its start to tell which colon ends a label and which arrow refers to
 * a local one. A comma separates the two colon tests: it breaks a label for endsLabel, while
 * listedLabelColon passes over it.
 */
#include "text/labels.h"

#include "text/text_state.h"

namespace labels {

namespace {

bool isDigit(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

std::uint8_t byteAt(const std::uint8_t* record, int column) {
    return column >= 0 && column < LineStore::kRecordSize ? record[column] : ' ';
}

} // namespace

bool breaksLabel(std::uint8_t byte) {
    return byte == ';' || byte == ',' || byte == ' ';
}

bool endsLabel(const std::uint8_t* record, int colon) {
    for (int t = 0; t < colon && t < LineStore::kRecordSize; ++t)
        if (breaksLabel(record[t])) return false;
    return true;
}

bool isLocalLabel(const std::uint8_t* record) {
    return isDigit(record[1]);
}

bool isLocalReference(const std::uint8_t* record, int arrow) {
    const std::uint8_t letter = byteAt(record, arrow + 1);
    const std::uint8_t digit = byteAt(record, arrow + 2);
    if (letter < 'A' || letter > 'z' || !isDigit(digit)) return false;
    // For "jmp >L1" the arrow is at 4, so columns 0 to 6 are searched.
    for (int t = 0; t <= arrow + 2 && t < LineStore::kRecordSize; ++t)
        if (record[t] == ';') return false;
    return true;
}

bool endsListedName(std::uint8_t byte) {
    return byte == ' ' || byte == ';';
}

// Gives the first colon's column: 1 for "a:b:", but -1 for "a b:", where the blank comes first.
int listedLabelColon(const std::uint8_t* record) {
    for (int t = 0; t < LineStore::kRecordSize; ++t) {
        if (endsListedName(record[t])) return -1;
        if (record[t] == ':') return t;
    }
    return -1;
}

} // namespace labels
