#include "platform/host/renderer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr int kCells = kRows * kColumns;
constexpr int kTextTop = 2, kTextBottom = 23; // the rows that move together
constexpr int kLongestScroll = 11;
constexpr int kLongestCellShift = 16;
constexpr int kShiftOverhead = 8; // about what a region or an IL/DL costs with its move
// Byte estimates that row and cell moves are weighed by: an absolute move, an SGR, and the
// move to a row of a block drawn one after another, often a line feed.
constexpr int kMoveBytes = 6, kSgrBytes = 6, kRowStart = 2;
constexpr std::size_t kReserved = 32 * 1024;
static_assert(sizeof(Look) == 4, "rows are compared as memory");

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

int digits(int n) {
    return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
}

void appendNumber(std::string& out, int n) {
    char buffer[12];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    out.append(buffer, end);
}

// CSI n F, with n left out where it is 1.
void csi(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) appendNumber(out, n);
    out += final;
}
int csiCost(int n) {
    return 3 + (n != 1 ? digits(n) : 0);
}

// Writing `want` with rendition `sgr` in effect gives the look wanted.
bool fits(const Look& sgr, const Look& want) {
    if (sgr.bg == Look::kUnknownBg || sgr.bg != want.bg) return false;
    return isBlank(want) || (sgr.fg == want.fg && sgr.blink == want.blink);
}

class Frame {
  public:
    Frame(TerminalState& shown, const Video& next, bool monochrome,
          const TerminalCapabilities& caps, std::string& out)
        : out(out), s_(shown), mono_(monochrome), caps_(caps) {
        for (int i = 0; i < kCells; ++i) want_[i] = lookOf(next[i], monochrome);
    }

    std::string& out;

    void shiftRows();
    void drawRow(int r);
    bool rowDirty(int r) const { return !same(&want_[r * kColumns], &s_.cells[r * kColumns]); }
    void moveTo(int r, int c);
    void setRendition(const Look& want);
    void finishCursor(const CursorState& cursor, bool visible);
    TerminalState& s_;

  private:
    static bool same(const Look* a, const Look* b) {
        return std::memcmp(a, b, sizeof(Look) * kColumns) == 0;
    }
    // want row `w` shows what the terminal has on row `h`
    bool rowsMatch(int w, int h) const {
        return same(&want_[w * kColumns], &s_.cells[h * kColumns]);
    }
    struct MovePlan {
        int cost = 0;
        int top = -1, bottom = -1; // the region to set first; -1: the one in effect serves
        bool lines = false;        // IL/DL, else a line feed or reverse index at a margin
    };
    MovePlan planMove(int top, int bottom, int by) const;
    int plainRowBytes(const Look* have, const Look* want, int start = kRowStart) const;
    int rowBytes(const Look* have, const Look* want) const;
    Look wantedBlank(int first, int rows) const;
    int blankRowBytes(int r) const;
    bool worthMoving(int top, int bottom, int by) const;
    int changedCells(int r) const {
        int n = 0;
        for (int c = 0; c < kColumns; ++c)
            n += s_.cells[r * kColumns + c] != want_[r * kColumns + c];
        return n;
    }
    int moveCost(int r, int c) const;
    int verticalCost(int from, int to) const;
    int horizontalCost(int from, int to) const;
    void vertical(int from, int to);
    void horizontal(int from, int to);
    void put(int r, int c);
    void shiftCells(int r);
    void moveRows(int top, int bottom, int by);
    void setRegion(int top, int bottom);
    // The blank that erasing, scrolling, IL/DL and ICH/DCH leave with `sgr` in effect.
    Look erased() const {
        Look blank;
        if (mono_)
            blank.bg = 0; // erasing never gives reverse video
        else
            blank.bg = caps_.backColorErase ? s_.sgr.bg : Look::kUnknownBg;
        return blank;
    }
    // Erasing gives `look` only where erased cells take the background in effect, or where
    // that is the terminal's default (monochrome's plain blank).
    bool erases(const Look& look) const { return caps_.backColorErase || (mono_ && look.bg == 0); }

