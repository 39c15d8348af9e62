// The texts of the assembly-source macros' notices and dialogs. "~" switches colour.
#pragma once

#include <string_view>

namespace asmtext {
inline constexpr std::string_view kLocalLabelReminder =
    " To insert a local label, ~<ALT 1>~ = L1: ~<ALT 2>~ = L2: etc, thru ~<ALT 0> ";

inline constexpr std::string_view kInsertBox = "Insert Box";
// The trailing blank pads this to the ten characters of kInsertBox, so either title fully covers
// the other.
inline constexpr std::string_view kLineDraw = "Line Draw ";
inline constexpr std::string_view kTextTitle = "Text";
// This prompt and the next two are padded to 21 characters, so each covers the whole of another
// drawn in the same place.
inline constexpr std::string_view kSelectBoxType = "Select box type      ";
inline constexpr std::string_view kBoxLength = "Box Length in Columns";
inline constexpr std::string_view kBoxHeight = "Box Height in Rows   ";
// The control codes are the code page 437 arrows left, up, down and right; C4h and CDh are its
// single and double horizontal lines.
inline constexpr std::string_view kLineDrawHint =
    " ~\x1B \x18 \x19 \x1A ~,~<F2>~ toggles \xC4 \xCD, ~<F10>~ for box characters, ~<ESC>~ to "
    "Cancel ";
inline constexpr std::string_view kCharacterListHint =
    " \x1B   \x1A ~, ~<F2>~ toggles \xC4 \xCD,  ~<Enter>~ to Select, ~<Esc>~ to Cancel ";

inline constexpr std::string_view kCursorRow = " Cursor Row";
inline constexpr std::string_view kCursorColumn = " Cursor Column";
inline constexpr std::string_view kVideoOffsetIs = "Video Offset is";
inline constexpr std::string_view kPasteHint =
    " ~Press ~<Enter>~ to Paste,  Press ~<F10>~ to Paste with Comment, ~<Esc>~ to Cancel ";
inline constexpr std::string_view kInstruction = "mov   di,      ";
// Three blanks follow Row and four follow Column; the text is 21 characters long and holds no
// numbers itself.
inline constexpr std::string_view kComment = "  ;Row   , Column    ";
} // namespace asmtext
