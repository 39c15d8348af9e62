#include "ui/menu.h"

#include <algorithm>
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

int frameColumn(const menu::MenuRecord& record) {
    return record.framePosition / 2 % platform::kColumns;
}

// The key names from the first "<" on stand out in blue.
void writeItemRow(Editor& ed, int offset, std::string_view text) {
    const std::size_t names = std::min(text.find('<'), text.size());
    offset = writeCells(ed, offset, text.substr(0, names), attr::kMessage);
    writeCells(ed, offset, text.substr(names), attr::kBlue);
}

void drawMenu(Editor& ed, const menu::MenuRecord& record) {
    ed.ui.frameOffset = record.framePosition;
    ed.ui.frameWidth = record.frameWidth;
    ed.ui.frameHeight = record.frameHeight;
    ed.ui.frameStyle = 0;
    ed.ui.frameAttribute = attr::kMessage;
    ed.ui.frameNoShadow = false;
    drawFrame(ed);
    writeCells(ed, record.titlePosition, record.titleText, attr::kBright);
    const int column = frameColumn(record) + 2;
    int row = menu::kFirstItemRow;
    for (std::string_view text : record.itemTexts)
        writeItemRow(ed, screenOffset(row++, column), text);
}

std::uint16_t runMenu(Editor& ed, const menu::MenuRecord& record) {
    const std::span<const std::uint16_t> codes = record.keyList;
    std::size_t selection = 2; // index into the key list: the first item
    SelectionBar bar{menu::kFirstItemRow, frameColumn(record) + 1, record.cursorColumn};
    showSelectionBar(ed, bar);

    for (;;) {
        const std::uint16_t key = readKey(ed);
        const std::uint8_t ch = keys::charOf(key);
        const int row = bar.row;
        if (ch == keys::kReturnChar) return codes[selection];
        if (ch == keys::kEscChar) return 0;
        if (key == keys::kPadLeft) return codes[0];
        if (key == keys::kPadRight) return codes[1];
        if (key == keys::kPadDown && row < record.lastRow) {
            // The separators are always the fifth and tenth rows.
            moveSelectionBar(ed, bar, row + (row == 6 || row == 11 ? 2 : 1));
            ++selection;
        } else if (key == keys::kPadUp && row > menu::kFirstItemRow) {
            moveSelectionBar(ed, bar, row - (row == 8 || row == 13 ? 2 : 1));
            --selection;
        }
    }
}

} // namespace

std::uint16_t openMenu(Editor& ed, std::uint16_t key) {
    if (keys::charOf(key) == keys::kEscChar) key = ed.menus.lastMenuKey;
    const menu::MenuRecord* record = findMenu(key);
    if (!record) return 0;
    ed.menus.lastMenuKey = key;

    drawMenu(ed, *record);
    const std::uint16_t chosen = runMenu(ed, *record);
    drawMenuBar(ed);
    placeCursor(ed, Cursor{ed.window.cursorLine, ed.window.cursorColumn});
    return chosen;
}
