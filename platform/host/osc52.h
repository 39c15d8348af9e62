// The terminal's own clipboard, offered a copied block with OSC 52. Only ever written, never
// read back.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether this terminal gets the offer: not the Linux console, not a dumb or unnamed terminal,
// not GNU screen (STY, or a screen TERM without TMUX), and not with MIVO_OSC52=0. Any
// argument may be null (the variable is not set).
bool osc52Wanted(const char* term, const char* setting, const char* sty = nullptr,
                 const char* tmux = nullptr);
// ESC ] 52 ; c ; base64 ST for a code page 437 text whose lines end in CR LF (or CR): the
// clipboard gets the glyphs in UTF-8, one LF between lines.
std::string osc52Sequence(std::string_view cp437Text);

} // namespace platform
