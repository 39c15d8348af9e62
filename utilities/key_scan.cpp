// The key scan, which looks a key up in the key-name table and pastes one of its codes, and
// the raw scan, which types the code of every key pressed.
#include "core/editor.h"
#include "edit/editing.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/selection_bar.h"
#include "ui/ui.h"
#include "utilities/utilities.h"

namespace {

namespace keys = platform::keys;

// All attributes but the last share background 4, so the selected field stands out by its
// background too.
constexpr std::uint8_t kBoxAttr = 0x47, kLabelAttr = 0x4F, kValueAttr = 0x4E, kSelectedAttr = 0x17;
constexpr int kValueColumn = 62, kValueWidth = 13;
constexpr int kNameRow = 6, kFirstFieldRow = 8;
constexpr int kFields = 4;
// Shift, Alt or Scroll Lock keep a key from being looked up.
constexpr std::uint8_t kNoLookup =
    keys::kRightShiftHeld | keys::kLeftShiftHeld | keys::kAltHeld | keys::kScrollLockOn;

// Fields stand on every second row, 8, 10, 12 and 14 for fields 0 to 3; the rows between hold the
// dividing lines.
int fieldRow(int field) {
    return kFirstFieldRow + 2 * field;
}

void drawKeyScanBox(Editor& ed) {
    drawFrameAt(ed, 3, 50, 26, 18, 1, {.attribute = kBoxAttr});
    writeCells(ed, screenOffset(4, 53), "Press any single key", kLabelAttr);
    // Each divider is 1 + 9 + 1 + 14 + 1 = 26 cells, the width of the frame. Its junction
    // therefore falls in column 50 + 1 + 9 = 60, where the vertical line of rows 6 to 14 runs; a
    // change to one of these numbers has to be carried into the others.
    for (const auto& [row, junction] : {std::pair{5, 0xD1}, std::pair{15, 0xCF}}) {
        int at = fillCells(ed, screenOffset(row, 50), 1, 0xC6, kBoxAttr);
        at = fillCells(ed, at, 9, 0xCD, kBoxAttr);
        at = fillCells(ed, at, 1, static_cast<std::uint8_t>(junction), kBoxAttr);
        at = fillCells(ed, at, 14, 0xCD, kBoxAttr);
        fillCells(ed, at, 1, 0xB5, kBoxAttr);
    }
    for (int row = 6; row <= 14; ++row) fillCells(ed, screenOffset(row, 60), 1, 0xB3, kBoxAttr);
    constexpr std::array<std::string_view, 5> kLabels = {"Key", "Normal", "Shift", "Alt",
                                                         "Control"};
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        writeCells(ed, screenOffset(kNameRow + 2 * static_cast<int>(i), 52), kLabels[i],
                   kLabelAttr);
    constexpr std::array<std::string_view, 4> kHelp = {
        "Switch       <Alt Tab>", "Paste Field <Shft Ins>", "add Comment <Ctrl Ins>",
        "Exit         <Alt Esc>"};
    for (std::size_t i = 0; i < kHelp.size(); ++i)
        writeCells(ed, screenOffset(16 + static_cast<int>(i), 52), kHelp[i], kLabelAttr);
    for (int row = 7; row <= 13; row += 2)
        fillCells(ed, screenOffset(row, kValueColumn), 12, 0xC4, kBoxAttr);
}

// The five cells of a field: the code and "H"; without a code, blanks, and for Normal and
// Shift still the "H".
std::string fieldCells(int row, int field) {
    const std::uint16_t code =
        keyNameTable()[static_cast<std::size_t>(row)].codes[static_cast<std::size_t>(field)];
    if (code != kNoCode) return hexText(code, 4) + "H";
    return field < 2 ? "    H" : "     ";
}

// Gives cells back the attribute that writeField uses; fieldBar passes this function along with
// the bar.
void plainField(Editor& ed, int offset, int width) {
    setAttribute(ed, offset, width, kValueAttr);
}

// The selected field's code and "H" (or blank), the cursor on its first cell.
SelectionBar fieldBar(int field) {
    return {fieldRow(field), kValueColumn, kValueColumn, 5, kSelectedAttr, plainField};
}

void writeField(Editor& ed, int row, int field) {
    writeCells(ed, screenOffset(fieldRow(field), kValueColumn), fieldCells(row, field), kValueAttr);
}

// `row` must be a valid table row, since it indexes the table unchecked. It becomes the remembered
// row that nextField and pasteField work on.
void showKey(Editor& ed, int row) {
    ed.utilities.keyRow = row;
    const KeyRow& key = keyNameTable()[static_cast<std::size_t>(row)];
    // Blanks the name row and all field rows first, so nothing of a longer earlier name stays. The
    // 13 cells are columns 62 to 74, just enough for "[Right Arrow]" and one short of the frame's
    // right edge in column 75.
    for (int r = kNameRow; r <= fieldRow(kFields - 1); r += 2)
        fillCells(ed, screenOffset(r, kValueColumn), kValueWidth, ' ', kBoxAttr);
    for (int field = 0; field < kFields; ++field) writeField(ed, row, field);
    // The Shift code and its "H" fill columns 62 to 66, so the dash in 68 and the character in 70
    // stand clear of them and of the selection bar.
    if (key.shifted != 0) {
        writeCells(ed, screenOffset(fieldRow(1), 68), "-", kBoxAttr);
        fillCells(ed, screenOffset(fieldRow(1), 70), 1, static_cast<std::uint8_t>(key.shifted),
                  kValueAttr);
    }
    writeCells(ed, screenOffset(kNameRow, kValueColumn), key.name, kValueAttr);
    // Each showing selects Normal again, whatever field was selected before.
    ed.utilities.keyField = 0;
    showSelectionBar(ed, fieldBar(0));
}

void nextField(Editor& ed) {
    UtilityState& u = ed.utilities;
    if (u.keyRow < 0) return;
    // Control is the last field; showing the key again wraps the selection round to Normal.
    if (u.keyField == kFields - 1) return showKey(ed, u.keyRow);
    // The bar must be built before keyField moves on, because it describes the field being left.
    SelectionBar bar = fieldBar(u.keyField);
    ++u.keyField;
    writeField(ed, u.keyRow, u.keyField);
    moveSelectionBar(ed, bar, fieldRow(u.keyField));
}

// Inserts the selected field's text at the cursor and returns the cursor after it. Before the
// first lookup there is no row, and the cursor comes back unchanged.
Cursor pasteField(Editor& ed, Cursor c, bool comment) {
    UtilityState& u = ed.utilities;
    if (u.keyRow < 0) return c;
    c = insertText(ed, c, keyFieldText(u.keyRow, u.keyField, comment));
    // The view is redrawn first and the box after it, so that the box ends up on top. showKey then
    // selects Normal again, so a second paste in a row inserts the Normal code, even if the first
    // inserted the Alt code.
    redrawView(ed, c);
    drawKeyScanBox(ed);
    showKey(ed, u.keyRow);
    return c;
}

} // namespace

