/*
 * Runs a one-line input field on the caller's buffer, from the first drawing to the key or click
 * that ends it. editField sets up a FieldEditor, which keeps the cursor and scroll position, then
 * loops: place the cursor, read one input, change the buffer or return a FieldResult. Typed
 * characters must pass filter before insert stores them. Two kinds of field share this code: a
 * plain one is as long as its cells and treats blanks as padding, while a scrolling one ends its
 * text at a NUL and may hold more than it shows.
 */
#include "ui/input_line.h"

#include <algorithm>

#include "core/editor.h"
#include "platform/keys.h"
#include "screen/screen.h"

namespace {

namespace keys = platform::keys;

bool blankOrNul(std::uint8_t b) {
    return b == ' ' || b == 0;
}

// The character as it goes into the buffer, or 0 when the field refuses it.
std::uint8_t filter(const Field& f, std::uint8_t ch) {
    // Digits is settled before the blank is looked at, so allowSpaces has no effect on it.
    if (f.charClass == CharClass::Digits) return ch >= '0' && ch <= '9' ? ch : 0;
    if (ch == ' ') return f.allowSpaces ? ch : 0;
    switch (ch) {
    case keys::kEscChar:
    case keys::kBackspaceChar:
    case keys::kTabChar:
    case keys::kLineFeedChar:
    case keys::kReturnChar:
        return 0;
    default:
        break;
    }
    if (f.charClass == CharClass::Any) return ch;
    if (f.charClass == CharClass::HostName) {
        // Bytes from 80h up are code page 437 here, not the UTF-8 a name on disk would hold.
        if (ch < ' ' || ch >= 0x7F) return 0;
        return std::string_view(":\\/|<>\"?*").find(static_cast<char>(ch)) == std::string_view::npos
                   ? ch
                   : 0;
    }
    // Only FileName gets this far, so upperCase converts letters in that class alone.
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) return ch;
    if (ch >= 'a' && ch <= 'z') return f.upperCase ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch;
    switch (ch) {
    case '.':
    case '$':
    case '-':
    case '_':
    case '@':
    case ',':
    case ';':
        return ch;
    default:
        return 0;
    }
}

struct FieldEditor {
    Editor& ed;
    const Field& f;
    std::span<std::uint8_t> buf;
    // Also the highest cursor position: buf[length] must exist, since finish may put the NUL
    // there.
    int length;     // cells of text the buffer holds
    int cells;      // cells on the screen
    int pos = 0;    // cursor, as an index into the buffer
    int scroll = 0; // buffer index shown in the first cell

    // Where the text ends: its first NUL, for a scrolling field.
    int textEnd() {
        int i = 0;
        while (i < length && at(i) != 0) ++i;
        return i;
    }

    // The cursor stays on a cell that shows text, not on a mark.
    void follow() {
        if (!f.scrolls) return;
        const int end = textEnd();
        // Scrolls back when text was deleted, leaving at most one free cell behind the end: with
        // 10 cells and 12 characters, scroll is at most 3.
        scroll = std::min(scroll, std::max(0, end - cells + 1));
        // The first cell holds a mark once the field is scrolled, so the cursor is kept in the
        // second. The loop below does the same on the right: with 10 cells, 20 characters and pos
        // 9, scroll becomes 1 and the cursor sits in cell 8, before the mark in cell 9.
        if (pos <= scroll) scroll = std::max(0, pos - 1);
        while (pos - scroll > cells - 1 - (end > scroll + cells ? 1 : 0)) ++scroll;
    }

    void draw() {
        follow();
        int at = screenOffset(f.row, f.startColumn);
        for (int i = 0; i < cells; ++i) {
            const std::uint8_t b =
                scroll + i <= length ? buf[static_cast<std::size_t>(scroll + i)] : 0;
            at = fillCells(ed, at, 1, b == 0 ? ' ' : b, f.attribute);
        }
        // The marks replace cells on the screen only; the buffer keeps the characters under them.
        if (!f.scrolls) return;
        if (scroll > 0)
            fillCells(ed, screenOffset(f.row, f.startColumn), 1, kLeftMark, f.attribute);
        if (textEnd() > scroll + cells)
            fillCells(ed, screenOffset(f.row, f.startColumn + cells - 1), 1, kCutMark, f.attribute);
    }

    std::uint8_t& at(int i) { return buf[static_cast<std::size_t>(i)]; }

    void moveCursor() {
        // Any cursor move may change scroll, so a scrolling field is redrawn first; draw also
        // brings scroll up to date for the column below.
        if (f.scrolls) draw();
        setCursorPosition(ed, f.row, f.startColumn + pos - scroll);
    }

    void placeInitially() {
        if (f.scrolls) {
            pos = textEnd();
            return;
        }
        for (;;) {
            while (pos < length && !blankOrNul(at(pos))) ++pos;
            if (pos >= length) return;
            // The NUL left by an earlier finish becomes a blank again, so that typing can go on
            // behind the text.
            at(pos) = ' ';
            // Word mode steps over single blanks between words and stops where two blanks meet:
            // "AB CD" followed by blanks puts the cursor at 5, not at 2.
            if (!f.wordMode || at(pos + 1) == ' ') return;
            ++pos;
        }
    }

    void toEnd() {
        if (f.scrolls) {
            pos = textEnd();
            return;
        }
        // The scan starts at the NUL's place and goes back over blanks and NULs. A field with
        // nothing else gives 0, and the minimum keeps the cursor within length.
        int i = length;
        while (i >= 0 && blankOrNul(at(i))) --i;
        pos = std::min(i + 1, length);
    }

