// The menu table: the seven pull-down menus in bar order, their item rows and the key code
// each item hands to the main loop.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/keys.h"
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

namespace keys = platform::keys;

inline constexpr std::uint16_t kFileKey = keys::kAltF, kWindowKey = keys::kAltW;
inline constexpr std::uint16_t kBlockKey = keys::kAltB, kSearchKey = keys::kAltS;
inline constexpr std::uint16_t kTextKey = keys::kAltT, kOtherKey = keys::kAltO;
inline constexpr std::uint16_t kHelpKey = keys::kAltH;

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
    kHelpKey,       kWindowKey, //
    keys::kF3,                  // New File: the load command
    keys::kF3,                  //
    keys::kF2,                  //
    keys::kShiftF2,             //
    keys::kAltX,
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
    kFileKey,       kBlockKey, //
    keys::kCtrlW,              //
    keys::kAltF6,              //
    keys::kF6,                 //
    keys::kShiftF6,            //
    keys::kCtrlF6,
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
    kWindowKey,          kSearchKey, //
    keys::kF7,                       //
    keys::kShiftF7,                  //
    keys::kCtrlIns,                  //
    keys::kShiftIns,                 //
    keys::kShiftDel,                 //
    keys::kCtrlPadPlus,              //
    keys::kCtrlPadMinus,             //
    keys::kCtrlF8,                   //
    keys::kCtrlF2,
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
    kBlockKey,      kTextKey, //
    keys::kF5,                //
    keys::kShiftF5,           //
    keys::kCtrlF5,            //
    keys::kAltG,              //
    keys::kAltP,              //
    keys::kCtrlP,             //
    keys::kAltJ,              //
    keys::kAltE,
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
    kSearchKey,
    kOtherKey,             //
    keys::kAltBackspace,   //
    keys::kAltU,           //
    keys::kAltL,           //
    keys::kCtrlB,          //
    keys::kCtrlS,          //
    keys::kF9,             //
    keys::kAltF9,          //
    keys::kAltD,           //
    keys::kAltSemicolon,   //
    keys::kMenuLocalLabel, //
    keys::kAltF12,         //
    keys::kAltF11,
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
    kTextKey,     kHelpKey, //
    keys::kAltA,            //
    keys::kAltK,            //
    keys::kCtrlK,           //
    keys::kAltV,            //
    keys::kAltR,            //
    keys::kAltC,            //
    keys::kF11,             //
    keys::kF12,
};

inline constexpr std::array<std::string_view, 2> kHelpItems = {
    "Command Key List    <F1>", //
    "About Mivo     <Ctrl F1>",
};
inline constexpr std::array<std::uint16_t, 2 + 2> kHelpKeys = {
    kOtherKey,
    kFileKey,  //
    keys::kF1, //
    keys::kCtrlF1,
};

constexpr MenuRecord menuRecord(std::uint16_t key, std::span<const std::uint16_t> codes,
                                std::span<const std::string_view> items, int column,
                                int titleLength, int width, int cursorColumn) {
    const int rows = static_cast<int>(items.size());
    return {key,
            codes,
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
