#include "ui/menu.h"

#include <algorithm>
#include <span>

#include "core/editor.h"
#include "resources/menus.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/ui.h"

namespace {

constexpr std::uint16_t kDown = 0x5000, kUp = 0x4800, kLeft = 0x4B00, kRight = 0x4D00;
constexpr std::uint8_t kEnterChar = 0x0D, kEscChar = 0x1B;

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

// Moves the selection bar and the cursor from one item row to another.
void moveSelection(Editor& ed, const menu::MenuRecord& record, int from, int to) {
    const int column = frameColumn(record) + 1;
    unhighlightRow(ed, screenOffset(from, column));
    highlightRow(ed, screenOffset(to, column));
    setCursorPosition(ed, to, record.cursorColumn);
}

std::uint16_t runMenu(Editor& ed, const menu::MenuRecord& record) {
    const std::span<const std::uint16_t> keys = record.keyList;
    int row = menu::kFirstItemRow;
    std::size_t selection = 2; // index into the key list: the first item
    setCursorPosition(ed, row, record.cursorColumn);
    highlightRow(ed, screenOffset(row, frameColumn(record) + 1));

    for (;;) {
        const std::uint16_t key = readKey(ed);
        const std::uint8_t ch = key & 0xFF;
        if (ch == kEnterChar) return keys[selection];
        if (ch == kEscChar) return 0;
        if (key == kLeft) return keys[0];
        if (key == kRight) return keys[1];
        if (key == kDown && row < record.lastRow) {
            // The separators are always the fifth and tenth rows.
            const int to = row + (row == 6 || row == 11 ? 2 : 1);
            moveSelection(ed, record, row, to);
            row = to;
            ++selection;
        } else if (key == kUp && row > menu::kFirstItemRow) {
            const int to = row - (row == 8 || row == 13 ? 2 : 1);
            moveSelection(ed, record, row, to);
            row = to;
            --selection;
        }
    }
}

} // namespace

std::uint16_t openMenu(Editor& ed, std::uint16_t key) {
    if ((key & 0xFF) == kEscChar) key = ed.menus.lastMenuKey;
    const menu::MenuRecord* record = findMenu(key);
    if (!record) return 0;
    ed.menus.lastMenuKey = key;

    drawMenu(ed, *record);
    const std::uint16_t chosen = runMenu(ed, *record);
    drawMenuBar(ed);
    placeCursor(ed, Cursor{ed.window.cursorLine, ed.window.cursorColumn});
    return chosen;
}

void highlightRow(Editor& ed, int offset) {
    setAttribute(ed, offset, ed.ui.frameWidth - 2, attr::kBright);
}

void unhighlightRow(Editor& ed, int offset) {
    std::uint8_t a = attr::kMessage;
    for (int i = 0; i < ed.ui.frameWidth - 2; ++i, offset += 2) {
        if (offset < 0 || offset >= platform::kRows * platform::kColumns * 2) return;
        const std::uint8_t ch = ed.machine.video[static_cast<std::size_t>(offset / 2)].ch;
        if (ch == '<' || ch == '[') a = attr::kBlue;
        setAttribute(ed, offset, 1, a);
    }
}