    std::array<Look, kCells> want_;
    bool mono_;
    TerminalCapabilities caps_;
};

// Relative moves must not cross a margin of the scroll region: LF, CUD and CUU stop there.
int Frame::verticalCost(int from, int to) const {
    if (to > from) {
        if (from <= s_.bottom && to > s_.bottom) return -1;
        return to - from <= 3 ? to - from : csiCost(to - from);
    }
    if (to < from) {
        if (from >= s_.top && to < s_.top) return -1;
        return csiCost(from - to);
    }
    return 0;
}

void Frame::vertical(int from, int to) {
    if (to > from) {
        if (to - from <= 3)
            out.append(static_cast<std::size_t>(to - from), '\n');
        else
            csi(out, to - from, 'B');
    } else if (to < from) {
        csi(out, from - to, 'A');
    }
}

int Frame::horizontalCost(int from, int to) const {
    if (from == to) return 0;
    if (to == 0) return 1;      // CR
    int best = csiCost(to + 1); // CHA
    if (to > from) best = std::min(best, csiCost(to - from));
    if (to < from) best = std::min(best, from - to <= 3 ? from - to : csiCost(from - to));
    return best;
}

void Frame::horizontal(int from, int to) {
    if (from == to) return;
    if (to == 0) {
        out += '\r';
        return;
    }
    const int best = horizontalCost(from, to);
    if (to > from && csiCost(to - from) == best)
        csi(out, to - from, 'C');
    else if (to < from && from - to <= 3 && from - to == best)
        out.append(static_cast<std::size_t>(from - to), '\b');
    else if (to < from && csiCost(from - to) == best)
        csi(out, from - to, 'D');
    else
        csi(out, to + 1, 'G');
}

// What moveTo sends at most.
int Frame::moveCost(int r, int c) const {
    if (s_.row == r && s_.column == c) return 0;
    int best = (r == 0 && c == 0) ? 3 : 3 + digits(r + 1) + (c > 0 ? 1 + digits(c + 1) : 0);
    if (s_.row < 0) return best;
    const bool wrapPending = s_.column < 0;
    const int v = verticalCost(s_.row, r);
    if (v >= 0)
        best = std::min(best,
                        (wrapPending ? 1 : 0) + v + horizontalCost(wrapPending ? 0 : s_.column, c));
    return best;
}

// The cheapest way from where the cursor is to (r, c), chosen on byte counts.
void Frame::moveTo(int r, int c) {
    if (s_.row == r && s_.column == c) return;
    enum { kAbsolute, kRelative, kRewrite } how = kAbsolute;
    int best = (r == 0 && c == 0) ? 3 : 3 + digits(r + 1) + (c > 0 ? 1 + digits(c + 1) : 0);
    if (s_.row >= 0) {
        const bool wrapPending = s_.column < 0;
        const int v = verticalCost(s_.row, r);
        if (v >= 0) {
            const int cost =
                (wrapPending ? 1 : 0) + v + horizontalCost(wrapPending ? 0 : s_.column, c);
            if (cost < best) best = cost, how = kRelative;
        }
        // Rewriting the unchanged cells in between can be cheaper than a move.
        if (s_.row == r && s_.column >= 0 && s_.column < c) {
            int cost = 0;
            for (int x = s_.column; x < c && cost <= best; ++x) {
                const Look& look = want_[r * kColumns + x];
                if (s_.cells[r * kColumns + x] != look || !fits(s_.sgr, look)) {
                    cost = best + 1;
                    break;
                }
                cost += static_cast<int>(glyph(look.glyph).size());
            }
            if (cost <= best) how = kRewrite;
        }
    }
    switch (how) {
    case kAbsolute:
        out += "\x1b[";
        if (r > 0 || c > 0) appendNumber(out, r + 1);
        if (c > 0) {
            out += ';';
            appendNumber(out, c + 1);
        }
        out += 'H';
        break;
    case kRelative:
        if (s_.column < 0) {
            out += '\r';
            s_.column = 0;
        }
        vertical(s_.row, r);
        horizontal(s_.column, c);
        break;
    case kRewrite:
        for (int x = s_.column; x < c; ++x) out += glyph(want_[r * kColumns + x].glyph);
        break;
    }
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
    out += "\x1b[";
    bool first = true;
    auto add = [this, &first](int p) {
        if (!first) out += ';';
        appendNumber(out, p);
        first = false;
    };
    if (!known) add(0);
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
    out += 'm';
    s_.sgr = next;
}

