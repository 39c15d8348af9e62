// A small VT100/xterm screen for renderer tests: it interprets the subset of sequences the
// renderer sends, so a test can check what a terminal would show after the bytes.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

// Serves both as a screen cell and as the pen that new characters copy their colours and
// attributes from.
struct VtCell {
    char32_t ch = U' ';
    int fg = -1, bg = -1; // -1: the terminal's default colour
    bool bold = false, blink = false, reverse = false;
};

// Bytes enter through feed(), which lets step() consume one character, control byte or escape
// sequence at a time. Printable characters go to put(), sequences to escape(), and both change the
// public cells and cursor that tests inspect. Rows and columns count from 0 inside, though
// sequences count from 1.
class VtScreen {
  public:
    static constexpr int kRows = 25, kColumns = 80;
    std::array<VtCell, kRows * kColumns> cells{};
    int row = 0, column = 0;
    // Set after a write in the last column: the cursor stays there and only the next character
    // wraps. Thus 80 characters fill the bottom row without scrolling.
    bool pendingWrap = false;
    bool cursorVisible = true;
    int cursorShape = 0;
    std::string unknown; // sequences this screen does not know: a test expects none
    bool bce = true;     // erased cells take the background in effect, else the default

    const VtCell& at(int r, int c) const { return cells[r * kColumns + c]; }

    // Each step returns an index past what it consumed, so the loop ends. Cursor, pen and margins
    // carry over between calls but a partial sequence does not, so a call must hold whole ones.
    void feed(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
    }

  private:
    VtCell pen_;
    // Scrolling margins, both inclusive.
    int top_ = 0, bottom_ = kRows - 1;
    int savedRow_ = 0, savedColumn_ = 0;
    VtCell savedPen_;
    char32_t last_ = 0; // the graphic character just written, which REP repeats; 0 none

