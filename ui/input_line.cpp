// Placeholder until this file is written.
#include "ui/input_line.h"
#include "core/editor.h"
#include <cstdlib>

FieldResult editField(Editor&, const Field&) {
    std::abort();
}
std::uint16_t parseNumber(std::string_view) {
    std::abort();
}
std::string_view fieldText(const std::vector<std::uint8_t>&) {
    std::abort();
}
