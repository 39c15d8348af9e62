// The texts of the search, replace and label-list boxes. "^" ends a text, "~" switches colour.
#pragma once

#include <string_view>

namespace msg {
// These names share the namespace msg with resources/messages.h, so a name used in both headers
// fails to compile where both are included.
inline constexpr std::string_view kSearchFor = "Search For:";
inline constexpr std::string_view kReplaceWith = "Replace with:";
inline constexpr std::string_view kOptionBox = "[ ]";
// The six leading blanks are part of the text, as are the six trailing ones of kCaseSensitiveGap;
// they set the distance between options on one row.
inline constexpr std::string_view kOptionBoxGap = "      [ ]";
inline constexpr std::string_view kCaseSensitive = " Case Sensitive";
inline constexpr std::string_view kCaseSensitiveGap = " Case Sensitive      ";
// As wide as kOptionBox, so one can be drawn over the other without moving what follows.
inline constexpr std::string_view kReplaceAllBox = "[X]";
inline constexpr std::string_view kFindAll = " Find all";
inline constexpr std::string_view kReplaceAll = " Replace all";
// The text opens in the key colour: the first "~" comes only after <Tab>.
inline constexpr std::string_view kSearchHelp =
    " <Tab>~ switch to option fields, ~<Down>~ Show history ";
inline constexpr std::string_view kOptionHint = " Press ~<SpaceBar>~ to change, ~<Tab>~ for next ";
inline constexpr std::string_view kNoHistory = " No History Available ";
inline constexpr std::string_view kHistoryAnswers = "OK~ <Enter>~  Cancel~ <Esc>";
inline constexpr std::string_view kNextMatch =
    " Press ~<SpaceBar>~ for next match, ~<Esc>~ to Exit ";
inline constexpr std::string_view kNotFound = " Not Found ";
// The trailing blank here and the leading one of kTime leave room for a count between them; kTime
// itself is singular.
inline constexpr std::string_view kStringFound = " String found ";
inline constexpr std::string_view kTime = " time";
inline constexpr std::string_view kReplacePrompt =
    " Press ~<Enter>~ to replace, ~<SpaceBar>~ to skip, <+>~ to Auto Replace All ";
inline constexpr std::string_view kLineTooLong = " Line too long for string ";
inline constexpr std::string_view kErrorText = "#ERROR";

inline constexpr std::string_view kLabelWord = " Label";
inline constexpr std::string_view kLabelFound = " Found";
inline constexpr std::string_view kLabelLine = "L:";
inline constexpr std::string_view kNoLabels = " No labels Found ";
// The two "~" around the comma after "A,B,C..." switch the colour back for that one character,
// before <Esc> takes the key colour again.
inline constexpr std::string_view kLabelHelp =
    " Press ~<Enter>~ to jump to label, ~<F2>~ to sort, ~A,B,C...~,~ <Esc>~ to cancel ";
} // namespace msg