void Frame::put(int r, int c) {
    const Look& look = want_[r * kColumns + c];
    setRendition(look);
    out += glyph(look.glyph);
    s_.cells[r * kColumns + c] = look;
    s_.column = c + 1 == kColumns ? -1 : c + 1; // at the last column the terminal waits to wrap
}

// When the changed cells of a row are mostly the old ones moved right or left, let the
// terminal move them (ICH/DCH) and send only the cells that are new.
void Frame::shiftCells(int r) {
    if (!caps_.insertChars) return;
    const Look* want = &want_[r * kColumns];
    Look* shown = &s_.cells[r * kColumns];
    int first = 0, last = kColumns - 1;
    while (first < kColumns && want[first] == shown[first]) ++first;
    if (first == kColumns) return;
    while (want[last] == shown[last]) --last;
    if (last - first < 4) return;
    int plain = 0;
    for (int x = first; x <= last; ++x) plain += want[x] != shown[x];
    Look blank;
    blank.bg = Look::kUnknownBg;      // what a deletion brings in at the right, as far as known
    int best = plain - 2, bestBy = 0; // a shift must save a few bytes
    // A shift that explains the change ends (insertion) or starts (deletion) with a match:
    // only those are counted through.
    // Blanks inserted where like blanks are wanted (an indent) need no writing when erasing
    // gives them.
    int blankRun = 0;
    while (first + blankRun <= last && want[first + blankRun] == want[first] &&
           isBlank(want[first]) && erases(want[first]))
        ++blankRun;
    // tmux (3.3a) leaves stale cells for a shift of more than half the columns right of the
    // cursor: such a change is written instead.
    const int shiftRoom = (kColumns - first) / 2;
    for (int n = 1; n <= kLongestCellShift && n < last - first && n <= shiftRoom; ++n) {
        if (want[last] == shown[last - n]) {
            // ICH n, then the n new cells
            int inserted = csiCost(n) + (n <= blankRun ? 0 : n) + (n <= blankRun ? 1 : 0);
            for (int x = first + n; x <= last && inserted < best; ++x)
                inserted += want[x] != shown[x - n];
            if (inserted < best) best = inserted, bestBy = n;
        }
        if (first + n < kColumns && want[first] == shown[first + n]) {
            int deleted = csiCost(n);
            for (int x = first; x <= last && deleted < best; ++x)
                deleted += want[x] != (x + n < kColumns ? shown[x + n] : blank);
            if (deleted < best) best = deleted, bestBy = -n;
        }
    }
    if (bestBy == 0) return;
    // The blank the shift brings in, with the rendition it is made with.
    const Look& maker = bestBy > 0 ? want[first] : want[kColumns - 1];
    const bool erasing = bestBy > 0 ? bestBy <= blankRun : isBlank(maker) && erases(maker);
    Look in = blank;
    if (erasing) in.bg = mono_ ? 0 : caps_.backColorErase ? maker.bg : Look::kUnknownBg;
    // Taken only where it sends fewer bytes than writing the cells where they stand.
    const int n = bestBy > 0 ? bestBy : -bestBy;
    std::array<Look, kColumns> after;
    std::copy_n(shown, kColumns, after.begin());
    if (bestBy > 0) {
        for (int x = kColumns - 1; x >= first + n; --x) after[x] = after[x - n];
        for (int x = first; x < first + n; ++x) after[x] = in;
    } else {
        for (int x = first; x + n < kColumns; ++x) after[x] = after[x + n];
        for (int x = kColumns - n; x < kColumns; ++x) after[x] = in;
    }
    if (csiCost(n) + plainRowBytes(after.data(), want, kMoveBytes) >=
        plainRowBytes(shown, want, kMoveBytes))
        return;
    moveTo(r, first);
    if (erasing) setRendition(maker);
    csi(out, n, bestBy > 0 ? '@' : 'P');
    std::copy(after.begin(), after.end(), shown);
}

