// The 80x25 cell buffer -> terminal bytes. Pure: it keeps a model of what the terminal shows
// and returns the bytes that bring it to the next picture; only the terminal writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/host/terminfo.h"
#include "platform/platform.h"

namespace platform {

// How a cell looks on the terminal: cells that look alike need no update. A blank shows
// only its background.
struct Look {
    std::uint8_t glyph = 0x20;    // CP437 byte; 00h is held as 20h
    std::uint8_t fg = 0;          // colour: PC colour 0..15; monochrome: 1 bold (0 for blanks)
    std::uint8_t bg = kUnknownBg; // colour: PC colour 0..7; monochrome: 1 reverse video
    std::uint8_t blink = 0;
    static constexpr std::uint8_t kUnknownBg = 0xFF; // not known: matches nothing
    bool operator==(const Look&) const = default;
};

// The model of the terminal: its cells, the rendition in effect, the cursor.
struct TerminalState {
    std::array<Look, kRows * kColumns> cells{}; // all unknown at first
    Look sgr;                                   // glyph unused; bg kUnknownBg: not known
    int row = -1;                               // terminal cursor; -1 not known
    int column = -1; // -1 with a known row: at the end of the row (pending wrap)
    int shape = -1;  // DECSCUSR value last sent (2 block, 4 underline), -1 none yet
    int visible = -1;
    int top = -1, bottom = -1; // the scroll region in effect; -1 not known
};

Look lookOf(Cell cell, bool monochrome);

// The bytes that bring the terminal from `shown` to `next` with the BIOS cursor `cursor`;
// `shown` is updated to match. Only changed cells are sent: text rows that moved up or down
// together are moved by the terminal (a scroll region, or IL/DL), and the cells of a row that
// moved right or left by ICH/DCH, as far as the terminal has them. The scroll region is left
// set between frames; leaving the alternate screen and a full repaint reset it.
std::string renderDiff(TerminalState& shown, const Video& next, const CursorState& cursor,
                       bool monochrome, const TerminalCapabilities& caps = {});
// Clears the terminal and draws everything (first frame, after a resize).
std::string renderFull(TerminalState& shown, const Video& next, const CursorState& cursor,
                       bool monochrome, const TerminalCapabilities& caps = {});

// What the host keeps between frames. A benchmark drives it the same way:
//   Renderer r(false); bytes += r.present(video, cursor).size(); after every key.
class Renderer {
  public:
    explicit Renderer(bool monochrome = false, TerminalCapabilities caps = {})
        : monochrome_(monochrome), caps_(caps) {}

    // The bytes for the next frame; a full repaint when the terminal's content is not known.
    // They stay valid until the next call.
    const std::string& present(const Video& next, const CursorState& cursor);
    const std::string& repaint(const Video& next, const CursorState& cursor);
    void invalidate() { valid_ = false; } // the terminal was cleared, resized or switched
    bool monochrome() const { return monochrome_; }
    const TerminalCapabilities& capabilities() const { return caps_; }
    const TerminalState& shown() const { return shown_; }

  private:
    TerminalState shown_;
    std::string out_; // one buffer for every frame
    bool valid_ = false;
    bool monochrome_;
    TerminalCapabilities caps_;
};

} // namespace platform
