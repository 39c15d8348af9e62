#include "platform/host/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "platform/vt_screen.h"
#include "soak/soak.h"

using platform::Cell;
using platform::CursorState;
using platform::Renderer;
using platform::TerminalCapabilities;
using platform::Video;

namespace {

// PC colour number -> ANSI colour index.
constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

Video filled(std::uint8_t attr) {
    Video v;
    v.fill(Cell{0x20, attr});
    return v;
}

void write(Video& v, int row, int column, std::string_view text, std::uint8_t attr) {
    for (char ch : text) v[row * 80 + column++] = Cell{static_cast<std::uint8_t>(ch), attr};
}

CursorState hidden() {
    CursorState c;
    c.hidden = true;
    return c;
}

CursorState at(int row, int column, std::uint8_t startLine = 6) {
    CursorState c;
    c.row = row;
    c.column = column;
    c.startLine = startLine;
    return c;
}

// A screen as the editor paints it: frame rows in grey, a text window with labels and
// comments, the cursor line bright.
Video editorScreen(int firstLine, int cursorRow) {
    Video v = filled(0x17);
    for (int c = 0; c < 80; ++c) v[c] = v[80 + c] = v[24 * 80 + c] = Cell{0x20, 0x70};
    write(v, 0, 2, "C:\\WORK\\A.ASM", 0x70);
    write(v, 1, 60, "Line 1  Col 1", 0x71);
    for (int r = 2; r <= 23; ++r) {
        const int n = firstLine + r - 2;
        const std::uint8_t base = r == cursorRow ? 0x1F : 0x17;
        if (n % 5 == 0) {
            write(v, r, 0, "L" + std::to_string(n) + ":", r == cursorRow ? 0x1F : 0x1E);
        } else {
            write(v, r, 8, "mov     ax," + std::to_string(n), base);
            write(v, r, 32, "; line " + std::to_string(n), r == cursorRow ? 0x1F : 0x13);
        }
    }
    return v;
}

void expectShows(const VtScreen& vt, const Video& v, bool mono, const std::string& where) {
    ASSERT_EQ(vt.unknown, "") << where;
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            const Cell cell = v[r * 80 + c];
            const VtCell& t = vt.at(r, c);
            const bool blank = cell.ch == 0x20 || cell.ch == 0x00;
            const int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
            const bool fine =
                t.ch == platform::cp437::toUnicode(cell.ch) &&
                (mono ? t.reverse == (bg == 7 || bg == 3) && (blank || t.bold == (fg >= 8))
                      : t.bg == kAnsi[bg] && (blank || t.fg == kAnsi[fg])) &&
                (blank || t.blink == ((cell.attr & 0x80) != 0));
            if (fine) continue; // the asserts below say what differs
            const auto at = [&] {
                return where + " at " + std::to_string(r) + "," + std::to_string(c);
            };
            ASSERT_EQ(t.ch, platform::cp437::toUnicode(cell.ch)) << at();
            if (mono) {
                ASSERT_EQ(t.reverse, bg == 7 || bg == 3) << at();
                if (!blank) {
                    ASSERT_EQ(t.bold, fg >= 8) << at();
                }
            } else {
                ASSERT_EQ(t.bg, kAnsi[bg]) << at();
                if (!blank) {
                    ASSERT_EQ(t.fg, kAnsi[fg]) << at();
                }
            }
            if (!blank) {
                ASSERT_EQ(t.blink, (cell.attr & 0x80) != 0) << at();
            }
        }
    }
}

} // namespace

TEST(Renderer, NothingChangedSendsNothing) {
    Renderer r;
    const Video v = editorScreen(1, 5);
    EXPECT_NE(r.present(v, at(5, 8)), ""); // the first frame is a full repaint
    EXPECT_EQ(r.present(v, at(5, 8)), "");
}

TEST(Renderer, ChangedCellsSendOnlyThemselves) {
    Renderer r;
    Video v = filled(0x17);
    r.present(v, hidden());
    v[3 * 80 + 4] = Cell{'x', 0x1E};
    EXPECT_EQ(r.present(v, hidden()), "\x1b[4;5H\x1b[93mx");
    v[3 * 80 + 5] = Cell{0xC4, 0x1E}; // the next cell: no move, the glyph in UTF-8
    EXPECT_EQ(r.present(v, hidden()), "\xe2\x94\x80");
}