    // Takes only the background from the pen; bold, blink and reverse do not carry into erased
    // cells.
    VtCell blank() const {
        VtCell c;
        c.bg = bce ? pen_.bg : -1;
        return c;
    }
    // Copies from the top down, so each row is read before it is overwritten. The cursor does not
    // move.
    void scrollUp() {
        for (int r = top_; r < bottom_; ++r)
            for (int c = 0; c < kColumns; ++c)
                cells[r * kColumns + c] = cells[(r + 1) * kColumns + c];
        for (int c = 0; c < kColumns; ++c) cells[bottom_ * kColumns + c] = blank();
    }
    // Runs from the bottom up; the other direction would spread the top row over the whole region.
    void scrollDown() {
        for (int r = bottom_; r > top_; --r)
            for (int c = 0; c < kColumns; ++c)
                cells[r * kColumns + c] = cells[(r - 1) * kColumns + c];
        for (int c = 0; c < kColumns; ++c) cells[top_ * kColumns + c] = blank();
    }
    // Scrolls only at the bottom margin. Below the region the cursor moves down as far as the last
    // row and then stays, and the column is kept in every case.
    void lineFeed() {
        pendingWrap = false;
        if (row == bottom_)
            scrollUp();
        else if (row < kRows - 1)
            ++row;
    }
    void put(char32_t ch) {
        // Carries out the wrap left by the previous character; lineFeed() clears the flag and
        // scrolls if needed.
        if (pendingWrap) {
            column = 0;
            lineFeed();
        }
        VtCell c = pen_;
        c.ch = ch;
        last_ = ch;
        cells[row * kColumns + column] = c;
        if (column == kColumns - 1)
            pendingWrap = true;
        else
            ++column;
    }
    static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
    // IL/DL: rows from the cursor's to the bottom margin; nothing outside the margins.
    void insertLines(int n, bool insert) {
        if (row < top_ || row > bottom_) return;
        // Lends the cursor's row to the scroll functions as a temporary top margin. With the full
        // region, the cursor on row 5 and two lines inserted, rows 5 to 22 end at 7 to 24 and rows
        // 5 and 6 are blank.
        for (int i = 0; i < n; ++i) {
            const int saved = top_;
            top_ = row;
            if (insert)
                scrollDown();
            else
                scrollUp();
            top_ = saved;
        }
        column = 0;
    }
    // ICH/DCH: the cells from the cursor to the end of the row.
    void insertChars(int n, bool insert) {
        VtCell* line = &cells[row * kColumns];
        // Keeps the shift inside this row: at column 78 a count of 5 becomes 2.
        n = std::min(n, kColumns - column);
        if (insert) {
            // Goes from right to left so that no cell is overwritten before it has been copied;
            // deletion below goes the other way for the same reason.
            for (int c = kColumns - 1; c >= column + n; --c) line[c] = line[c - n];
            for (int c = column; c < column + n; ++c) line[c] = blank();
        } else {
            for (int c = column; c + n < kColumns; ++c) line[c] = line[c + n];
            for (int c = kColumns - n; c < kColumns; ++c) line[c] = blank();
        }
    }
    // Parameters apply in order, so 0;1;31 resets, then sets bold and colour 1. An empty list or
    // an omitted parameter resets the pen. Codes 90 to 97 give colours 8 to 15, so 93 is 11.
    void sgr(const std::vector<int>& ps) {
        if (ps.empty()) pen_ = VtCell{};
        for (int p : ps) {
            if (p <= 0)
                pen_ = VtCell{};
            else if (p == 1)
                pen_.bold = true;
            else if (p == 22)
                pen_.bold = false;
            else if (p == 5)
                pen_.blink = true;
            else if (p == 25)
                pen_.blink = false;
            else if (p == 7)
                pen_.reverse = true;
            else if (p == 27)
                pen_.reverse = false;
            else if (p >= 30 && p <= 37)
                pen_.fg = p - 30;
            else if (p >= 90 && p <= 97)
                pen_.fg = p - 90 + 8;
            else if (p >= 40 && p <= 47)
                pen_.bg = p - 40;
            else
                unknown += "SGR " + std::to_string(p) + " ";
        }
    }
    std::size_t step(std::string_view s, std::size_t i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == 0x1B) {
            // The sequence runs before last_ is cleared because REP itself reads it. A second REP
            // straight after the first is therefore reported as unknown.
            const std::size_t next = escape(s, i);
            last_ = 0; // REP repeats only a character written just before it
            return next;
        }
        if (b < 0x20) last_ = 0;
        if (b == '\r') {
            column = 0;
            pendingWrap = false;
            return i + 1;
        }
        if (b == '\n') {
            lineFeed();
            return i + 1;
        }
        if (b == '\b') {
            if (column > 0) --column;
            pendingWrap = false;
            return i + 1;
        }
        if (b == '\a') return i + 1;
        if (b < 0x20) {
            unknown += "C0 ";
            return i + 1;
        }
        // UTF-8
        char32_t cp = b;
        // The lead byte gives the length and the top bits, and each following byte adds six: E2 94
        // 82 builds 2, then 0x94, then 0x2502.
        int length = 1;
        if (b >= 0xF0)
            cp = b & 0x07, length = 4;
        else if (b >= 0xE0)
            cp = b & 0x0F, length = 3;
        else if (b >= 0xC0)
            cp = b & 0x1F, length = 2;
        for (int k = 1; k < length && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        put(cp);
        // May point past the end when a character is cut short; the loop in feed() then stops.
        return i + length;
    }
    std::size_t escape(std::string_view s, std::size_t i) {
        if (i + 1 >= s.size()) return i + 1;
        const char k = s[i + 1];
        if (k == '7') {
            // A pending wrap is not saved, and restoring the cursor clears it.
            savedRow_ = row, savedColumn_ = column, savedPen_ = pen_;
            return i + 2;
        }
        if (k == '8') {
            row = savedRow_, column = savedColumn_, pen_ = savedPen_;
            pendingWrap = false;
            return i + 2;
        }
        // Reverse index: moves up one row, or scrolls the region down when already at the top
        // margin.
        if (k == 'M') {
            pendingWrap = false;
            if (row == top_)
                scrollDown();
            else if (row > 0)
                --row;
            return i + 2;
        }
        if (k != '[') {
            unknown += std::string("ESC ") + k + " ";
            return i + 2;
        }
        std::size_t j = i + 2;
        bool priv = false;
        if (j < s.size() && s[j] == '?') priv = true, ++j;
        std::vector<int> ps;
        // -1 marks a parameter that was left out, which keeps it apart from a written 0.
        int v = -1;
        std::string inter;
        for (; j < s.size(); ++j) {
            const char c = s[j];
            if (c >= '0' && c <= '9')
                v = (v < 0 ? 0 : v * 10) + (c - '0');
            else if (c == ';')
                ps.push_back(v), v = -1;
            else if (c >= 0x20 && c <= 0x2F)
                inter += c;
            else
                break;
        }
        // Stores the last parameter, which no semicolon ends. A bare sequence such as CSI m leaves
        // the list empty.
        if (v >= 0 || !ps.empty()) ps.push_back(v);
        const char f = j < s.size() ? s[j] : 0;
        // Missing and zero parameters both give the default, so CSI 0 A moves up one row like CSI
        // A.
        auto p = [&ps](std::size_t n, int d) { return n < ps.size() && ps[n] > 0 ? ps[n] : d; };
        if (priv) {
            if (p(0, 0) == 25 && f == 'h')
                cursorVisible = true;
            else if (p(0, 0) == 25 && f == 'l')
                cursorVisible = false;
            else
                unknown += "private ";
            return j + 1;
        }
        if (inter == " " && f == 'q') {
            cursorShape = p(0, 0);
            return j + 1;
        }
        // A colour change between the 80th character and the next must not cancel the wrap.
        // Setting margins clears it in its own case.
        if (f != 'm' && f != 'r') pendingWrap = false;
        switch (f) {
        case 'H':
            // CSI H alone goes to the top left corner; positions beyond the screen stop at its
            // edge, and the margins play no part.
            row = clamp(p(0, 1) - 1, 0, kRows - 1), column = clamp(p(1, 1) - 1, 0, kColumns - 1);
            break;
        case 'G':
            column = clamp(p(0, 1) - 1, 0, kColumns - 1);
            break;
        case 'A': // stops at the top margin from inside the region
            row = clamp(row - p(0, 1), row >= top_ ? top_ : 0, kRows - 1);
            break;
        case 'B':
            // Stops at the bottom margin when starting at or above it, otherwise at the last row.
            row = clamp(row + p(0, 1), 0, row <= bottom_ ? bottom_ : kRows - 1);
            break;
        case 'L':
        case 'M':
            insertLines(p(0, 1), f == 'L');
            break;
        case '@':
        case 'P':
            insertChars(p(0, 1), f == '@');
            break;
        case 'C':
            column = clamp(column + p(0, 1), 0, kColumns - 1);
            break;
        case 'D':
            column = clamp(column - p(0, 1), 0, kColumns - 1);
            break;
        case 'm':
            sgr(ps);
            break;
        case 'b':
            if (last_ == 0) {
                unknown += "REP without a character before it ";
                break;
            }
            // Repeats go through put(), so they use the current pen and wrap at the edge like
            // typed characters.
            for (int n = 0; n < p(0, 1); ++n) put(last_);
            break;
        case 'X':
            // Erases up to the end of the row at most and leaves the cursor in place.
            for (int n = 0; n < p(0, 1) && column + n < kColumns; ++n)
                cells[row * kColumns + column + n] = blank();
            break;
        case 'J':
            if (p(0, 0) == 2)
                cells.fill(blank());
            else
                unknown += "ED ";
            break;
        case 'r':
            // CSI r alone restores the full screen, 0 to 24; CSI 2;10 r gives 1 to 9. The cursor
            // goes home either way.
            top_ = p(0, 1) - 1, bottom_ = p(1, kRows) - 1;
            row = column = 0;
            pendingWrap = false;
            break;
        default:
            unknown += std::string("CSI ") + f + " ";
            break;
        }
        return j + 1;
    }
};
