// The menu table: the seven pull-down menus in bar order, their item rows and the key code
// each item hands to the main loop.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/platform.h"
#include "resources/messages.h"

namespace menu {

struct MenuRecord {
    std::uint16_t menuKey;                       // the key that opens this menu
    std::span<const std::uint16_t> keyList;      // left neighbour, right neighbour, one per item
    std::span<const std::string_view> itemTexts; // one per row, frameWidth - 4 characters each
    int titlePosition;                           // video offset of the title on the menu bar
    int framePosition;                           // video offset of the frame's top-left corner
    std::string_view titleText;                  // the title inside the bar text, with its length
    int frameWidth;                              // borders included
    int frameHeight;                             // item rows plus 2
    int cursorColumn;                            // where the hardware cursor stands
    int lastRow;                                 // screen row of the last item
};

inline constexpr int kBarRow = 1;
inline constexpr int kFrameRow = 2;
inline constexpr int kFirstItemRow = 3;

inline constexpr std::uint16_t kFileKey = 0x2100, kWindowKey = 0x1100, kBlockKey = 0x3000;
inline constexpr std::uint16_t kSearchKey = 0x1F00, kTextKey = 0x1400, kOtherKey = 0x1800;
inline constexpr std::uint16_t kHelpKey = 0x2300;

// Separator rows: C4h as wide as the items of their menu.
inline constexpr std::string_view kRule = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                          "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                          "\xC4\xC4\xC4\xC4\xC4";

inline constexpr std::array<std::string_view, 6> kFileItems = {
    "New File                 ", //
    "Load File            <F3>", //
    "Save File            <F2>", //
    "Save File As... <Shft F2>", //
    kRule.substr(0, 25),         //
    "Exit Mivo         <Alt X>",
};
inline constexpr std::array<std::uint16_t, 2 + 5> kFileKeys = {
    kHelpKey, kWindowKey, //
    0x3D00,               // New File: the load command's F3
    0x3D00,               // F3
    0x3C00,               // F2
    0x5500,               // Shift F2
    0x2D00,               // Alt X
};

inline constexpr std::array<std::string_view, 6> kWindowItems = {
    "Open        <Ctrl W>", //
    "Close       <Alt F6>", //
    "Next            <F6>", //
    "Previous   <Shft F6>", //
    kRule.substr(0, 20),    //
    "List       <Ctrl F6>",
};
inline constexpr std::array<std::uint16_t, 2 + 5> kWindowKeys = {
    kFileKey, kBlockKey, //
    0x1117,              // Ctrl W
    0x6D00,              // Alt F6
    0x4000,              // F6
    0x5900,              // Shift F6
    0x6300,              // Ctrl F6
};

inline constexpr std::array<std::string_view, 11> kBlockItems = {
    "Block Mark Lines         <F7>", //
    "Block Mark Columns  <Shft F7>", //
    "Copy to Buffer     <Ctrl Ins>", //
    "Paste from Buffer  <Shft Ins>", //
    kRule.substr(0, 29),             //
    "Cut To Buffer      <Shft Del>", //
    "Copy and Append    <Ctrl [+]>", //
    "Cut and Append     <Ctrl [-]>", //
    "Delete Block        <Ctrl F8>", //
    kRule.substr(0, 29),             //
    "Save Block to Disk  <Ctrl F2>",
};
inline constexpr std::array<std::uint16_t, 2 + 9> kBlockKeys = {
    kWindowKey, kSearchKey, //
    0x4100,                 // F7
    0x5A00,                 // Shift F7
    0x9200,                 // Ctrl Ins
    0x5230,                 // Shift Ins
    0x532E,                 // Shift Del
    0x9000,                 // Ctrl grey +
    0x8E00,                 // Ctrl grey -
    0x6500,                 // Ctrl F8
    0x5F00,                 // Ctrl F2
};

inline constexpr std::array<std::string_view, 9> kSearchItems = {
    "Search for Text         <F5>", //
    "Search and Replace <Shft F5>", //
    "Repeat Last Search <Ctrl F5>", //
    "Go to Line Number... <Alt G>", //
    kRule.substr(0, 28),            //
    "Push File Position   <Alt P>", //
    "Pop File Position   <Ctrl P>", //
    "Jump to Label        <Alt J>", //
    "Find next #ERROR     <Alt E>",
};
inline constexpr std::array<std::uint16_t, 2 + 8> kSearchKeys = {
    kBlockKey, kTextKey, //
    0x3F00,              // F5
    0x5800,              // Shift F5
    0x6200,              // Ctrl F5
    0x2200,              // Alt G
    0x1900,              // Alt P
    0x1910,              // Ctrl P
    0x2400,              // Alt J
    0x1200,              // Alt E
};

inline constexpr std::array<std::string_view, 14> kTextItems = {
    "Undo                   <Alt BS>", //
    "Upper Case              <Alt U>", //
    "Lower Case              <Alt L>", //
    "Insert Box / Line Draw <Ctrl B>", //
    kRule.substr(0, 31),               //
    "String Data Macro      <Ctrl S>", //
    "Comment Lines Macro        <F9>", //
    "UnComment Line Macro   <Alt F9>", //
    "Insert Date Time Stamp  <Alt D>", //
    kRule.substr(0, 31),               //
    "Insert Comment Header   <Alt ;>", //
    "Insert Local Label      <Alt #>", //
    "Print File            <Alt F12>", //
    "Print Marked Block    <Alt F11>",
};
inline constexpr std::array<std::uint16_t, 2 + 12> kTextKeys = {
    kSearchKey, kOtherKey, //
    0x0E00,                // Alt Backspace
    0x1600,                // Alt U
    0x2600,                // Alt L
    0x3002,                // Ctrl B
    0x1F13,                // Ctrl S
    0x4300,                // F9
    0x7000,                // Alt F9
    0x2000,                // Alt D
    0x2700,                // Alt ;
    0x1111,                // the insert-local-label code of the command table
    0x8C00,                // Alt F12
    0x8B00,                // Alt F11
};

inline constexpr std::array<std::string_view, 9> kOtherItems = {
    "Ascii Utility     <Alt A>", //
    "Key Scan Utility  <Alt K>", //
    "Raw Scan Utility <Ctrl K>", //
    "Video Offsets     <Alt V>", //
    kRule.substr(0, 25),         //
    "Color Chart       <Alt R>", //
    "Calculator        <Alt C>", //
    "Shell to Dos        <F11>", //
    "Run Make.Bat/make   <F12>",
};
inline constexpr std::array<std::uint16_t, 2 + 8> kOtherKeys = {
    kTextKey, kHelpKey, //
    0x1E00,             // Alt A
    0x2500,             // Alt K
    0x250B,             // Ctrl K
    0x2F00,             // Alt V
    0x1300,             // Alt R
    0x2E00,             // Alt C
    0x8500,             // F11
    0x8600,             // F12
};

inline constexpr std::array<std::string_view, 2> kHelpItems = {
    "Command Key List    <F1>", //
    "About Mivo     <Ctrl F1>",
};
inline constexpr std::array<std::uint16_t, 2 + 2> kHelpKeys = {
    kOtherKey, kFileKey, //
    0x3B00,              // F1
    0x5E00,              // Ctrl F1
};

constexpr MenuRecord menuRecord(std::uint16_t key, std::span<const std::uint16_t> keys,
                                std::span<const std::string_view> items, int column,
                                int titleLength, int width, int cursorColumn) {
    const int rows = static_cast<int>(items.size());
    return {key,
            keys,
            items,
            platform::screenOffset(kBarRow, column),
            platform::screenOffset(kFrameRow, column),
            msg::kMenuBar.substr(static_cast<std::size_t>(column),
                                 static_cast<std::size_t>(titleLength)),
            width,
            rows + 2,
            cursorColumn,
            kFirstItemRow + rows - 1};
}

inline constexpr std::array<MenuRecord, 7> kMenuTable = {{
    menuRecord(kFileKey, kFileKeys, kFileItems, 0, 4, 29, 2),
    menuRecord(kWindowKey, kWindowKeys, kWindowItems, 7, 6, 24, 8),
    menuRecord(kBlockKey, kBlockKeys, kBlockItems, 16, 5, 33, 17),
    menuRecord(kSearchKey, kSearchKeys, kSearchItems, 24, 6, 32, 25),
    menuRecord(kTextKey, kTextKeys, kTextItems, 33, 4, 35, 34),
    menuRecord(kOtherKey, kOtherKeys, kOtherItems, 40, 5, 29, 41),
    menuRecord(kHelpKey, kHelpKeys, kHelpItems, 48, 4, 28, 49),
}};

} // namespace menu