TEST(Renderer, BlankShowsOnlyItsBackground) {
    Renderer r;
    Video v = filled(0x17);
    r.present(v, hidden());
    v[5 * 80 + 5] = Cell{0x20, 0x1F};
    v[5 * 80 + 6] = Cell{0x00, 0x94}; // 00h is a blank too, and blinking shows nothing on it
    EXPECT_EQ(r.present(v, hidden()), "");
}

TEST(Renderer, MapsPcColoursToAnsi) {
    const struct {
        std::uint8_t attr;
        const char* colour;
        const char* mono;
    } cases[] = {
        {0x17, "0;37;44", "0"},   {0x1E, "0;93;44", "0;1"}, {0x4F, "0;97;41", "0;1"},
        {0x30, "0;30;46", "0;7"}, {0x70, "0;30;47", "0;7"}, {0xF4, "0;31;47;5", "0;7;5"},
        {0x08, "0;90;40", "0;1"}, {0x62, "0;32;43", "0"},   {0x7F, "0;97;47", "0;1;7"},
    };
    for (const auto& c : cases) {
        for (bool mono : {false, true}) {
            Video v = filled(c.attr);
            v[0] = Cell{'A', c.attr};
            Renderer r(mono);
            const std::string out = r.present(v, at(10, 10));
            const std::string expected =
                std::string("\x1b[r\x1b[0m\x1b[H\x1b[2J\x1b[") + (mono ? c.mono : c.colour) + "mA";
            EXPECT_EQ(out.substr(0, expected.size()), expected) << std::hex << int(c.attr);
        }
    }
}

TEST(Renderer, ScrollsTheTextWindowAndDrawsOnlyTheNewRow) {
    Renderer r;
    VtScreen vt;
    Video v = editorScreen(1, 23);
    vt.feed(r.present(v, at(23, 8)));
    v = editorScreen(2, 23); // Down on the last text row
    std::string out = r.present(v, at(23, 8));
    vt.feed(out);
    expectShows(vt, v, false, "after the scroll");
    EXPECT_NE(out.find("\x1b[3;23r"), std::string::npos) << out; // the region of the rows that move
    EXPECT_EQ(out.find("; line 10"), std::string::npos) << out;  // a row the terminal moved
    EXPECT_LT(out.size(), 100u) << out;
    // The region stays: the next scroll is a line feed at its bottom.
    v = editorScreen(3, 23);
    out = r.present(v, at(23, 8));
    vt.feed(out);
    expectShows(vt, v, false, "after the second scroll");
    EXPECT_EQ(out.find("r"), std::string::npos) << out;
    EXPECT_NE(out.find("\n"), std::string::npos) << out;
    EXPECT_LT(out.size(), 80u) << out;

    v = editorScreen(1, 2); // and back down, with the cursor line on the top row
    vt.feed(r.present(v, at(2, 8)));
    expectShows(vt, v, false, "after scrolling back");
}

TEST(Renderer, CursorShapeAndVisibility) {
    Renderer r;
    VtScreen vt;
    const Video v = filled(0x17);
    vt.feed(r.present(v, at(4, 9)));
    EXPECT_EQ(vt.cursorShape, 4); // steady underline
    EXPECT_TRUE(vt.cursorVisible);
    EXPECT_EQ(vt.row, 4);
    EXPECT_EQ(vt.column, 9);
    vt.feed(r.present(v, at(4, 9, 0)));
    EXPECT_EQ(vt.cursorShape, 2); // steady block: overwrite mode
    vt.feed(r.present(v, hidden()));
    EXPECT_FALSE(vt.cursorVisible);
    vt.feed(r.present(v, at(7, 0)));
    EXPECT_TRUE(vt.cursorVisible);
    EXPECT_EQ(vt.row, 7);
    EXPECT_EQ(vt.column, 0);
}