void Frame::drawRow(int r) {
    shiftCells(r);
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
            const int erase = digits(n) + 3;
            if (n > erase + (moreOnRow ? 4 : 0)) {
                moveTo(r, c);
                setRendition(look);
                csi(out, n, 'X');
                for (int x = c; x <= lastChanged; ++x) s_.cells[base + x] = look;
                c = lastChanged + 1;
                continue;
            }
        }
        // A run of one character: the character, then a repeat (REP), when that is shorter.
        if (caps_.repeatChar) {
            int end = c + 1, lastChanged = c;
            while (end < kColumns && want_[base + end] == look) {
                if (s_.cells[base + end] != look) lastChanged = end;
                ++end;
            }
            const int n = lastChanged - c;
            if (n > 1 && csiCost(n) < n * static_cast<int>(glyph(look.glyph).size())) {
                moveTo(r, c);
                put(r, c);
                csi(out, n, 'b');
                for (int x = c + 1; x <= lastChanged; ++x) s_.cells[base + x] = look;
                s_.column = lastChanged + 1 == kColumns ? -1 : lastChanged + 1;
                c = lastChanged + 1;
                continue;
            }
        }
        moveTo(r, c);
        put(r, c);
        ++c;
    }
}

void Frame::setRegion(int top, int bottom) {
    out += "\x1b[";
    appendNumber(out, top + 1);
    out += ';';
    appendNumber(out, bottom + 1);
    out += 'r';
    s_.top = top;
    s_.bottom = bottom;
    s_.row = s_.column = -1; // setting the region homes the cursor; do not rely on it
}

// About what drawRow sends for the changed cells of a row, written where they stand: the
// first costs `start` (a move, and a rendition where one is needed); a gap a move or its
// rewrite; a new rendition an SGR; like blanks an ECH and like characters a REP where shorter.
int Frame::plainRowBytes(const Look* have, const Look* want, int start) const {
    int bytes = 0, gap = -1; // cells since the last one written; -1 none written yet
    const Look* pen = nullptr;
    for (int c = 0; c < kColumns;) {
        if (have[c] == want[c]) {
            if (gap >= 0) ++gap;
            ++c;
            continue;
        }
        bytes += gap < 0 ? start : std::min(gap, 4);
        const Look& look = want[c];
        int end = c + 1, last = c;
        while (end < kColumns && want[end] == look) {
            if (have[end] != look) last = end;
            ++end;
        }
        const int n = last + 1 - c;
        if (!pen || pen->bg != look.bg ||
            (!isBlank(look) && (pen->fg != look.fg || pen->blink != look.blink)))
            bytes += pen ? kSgrBytes : start;
        pen = &look;
        const int g = static_cast<int>(glyph(look.glyph).size());
        int run = n * g;
        if (isBlank(look) && caps_.eraseChars && erases(look) && !(mono_ && look.bg))
            run = std::min(run, 3 + digits(n));
        if (caps_.repeatChar && n > 2) run = std::min(run, g + csiCost(n - 1));
        bytes += run;
        gap = 0;
        c = last + 1;
    }
    return bytes;
}

// A blank in the background most blanks want in the `rows` wanted rows from `first`.
Look Frame::wantedBlank(int first, int rows) const {
    int counts[256] = {};
    for (int i = first * kColumns; i < (first + rows) * kColumns; ++i)
        if (isBlank(want_[i])) ++counts[want_[i].bg];
    int bg = 0;
    for (int b = 1; b < 256; ++b)
        if (counts[b] > counts[bg]) bg = b;
    Look blank;
    blank.bg = mono_ ? 0 : static_cast<std::uint8_t>(bg);
    return blank;
}

