// The one-line calculator on the bottom row: unsigned 32-bit arithmetic in decimal and
// hexadecimal, with its result pasted into the text.
#include "core/editor.h"
#include "edit/editing.h"
#include "platform/keys.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "utilities/utilities.h"

namespace {

namespace keys = platform::keys;

constexpr int kRow = 24;
constexpr int kInputColumn = 12;
// The last column typing reaches; the "=" of the result takes the one behind it.
constexpr int kLastInputColumn = 78;
constexpr int kDecimalColumn = 30;
constexpr int kDecimalWidth = 12; // "4294967295.9"
constexpr int kHexColumn = 42;
constexpr int kHexWidth = 10; // "FFFFFFFFH" and the blank that ends it
constexpr int kHintColumn = 52;
// As wide as the decimal field, which ends right where the hexadecimal one begins; a result that
// fills its field with no blank therefore stops there.
constexpr int kPasteLimit = 12;
constexpr std::uint8_t kAttr = attr::kMessage;

constexpr std::string_view kPrompt = " + - / *  \x10 ";
constexpr std::string_view kResultHint = "<Enter> ~Paste  ~<Tab>~ Next ";

// An operand's digits are folded into both possible values as they come, since an "h" may
// fix the base only after them; the largest digit tells whether the decimal reading is valid.
struct Operand {
    int base = 0; // 0 while not yet fixed
    std::uint32_t decimal = 0;
    std::uint32_t hex = 0;
    int largestDigit = -1;

    // Typing 12 gives decimal 12 and hex 18, and a following "h" selects the second. For 1F the
    // largest digit is 15, which rules out the decimal reading.
    void add(int digit) {
        decimal = decimal * 10u + static_cast<std::uint32_t>(digit);
        hex = hex * 16u + static_cast<std::uint32_t>(digit);
        if (digit > largestDigit) largestDigit = digit;
    }
    // The base must be fixed before this is called: while it is 0, any digit at all fails the
    // test. An operand without digits has largestDigit -1 and reads as 0.
    std::optional<std::uint32_t> value() const {
        if (largestDigit >= base) return std::nullopt;
        return base == 16 ? hex : decimal;
    }
};

int digitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

std::string decimalText(std::uint32_t value) {
    return std::to_string(value);
}

int rowOffset(int column) {
    return screenOffset(kRow, column);
}

void closeCalculator(Editor& ed) {
    drawBottomLine(ed);
}

// The expression as typed: the cells from the input column up to the first blank.
std::string typedExpression(Editor& ed) {
    // The screen cells are the only store of what was typed, so they must be read before anything
    // is drawn over them.
    std::string text;
    for (int column = kInputColumn; column <= kLastInputColumn; ++column) {
        const std::uint8_t ch = ed.machine.video[static_cast<std::size_t>(kRow * 80 + column)].ch;
        if (ch == ' ') break;
        text += static_cast<char>(ch);
    }
    return text;
}

bool isOperator(char ch) {
    return ch == '+' || ch == '-' || ch == '/' || ch == '*';
}

// The calculator takes one operator: a second one could only give a wrong result.
bool holdsOperator(Editor& ed, int input) {
    // Looks at the cells anew on each call, so once Backspace has removed the operator another one
    // is accepted.
    for (int column = kInputColumn; column < input; ++column)
        if (isOperator(static_cast<char>(
                ed.machine.video[static_cast<std::size_t>(kRow * 80 + column)].ch)))
            return true;
    return false;
}

// The blank-padded field, so that nothing of a longer expression stays in it.
void writeField(Editor& ed, int column, int width, std::string_view text) {
    fillCells(ed, rowOffset(column), width, ' ', kAttr);
    writeCells(ed, rowOffset(column), text.substr(0, static_cast<std::size_t>(width)), kAttr);
}

} // namespace