// Random edits of the kinds the editor makes; after every frame the terminal must show the
// video exactly, with the cursor where the BIOS cursor is.
TEST(Renderer, TerminalAlwaysShowsTheVideo) {
    for (bool mono : {false, true}) {
        std::mt19937 random(mono ? 7 : 3);
        auto pick = [&random](int n) { return static_cast<int>(random() % n); };
        Renderer r(mono);
        VtScreen vt;
        int first = 1, cursorRow = 2;
        Video v = editorScreen(first, cursorRow);
        CursorState cursor = at(cursorRow, 8);
        for (int frame = 0; frame < 200; ++frame) {
            switch (pick(6)) {
            case 0: // scroll by a few rows either way
                first = std::max(1, first + pick(25) - 12);
                v = editorScreen(first, cursorRow);
                break;
            case 1: // move the cursor line
                cursorRow = 2 + pick(22);
                v = editorScreen(first, cursorRow);
                cursor = at(cursorRow, pick(80), pick(2) ? 6 : 0);
                break;
            case 2: // type: the rest of the row moves right
                for (int c = 79; c > cursor.column; --c)
                    v[cursor.row * 80 + c] = v[cursor.row * 80 + c - 1];
                v[cursor.row * 80 + cursor.column] =
                    Cell{static_cast<std::uint8_t>(33 + pick(200)), 0x1F};
                if (cursor.column < 79) ++cursor.column;
                break;
            case 3: // a dialog box somewhere
                for (int c = pick(40), w = 10 + pick(30), row = pick(20), h = pick(6); h >= 0; --h)
                    for (int x = 0; x < w; ++x)
                        v[(row + h) * 80 + c + x] = Cell{static_cast<std::uint8_t>(pick(256)),
                                                         static_cast<std::uint8_t>(pick(256))};
                break;
            case 4:
                cursor.hidden = !cursor.hidden;
                break;
            default:
                v[pick(2000)] = Cell{static_cast<std::uint8_t>(pick(256)),
                                     static_cast<std::uint8_t>(pick(256))};
                break;
            }
            if (frame % 97 == 0) r.invalidate(); // a resize
            vt.feed(r.present(v, cursor));
            const std::string where = "frame " + std::to_string(frame) + (mono ? " mono" : "");
            expectShows(vt, v, mono, where);
            if (HasFatalFailure()) return;
            ASSERT_EQ(vt.cursorVisible, !cursor.hidden) << where;
            if (!cursor.hidden) {
                ASSERT_EQ(vt.row, cursor.row) << where;
                ASSERT_EQ(vt.column, cursor.column) << where;
                ASSERT_EQ(vt.cursorShape, cursor.startLine == 0 ? 2 : 4) << where;
            }
        }
    }
}

// Without bce an erase shows the terminal's default background: blanks are written as
// blanks and the rows a scroll brings in are drawn in full.
TEST(Renderer, WithoutBackColorEraseNoCellShowsTheDefaultBackground) {
    platform::TerminalCapabilities caps;
    caps.backColorErase = false;
    caps.eraseChars = false;
    for (bool mono : {false, true}) {
        Renderer r(mono, caps);
        VtScreen vt;
        vt.bce = false;
        std::mt19937 random(11);
        int first = 1;
        for (int frame = 0; frame < 60; ++frame) {
            first = std::max(1, first + static_cast<int>(random() % 9) - 4);
            Video v = editorScreen(first, 2 + static_cast<int>(random() % 22));
            for (int c = 30; c < 70; ++c) v[12 * 80 + c] = Cell{0x20, 0x17}; // a long blank run
            const std::string out = r.present(v, at(5, 5));
            vt.feed(out);
            expectShows(vt, v, mono, "frame " + std::to_string(frame));
            if (HasFatalFailure()) return;
            ASSERT_EQ(out.find("X"), std::string::npos) << "no ECH";
        }
    }
}