Cursor keyScanUtility(Editor& ed, Cursor c) {
    // The box starts without values, but keyRow may still be set from an earlier use; the paste
    // and field keys then act on that key at once.
    drawKeyScanBox(ed);
    // An Esc that was looked up and shown: a second one directly after it leaves, so that
    // nobody whose desktop takes Alt Esc is kept in here.
    bool escapeShown = false;
    for (;;) {
        const std::uint16_t key = readUtilityKey(ed, true);
        if (key == keys::kAltEsc || (key == keys::kEsc && escapeShown)) break;
        // Any key between two Escs resets this: Esc, a, Esc stays in the loop, while Esc, Esc
        // leaves it.
        escapeShown = false;
        // Control is not among the excluded states, so a Control combination is looked up too, but
        // it is shown only if its code equals some row's Normal code.
        if ((ed.machine.shiftState() & kNoLookup) == 0) {
            if (const int row = findKeyRow(key); row >= 0) {
                showKey(ed, row);
                escapeShown = key == keys::kEsc;
            }
        }
        if (key == keys::kAltTab || key == keys::kShiftTab)
            nextField(ed);
        else if (key == keys::kShiftIns)
            c = pasteField(ed, c, false);
        else if (key == keys::kCtrlIns)
            c = pasteField(ed, c, true);
    }
    return c;
}

Cursor rawScanUtility(Editor& ed, Cursor c) {
    // The line is recorded before the first code is typed into it.
    recordUndo(ed, c.line);
    fillCells(ed, screenOffset(24, 0), 80, ' ', attr::kMessage);
    ed.screen.clockHidden = true;
    writeMarked(ed, screenOffset(24, 30), "Press any key combination, or ~<Esc>~ to quit",
                attr::kBlue);
    for (;;) {
        const std::uint16_t key = readUtilityKey(ed, true);
        // Only the character half of the code is compared, so any key that yields the Esc
        // character ends the scan, whatever its scan code.
        if (keys::charOf(key) == keys::kEscChar) break;
        // The cursor returned is where the next code goes, so the codes line up one after another,
        // as in "1E61H 3062H " for a and b.
        c = insertText(ed, c, hexText(key, 4) + "H ");
        redrawView(ed, c);
        placeCursor(ed, c);
    }
    drawBottomLine(ed);
    return c;
}
