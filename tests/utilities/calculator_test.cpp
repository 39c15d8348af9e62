// The calculator: its evaluation by a table of expressions, and the bottom row it lives on.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_machine.h"
#include "utilities/utilities.h"

namespace {

namespace k = platform::keys;
// Opens the calculator from the text; calculate() below queues it ahead of everything typed.
const std::uint16_t kAltC = k::altKey('c');

// One expression with both forms of its result. When `decimal` is empty the loop checks the
// rejection alone and never looks at `hex`.
struct Calculation {
    std::string expression;
    std::string decimal; // "" for input that is rejected
    std::string hex;
};

TEST(Calculator, EvaluatesDecimalAndHexExpressions) {
    // The right operand of * and / counts with its low 16 bits only: 100000 is 65536 + 34464, so
    // 3*100000 gives 3 * 34464 = 103392, while 100000*3 is the full 300000. A quotient is cut, not
    // rounded, to one decimal, so 3/4 is 0.7, and an exact one such as 8/2 has no decimal point.
    // Digits A to F need a closing h: 1A is rejected.
    const std::vector<Calculation> cases = {
        {"12+34", "46", "2EH"},
        {"FFh*2", "510", "1FEH"},
        {"ffH*2", "510", "1FEH"},
        {"10h+10", "26", "1AH"},
        {"10+10h", "26", "1AH"},
        {"1Ah*10", "260", "104H"},
        {"1A", "", ""},
        {"7/2", "3.5", "3H"},
        {"10/3", "3.3", "3H"},
        {"100/33", "3.0", "3H"},
        {"3/4", "0.7", "0H"},
        {"8/2", "4", "4H"},
        {"100000*3", "300000", "493E0H"},
        {"3*100000", "103392", "193E0H"},
        {"1-2", "4294967295", "FFFFFFFFH"},
        {"FFFFFFFFh+1", "0", "0H"},                     // overflow wraps
        {"4294967296", "0", "0H"},                      // an operand too big for 32 bits wraps too
        {"123456789012345", "2249056121", "860DDF79H"}, // more than nine digits
        {"", "0", "0H"},
        {"5+", "5", "5H"},
        {"+5", "5", "5H"},
        {"1+2+3", "", ""}, // one operator: a second one is never evaluated
        {"2+3*4", "", ""},
        {"1 + 2", "1", "1H"},
        {"255", "255", "FFH"},
        {"h", "0", "0H"},
        {"12x", "", ""},
        {std::string("1\0", 2), "", ""},
        {"9/0", "", ""},      // division by zero is rejected
        {"9/10000h", "", ""}, // a divisor whose low 16 bits are 0
        {"0/0", "", ""},
        {"2*65536", "0", "0H"},
        {"65536*2", "131072", "20000H"},
        {"4294967295/1", "4294967295", "FFFFFFFFH"},
        {"4294967295/2", "2147483647.5", "7FFFFFFFH"},
    };
    for (const Calculation& c : cases) {
        SCOPED_TRACE(c.expression);
        const std::optional<CalculatorResult> result = evaluateCalculation(c.expression);
        if (c.decimal.empty()) {
            EXPECT_FALSE(result.has_value());
            // Moves on before the result is dereferenced, since a rejected expression has none.
            continue;
        }
        // Must be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->decimal, c.decimal);
        EXPECT_EQ(result->hex, c.hex);
    }
}

// Adds to the end of the queue, behind Alt C and the typed expression.
void push(TestMachine& m, const std::vector<std::uint16_t>& keys) {
    m.fake.keyQueue.insert(m.fake.keyQueue.end(), keys.begin(), keys.end());
}

// Opens the calculator on A.ASM, types `typed`, then the keys.
TestMachine& calculate(TestMachine& m, std::string_view typed,
                       const std::vector<std::uint16_t>& keys = {}) {
    m.file("A.ASM", "mov\r\n");
    // The order of reading is Alt C, the characters of `typed`, then `keys`. An = at the end of
    // `typed` evaluates the expression, so `keys` then act on the shown result.
    m.keys({kAltC}).type(typed);
    push(m, keys);
    m.start("A.ASM");
    return m;
}

TEST(Calculator, OpensOnTheBottomRow) {
    TestMachine m;
    calculate(m, "12");
    // The list of operators and the prompt take columns 0 to 11. Input starts at column 12, so two
    // digits leave the cursor at 14.
    EXPECT_EQ(m.row(24, 0, 16), " + - / *  \x10 12  ");
    EXPECT_EQ(m.row(24, 16, 64), std::string(64, ' '));
    EXPECT_EQ(m.attrAt(24, 12), 0x70);
    EXPECT_EQ(m.fake.cursor.row, 24);
    EXPECT_EQ(m.fake.cursor.column, 14);
}

TEST(Calculator, ShowsTheResultInBothBases) {
    TestMachine m;
    calculate(m, "12+34=");
    EXPECT_EQ(m.row(24, 12, 6), "12+34=");
    // The results have fixed fields: decimal in columns 30 to 41, hex in 42 to 51, and the key
    // help from 52 on. Trailing blanks are compared too, as each field has to clear its full
    // width.
    EXPECT_EQ(m.row(24, 30, 12), "46          ");
    EXPECT_EQ(m.row(24, 42, 10), "2EH       ");
    EXPECT_EQ(m.row(24, 52, 26), "<Enter> Paste  <Tab> Next ");
    EXPECT_EQ(m.attrAt(24, 52), 0x74);
    EXPECT_EQ(m.attrAt(24, 60), 0x71);
    // The decimal field is selected first, so the cursor stands on its first cell.
    EXPECT_EQ(m.fake.cursor.column, 30);
}

TEST(Calculator, BackspaceTakesBackTheLastTypedCell) {
    TestMachine m;
    // The first Backspace meets an empty input and must do nothing. The 9 is taken back and
    // replaced by 2, and Enter then works like =, which also appears on the row.
    calculate(
        m, "",
        {k::kBackspace, k::typed('1'), k::typed('9'), k::kBackspace, k::typed('2'), k::kEnter});
    EXPECT_EQ(m.row(24, 12, 3), "12=");
    EXPECT_EQ(m.row(24, 30, 3), "12 ");
}

// A second operator would give a wrong answer: it is refused as it is typed, with a beep.
TEST(CalculatorRegression, SecondOperatorIsRefusedAsItIsTyped) {
    // Only the second operator is dropped; the digits behind it still join the right operand. So
    // "1+2+3=" becomes 1+23 and "2+3*4=" becomes 2+34.
    for (const std::string_view typed : {"1+2+3=", "2+3*4=", "2+3*4"}) {
        SCOPED_TRACE(typed);
        TestMachine m;
        // A finished expression gets an Enter to paste its result. The unfinished one stays open
        // so that its row can be read.
        calculate(m, typed,
                  typed.back() == '=' ? std::vector<std::uint16_t>{k::kEnter}
                                      : std::vector<std::uint16_t>{});
        EXPECT_EQ(m.fake.beeps, 1);
        if (typed.back() != '=') {
            EXPECT_EQ(m.row(24, 12, 5), "2+34 ");
            continue;
        }
        EXPECT_EQ(m.line(0), typed[0] == '1' ? "24mov" : "36mov"); // 1+23, 2+34
    }
    // Once the operator is taken back, another may be typed.
    TestMachine m;
    // The first Enter evaluates 2*3 and the second pastes the 6.
    calculate(m, "2+", {k::kBackspace, k::typed('*'), k::typed('3'), k::kEnter, k::kEnter});
    EXPECT_EQ(m.fake.beeps, 0);
    EXPECT_EQ(m.line(0), "6mov");
}

// `typed` goes in first, then `keys`; `line` is the first text line afterwards.
struct Paste {
    std::string typed;
    std::vector<std::uint16_t> keys;
    std::string line;
};

TEST(Calculator, PastesTheFieldUnderTheCursor) {
    // Tab switches between the decimal and hex fields, so two Tabs are back at decimal. With a
    // result shown, other keys such as x and F5 are ignored, and Esc leaves without pasting.
    const std::vector<Paste> cases = {
        {"7/2=", {k::kEnter}, "3.5mov"},
        {"12+34=", {k::kTab, k::kEnter}, "2EHmov"},
        {"12+34=", {k::kTab, k::kTab, k::kEnter}, "46mov"},
        {"1Ah*10=", {k::kEnter}, "260mov"},
        {"4294967295/2=", {k::kEnter}, "2147483647.5mov"},
        {"1-2=", {k::kTab, k::kEnter}, "FFFFFFFFHmov"},
        {"12+34=", {k::typed('x'), k::kF5, k::kEsc}, "mov"},
        {"12+34", {k::kEsc}, "mov"},
        {"1A=", {}, "mov"},                  // rejected: closed at once
        {"", {k::kPadUp, k::kEnter}, "mov"}, // an arrow's 00h spoils it
    };
    for (const Paste& c : cases) {
        SCOPED_TRACE(c.typed);
        TestMachine m;
        calculate(m, c.typed, c.keys);
        EXPECT_EQ(m.line(0), c.line);
        EXPECT_EQ(m.row(24, 35, 9), "Mivo v1.2");
        // Still -1 even after a paste: the calculator records no line for undo.
        EXPECT_EQ(m.editor->undo.undoLine, -1);
    }
}

TEST(Calculator, RejectedInputClosesWithoutAMessage) {
    TestMachine m;
    // The = already closes the calculator on the bad input, so x is read by the editor and not by
    // the result row.
    calculate(m, "1A=", {k::typed('x')});
    EXPECT_EQ(m.line(0), "xmov"); // the key after Enter reached the text
    EXPECT_EQ(m.fake.beeps, 0);
    EXPECT_EQ(m.row(24, 1, 5), "<ESC>");
}

TEST(Calculator, DivisionByZeroPastesNothing) {
    for (std::string typed : {"5/0=", "5/10000h=", "0/0="}) {
        TestMachine m;
        // No result is ever shown for these, so the Enter meant to paste arrives in the text
        // instead.
        calculate(m, typed, {k::kEnter});
        EXPECT_EQ(m.line(0), "") << typed; // the Enter split the line in the main loop
        EXPECT_EQ(m.line(1), "mov") << typed;
    }
}

TEST(Calculator, LongExpressionLeavesNoStaleCharactersInTheResult) {
    // Forty characters from column 12 reach column 51 and so run under both result fields.
    const std::string forty = "1234567890123456789012345678901234567890";
    TestMachine m;
    calculate(m, forty + "=");
    // Columns 12 to 29 keep the first 18 digits; from column 30 on the results replace what was
    // typed.
    EXPECT_EQ(m.row(24, 12, 18), forty.substr(0, 18));
    EXPECT_EQ(m.row(24, 30, 12), "3460238034  ");
    EXPECT_EQ(m.row(24, 42, 10), "CE3F0AD2H ");

    TestMachine pasted;
    calculate(pasted, forty + "=", {k::kEnter});
    EXPECT_EQ(pasted.line(0), "3460238034mov");
    TestMachine pastedHex;
    // Fifteen characters and 25 ones again make forty, this time with an operator, and Tab picks
    // the hex field.
    calculate(pastedHex, "12345678901234+" + std::string(25, '1') + "=", {k::kTab, k::kEnter});
    EXPECT_EQ(pastedHex.line(0),
              evaluateCalculation("12345678901234+" + std::string(25, '1'))->hex + "mov");
}

TEST(Calculator, TypingStopsAtTheRowEnd) {
    TestMachine m;
    // Of 70 digits 67 are kept, in columns 12 to 78. Column 79 stays free for the =, which the
    // next case puts there.
    calculate(m, std::string(70, '1'));
    EXPECT_EQ(m.row(24, 12, 67), std::string(67, '1'));
    EXPECT_EQ(m.row(24, 79, 1), " ");
    EXPECT_EQ(m.fake.cursor.column, 79);

    TestMachine shown;
    calculate(shown, std::string(70, '1') + "=");
    EXPECT_EQ(shown.row(24, 79, 1), "=");
    TestMachine full;
    calculate(full, std::string(70, '1') + "=", {k::kEnter});
    // The value must come from the 67 digits kept, not from the 70 typed.
    EXPECT_EQ(full.line(0), evaluateCalculation(std::string(67, '1'))->decimal + "mov");
}

TEST(Calculator, WaitsWithTheBlockingKeyRead) {
    TestMachine m;
    calculate(m, "12+34=", {k::kTab, k::kEnter});
    EXPECT_EQ(m.line(0), "2EHmov");
    // The fake counts each test for a waiting key. Zero means that neither the input nor the
    // result row polls the keyboard.
    EXPECT_EQ(m.fake.availabilityTests, 0);
}

} // namespace