namespace {

// The capability sets a terminal may have: all (xterm), xterm without REP, GNU screen's,
// screen's with REP, none (vt100).
const TerminalCapabilities kAll{};
const TerminalCapabilities kNoRep{true, true, true, true, true, true, false};
const TerminalCapabilities kScreenLike{false, false, true, true, true, true, false};
const TerminalCapabilities kScreenRep{false, false, true, true, true, true, true};
const TerminalCapabilities kNone = TerminalCapabilities::none();

// The final bytes of the CSI sequences in `out`.
std::string csiFinals(std::string_view out) {
    std::string finals;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != '\x1b' || out[i + 1] != '[') continue;
        std::size_t j = i + 2;
        while (j < out.size() && (out[j] < 0x40 || out[j] > 0x7E)) ++j;
        if (j < out.size()) finals += out[j];
        i = j;
    }
    return finals;
}

// Two terminals look the same: glyphs and backgrounds everywhere, colours where not blank.
void expectSameScreen(const VtScreen& a, const VtScreen& b, const std::string& where) {
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            const VtCell &x = a.at(r, c), &y = b.at(r, c);
            if (x.ch == y.ch && x.bg == y.bg && x.reverse == y.reverse &&
                (x.ch == U' ' || (x.fg == y.fg && x.bold == y.bold && x.blink == y.blink)))
                continue;
            const auto at = [&] {
                return where + " at " + std::to_string(r) + "," + std::to_string(c);
            };
            ASSERT_EQ(x.ch, y.ch) << at();
            ASSERT_EQ(x.bg, y.bg) << at();
            ASSERT_EQ(x.reverse, y.reverse) << at();
            if (x.ch != U' ') {
                ASSERT_EQ(x.fg, y.fg) << at();
                ASSERT_EQ(x.bold, y.bold) << at();
                ASSERT_EQ(x.blink, y.blink) << at();
            }
        }
    }
    if (a.cursorVisible && b.cursorVisible) {
        ASSERT_EQ(a.row, b.row) << where;
        ASSERT_EQ(a.column, b.column) << where;
    }
}

// A terminal that got only changes, frame after frame, against a fresh full repaint of each.
class FrameChecker {
  public:
    FrameChecker(bool mono, TerminalCapabilities caps) : mono_(mono), caps_(caps), r_(mono, caps) {
        vt_.bce = caps.backColorErase;
    }
    std::size_t bytes = 0;
    std::string finals; // of every CSI sequence sent after the first frame

    void frame(const Video& v, const CursorState& cursor, const std::string& where) {
        const std::string& out = r_.present(v, cursor);
        if (frames_++ > 0) finals += csiFinals(out);
        bytes += out.size();
        vt_.feed(out);
        expectShows(vt_, v, mono_, where);
        if (frames_ % 4 != 1) return; // a full repaint to compare with now and then: it is slow
        VtScreen fresh;
        fresh.bce = caps_.backColorErase;
        platform::TerminalState state;
        fresh.feed(platform::renderFull(state, v, cursor, mono_, caps_));
        expectSameScreen(vt_, fresh, where);
        ASSERT_EQ(vt_.cursorVisible, fresh.cursorVisible) << where;
    }
    void resize() { r_.invalidate(); }

  private:
    bool mono_;
    TerminalCapabilities caps_;
    Renderer r_;
    VtScreen vt_;
    int frames_ = 0;
};

std::string caseName(bool mono, const TerminalCapabilities& caps) {
    return std::string(mono ? "mono" : "colour") + (caps == kAll         ? " xterm"
                                                    : caps == kNoRep     ? " xterm without rep"
                                                    : caps == kScreenRep ? " screen with rep"
                                                    : caps == kNone      ? " vt100"
                                                                         : " screen");
}

} // namespace

