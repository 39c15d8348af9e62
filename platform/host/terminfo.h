// What the terminal named by TERM can do, read from its compiled terminfo entry. Only the
// capabilities the renderer chooses between, and the alternate screen, are looked at.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct TerminalCapabilities {
    bool backColorErase = true;  // bce: erased cells take the background in effect
    bool eraseChars = true;      // ech (ECH)
    bool insertLines = true;     // il and dl (IL/DL)
    bool insertChars = true;     // ich and dch (ICH/DCH)
    bool scrollRegion = true;    // csr and ri (DECSTBM, reverse index)
    bool saveCursor = true;      // sc and rc (DECSC/DECRC)
    bool repeatChar = true;      // rep (REP): a character, then how often more
    bool alternateScreen = true; // smcup and rmcup: the shell's screen comes back on leaving
    bool operator==(const TerminalCapabilities&) const = default;

    // What is assumed of a terminal whose entry cannot be found: only plain writes and moves.
    static TerminalCapabilities none() {
        return {false, false, false, false, false, false, false, false};
    }
};

// Decodes a compiled entry (either magic); false when it is not one.
bool parseTerminfo(std::string_view entry, TerminalCapabilities& caps);
// Looks for TERM's entry where the terminfo library looks: $TERMINFO, ~/.terminfo,
// $TERMINFO_DIRS, then the system directories. none() when there is no usable entry.
TerminalCapabilities capabilitiesOf(const char* term);
// The same for the terminal the editor runs in: inside tmux (`tmux`, its TMUX variable, set)
// there is no REP, because tmux 3.3a drops a REP after a UTF-8 character and what follows
// lands short of its place.
TerminalCapabilities hostCapabilities(const char* term, const char* tmux);

} // namespace platform
