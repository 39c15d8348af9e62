// The command key list behind F1, compiled in as the 37-byte lines the viewer reads (35
// characters and CR LF, the key text after a "~" and ending in the 35th column), and the
// texts of the about box.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace help {

// Counts the blank last line too, so kKeyLines holds one entry less.
inline constexpr int kLines = 60;
inline constexpr int kLineWidth = 35;
inline constexpr int kLineBytes = kLineWidth + 2;
inline constexpr int kTrailingBreaks = 4; // CR LF pairs behind the last line, never shown
// 60 * 37 + 4 * 2 = 2228 bytes.
inline constexpr std::size_t kTextSize = kLines * kLineBytes + kTrailingBreaks * 2;

// Neither text contains the "~": buildText puts it in, and everyLineFits counts one character for
// it.
struct KeyLine {
    std::string_view command;
    std::string_view key;
};

// Line 60 is blank.
inline constexpr std::array<KeyLine, kLines - 1> kKeyLines = {{
    {"End Of File", "Ctrl PgDn"},
    {"Top Of File", "Ctrl PgUp"},
    {"Word Right", "Ctrl Right Arrow"},
    {"Word Left", "Ctrl Left Arrow"},
    {"Delete Word Right", "Ctrl Delete"},
    {"Delete Word left", "Ctrl Backspace"},
    {"Delete Line", "Alt \\"},
    {"Delete to End of Line", "Alt /"},
    {"Save File", "F2"},
    {"Save File as", "Shft F2"},
    {"Load File", "F3"},
    {"Open Window", "Ctrl W"},
    {"Next Window", "F6"},
    {"Close Window", "Alt F6"},
    {"Previous Window", "Shft F6"},
    {"Begin Line Block", "F7 [toggle]"},
    {"End Block", "F7 [toggle]"},
    {"Unmark Block", "F7 [toggle]"},
    {"Begin Column Block", "Shft F7"},
    {"End Column Block", "F7, Shft F7"},
    {"Delete Block", "Ctrl F8"},
    {"Copy To Buffer", "Ctrl Ins"},
    {"Cut To Buffer", "Shft Del"},
    {"Copy and Append", "Ctrl [+]"},
    {"Cut and Append", "Ctrl [-]"},
    {"Paste from Buffer", "Shft Ins"},
    {"Save Block To File", "Ctrl F2"},
    {"Search for Text", "F5"},
    {"Search and Replace", "Shft F5"},
    {"Repeat Last Search", "Ctrl F5"},
    {"Go to Line Number", "Alt G"},
    {"Push File Position", "Alt P"},
    {"Pop File Position", "Ctrl P"},
    {"Jump to Label", "Alt J"},
    {"Find Next Error", "Alt E"},
    {"Undo", "Alt Backspace"},
    {"Convert to Upper Case", "Alt U"},
    {"Convert to Lower Case", "Alt L"},
    {"Insert Box", "Ctrl B"},
    {"Line Draw", "Ctrl B"},
    {"String Data Macro", "Ctrl S"},
    {"Comment Lines Macro", "F9"},
    {"UnComment Line Macro", "Alt F9"},
    {"Insert Date Time Stamp", "Alt D"},
    {"Insert Comment Header", "Alt ;"},
    {"Insert Local Label", "Alt #"},
    {"Print File", "Alt F12"},
    {"Print Marked Block", "Alt F11"},
    {"Ascii Utility", "Alt A"},
    {"Key Scan Utility", "Alt K"},
    {"Raw Scan Utility", "Ctrl K"},
    {"Video Offsets", "Alt V"},
    {"Color Chart", "Alt R"},
    {"Calculator", "Alt C"},
    {"Shell to Dos", "F11"},
    {"Run Make.Bat or make", "F12"},
    {"Command Key List", "F1"},
    {"Using Mivo", "Alt F1"},
    {"About Mivo", "Ctrl F1"},
}};

// Lays out each line with the command at the left, the key flush with the 35th column and CR LF
// behind it. For "End Of File" and "Ctrl PgDn" the command takes offsets 0 to 10, "~" 25, the key
// 26 to 34, CR 35 and LF 36.
constexpr std::array<char, kTextSize> buildText() {
    std::array<char, kTextSize> text{};
    // These blanks are the gap between command and key and the whole of the last line; without
    // them those bytes would stay zero.
    for (char& c : text) c = ' ';
    for (int line = 0; line < kLines; ++line) {
        const std::size_t start = static_cast<std::size_t>(line * kLineBytes);
        // kKeyLines has no entry for the last line, so that one gets only its line end.
        if (line < kLines - 1) {
            const KeyLine& k = kKeyLines[static_cast<std::size_t>(line)];
            for (std::size_t i = 0; i < k.command.size(); ++i) text[start + i] = k.command[i];
            const std::size_t keyStart = start + kLineWidth - k.key.size();
            text[keyStart - 1] = '~';
            for (std::size_t i = 0; i < k.key.size(); ++i) text[keyStart + i] = k.key[i];
        }
        text[start + kLineWidth] = '\r';
        text[start + kLineWidth + 1] = '\n';
    }
    // Starts at 2220, right behind the last line's LF, and writes four pairs up to the end of the
    // array.
    for (std::size_t at = kLines * kLineBytes; at < kTextSize; at += 2) {
        text[at] = '\r';
        text[at + 1] = '\n';
    }
    return text;
}

// "Delete Word left" and "Ctrl Backspace" need 16 + 1 + 14 = 31 of the 35 columns. A sum of
// exactly 35 passes and leaves no blank before the "~".
constexpr bool everyLineFits() {
    for (const KeyLine& k : kKeyLines)
        if (k.command.size() + 1 + k.key.size() > static_cast<std::size_t>(kLineWidth))
            return false;
    return true;
}
// buildText checks no lengths itself: with a longer pair the "~" and the key would overwrite the
// end of the command. A kLines raised without a new entry is not caught here, since the empty
// entry fits and comes out as a lone "~".
static_assert(everyLineFits(), "a command text and its key must leave room for the \"~\"");

// Has no terminating zero, so a reader must go by the size.
inline constexpr std::array<char, kTextSize> kText = buildText();

// The about box: the name and version, what it is, and the key that closes it.
inline constexpr std::string_view kAboutName = "             Mivo v1.2";
inline constexpr std::string_view kAboutWhat = "A full-screen editor for x86 assembly";
// The single "~" comes after the key name, which therefore takes the colour the text starts in.
inline constexpr std::string_view kAboutClose = "            <Esc>~ closes this box";

} // namespace help