// Takes the form operand, operator, operand, or one operand alone, and stops at the first blank. A
// stray character, a second operator, a digit too large for its base or a zero divisor gives no
// result.
std::optional<CalculatorResult> evaluateCalculation(std::string_view expression) {
    Operand first, second;
    Operand* current = &first;
    char op = 0;
    for (char ch : expression) {
        if (ch == ' ') break;
        if (const int digit = digitValue(ch); digit >= 0) {
            current->add(digit);
        } else if (isOperator(ch)) {
            if (op != 0) return std::nullopt;
            op = ch;
            // An operator settles a first operand without "h" as decimal, so a later "h" goes to
            // the second: 10+10h is 10 + 16 = 26. FF+1 fails, as F is no decimal digit.
            if (first.base == 0) first.base = 10;
            current = &second;
        } else if (ch == 'h' || ch == 'H') {
            (first.base == 0 ? first : second).base = 16;
        } else {
            return std::nullopt;
        }
    }
    if (first.base == 0) first.base = 10;
    if (second.base == 0) second.base = 10;
    const std::optional<std::uint32_t> a = first.value();
    // With no operator typed the second operand is empty and reads as 0, and the switch leaves the
    // first as the result; FFh alone thus converts to 255.
    const std::optional<std::uint32_t> b = second.value();
    if (!a || !b) return std::nullopt;

    std::uint32_t result = *a;
    std::string tenths;
    switch (op) {
    case '+':
        result = *a + *b;
        break;
    case '-':
        // Unsigned arithmetic wraps below zero: 3-5 gives 4294967294.
        result = *a - *b;
        break;
    case '*':
        // Only the low 16 bits of the second operand count, here and as the divisor below: 3*65537
        // gives 3, and dividing by 65536 counts as dividing by zero.
        result = *a * (*b & 0xFFFFu);
        break;
    case '/': {
        const std::uint32_t divisor = *b & 0xFFFFu;
        if (divisor == 0) return std::nullopt;
        result = *a / divisor;
        const std::uint32_t remainder = *a % divisor;
        // One digit, cut and not rounded: 7/4 leaves 3, and 30 / 4 = 7 gives "1.7". The remainder
        // is below 65535, so ten times it fits in 32 bits.
        if (remainder != 0) tenths = "." + decimalText(remainder * 10u / divisor);
        break;
    }
    default:
        break;
    }
    // The tenths go only to the decimal text; the hexadecimal text holds the whole part.
    return CalculatorResult{decimalText(result) + tenths, hexText(result, 0) + "H"};
}

// Runs in two stages: the first loop edits the expression until "=" or Enter, the second lets the
// user pick a result to paste. Leaving without a paste returns the cursor as it came.
Cursor calculator(Editor& ed, Cursor c) {
    fillCells(ed, rowOffset(0), 80, ' ', kAttr);
    writeCells(ed, rowOffset(0), kPrompt, kAttr);
    int input = kInputColumn;
    setCursorPosition(ed, kRow, input);

    for (;;) {
        const std::uint8_t ch = keys::charOf(readUtilityKey(ed, false));
        if (ch == '=' || ch == keys::kReturnChar) break;
        if (ch == keys::kEscChar) {
            closeCalculator(ed);
            return c;
        }
        if (ch == keys::kBackspaceChar) {
            // At the first input column there is nothing to delete, and going further would eat
            // into the prompt.
            if (input == kInputColumn) continue;
            --input;
            fillCells(ed, rowOffset(input), 1, ' ', kAttr);
        } else if (isOperator(static_cast<char>(ch)) && holdsOperator(ed, input)) {
            beep(ed);
        } else if (input <= kLastInputColumn) {
            // Characters are not checked as they are typed; a wrong one shows up only when the
            // expression is evaluated.
            fillCells(ed, rowOffset(input), 1, ch, kAttr);
            ++input;
        }
        setCursorPosition(ed, kRow, input);
    }

    // Read back before the result is drawn, because a long expression runs into the result fields,
    // and an "=" among its cells would make it invalid.
    const std::optional<CalculatorResult> result = evaluateCalculation(typedExpression(ed));
    if (!result) {
        closeCalculator(ed);
        return c;
    }
    fillCells(ed, rowOffset(input), 1, '=', kAttr);
    writeField(ed, kDecimalColumn, kDecimalWidth, result->decimal);
    writeField(ed, kHexColumn, kHexWidth, result->hex);
    writeMarked(ed, rowOffset(kHintColumn), kResultHint, attr::kRed);
    int column = kDecimalColumn;
    setCursorPosition(ed, kRow, column);

    for (;;) {
        const std::uint8_t ch = keys::charOf(readUtilityKey(ed, false));
        if (ch == keys::kEscChar) break;
        if (ch == keys::kTabChar) {
            // The cursor's column is the only record of which result is selected; Enter below
            // decides by it.
            column = column == kDecimalColumn ? kHexColumn : kDecimalColumn;
            setCursorPosition(ed, kRow, column);
        } else if (ch == keys::kReturnChar) {
            int from = column <= kDecimalColumn + 2 ? kDecimalColumn : kHexColumn;
            // Copies from the screen up to the first blank, so a short number such as 26 brings no
            // padding along. Each insertion hands back the cursor for the next character.
            for (int n = 0; n < kPasteLimit && from < 80; ++n, ++from) {
                const std::uint8_t cell =
                    ed.machine.video[static_cast<std::size_t>(kRow * 80 + from)].ch;
                if (cell == ' ') break;
                c = insertCharacter(ed, c, cell);
            }
            break;
        }
    }
    // Reached by Esc and after a paste alike, so the calculator gives the bottom row back either
    // way.
    closeCalculator(ed);
    return c;
}