// Row r drawn over the blank a row move leaves there, in the background most of its blanks
// want (the one moveRows picks, where erasing gives it).
int Frame::blankRowBytes(int r) const {
    const Look* want = &want_[r * kColumns];
    Look blank = wantedBlank(r, 1);
    if (!erases(blank)) blank.bg = Look::kUnknownBg;
    std::array<Look, kColumns> row;
    row.fill(blank);
    return rowBytes(row.data(), want);
}

// About what drawRow sends to bring a row showing `have` to `want`, what row moves are
// weighed by: the cells written where they stand, or the old ones moved right or left first
// (ICH/DCH) as shiftCells finds.
int Frame::rowBytes(const Look* have, const Look* want) const {
    if (same(have, want)) return 0;
    const int plain = plainRowBytes(have, want);
    if (!caps_.insertChars) return plain;
    int first = 0, last = kColumns - 1;
    while (want[first] == have[first]) ++first;
    while (want[last] == have[last]) --last;
    if (last - first < 4) return plain;
    int best = plain;
    for (int n = 1; n <= kLongestCellShift && n < last - first; ++n) {
        // inserted: the n new cells and what still differs; deleted: what still differs
        if (want[last] == have[last - n]) {
            int bytes = kMoveBytes + csiCost(n) + n;
            for (int x = first + n; x <= last && bytes < best; ++x) bytes += want[x] != have[x - n];
            best = std::min(best, bytes);
        }
        if (first + n < kColumns && want[first] == have[first + n]) {
            int bytes = kMoveBytes + csiCost(n);
            for (int x = first; x + n <= last && bytes < best; ++x) bytes += want[x] != have[x + n];
            best = std::min(best, bytes);
        }
    }
    return best;
}

// The cheapest way to move rows top..bottom by `by`. Inside a region that holds them, IL/DL
// at their top does it where the region ends with them, a DL and an IL (the rows below put
// back) where it ends lower; a region of their own scrolls them with line feeds or reverse
// indexes at its margins. A region is kept while it serves, and the text window's is the one
// to keep: leaving another in effect counts the bytes of setting the text window's again.
Frame::MovePlan Frame::planMove(int top, int bottom, int by) const {
    const int k = by > 0 ? by : -by;
    constexpr int kUnusable = 1 << 20;
    auto regionBytes = [](int t, int b) { return 4 + digits(t + 1) + digits(b + 1); };
    // The moves with region t..b in effect; `homed`: the cursor is not known then.
    auto within = [&](int t, int b, bool homed, bool& lines) {
        auto move = [&](int r) { return homed ? 3 + digits(r + 1) : moveCost(r, 0); };
        int best = kUnusable;
        lines = false;
        if (t == top && b == bottom) { // a line feed at the bottom, a reverse index at the top
            const int at = by > 0 ? top : bottom;
            best = (!homed && s_.row == at && s_.column >= 0 ? 0 : move(at)) + (by > 0 ? 2 : 1) * k;
        }
        if (!caps_.insertLines || t > top || b < bottom) return best;
        const int ops = b == bottom ? move(top) + csiCost(k)
                                    : move(top) + 2 * csiCost(k) + csiCost(bottom - k + 1 - top);
        if (ops < best) best = ops, lines = true;
        return best;
    };
    MovePlan plan;
    plan.cost = kUnusable;
    bool lines = false;
    const bool textHere = s_.top == kTextTop && s_.bottom == kTextBottom;
    if (s_.top >= 0) {
        plan.cost = within(s_.top, s_.bottom, false, lines) +
                    (textHere ? 0 : regionBytes(kTextTop, kTextBottom));
        plan.lines = lines;
    }
    const int text =
        regionBytes(kTextTop, kTextBottom) + within(kTextTop, kTextBottom, true, lines);
    if (!textHere && text <= plan.cost) plan = {text, kTextTop, kTextBottom, lines};
    const bool own = top == kTextTop && bottom == kTextBottom;
    const int exact = regionBytes(top, bottom) + within(top, bottom, true, lines) +
                      (own ? 0 : regionBytes(kTextTop, kTextBottom));
    if (exact < plan.cost) plan = {exact, top, bottom, lines};
    return plan;
}

