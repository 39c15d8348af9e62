/*
 * Converts between code page 437 bytes and Unicode, with one glyph table behind both directions.
 * There are two readings of a byte: toUnicode, utf8 and fromUnicode treat it as a picture on the
 * screen, so 01h is a face, while textByte and textUtf8 treat everything below 80h as plain ASCII,
 * control codes included. readUtf8 decodes a single character, and fromUtf8Text runs it over a
 * whole string and maps the results through fromUnicode. The tables do not change once built, so
 * calls need no particular order.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::cp437 {

namespace {

// Code page 437 byte -> Unicode code point. 00h is drawn as a blank.
constexpr char16_t kGlyphs[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Glyphs that terminals and keyboards also produce for a CP437 character.
constexpr std::pair<char32_t, std::uint8_t> kAlternatives[] = {
    {0x03B2, 0xE1}, // beta, which the PC draws with the sharp s glyph
    {0x25B6, 0x10},
    {0x25C0, 0x11},
};

} // namespace

char32_t toUnicode(std::uint8_t byte) {
    return kGlyphs[byte];
}

// Three bytes are enough because the table holds 16-bit code points. 80h is U+00C7 and gives C3
// 87; B0h is U+2591 and gives E2 96 91. 00h comes out as a blank, not as NUL.
std::string utf8(std::uint8_t byte) {
    const char32_t cp = kGlyphs[byte];
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::optional<std::uint8_t> fromUnicode(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
    // Starts at 1 because 00h shares the blank's code point, which 20h has already answered.
    // Control characters such as U+0009 are not in the table and find nothing, whereas U+2022
    // gives 07h.
    for (int b = 1; b < 256; ++b) {
        if (b >= 0x20 && b < 0x7F) continue;
        if (kGlyphs[b] == cp) return static_cast<std::uint8_t>(b);
    }
    // Consulted only after the table has failed, so an exact glyph takes precedence over a
    // lookalike: U+25B6 ends up as 10h.
    const auto* alt = std::find_if(std::begin(kAlternatives), std::end(kAlternatives),
                                   [cp](const auto& entry) { return entry.first == cp; });
    if (alt != std::end(kAlternatives)) return alt->second;
    return std::nullopt;
}

// Unlike fromUnicode, this passes control codes through and refuses their pictures: U+0009 gives
// 09h, but U+263A gives nothing. The alternatives are not consulted either.
std::optional<std::uint8_t> textByte(char32_t cp) {
    if (cp < 0x80) return static_cast<std::uint8_t>(cp);
    // The upper half by code point, for a binary search.
    static const auto upper = [] {
        std::array<std::pair<char32_t, std::uint8_t>, 128> t{};
        for (int b = 0x80; b < 0x100; ++b)
            t[static_cast<std::size_t>(b - 0x80)] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
        // Pairs sort by code point first, the order the search below relies on. The table is built
        // once, on the first call that gets this far.
        std::sort(t.begin(), t.end());
        return t;
    }();
    // Byte 0 is lower than the byte of every entry, so the probe sorts just before an entry with
    // the same code point and the search lands on it. U+00E9 finds 82h.
    const auto it = std::lower_bound(upper.begin(), upper.end(), std::pair{cp, std::uint8_t{0}});
    if (it == upper.end() || it->first != cp) return std::nullopt;
    return it->second;
}

// The caller provides room for three bytes; no NUL is added and the count is returned. It reverses
// textByte: 82h is U+00E9 and gives C3 A9, while 00h stays 00h.
int textUtf8(std::uint8_t byte, std::uint8_t* out) {
    if (byte < 0x80) {
        out[0] = byte;
        return 1;
    }
    const char32_t cp = kGlyphs[byte];
    if (cp < 0x800) {
        out[0] = static_cast<std::uint8_t>(0xC0 | (cp >> 6));
        out[1] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = static_cast<std::uint8_t>(0xE0 | (cp >> 12));
    out[1] = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
    return 3;
}

// Returns the length of the character at i, 0 when the string ends inside it, or -1 when the bytes
// do not fit the pattern. i must be below s.size(), and cp is meaningful only with a positive
// result. For C3 A9 the lead leaves 3, then 3 << 6 | 29h makes E9h, length 2.
int readUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    const auto lead = static_cast<std::uint8_t>(s[i]);
    int length = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // C0h and C1h could only encode ASCII in two bytes, and leads above F4h would pass U+10FFFF;
    // these, like a stray continuation byte, end in -1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        // Tested before each byte is read, so 0 means that everything present was valid so far: E2
        // 96 gives 0, E2 41 gives -1.
        if (i + k >= s.size()) return 0;
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b & 0x3F);
    }
    return length;
}

std::string fromUtf8Text(std::string_view text) {
    std::string out;
    // Enough for any result, since each character takes at least one byte of input and yields at
    // most one.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const int length = readUtf8(text, i, cp);
        if (length <= 0) { // not UTF-8, or cut off at the end
            // Skipping just one byte lets decoding resume at the next valid lead: in E2 41 the E2
            // is dropped and the "A" kept.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        // These three bypass fromUnicode, which has no byte for them and would lose line ends and
        // tabs.
        if (cp == '\r' || cp == '\n' || cp == '\t') {
            out += static_cast<char>(cp);
        } else if (cp >= 0x20 && cp != 0x7F) {
            // A character without a code page 437 glyph, such as the euro sign U+20AC, is left out
            // with nothing in its place.
            if (auto byte = fromUnicode(cp)) out += static_cast<char>(*byte);
        }
    }
    return out;
}

} // namespace platform::cp437
