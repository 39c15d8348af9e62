#include "platform/host/key_protocol.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::string_view kModifyOtherKeysOn = "\x1b[>4;2m";
constexpr std::string_view kModifyOtherKeysOff = "\x1b[>4m"; // back to the terminal's own setting
constexpr std::string_view kKittyPush = "\x1b[>1u";
constexpr std::string_view kKittyPop = "\x1b[<u";
// Button events (1000), with motion while a button is held (1002), in the SGR form (1006).
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

} // namespace

void KeyProtocolQuery::take(const TerminalReport& report) {
    if (answered_) return; // a reply after the device attributes answers someone else
    if (report.kind == TerminalReport::kKeyboardFlags) kitty_ = true;
    if (report.kind == TerminalReport::kDeviceAttributes) answered_ = true;
}

bool mouseWanted(const char* term, const char* setting) {
    if (setting && std::strcmp(setting, "0") == 0) return false;
    if (!term || !*term || std::strcmp(term, "dumb") == 0) return false;
    for (const char* plain : {"linux", "ansi", "cons"})
        if (std::strncmp(term, plain, std::strlen(plain)) == 0) return false;
    // vt100, vt220 and the like; "vte" is a family of modern terminals
    return !(term[0] == 'v' && term[1] == 't' && term[2] >= '0' && term[2] <= '9');
}

std::string TerminalModes::enter() const {
    // Alt as an ESC prefix (xterm sends 8-bit characters otherwise), bracketed paste.
    std::string bytes = "\x1b[?1036h\x1b[?2004h";
    if (applicationKeypad) bytes += "\x1b=";
    if (keys == KeyProtocol::kModifyOtherKeys) bytes += kModifyOtherKeysOn;
    if (mouse) bytes += kMouseOn;
    return bytes;
}

std::string TerminalModes::leave() const {
    std::string bytes;
    if (mouse) bytes += kMouseOff;
    if (keys == KeyProtocol::kModifyOtherKeys) bytes += kModifyOtherKeysOff;
    bytes += "\x1b[?2004l\x1b[?1036l";
    if (applicationKeypad) bytes += "\x1b>";
    return bytes;
}

std::string TerminalModes::enterScreen() const {
    std::string bytes = "\x1b[?1049h";
    if (keys == KeyProtocol::kKitty) bytes += kKittyPush;
    return bytes;
}

std::string TerminalModes::leaveScreen() const {
    std::string bytes;
    if (keys == KeyProtocol::kKitty) bytes += kKittyPop; // the normal screen's flags return
    // The scroll region the renderer keeps is not the alternate screen's own: reset it first.
    bytes = "\x1b[r" + bytes + "\x1b[0m\x1b[?25h\x1b[0 q\x1b[?1049l";
    if (clearOnLeave) bytes += "\x1b[H\x1b[2J";
    return bytes;
}

std::string TerminalModes::switchKeys(KeyProtocol to, bool alternateScreen) const {
    if (to == keys) return {};
    std::string bytes;
    if (keys == KeyProtocol::kModifyOtherKeys) bytes += kModifyOtherKeysOff;
    if (keys == KeyProtocol::kKitty && alternateScreen) bytes += kKittyPop;
    if (to == KeyProtocol::kModifyOtherKeys) bytes += kModifyOtherKeysOn;
    if (to == KeyProtocol::kKitty && alternateScreen) bytes += kKittyPush;
    return bytes;
}

} // namespace platform