// Rows top..bottom move by `by` rows (down when positive); the rows left behind are blank.
void Frame::moveRows(int top, int bottom, int by) {
    const MovePlan plan = planMove(top, bottom, by);
    const int k = by > 0 ? by : -by;
    // The rows brought in take the background in effect: pick the one they mostly need.
    const Look blank = wantedBlank(by > 0 ? top : bottom - k + 1, k);
    if (plan.top >= 0) setRegion(plan.top, plan.bottom);
    if (erases(blank)) setRendition(blank);

    auto lines = [&](int at, char final) {
        moveTo(at, 0);
        csi(out, k, final);
    };
    if (!plan.lines) {
        if (by > 0) {
            moveTo(top, s_.row == top && s_.column >= 0 ? s_.column : 0);
            for (int i = 0; i < k; ++i) out += "\x1bM";
        } else {
            moveTo(bottom, s_.row == bottom && s_.column >= 0 ? s_.column : 0);
            out.append(static_cast<std::size_t>(k), '\n');
        }
    } else if (s_.bottom == bottom) {
        lines(top, by > 0 ? 'L' : 'M');
    } else if (by > 0) { // the rows below are pulled up, then pushed back down
        lines(bottom - k + 1, 'M');
        lines(top, 'L');
    } else {
        lines(top, 'M');
        lines(bottom - k + 1, 'L');
    }
    const Look left = erased();
    if (by > 0) {
        for (int r = bottom; r >= top; --r)
            for (int c = 0; c < kColumns; ++c)
                s_.cells[r * kColumns + c] = r - k >= top ? s_.cells[(r - k) * kColumns + c] : left;
    } else {
        for (int r = top; r <= bottom; ++r)
            for (int c = 0; c < kColumns; ++c)
                s_.cells[r * kColumns + c] =
                    r + k <= bottom ? s_.cells[(r + k) * kColumns + c] : left;
    }
}

// The search counts cells; the move is taken only where it sends fewer bytes than drawing
// the same rows in place: the rows as drawn after it, the rows it leaves blank and the move.
bool Frame::worthMoving(int top, int bottom, int by) const {
    const int k = by > 0 ? by : -by;
    const int blankFirst = by > 0 ? top : bottom - k + 1;
    int inPlace = 0, moved = planMove(top, bottom, by).cost;
    for (int r = top; r <= bottom; ++r) {
        inPlace += rowBytes(&s_.cells[r * kColumns], &want_[r * kColumns]);
        if (r >= blankFirst && r < blankFirst + k)
            moved += blankRowBytes(r);
        else
            moved += rowBytes(&s_.cells[(r - by) * kColumns], &want_[r * kColumns]);
    }
    return moved < inPlace;
}

