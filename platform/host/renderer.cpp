#include "platform/host/renderer.h"

#include <string_view>

#include "platform/host/cp437.h"

namespace platform {

namespace {

constexpr int kCells = kRows * kColumns;
constexpr int kTextTop = 2, kTextBottom = 23; // the rows that scroll together
constexpr int kLongestScroll = 11;

bool isBlank(const Look& look) {
    return look.glyph == 0x20;
}

const std::string& glyph(std::uint8_t byte) {
    static const auto table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) t[b] = cp437::utf8(static_cast<std::uint8_t>(b));
        return t;
    }();
    return table[byte];
}

// PC colour bits are I R G B, ANSI's B G R.
int ansi(int pc) {
    return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

std::string number(int n) {
    return std::to_string(n);
}

// Writing `want` with rendition `sgr` in effect gives the look wanted.
bool fits(const Look& sgr, const Look& want) {
    if (sgr.bg == Look::kUnknownBg || sgr.bg != want.bg) return false;
    return isBlank(want) || (sgr.fg == want.fg && sgr.blink == want.blink);
}

class Frame {
  public:
    Frame(TerminalState& shown, const Video& next, bool monochrome,
          const TerminalCapabilities& caps)
        : s_(shown), mono_(monochrome), caps_(caps) {
        for (int i = 0; i < kCells; ++i) want_[i] = lookOf(next[i], monochrome);
    }

    std::string out;

    void scrollTextWindow();
    void drawRow(int r);
    bool rowDirty(int r) const {
        for (int c = 0; c < kColumns; ++c)
            if (s_.cells[r * kColumns + c] != want_[r * kColumns + c]) return true;
        return false;
    }
    void moveTo(int r, int c);
    void setRendition(const Look& want);
    void finishCursor(const CursorState& cursor, bool visible);
    TerminalState& s_;

  private:
    std::string route(int r, int c) const;
    bool rowEqual(int wantRow, int shownRow) const {
        for (int c = 0; c < kColumns; ++c)
            if (want_[wantRow * kColumns + c] != s_.cells[shownRow * kColumns + c]) return false;
        return true;
    }
    void put(int r, int c);

    // Erasing gives `look` only where erased cells take the background in effect, or where
    // that is the terminal's default (monochrome's plain blank).
    bool erases(const Look& look) const { return caps_.backColorErase || (mono_ && look.bg == 0); }

    std::array<Look, kCells> want_;
    bool mono_;
    TerminalCapabilities caps_;
};

// The cheapest byte string that moves the cursor from where it is to (r, c).
std::string Frame::route(int r, int c) const {
    std::string best = "\x1b[" + number(r + 1) + (c > 0 ? ";" + number(c + 1) : "") + "H";
    if (r == 0 && c == 0) best = "\x1b[H";
    if (s_.row < 0) return best;
    auto horizontal = [](int from, int to) {
        if (from == to) return std::string();
        std::string pick = "\x1b[" + (to > 0 ? number(to + 1) : "") + "G";
        auto consider = [&pick](std::string candidate) {
            if (candidate.size() < pick.size()) pick = std::move(candidate);
        };
        if (to == 0) consider("\r");
        if (to > from) consider(to - from == 1 ? "\x1b[C" : "\x1b[" + number(to - from) + "C");
        if (to < from) {
            const int n = from - to;
            consider(n <= 3 ? std::string(n, '\b') : "\x1b[" + number(n) + "D");
        }
        return pick;
    };
    auto vertical = [](int from, int to) {
        if (to > from) {
            const int n = to - from;
            return n <= 3 ? std::string(n, '\n') : "\x1b[" + number(n) + "B";
        }
        if (to < from)
            return from - to == 1 ? std::string("\x1b[A") : "\x1b[" + number(from - to) + "A";
        return std::string();
    };
    std::string relative = s_.column < 0 ? "\r" + vertical(s_.row, r) + horizontal(0, c)
                                         : vertical(s_.row, r) + horizontal(s_.column, c);
    return relative.size() < best.size() ? relative : best;
}

void Frame::moveTo(int r, int c) {
    if (s_.row == r && s_.column == c) return;
    std::string path = route(r, c);
    // Rewriting the unchanged cells in between can be cheaper than a move.
    if (s_.row == r && s_.column >= 0 && s_.column < c) {
        std::string cells;
        bool ok = true;
        for (int x = s_.column; x < c && ok; ++x) {
            const Look& look = want_[r * kColumns + x];
            ok = s_.cells[r * kColumns + x] == look && fits(s_.sgr, look);
            cells += glyph(look.glyph);
        }
        if (ok && cells.size() <= path.size()) path = cells;
    }
    out += path;
    s_.row = r;
    s_.column = c;
}

void Frame::setRendition(const Look& want) {
    if (fits(s_.sgr, want)) return;
    Look next = want;
    if (isBlank(want) && s_.sgr.bg != Look::kUnknownBg) { // keep what a blank does not show
        next.fg = s_.sgr.fg;
        next.blink = s_.sgr.blink;
    }
    const bool known = s_.sgr.bg != Look::kUnknownBg;
    std::string params = known ? "" : "0";
    auto add = [&params](int p) { params += (params.empty() ? "" : ";") + number(p); };
    if (mono_) {
        if (!known || next.fg != s_.sgr.fg) {
            if (next.fg || known) add(next.fg ? 1 : 22);
        }
        if (!known || next.bg != s_.sgr.bg) {
            if (next.bg || known) add(next.bg ? 7 : 27);
        }
    } else {
        if (!known || next.fg != s_.sgr.fg)
            add(next.fg < 8 ? 30 + ansi(next.fg) : 90 + ansi(next.fg - 8));
        if (!known || next.bg != s_.sgr.bg) add(40 + ansi(next.bg));
    }
    if (!known || next.blink != s_.sgr.blink) {
        if (next.blink || known) add(next.blink ? 5 : 25);
    }
    out += "\x1b[" + params + "m";
    s_.sgr = next;
}

void Frame::put(int r, int c) {
    const Look& look = want_[r * kColumns + c];
    setRendition(look);
    out += glyph(look.glyph);
    s_.cells[r * kColumns + c] = look;
    s_.column = c + 1 == kColumns ? -1 : c + 1; // at the last column the terminal waits to wrap
}

void Frame::drawRow(int r) {
    const int base = r * kColumns;
    int c = 0;
    for (;;) {
        while (c < kColumns && s_.cells[base + c] == want_[base + c]) ++c;
        if (c == kColumns) return;
        const Look& look = want_[base + c];
        // A run of like blanks is erased (ECH) rather than written, when that is shorter.
        // Erasing takes the background only, so reverse video (monochrome) is written.
        if (isBlank(look) && !(mono_ && look.bg) && caps_.eraseChars && erases(look)) {
            int end = c, lastChanged = c;
            while (end < kColumns && want_[base + end] == look) {
                if (s_.cells[base + end] != look) lastChanged = end;
                ++end;
            }
            const int n = lastChanged + 1 - c;
            bool moreOnRow = false;
            for (int x = lastChanged + 1; x < kColumns && !moreOnRow; ++x)
                moreOnRow = s_.cells[base + x] != want_[base + x];
            const int erase = static_cast<int>(number(n).size()) + 3;
            if (n > erase + (moreOnRow ? 4 : 0)) {
                moveTo(r, c);
                setRendition(look);
                out += "\x1b[" + number(n) + "X";
                for (int x = c; x <= lastChanged; ++x) s_.cells[base + x] = look;
                c = lastChanged + 1;
                continue;
            }
        }
        moveTo(r, c);
        put(r, c);
        ++c;
    }
}

// When the text window's rows moved up or down together, let the terminal move them: set
// the scroll region over them, index or reverse-index, and reset the region.
void Frame::scrollTextWindow() {
    int unchanged = 0;
    for (int r = kTextTop; r <= kTextBottom; ++r) unchanged += rowEqual(r, r);
    int best = 0, bestMatches = unchanged + 2; // a scroll must save at least three rows
    for (int k = 1; k <= kLongestScroll; ++k) {
        int up = 0, down = 0;
        for (int r = kTextTop; r + k <= kTextBottom; ++r) {
            up += rowEqual(r, r + k);
            down += rowEqual(r + k, r);
        }
        if (up > bestMatches) best = k, bestMatches = up;
        if (down > bestMatches) best = -k, bestMatches = down;
    }
    if (best == 0) return;
    const int k = best > 0 ? best : -best;
    // The rows scrolled in take the background in effect: pick the one they mostly need.
    int counts[256] = {};
    const int firstNew = best > 0 ? kTextBottom - k + 1 : kTextTop;
    for (int r = firstNew; r < firstNew + k; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (isBlank(want_[r * kColumns + c])) ++counts[want_[r * kColumns + c].bg];
    int bg = 0;
    for (int b = 1; b < 256; ++b)
        if (counts[b] > counts[bg]) bg = b;
    Look blank;
    blank.bg = mono_ ? 0 : static_cast<std::uint8_t>(bg); // erasing never gives reverse video
    if (erases(blank))
        setRendition(blank);
    else
        blank.bg = Look::kUnknownBg; // the terminal's default: the new rows are drawn in full
    out += "\x1b[" + number(kTextTop + 1) + ";" + number(kTextBottom + 1) + "r";
    if (best > 0) {
        out += "\x1b[" + number(kTextBottom + 1) + "H" + std::string(k, '\n');
        for (int r = kTextTop; r <= kTextBottom; ++r)
            for (int c = 0; c < kColumns; ++c)
                s_.cells[r * kColumns + c] =
                    r + k <= kTextBottom ? s_.cells[(r + k) * kColumns + c] : blank;
    } else {
        out += "\x1b[" + number(kTextTop + 1) + "H";
        for (int i = 0; i < k; ++i) out += "\x1bM";
        for (int r = kTextBottom; r >= kTextTop; --r)
            for (int c = 0; c < kColumns; ++c)
                s_.cells[r * kColumns + c] =
                    r - k >= kTextTop ? s_.cells[(r - k) * kColumns + c] : blank;
    }
    out += "\x1b[r";
    s_.row = s_.column = -1; // resetting the region homes the cursor; do not rely on it
}

bool cursorVisible(const CursorState& cursor) {
    // A BIOS shape with bit 5 of the start line set hides the cursor, as does a position off
    // the screen.
    return !cursor.hidden && (cursor.startLine & 0x20) == 0 && cursor.row >= 0 &&
           cursor.row < kRows && cursor.column >= 0 && cursor.column < kColumns;
}

void Frame::finishCursor(const CursorState& cursor, bool visible) {
    if (visible) moveTo(cursor.row, cursor.column);
    const int shape = cursor.startLine == 0 ? 2 : 4; // overwrite mode's block, else underline
    if (visible && shape != s_.shape) {
        out += "\x1b[" + number(shape) + " q";
        s_.shape = shape;
    }
    if (visible && s_.visible != 1) {
        out += "\x1b[?25h";
        s_.visible = 1;
    }
}

std::string draw(TerminalState& shown, const Video& next, const CursorState& cursor,
                 bool monochrome, const TerminalCapabilities& caps, bool scroll) {
    Frame f(shown, next, monochrome, caps);
    const bool visible = cursorVisible(cursor);
    if (!visible && shown.visible != 0) { // hide first, so it does not wander while drawing
        f.out += "\x1b[?25l";
        shown.visible = 0;
    }
    if (scroll) f.scrollTextWindow();
    bool dirty[kRows];
    for (int r = 0; r < kRows; ++r) dirty[r] = f.rowDirty(r);
    // Start at the cursor's row: a typed character is written where the cursor already is.
    // When the cursor then stands where it must end, save it, and restore it after the other
    // rows (DECSC/DECRC also bring back the rendition).
    const int start = shown.row >= 0 ? shown.row : 0;
    const bool canSave = visible;
    bool saved = false;
    Look savedSgr;
    auto trySave = [&](int fromIndex) {
        if (saved || !canSave || shown.row != cursor.row || shown.column != cursor.column) return;
        bool more = false;
        for (int i = fromIndex; i < kRows && !more; ++i) more = dirty[(start + i) % kRows];
        if (!more) return;
        f.out += "\x1b"
                 "7";
        saved = true;
        savedSgr = shown.sgr;
    };
    trySave(0);
    for (int i = 0; i < kRows; ++i) {
        const int r = (start + i) % kRows;
        if (dirty[r]) f.drawRow(r);
        if (i == 0) trySave(1);
    }
    if (saved) {
        f.out += "\x1b"
                 "8";
        shown.row = cursor.row;
        shown.column = cursor.column;
        shown.sgr = savedSgr;
    }
    f.finishCursor(cursor, visible);
    return std::move(f.out);
}

} // namespace

Look lookOf(Cell cell, bool monochrome) {
    Look look;
    look.glyph = cell.ch == 0 ? 0x20 : cell.ch;
    const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
    if (monochrome) {
        look.bg = (bg == 7 || bg == 3) ? 1 : 0;
        look.fg = fg >= 8 ? 1 : 0;
    } else {
        look.bg = static_cast<std::uint8_t>(bg);
        look.fg = static_cast<std::uint8_t>(fg);
    }
    look.blink = (cell.attr & 0x80) ? 1 : 0;
    if (isBlank(look)) look.fg = look.blink = 0;
    return look;
}

std::string renderDiff(TerminalState& shown, const Video& next, const CursorState& cursor,
                       bool monochrome, const TerminalCapabilities& caps) {
    return draw(shown, next, cursor, monochrome, caps, true);
}

std::string renderFull(TerminalState& shown, const Video& next, const CursorState& cursor,
                       bool monochrome, const TerminalCapabilities& caps) {
    shown = TerminalState{};
    std::string out = "\x1b[0m\x1b[H\x1b[2J";
    shown.row = shown.column = 0;
    return out + draw(shown, next, cursor, monochrome, caps, false);
}

std::string Renderer::present(const Video& next, const CursorState& cursor) {
    if (!valid_) return repaint(next, cursor);
    return renderDiff(shown_, next, cursor, monochrome_, caps_);
}

std::string Renderer::repaint(const Video& next, const CursorState& cursor) {
    valid_ = true;
    return renderFull(shown_, next, cursor, monochrome_, caps_);
}

} // namespace platform