// Random edits of every kind the renderer moves by the terminal: lines inserted and deleted
// anywhere in the text window, cells inserted and deleted in a row, scrolls, resizes.
TEST(Renderer, EveryFrameShowsWhatAFullRepaintShows) {
    for (const TerminalCapabilities& caps : {kAll, kNoRep, kScreenLike, kScreenRep, kNone}) {
        for (bool mono : {false, true}) {
            std::mt19937 random(mono ? 5 : 9);
            auto pick = [&random](int n) { return static_cast<int>(random() % n); };
            FrameChecker check(mono, caps);
            int first = 1, cursorRow = 2 + pick(22);
            Video v = editorScreen(first, cursorRow);
            CursorState cursor = at(cursorRow, 8);
            auto row = [&v](int r) { return &v[r * 80]; };
            for (int frame = 0; frame < 300; ++frame) {
                const int r = 2 + pick(22), k = 1 + pick(4);
                switch (pick(7)) {
                case 0: // Enter or paste: rows from r move down, new rows come in
                    for (int y = 23; y >= r + k; --y) std::copy_n(row(y - k), 80, row(y));
                    for (int y = r; y < std::min(24, r + k); ++y)
                        write(v, y, 0, std::string(80, ' '), 0x17),
                            write(v, y, 8, "new " + std::to_string(frame), 0x17);
                    break;
                case 1: // delete lines: rows below r move up
                    for (int y = r; y + k <= 23; ++y) std::copy_n(row(y + k), 80, row(y));
                    for (int y = std::max(r, 24 - k); y <= 23; ++y)
                        write(v, y, 0, std::string(80, ' '), 0x17), write(v, y, 0, "; after", 0x13);
                    break;
                case 2: { // type or delete inside a row
                    const int c = pick(70);
                    if (pick(2)) {
                        for (int x = 79; x >= c + k; --x) row(r)[x] = row(r)[x - k];
                        for (int x = c; x < c + k; ++x)
                            row(r)[x] = Cell{static_cast<std::uint8_t>('a' + pick(26)), 0x1F};
                    } else {
                        for (int x = c; x + k < 80; ++x) row(r)[x] = row(r)[x + k];
                        for (int x = 80 - k; x < 80; ++x) row(r)[x] = Cell{0x20, 0x17};
                    }
                    cursor = at(r, c);
                    break;
                }
                case 3: // scroll
                    first = std::max(1, first + pick(25) - 12);
                    v = editorScreen(first, cursorRow);
                    break;
                case 4: // the cursor line moves
                    cursorRow = r;
                    v = editorScreen(first, cursorRow);
                    cursor = at(cursorRow, pick(80), pick(2) ? 6 : 0);
                    break;
                case 5: // a box over the text
                    for (int y = r; y < std::min(24, r + k); ++y)
                        write(v, y, 20, std::string(30, static_cast<char>(0xC4)), 0x70);
                    break;
                default:
                    v[pick(2000)] = Cell{static_cast<std::uint8_t>(pick(256)),
                                         static_cast<std::uint8_t>(pick(256))};
                    break;
                }
                if (frame % 89 == 88) check.resize();
                check.frame(v, cursor, caseName(mono, caps) + " frame " + std::to_string(frame));
                if (HasFatalFailure()) return;
            }
            // Nothing a terminal lacks is ever sent; what it has is used.
            const std::string name = caseName(mono, caps);
            const bool lines = check.finals.find_first_of("LM") != std::string::npos;
            const bool chars = check.finals.find_first_of("@P") != std::string::npos;
            EXPECT_EQ(lines, caps.insertLines) << name;
            EXPECT_EQ(chars, caps.insertChars) << name;
            EXPECT_FALSE(!caps.eraseChars && check.finals.find('X') != std::string::npos) << name;
            EXPECT_EQ(check.finals.find('b') != std::string::npos, caps.repeatChar) << name;
        }
    }
}

// The soak's key streams through the whole editor: every frame it would show, sent as
// changes, looks like a full repaint of it.
TEST(Renderer, SoakKeyStreamsShowWhatAFullRepaintShows) {
    for (const TerminalCapabilities& caps : {kAll, kNoRep, kScreenLike}) {
        for (bool mono : {false, true}) {
            FrameChecker check(mono, caps);
            int frames = 0;
            bool failed = false;
            SoakOptions options{1000, mono ? 4u : 3u, 0xA000, 80};
            const FrameHook onFrame = [&](const Video& v, const CursorState& cursor) {
                if (failed) return;
                check.frame(v, cursor, caseName(mono, caps) + " frame " + std::to_string(frames));
                failed = ::testing::Test::HasFatalFailure();
                if (++frames % 211 == 0) check.resize();
            };
            const SoakReport report = runSoak(options, onFrame);
            ASSERT_FALSE(failed);
            EXPECT_EQ(report.fault, "") << describe(report, options);
            EXPECT_GT(frames, 1000);
        }
    }
}