    void deleteAtCursor() {
        if (f.scrolls) {
            if (pos == textEnd()) return;
            for (int i = pos; i < length - 1; ++i) at(i) = at(i + 1);
            at(length - 1) = 0;
            return draw();
        }
        if (pos == length) {
            at(length) = ' ';
            return;
        }
        // Closes the gap and pads the last cell: "ABCD" with the cursor at 1 becomes "ACD" and a
        // blank.
        for (int i = pos; i < length - 1; ++i) at(i) = at(i + 1);
        at(length - 1) = ' ';
        draw();
    }

    void insert(std::uint8_t ch) {
        if (f.scrolls && textEnd() == length) return beep(ed); // full: nothing is pushed out
        if (pos == length) return;
        // Moves from the right end so that no byte is overwritten before it is copied. In a full
        // plain field the last cell slips into buf[length] and out of view.
        for (int i = length; i > pos; --i) at(i) = at(i - 1);
        at(pos) = ch;
        ++pos;
        draw();
    }

    FieldResult finish(FieldEnd end, std::uint16_t key) {
        // Cuts the text at the cursor, not at its end: Enter at position 2 of "ABCDE" leaves "AB".
        // Callers that want the whole text run toEnd first.
        at(pos) = 0;
        return {end, key, pos};
    }
};

} // namespace

FieldResult editField(Editor& ed, const Field& field) {
    const std::span<std::uint8_t> buffer = field.buffer;
    const int room = static_cast<int>(buffer.size()) - 1; // cells, behind them the NUL
    // An empty buffer has no place even for the NUL, so the field ends as Esc without reading a
    // key.
    if (room < 0) return {FieldEnd::Esc, keys::kEscChar, 0};
    // The buffer limits the cells: 25 bytes give at most 24, even if the columns leave room for
    // 30.
    const int cells = std::clamp(field.endColumn - field.startColumn, 0, room);
    FieldEditor e{ed, field, buffer, field.scrolls ? room : cells, cells};

    e.draw();
    e.placeInitially();
    for (;;) {
        e.moveCursor();
        const platform::Input in = field.clicks ? readInput(ed) : platform::Input{readKey(ed), {}};
        if (in.mouse) {
            if (!in.mouse->leftPress() || !field.clicks->holds(in.mouse->row, in.mouse->column))
                continue;
            // Only an upperCase field goes to its end before the cut; in others a click, like Tab,
            // keeps the text up to the cursor.
            if (field.upperCase) e.toEnd();
            FieldResult result = e.finish(FieldEnd::Click, 0);
            result.click = in.mouse;
            return result;
        }
        const std::uint16_t key = in.key;
        const std::uint8_t ch = key & 0xFF;
        if (key == keys::kBackspace) {
            if (e.pos > 0) {
                --e.pos;
                e.deleteAtCursor();
            }
        } else if (key == keys::kPadDel) {
            e.deleteAtCursor();
        } else if (key == keys::kPadLeft) {
            if (e.pos > 0) --e.pos;
        } else if (key == keys::kPadRight) {
            if (field.scrolls) {
                // A plain field without allowSpaces stops at the first blank, so the cursor cannot
                // walk into the padding.
                if (e.pos < e.textEnd()) ++e.pos;
            } else if (e.pos < e.length && (field.allowSpaces || e.at(e.pos) != ' ')) {
                ++e.pos;
            }
        } else if (key == keys::kPadHome) {
            e.pos = 0;
        } else if (key == keys::kPadEnd) {
            e.toEnd();
        } else if (ch == keys::kReturnChar) {
            return e.finish(FieldEnd::Enter, keys::kReturnChar);
        } else if (ch == keys::kEscChar) {
            // Esc does not undo edits: the whole text as edited stays in the buffer, with its NUL
            // behind it.
            e.toEnd();
            return e.finish(FieldEnd::Esc, keys::kEscChar);
        } else if (ch == keys::kTabChar) {
            if (field.upperCase) e.toEnd();
            return e.finish(FieldEnd::Tab, keys::kTabChar);
        } else if (key == keys::kPadDown) {
            return {FieldEnd::Down, keys::kPadDown, e.pos};
        } else if (key == keys::kF1 && field.wordMode) {
            return {FieldEnd::Help, keys::kF1, e.pos};
        } else if (ch != 0) {
            if (const std::uint8_t accepted = filter(field, ch)) e.insert(accepted);
        }
    }
}

// Skips leading blanks and stops at the first other character: " 12x" gives 12, and text without
// digits gives 0. Larger values wrap at 65536, so "65537" gives 1.
std::uint16_t parseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::uint16_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = static_cast<std::uint16_t>(value * 10 + (text[i] - '0'));
    return value;
}

// The view points into the buffer, so it is valid only as long as that is. Without a NUL it covers
// the whole buffer.
std::string_view fieldText(std::span<const std::uint8_t> buffer) {
    const auto end = std::find(buffer.begin(), buffer.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(buffer.data()),
            static_cast<std::size_t>(end - buffer.begin())};
}

// The field only borrows the buffer, which must outlive it. upperCase stays off, so Tab keeps only
// the text before the cursor.
Field fileNameField(std::span<std::uint8_t> buffer, int row, int startColumn, int endColumn) {
    Field field;
    field.buffer = buffer;
    field.row = row;
    field.startColumn = startColumn;
    field.endColumn = endColumn;
    field.attribute = 0x17;
    field.charClass = CharClass::HostName;
    field.allowSpaces = true;
    field.scrolls = true;
    return field;
}
