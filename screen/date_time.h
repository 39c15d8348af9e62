// The date and time texts of the stamp macro and the status clock, so the two never disagree.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

// "03/07/24": month, day, year modulo 100.
std::string dateText(const platform::DateTime& t);
// "09:05 am": the hour on a 12-hour clock, where hour 0 reads 12.
std::string timeText(const platform::DateTime& t);
// Wherever the texts are shown or typed, a first "0" is left out: "3/07/24", "9:05 am".
std::string_view withoutLeadingZero(std::string_view text);
