/*
 * Draws a pull-down menu from its table record, lets a key or a click choose from it and hands
 * back a key code; nothing is executed here. openMenu finds the record, drawMenu paints it, and
 * runMenu loops on input until it has a code, asking clickInMenu what each mouse event means.
 * drawMenu also sets the frame parameters in ed.ui, from which the selection bar takes its width,
 * so it has to run before runMenu.
 */
#include "ui/menu.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/editor.h"
#include "platform/keys.h"
#include "resources/menus.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/ui.h"

namespace {

namespace keys = platform::keys;

const menu::MenuRecord* findMenu(std::uint16_t key) {
    for (const menu::MenuRecord& record : menu::kMenuTable)
        if (record.menuKey == key) return &record;
    return nullptr;
}

// framePosition is a video offset with two bytes to a cell: on 80 columns, offset 180 is cell 90,
// which is column 10 of row 1.
int frameColumn(const menu::MenuRecord& record) {
    return record.framePosition / 2 % platform::kColumns;
}

// The key names from the first "<" on stand out in blue.
void writeItemRow(Editor& ed, int offset, std::string_view text) {
    // Without a "<", find gives npos; cut to the text's size, it makes the whole text plain and
    // leaves the second substr empty instead of out of range.
    const std::size_t names = std::min(text.find('<'), text.size());
    offset = writeCells(ed, offset, text.substr(0, names), attr::kMessage);
    writeCells(ed, offset, text.substr(names), attr::kBlue);
}

void drawMenu(Editor& ed, const menu::MenuRecord& record) {
    ed.ui.frameOffset = record.framePosition;
    ed.ui.frameWidth = record.frameWidth;
    ed.ui.frameHeight = record.frameHeight;
    ed.ui.frameStyle = 0;
    drawFrame(ed);
    writeCells(ed, record.titlePosition, record.titleText, attr::kBright);
    const int column = frameColumn(record) + 2;
    int row = menu::kFirstItemRow;
    for (std::string_view text : record.itemTexts)
        writeItemRow(ed, screenOffset(row++, column), text);
}

// What a click means to an open menu: an item's code, another menu's key, 0 to close, or
// none (a separator, the frame itself, another button).
std::optional<std::uint16_t> clickInMenu(const menu::MenuRecord& record,
                                         const platform::MouseEvent& e) {
    if (!e.leftPress()) return std::nullopt;
    // Titles are tested before the frame, or a click on another title would count as one outside
    // the menu and merely close it.
    if (const std::uint16_t other = menuKeyAt(e.row, e.column))
        return other == record.menuKey ? 0 : other; // its own title closes it
    const int left = frameColumn(record);
    const int bottom = menu::kFrameRow + record.frameHeight - 1;
    if (e.row < menu::kFrameRow || e.row > bottom || e.column < left ||
        e.column >= left + record.frameWidth)
        return 0;
    // Past this test the row lies between the first and last item rows, which the indexing of
    // itemTexts below relies on.
    if (e.row < menu::kFirstItemRow || e.row > record.lastRow || e.column == left ||
        e.column == left + record.frameWidth - 1)
        return std::nullopt;
    // Separators have a row but no code, so they are not counted. With rows A, B, rule, C, a click
    // on C passes A and B and ends at index 4, the third item's code.
    std::size_t code = 2; // the items' codes follow the two neighbours
    for (int row = menu::kFirstItemRow; row < e.row; ++row)
        if (record.itemTexts[static_cast<std::size_t>(row - menu::kFirstItemRow)][0] !=
            menu::kRule[0])
            ++code;
    if (record.itemTexts[static_cast<std::size_t>(e.row - menu::kFirstItemRow)][0] ==
        menu::kRule[0])
        return std::nullopt;
    return record.keyList[code];
}

// The key list holds the left neighbour's menu key, then the right one's, then the items' codes.
// bar.row and selection must move together, since Enter looks only at selection.
std::uint16_t runMenu(Editor& ed, const menu::MenuRecord& record) {
    const std::span<const std::uint16_t> codes = record.keyList;
    std::size_t selection = 2; // index into the key list: the first item
    SelectionBar bar{menu::kFirstItemRow, frameColumn(record) + 1, record.cursorColumn};
    showSelectionBar(ed, bar);

    for (;;) {
        const platform::Input in = readInput(ed);
        if (in.mouse) {
            // The test is for a value being present, not for a nonzero one: a 0 closes the menu,
            // while an empty result keeps it open.
            if (const auto chosen = clickInMenu(record, *in.mouse)) return *chosen;
            continue;
        }
        const std::uint16_t key = in.key;
        const std::uint8_t ch = keys::charOf(key);
        const int row = bar.row;
        if (ch == keys::kReturnChar) return codes[selection];
        if (ch == keys::kEscChar) return 0;
        if (key == keys::kPadLeft) return codes[0];
        if (key == keys::kPadRight) return codes[1];
        if (key == keys::kPadDown && row < record.lastRow) {
            // The separators are always the fifth and tenth rows.
            moveSelectionBar(ed, bar, row + (row == 6 || row == 11 ? 2 : 1));
            // One step in the key list even when the bar jumps two rows: Down from row 6 lands on
            // 8, and Up from 8 returns to 6. A menu with separators on other rows would put the
            // two out of step.
            ++selection;
        } else if (key == keys::kPadUp && row > menu::kFirstItemRow) {
            moveSelectionBar(ed, bar, row - (row == 8 || row == 13 ? 2 : 1));
            --selection;
        }
    }
}

} // namespace

std::uint16_t menuKeyAt(int row, int column) {
    if (row != menu::kBarRow) return 0;
    for (const menu::MenuRecord& record : menu::kMenuTable) {
        // A title covers exactly its text: at offset 20 with six characters it answers for columns
        // 10 to 15, and the gaps between titles give 0.
        const int first = record.titlePosition / 2 % platform::kColumns;
        if (column >= first && column < first + static_cast<int>(record.titleText.size()))
            return record.menuKey;
    }
    return 0;
}

std::uint16_t openMenu(Editor& ed, std::uint16_t key) {
    if (keys::charOf(key) == keys::kEscChar) key = ed.menus.lastMenuKey;
    const menu::MenuRecord* record = findMenu(key);
    if (!record) return 0;
    // Stored only once the record is found, so a key without a menu never becomes the one Esc
    // reopens.
    ed.menus.lastMenuKey = key;

    drawMenu(ed, *record);
    const std::uint16_t chosen = runMenu(ed, *record);
    drawMenuBar(ed);
    // The selection bar took the hardware cursor into the menu; this returns it to the window's
    // position in the text.
    placeCursor(ed, Cursor{ed.window.cursorLine, ed.window.cursorColumn});
    return chosen;
}
