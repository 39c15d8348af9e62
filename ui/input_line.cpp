#include "ui/input_line.h"

#include <algorithm>

#include "core/editor.h"
#include "screen/screen.h"

namespace {

constexpr std::uint16_t kBackspace = 0x0E08;
constexpr std::uint16_t kDelete = 0x5300;
constexpr std::uint16_t kLeft = 0x4B00;
constexpr std::uint16_t kRight = 0x4D00;
constexpr std::uint16_t kHome = 0x4700;
constexpr std::uint16_t kEnd = 0x4F00;
constexpr std::uint16_t kDown = 0x5000;
constexpr std::uint16_t kF1 = 0x3B00;

bool blankOrNul(std::uint8_t b) {
    return b == ' ' || b == 0;
}

// The character as it goes into the buffer, or 0 when the field refuses it.
std::uint8_t filter(const Field& f, std::uint8_t ch) {
    if (f.charClass == CharClass::Digits) return ch >= '0' && ch <= '9' ? ch : 0;
    if (ch == ' ') return f.allowSpaces ? ch : 0;
    if (ch == 0x1B || ch == 0x08 || ch == 0x09 || ch == 0x0A || ch == 0x0D) return 0;
    if (f.charClass == CharClass::Any) return ch;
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
    std::vector<std::uint8_t>& buf;
    int length;
    int pos = 0;

    void draw() {
        int at = screenOffset(f.row, f.startColumn);
        for (int i = 0; i < length; ++i) {
            const std::uint8_t b = buf[static_cast<std::size_t>(i)];
            at = fillCells(ed, at, 1, b == 0 ? ' ' : b, f.attribute);
        }
    }

    std::uint8_t& at(int i) { return buf[static_cast<std::size_t>(i)]; }

    void moveCursor() { setCursorPosition(ed, f.row, f.startColumn + pos); }

    void placeInitially() {
        for (;;) {
            while (pos < length && !blankOrNul(at(pos))) ++pos;
            if (pos >= length) return;
            at(pos) = ' ';
            if (!f.wordMode || at(pos + 1) == ' ') return;
            ++pos;
        }
    }

    void toEnd() {
        int i = length;
        while (i >= 0 && blankOrNul(at(i))) --i;
        pos = std::min(i + 1, length);
    }

    void deleteAtCursor() {
        if (pos == length) {
            at(length) = ' ';
            return;
        }
        for (int i = pos; i < length - 1; ++i) at(i) = at(i + 1);
        at(length - 1) = ' ';
        draw();
    }

    void insert(std::uint8_t ch) {
        if (pos == length) return;
        for (int i = length; i > pos; --i) at(i) = at(i - 1);
        at(pos) = ch;
        ++pos;
        draw();
    }

    FieldResult finish(std::uint16_t key) {
        at(pos) = 0;
        return {key, pos};
    }
};

} // namespace

FieldResult editField(Editor& ed, const Field& field) {
    const int length = std::max(0, field.endColumn - field.startColumn);
    std::vector<std::uint8_t>& buffer = *field.buffer;
    if (buffer.size() < static_cast<std::size_t>(length) + 1)
        buffer.resize(static_cast<std::size_t>(length) + 1, 0);
    FieldEditor e{ed, field, buffer, length};

    e.draw();
    e.placeInitially();
    for (;;) {
        e.moveCursor();
        const std::uint16_t key = readKey(ed);
        const std::uint8_t ch = key & 0xFF;
        if (key == kBackspace) {
            if (e.pos > 0) {
                --e.pos;
                e.deleteAtCursor();
            }
        } else if (key == kDelete) {
            e.deleteAtCursor();
        } else if (key == kLeft) {
            if (e.pos > 0) --e.pos;
        } else if (key == kRight) {
            if (e.pos < length && (field.allowSpaces || e.at(e.pos) != ' ')) ++e.pos;
        } else if (key == kHome) {
            e.pos = 0;
        } else if (key == kEnd) {
            e.toEnd();
        } else if (ch == 0x0D) {
            return e.finish(0x0D);
        } else if (ch == 0x1B) {
            e.toEnd();
            return e.finish(0x1B);
        } else if (ch == 0x09) {
            if (field.upperCase) e.toEnd();
            return e.finish(0x09);
        } else if (key == kDown) {
            return {kDown, e.pos};
        } else if (key == kF1 && field.wordMode) {
            return {kF1, e.pos};
        } else if (ch != 0) {
            if (const std::uint8_t accepted = filter(field, ch)) e.insert(accepted);
        }
    }
}

std::uint16_t parseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::uint16_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = static_cast<std::uint16_t>(value * 10 + (text[i] - '0'));
    return value;
}

std::string_view fieldText(const std::vector<std::uint8_t>& buffer) {
    const auto end = std::find(buffer.begin(), buffer.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(buffer.data()),
            static_cast<std::size_t>(end - buffer.begin())};
}

Field fileNameField(std::vector<std::uint8_t>& buffer, int row, int startColumn, int endColumn) {
    Field field;
    field.buffer = &buffer;
    field.row = row;
    field.startColumn = startColumn;
    field.endColumn = endColumn;
    field.attribute = 0x17;
    field.charClass = CharClass::FileName;
    field.upperCase = true;
    return field;
}