// Finds text rows that moved together by up to kLongestScroll rows and lets the terminal move
// them, best saving first. Only worth a look when at least three text rows changed. Rows
// inside the moved block that do not match are redrawn, and count against it.
void Frame::shiftRows() {
    if (!caps_.scrollRegion) return; // IL/DL alone would push the rows below the text away
    for (int round = 0; round < 3; ++round) {
        int inPlace[kRows] = {}, blankCost[kRows] = {}, changed = 0;
        for (int r = kTextTop; r <= kTextBottom; ++r) {
            if (rowDirty(r)) ++changed, inPlace[r] = changedCells(r);
            int shownCells = 0;
            for (int c = 0; c < kColumns; ++c) shownCells += !isBlank(want_[r * kColumns + c]);
            blankCost[r] = caps_.backColorErase ? shownCells : kColumns;
        }
        if (changed < 3) return;
        int bestGain = kShiftOverhead, bestTop = 0, bestBottom = 0, bestBy = 0;
        for (int k = 1; k <= kLongestScroll; ++k) {
            for (const int dir : {1, -1}) {
                // What each destination row d saves when it shows the row k away.
                const int lo = dir > 0 ? kTextTop + k : kTextTop;
                const int hi = dir > 0 ? kTextBottom : kTextBottom - k;
                int saves[kRows] = {};
                bool match[kRows] = {}, any = false;
                for (int d = lo; d <= hi; ++d) {
                    match[d] = rowsMatch(d, d - k * dir);
                    any = any || (match[d] && inPlace[d] > 0);
                }
                if (!any) continue; // nothing to gain: the rows that differ are not counted
                for (int d = lo; d <= hi; ++d) {
                    const int from = d - k * dir;
                    if (match[d]) {
                        saves[d] = inPlace[d];
                        continue;
                    }
                    int cells = 0;
                    for (int c = 0; c < kColumns; ++c)
                        cells += want_[d * kColumns + c] != s_.cells[from * kColumns + c];
                    saves[d] = inPlace[d] - cells;
                }
                // The best block of destination rows [a..e], less the rows it leaves blank.
                for (int a = lo; a <= hi; ++a) {
                    if (saves[a] <= 0) continue;
                    int sum = 0;
                    for (int e = a; e <= hi; ++e) {
                        sum += saves[e];
                        if (e < hi && saves[e + 1] > 0) continue; // the block can only grow
                        const int newFirst = dir > 0 ? a - k : e + 1;
                        int gain = sum;
                        for (int r = newFirst; r < newFirst + k; ++r)
                            gain -= blankCost[r] - inPlace[r];
                        if (gain > bestGain)
                            bestGain = gain, bestTop = dir > 0 ? a - k : a,
                            bestBottom = dir > 0 ? e : e + k, bestBy = k * dir;
                    }
                }
            }
        }
        if (bestBy == 0 || !worthMoving(bestTop, bestBottom, bestBy)) return;
        moveRows(bestTop, bestBottom, bestBy);
    }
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
        out += "\x1b[";
        appendNumber(out, shape);
        out += " q";
        s_.shape = shape;
    }
    if (visible && s_.visible != 1) {
        out += "\x1b[?25h";
        s_.visible = 1;
    }
}

void draw(std::string& out, TerminalState& shown, const Video& next, const CursorState& cursor,
          bool monochrome, const TerminalCapabilities& caps, bool shift) {
    Frame f(shown, next, monochrome, caps, out);
    const bool visible = cursorVisible(cursor);
    if (!visible && shown.visible != 0) { // hide first, so it does not wander while drawing
        f.out += "\x1b[?25l";
        shown.visible = 0;
    }
    if (shift) f.shiftRows();
    bool dirty[kRows];
    for (int r = 0; r < kRows; ++r) dirty[r] = f.rowDirty(r);
    // Start at the cursor's row: a typed character is written where the cursor already is.
    // When the cursor then stands where it must end, save it, and restore it after the other
    // rows (DECSC/DECRC also bring back the rendition).
    const int start = shown.row >= 0 ? shown.row : 0;
    const bool canSave = visible && caps.saveCursor;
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
    std::string out;
    draw(out, shown, next, cursor, monochrome, caps, true);
    return out;
}

namespace {

void drawFull(std::string& out, TerminalState& shown, const Video& next, const CursorState& cursor,
              bool monochrome, const TerminalCapabilities& caps) {
    shown = TerminalState{};
    out += "\x1b[r\x1b[0m\x1b[H\x1b[2J";
    shown.top = 0;
    shown.bottom = kRows - 1;
    shown.row = shown.column = 0;
    draw(out, shown, next, cursor, monochrome, caps, false);
}

} // namespace

std::string renderFull(TerminalState& shown, const Video& next, const CursorState& cursor,
                       bool monochrome, const TerminalCapabilities& caps) {
    std::string out;
    drawFull(out, shown, next, cursor, monochrome, caps);
    return out;
}

const std::string& Renderer::present(const Video& next, const CursorState& cursor) {
    if (!valid_) return repaint(next, cursor);
    out_.clear();
    if (out_.capacity() < kReserved) out_.reserve(kReserved);
    draw(out_, shown_, next, cursor, monochrome_, caps_, true);
    return out_;
}

const std::string& Renderer::repaint(const Video& next, const CursorState& cursor) {
    valid_ = true;
    out_.clear();
    if (out_.capacity() < kReserved) out_.reserve(kReserved);
    drawFull(out_, shown_, next, cursor, monochrome_, caps_);
    return out_;
}

} // namespace platform