// The common edits let the terminal move what moved: only the new text is sent.
TEST(Renderer, CommonEditsSendOnlyWhatIsNew) {
    const Video base = editorScreen(1, 10);
    auto row = [](Video& v, int r) { return &v[r * 80]; };
    struct Case {
        const char* what;
        Video next;
        const char* sequence; // what moves the old cells
        const char* sent;     // new text that must be sent
        const char* kept;     // old text that must not be
    };
    Video enter = base; // a line opened below row 10
    for (int y = 23; y > 11; --y) std::copy_n(row(enter, y - 1), 80, row(enter, y));
    std::fill_n(row(enter, 11), 80, Cell{0x20, 0x17});
    write(enter, 11, 8, "nop", 0x17);
    Video joined = base; // row 10 deleted
    for (int y = 10; y < 23; ++y) std::copy_n(row(joined, y + 1), 80, row(joined, y));
    std::fill_n(row(joined, 23), 80, Cell{0x20, 0x17});
    write(joined, 23, 0, "L99:", 0x1E);
    Video typed = base; // a character typed at the start of row 12
    for (int x = 79; x > 0; --x) row(typed, 12)[x] = row(typed, 12)[x - 1];
    row(typed, 12)[0] = Cell{'q', 0x17};
    Video removed = base; // the first character of row 12 deleted
    for (int x = 8; x < 79; ++x) row(removed, 12)[x] = row(removed, 12)[x + 1];
    row(removed, 12)[79] = Cell{0x20, 0x17};
    const Case cases[] = {
        {"Enter", enter, "\x1b[L", "nop", "; line 15"},
        {"delete a line", joined, "\x1b[M", "L99:", "; line 15"},
        {"typed at the line start", typed, "\x1b[@", "q", "; line 11"},
        {"deleted in a line", removed, "\x1b[P", "", "; line 11"},
    };
    for (const Case& c : cases) {
        Renderer r;
        VtScreen vt;
        vt.feed(r.present(base, at(10, 8)));
        const std::string out = r.present(c.next, at(10, 8));
        vt.feed(out);
        expectShows(vt, c.next, false, c.what);
        EXPECT_NE(out.find(c.sequence), std::string::npos) << c.what << ": " << out;
        EXPECT_NE(out.find(c.sent), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(out.find(c.kept), std::string::npos) << c.what << ": " << out;
        EXPECT_LT(out.size(), 48u) << c.what << ": " << out;
    }
}

// Scrolling set the region again and again, between rows 3-23 and 3-24: rows of blanks in the
// text looked like rows that moved with the others or not. One region serves every scroll.
TEST(RendererRegionFault, ScrollingDownKeepsOneRegion) {
    auto screen = [](int first) {
        Video v = editorScreen(first, 23);
        for (int r = 2; r < 23; ++r)
            if ((first + r) % 4 == 0 || (first + r) % 9 == 0)
                std::fill_n(&v[r * 80], 80, Cell{0x20, 0x17});
        return v;
    };
    for (const TerminalCapabilities& caps : {kAll, kScreenLike}) {
        FrameChecker check(false, caps);
        for (int first = 1; first <= 60; ++first) {
            check.frame(screen(first), at(23, 8),
                        caseName(false, caps) + " line " + std::to_string(first));
            if (HasFatalFailure()) return;
        }
        // set for the first scroll, and once more as the cursor line joins the moving rows
        EXPECT_LE(std::count(check.finals.begin(), check.finals.end(), 'r'), 2)
            << caseName(false, caps);
    }
}

// Box lines went as one 3-byte character per cell: a run of one character is the character
// and a repeat, where the terminal has REP.
TEST(RendererRepeatFault, ARunOfOneCharacterIsSentOnceAndRepeated) {
    Video v = filled(0x17);
    write(v, 5, 10, std::string(60, static_cast<char>(0xC4)), 0x70);
    for (const TerminalCapabilities& caps : {kAll, kNoRep}) {
        Renderer r(false, caps);
        VtScreen vt;
        vt.feed(r.present(filled(0x17), at(0, 0)));
        const std::string out = r.present(v, at(0, 0));
        vt.feed(out);
        expectShows(vt, v, false, caseName(false, caps));
        if (caps.repeatChar)
            EXPECT_NE(out.find("\u2500\x1b[59b"), std::string::npos) << out;
        else
            EXPECT_GT(out.size(), 180u) << out;
    }
}

// Closing a menu sent 2.4-3 times what redrawing its cells takes: the row-move search counted
// changed cells, so rows of blanks looked like rows that moved, and it deleted lines and then
// rewrote rows that were already right. A move is taken only where it sends fewer bytes.
TEST(RendererRowMoveFault, AnOverlayClosesForNoMoreThanRedrawingItsCells) {
    Video text = editorScreen(1, 12);
    for (int r = 2; r <= 23; ++r)
        if (r % 3 != 0) std::fill_n(&text[r * 80 + 40], 40, Cell{0x20, 0x17});
    for (int r : {5, 8, 9, 14, 17, 20}) std::fill_n(&text[r * 80], 80, Cell{0x20, 0x17});
    Video menu = text;
    for (int r = 3; r <= 16; ++r)
        write(menu, r, 30, std::string(36, static_cast<char>(0xB0)), 0x70);
    auto closing = [&](const TerminalCapabilities& caps) {
        Renderer r(false, caps);
        VtScreen vt;
        vt.bce = caps.backColorErase;
        vt.feed(r.present(text, at(12, 8)));
        vt.feed(r.present(menu, at(12, 8)));
        std::string out = r.present(text, at(12, 8));
        vt.feed(out);
        expectShows(vt, text, false, caseName(false, caps));
        return out;
    };
    for (const TerminalCapabilities& caps : {kAll, kScreenRep}) {
        TerminalCapabilities noMoves = caps; // the cells written where they stand
        noMoves.scrollRegion = noMoves.insertLines = noMoves.insertChars = false;
        const std::string plain = closing(noMoves), out = closing(caps);
        EXPECT_LE(out.size(), plain.size()) << caseName(false, caps) << ": " << out;
        EXPECT_EQ(csiFinals(out).find_first_of("LMr"), std::string::npos) << out;
    }
}

// tmux 3.3a leaves stale cells behind an insert or delete of more than half the columns right
// of the cursor: the ASCII chart's close sent ESC [13@ at column 61 and left part of it there.
TEST(RendererRegression, LongShiftsNearTheRowEndAreWrittenNotMoved) {
    struct Case {
        const char* what;
        int column, by; // the cells from `column` move right (by > 0) or left
        const char* sequence;
        bool moved;
    };
    const Case cases[] = {
        {"13 inserted at 60", 60, 13, "\x1b[13@", false},
        {"13 deleted at 60", 60, -13, "\x1b[13P", false},
        {"10 inserted at 60", 60, 10, "\x1b[10@", true},
        {"13 inserted at 20", 20, 13, "\x1b[13@", true},
    };
    for (const Case& c : cases) {
        Video base = filled(0x17);
        for (int x = c.column; x < 80; ++x)
            base[4 * 80 + x] = Cell{static_cast<std::uint8_t>('A' + x % 26), 0x17};
        Video next = base;
        Cell* row = &next[4 * 80];
        if (c.by > 0) {
            for (int x = 79; x >= c.column + c.by; --x) row[x] = row[x - c.by];
            for (int x = c.column; x < c.column + c.by; ++x) row[x] = Cell{0x20, 0x17};
        } else {
            for (int x = c.column; x - c.by < 80; ++x) row[x] = row[x - c.by];
            for (int x = 80 + c.by; x < 80; ++x) row[x] = Cell{0x20, 0x17};
        }
        Renderer r;
        VtScreen vt;
        vt.feed(r.present(base, at(4, c.column)));
        const std::string out = r.present(next, at(4, c.column));
        vt.feed(out);
        expectShows(vt, next, false, c.what);
        EXPECT_EQ(out.find(c.sequence) != std::string::npos, c.moved) << c.what;
    }
}
