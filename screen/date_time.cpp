/*
 * Turns a platform::DateTime into fixed-width text, two digits to a number, and offers a view of
 * such text without its first zero.
 */
#include "screen/date_time.h"

namespace {

void appendTwoDigits(std::string& text, int value) {
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

} // namespace

std::string dateText(const platform::DateTime& t) {
    std::string text;
    appendTwoDigits(text, t.month);
    text += '/';
    appendTwoDigits(text, t.day);
    text += '/';
    appendTwoDigits(text, t.year % 100);
    return text;
}

std::string timeText(const platform::DateTime& t) {
    int hour = t.hour % 12;
    if (hour == 0) hour = 12;
    std::string text;
    appendTwoDigits(text, hour);
    text += ':';
    appendTwoDigits(text, t.minute);
    text += t.hour >= 12 ? " pm" : " am";
    return text;
}

std::string_view withoutLeadingZero(std::string_view text) {
    // Takes off one zero at most and returns a view into the caller's characters, which must
    // outlive it.
    if (!text.empty() && text.front() == '0') text.remove_prefix(1);
    return text;
}
