/*
 * Feeds scripted keys to the line editor and checks what it stores, draws and returns. The fixture
 * puts an Editor on a fake machine, fills a byte buffer, points a Field at it, queues key codes
 * and calls editField, which works through them until one ends the field. Tests then read the
 * result, the buffer and the screen cells, so field setup must come before the keys and the keys
 * before the call. Two standalone tests edit arrays in place to check the bounds, and the last one
 * covers parseNumber.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/input_line.h"

namespace {

namespace keys = platform::keys;
// The field reads the standard form, in which the grey cursor keys arrive as the keypad's.
using keys::kPadDel;
using keys::kPadEnd;
using keys::kPadHome;
using keys::kPadLeft;
using keys::kPadRight;
using keys::typed;

struct InputLine : ::testing::Test {
    TestMachine m;
    // The machine owns the editor and this is just a reference to it. m has to be declared first,
    // because this initialiser uses it.
    Editor& ed = *(m.editor = std::make_unique<Editor>(m.fake));
    std::vector<std::uint8_t> buffer;
    Field field;

    // A field of `length` cells at (5, 10) holding `text`, the rest filled with `fill`.
    void setField(std::string_view text, int length, CharClass cls = CharClass::Any,
                  std::uint8_t fill = ' ') {
        // One byte more than the cells, so a field of 4 has a buffer of 5. The text must fit in
        // that size, as the copy below does not check it.
        buffer.assign(static_cast<std::size_t>(length) + 1, fill);
        std::copy(text.begin(), text.end(), buffer.begin());
        // Starts from defaults, which drops options left by an earlier use; a test therefore sets
        // allowSpaces, upperCase or wordMode after this call.
        field = Field{};
        // The field edits these bytes in place, which is why text() can read the result from the
        // vector. It is bound after assign, since assign may reallocate.
        field.buffer = buffer;
        field.row = 5;
        field.startColumn = 10;
        field.endColumn = 10 + length;
        field.charClass = cls;
    }

    // The codes must include a key that ends the field; otherwise editField runs out of keys and
    // throws KeysExhausted.
    FieldResult edit(std::initializer_list<std::uint16_t> codes) {
        m.keys(codes);
        return editField(ed, field);
    }
    FieldResult typeThen(std::string_view text, std::initializer_list<std::uint16_t> codes) {
        // Queued ahead of the codes, so the text is typed at the initial cursor position.
        m.type(text);
        return edit(codes);
    }
    std::string text() const { return std::string(fieldText(buffer)); }

    // Where the cursor stands once the field has drawn itself and placed it.
    int initialCursorColumn() {
        // With no key queued, editField draws, places the cursor and throws when it asks for the
        // first key. The exception is the expected way out, and the queue must be empty for it.
        try {
            editField(ed, field);
        } catch (const platform::KeysExhausted&) {
        }
        // Relative to the field, so 0 is the first cell and a full field of 4 gives 4, one past
        // its last cell.
        return m.fake.cursor.column - field.startColumn;
    }
};

TEST_F(InputLine, EnterKeepsWhatLiesLeftOfTheCursor) {
    setField("ABCD", 12);
    // The cursor starts behind the text at 4, two Lefts bring it to 2, and Enter cuts there, so
    // "CD" is lost.
    FieldResult r = edit({kPadLeft, kPadLeft, keys::kEnter});
    EXPECT_EQ(r.key, 0x0D);
    EXPECT_EQ(r.length, 2);
    EXPECT_EQ(text(), "AB");

    setField("ABCD", 12);
    r = edit({kPadHome, keys::kEnter});
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(text(), "");

    setField("ABCD", 12);
    r = edit({keys::kCtrlM}); // Ctrl-M carries the same character
    EXPECT_EQ(r.key, 0x0D);
    EXPECT_EQ(r.length, 4);
}

TEST_F(InputLine, FullFieldPushesTheLastCharacterOut) {
    setField("ABCD", 4);
    EXPECT_EQ(initialCursorColumn(), 4);

    setField("ABCD", 4);
    // The "x" arrives at column 4, behind the last cell, and must leave no trace. After Home the
    // "Z" goes in at column 0 and moves "ABC" one cell right.
    const FieldResult r = typeThen("x", {kPadHome, typed('Z'), keys::kEsc});
    // Esc goes to the end; the pushed-out "D" sits behind the last cell, so End stays there.
    EXPECT_EQ(r.key, 0x1B);
    EXPECT_EQ(r.length, 4);
    EXPECT_EQ(text(), "ZABC");
    EXPECT_EQ(m.row(5, 10, 4), "ZABC");
}

TEST_F(InputLine, DeleteInFullFieldKeepsTheOthers) {
    setField("ABCD", 4);
    // Home and Right put the cursor on "B". Deleting it closes the gap and must leave a blank in
    // the last cell.
    const FieldResult r = edit({kPadHome, kPadRight, kPadDel, keys::kEsc});
    EXPECT_EQ(text(), "ACD");
    EXPECT_EQ(r.length, 3);
    EXPECT_EQ(m.row(5, 10, 4), "ACD ");
}

TEST_F(InputLine, BackspaceAndInsertInTheMiddle) {
    setField("AC", 8);
    // From 2, Left goes to 1 and "B" makes "ABC"; End goes to 3 and Backspace takes the "C".
    FieldResult r = edit({kPadLeft, typed('B'), kPadEnd, keys::kBackspace, keys::kEsc});
    EXPECT_EQ(text(), "AB");
    EXPECT_EQ(r.length, 2);

    setField("AB", 8);
    // Backspace at column 0 has nothing to its left and changes nothing.
    r = edit({kPadHome, keys::kBackspace, keys::kEsc});
    EXPECT_EQ(text(), "AB");
}

TEST_F(InputLine, EndAfterTheLastCharacter) {
    setField("A", 8);
    EXPECT_EQ(edit({kPadHome, kPadEnd, keys::kEnter}).length, 1);
    setField("", 8);
    EXPECT_EQ(edit({kPadEnd, keys::kEnter}).length, 0);
    // A buffer of zeros must count as empty just like one of spaces.
    setField("", 8, CharClass::Any, 0);
    EXPECT_EQ(edit({kPadEnd, keys::kEnter}).length, 0);
}

TEST_F(InputLine, RightStopsAtTheTextEndUnlessSpacesAreAllowed) {
    setField("AB CD", 8);
    // Four Rights would reach 4, but the space at column 2 ends the text and holds the cursor
    // there.
    EXPECT_EQ(edit({kPadHome, kPadRight, kPadRight, kPadRight, kPadRight, keys::kEnter}).length, 2);

    setField("AB CD", 8);
    field.allowSpaces = true;
    EXPECT_EQ(initialCursorColumn(), 2);
    setField("AB CD", 8);
    field.allowSpaces = true;
    // Nine Rights from column 2 would reach 11; the field's width stops them at 8.
    const FieldResult r = edit({kPadRight, kPadRight, kPadRight, kPadRight, kPadRight, kPadRight,
                                kPadRight, kPadRight, kPadRight, keys::kEnter});
    EXPECT_EQ(r.length, 8);
}

TEST_F(InputLine, DigitsRejectMinusAndSpace) {
    setField("", 4, CharClass::Digits);
    // The character class wins over this option: the space typed below is still refused.
    field.allowSpaces = true;
    const FieldResult r = typeThen("1- 2a3", {keys::kEnter});
    EXPECT_EQ(text(), "123");
    EXPECT_EQ(r.length, 3);
}

TEST_F(InputLine, FileNameRejectsPathCharacters) {
    setField("", 12, CharClass::FileName);
    field.upperCase = true;
    // Refused here are the colon, both slashes, the bar, the greater-than sign, the byte 81h and
    // the space. The eleven characters left fit the 12 cells, so nothing is lost for want of room.
    typeThen("c:\\a/b|>.$-_@,;\x81 x", {keys::kEnter});
    EXPECT_EQ(text(), "CAB.$-_@,;X");

    setField("", 12, CharClass::FileName);
    typeThen("ab.Asm", {keys::kEnter});
    EXPECT_EQ(text(), "ab.Asm") << "case is kept without upper-casing";
}

TEST_F(InputLine, AnyClassRefusesControlCharacters) {
    setField("", 12, CharClass::Any);
    // These wait in the queue until edit() adds Enter behind them. The byte 82h is accepted, so a
    // high character is no control character.
    m.keys({keys::kCtrlH, keys::kCtrlJ, typed('a'), keys::kAltA, typed('\x82')});
    const FieldResult r = edit({keys::kEnter});
    EXPECT_EQ(text(), "a\x82");
    EXPECT_EQ(r.length, 2);
}

TEST_F(InputLine, WordModeInitialCursor) {
    setField("AB CD", 24, CharClass::FileName);
    field.wordMode = true;
    EXPECT_EQ(initialCursorColumn(), 5);

    setField("AB CD", 24, CharClass::FileName);
    EXPECT_EQ(initialCursorColumn(), 2) << "outside word mode the first space ends the text";

    // Zero fill is not skipped in word mode as spaces are: the cursor starts at the full width,
    // though the cells show blanks.
    setField("AB", 24, CharClass::FileName, 0);
    field.wordMode = true;
    EXPECT_EQ(initialCursorColumn(), 24);
    EXPECT_EQ(m.row(5, 10, 24), "AB" + std::string(22, ' '));
}

TEST_F(InputLine, TabGoesToTheEndOnlyInUpperCaseFields) {
    setField("ABC", 12, CharClass::FileName);
    // Without upperCase, Tab cuts at the cursor as Enter does, so Home followed by Tab empties the
    // field.
    FieldResult r = edit({kPadHome, keys::kTab});
    EXPECT_EQ(r.key, 0x09);
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(text(), "");

    setField("ABC", 12, CharClass::FileName);
    field.upperCase = true;
    r = edit({kPadHome, keys::kTab});
    EXPECT_EQ(r.length, 3);
    EXPECT_EQ(text(), "ABC");
}

TEST_F(InputLine, DownEndsEveryFieldAndF1OnlyWordMode) {
    for (CharClass cls : {CharClass::Digits, CharClass::FileName, CharClass::Any}) {
        setField("12", 4, cls);
        // F1 is passed over in these fields. The Down sent is the grey key and comes back as the
        // keypad's, because the field works on the standard form.
        const FieldResult r = edit({keys::kF1, keys::kDown});
        EXPECT_EQ(r.key, keys::kPadDown);
        EXPECT_EQ(r.length, 2);
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "12   ")
            << "Down leaves the buffer unterminated";
    }
    setField("AB", 24);
    field.wordMode = true;
    const FieldResult r = edit({keys::kF1});
    EXPECT_EQ(r.key, keys::kF1);
    EXPECT_EQ(r.length, 2);
}

TEST_F(InputLine, DrawsInTheFieldAttribute) {
    setField("AB", 4, CharClass::Any, 0);
    field.attribute = 0x70;
    edit({keys::kEnter});
    EXPECT_EQ(m.row(5, 10, 4), "AB  ");
    for (int c = 10; c < 14; ++c) EXPECT_EQ(m.attrAt(5, c), 0x70);
}

TEST(InputLineInPlace, EditsAHistoryEntryAndNeverWritesPastIt) {
    TestMachine m;
    Editor& ed = *(m.editor = std::make_unique<Editor>(m.fake));
    // The guard bytes lie directly behind the entry, so a write past its end would change the AAh
    // pattern.
    struct Guarded {
        SearchState::Entry entry = SearchState::blankEntry();
        std::array<std::uint8_t, 4> after{0xAA, 0xAA, 0xAA, 0xAA};
    } g;
    std::copy_n("mov", 3, g.entry.begin());
    Field field;
    field.buffer = g.entry;
    field.row = 9;
    field.startColumn = 34;
    field.endColumn = 34 + SearchState::kTextSize;
    field.allowSpaces = true;
    // "mov" and " ax" take 6 of the 24 cells, so 18 of the 30 x's fit and the other 12 must be
    // dropped.
    m.type(" ax" + std::string(30, 'x')).keys({keys::kEnter});
    const FieldResult r = editField(ed, field);
    EXPECT_EQ(r.end, FieldEnd::Enter);
    EXPECT_EQ(r.length, SearchState::kTextSize);
    EXPECT_EQ(std::string(fieldText(g.entry)), "mov ax" + std::string(18, 'x'));
    EXPECT_EQ(g.after, (std::array<std::uint8_t, 4>{0xAA, 0xAA, 0xAA, 0xAA}));

    // A field drawn wider than its buffer is cut to the buffer.
    std::array<std::uint8_t, 4> small{'a', 'b', 'c', 0};
    // The columns still span 24 cells while this buffer has 4 bytes, the last of them zero.
    field.buffer = small;
    m.keys({keys::kEnd, keys::kEnter});
    EXPECT_EQ(editField(ed, field).length, 3);
    EXPECT_EQ(std::string(fieldText(small)), "abc");
}

TEST(ParseNumber, DigitsAfterLeadingSpaces) {
    using namespace std::string_view_literals;
    EXPECT_EQ(parseNumber("  123"), 123);
    EXPECT_EQ(parseNumber("12a4"), 12);
    // The sv literal keeps the zero byte and what follows, so the parser itself has to stop at the
    // zero.
    EXPECT_EQ(parseNumber("7\0 9"sv), 7);
    EXPECT_EQ(parseNumber(""), 0);
    EXPECT_EQ(parseNumber("  "), 0);
    EXPECT_EQ(parseNumber("65535"), 65535);
    // The value wraps at 16 bits: 65536 becomes 0, and 70000 - 65536 = 4464.
    EXPECT_EQ(parseNumber("65536"), 0);
    EXPECT_EQ(parseNumber("70000"), 4464);
}

} // namespace
