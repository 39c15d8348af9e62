// Terminal bytes in any split, with quiet periods between some of the pieces. The first two
// bytes seed the split; the rest is what the terminal sent.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/host/key_decoder.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

using platform::DecodedKey;
using platform::KeyDecoder;

// A xorshift generator: the same seed always gives the same split, so a failing input fails again
// when replayed. State 0 would yield 0 for ever.
struct Splitter {
    std::uint32_t state;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Mouse events stand in the same list as keys, so their order among the keys is compared too. The
// size test comes first because the loop indexes both lists.
bool sameKeys(const std::vector<DecodedKey>& a, const std::vector<DecodedKey>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code || a[i].shift != b[i].shift || a[i].text != b[i].text ||
            a[i].mouse != b[i].mouse)
            return false;
    return true;
}

// A code the keyboard buffer could hold: a scan code the enhanced keyboard has (or none, for
// a character entered by its number), never the empty code, only the three shift bits. The
// paste code alone carries text.
void checkKey(const DecodedKey& k) {
    if (k.mouse) { // no key at all: nothing of it may look like one
        fuzz::check(k.code == 0 && k.text.empty(), "a mouse event that carries a key");
        fuzz::check(k.mouse->row >= 0 && k.mouse->column >= 0, "a mouse event before cell 1");
        return;
    }
    // The high byte is the scan code: 0x1E61 has scan 0x1E.
    const unsigned scan = k.code >> 8;
    fuzz::check(k.code != 0, "the empty key code came out");
    if (k.code == platform::kPasteKey) {
        fuzz::check(k.shift == 0, "a paste with a shift state");
        return;
    }
    fuzz::check(k.text.empty(), "a key that is no paste carries text");
    if (scan > 0xA6 && scan != 0xE0)
        fuzz::fail("scan code no keyboard has: " + std::to_string(k.code));
    fuzz::check((k.shift & ~0x0E) == 0, "shift byte with bits besides Shift, Ctrl and Alt");
}

struct Decoded {
    std::vector<DecodedKey> keys;
    std::vector<platform::TerminalReport> reports; // a queue of their own, compared apart
    std::size_t size() const { return keys.size(); }
};

// Empties both queues and checks each key on its way out. It runs after every feed, timeout and
// endPaste, so a change in the key count can be pinned on the call just before it.
void drain(KeyDecoder& d, Decoded& out) {
    while (auto key = d.next()) {
        checkKey(*key);
        out.keys.push_back(*key);
    }
    while (auto report = d.nextReport()) out.reports.push_back(*report);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Seed bytes 01 02 give 0x0201. The added 1 keeps the bytes 00 00 from producing the zero
    // state.
    Splitter split{static_cast<std::uint32_t>(data[0] | (data[1] << 8)) * 2654435761u + 1};
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    KeyDecoder pieces;
    KeyDecoder whole; // the same bytes, each run between two quiet periods fed at once
    Decoded fromPieces;
    Decoded fromWhole;
    std::size_t at = 0;
    std::size_t runStart = 0;
    while (at < bytes.size()) {
        const std::uint32_t r = split.next();
        // One draw in sixteen takes all that is left; the others take 1 to 8 bytes. With r = 0x35
        // the remainder is 5, so the length is 1 + 3 % 8 = 4. Higher bits of the same draw decide
        // below on the quiet period and on ending a paste. The length is at least 1, so the loop
        // always advances.
        std::size_t length = r % 16 == 0 ? bytes.size() - at : 1 + (r >> 4) % 8;
        if (length > bytes.size() - at) length = bytes.size() - at;
        const std::string_view piece = bytes.substr(at, length);

        // Must be read before the feed: a byte that arrives while a sequence is held or a paste is
        // open may belong to that, and then need not come out as a key of its own.
        const bool wasWaiting = pieces.waiting() || pieces.pasting();
        const std::size_t before = fromPieces.size();
        pieces.feed(piece);
        drain(pieces, fromPieces);
        const auto b = static_cast<std::uint8_t>(piece[0]);
        if (length == 1 && !wasWaiting && b >= 0x20 && b < 0x7F) {
            fuzz::check(fromPieces.size() == before + 1 &&
                            fromPieces.keys.back().code == platform::keys::typed(b),
                        "a printable byte alone is not its typed key");
            fuzz::check(!pieces.waiting(), "a printable byte alone is held");
        }
        at += length;

        if ((r >> 8) % 4 == 0) {
            // Taken before the timeout, which may turn held bytes into keys but must not make one
            // from nothing.
            const bool held = pieces.waiting();
            const std::size_t count = fromPieces.size();
            pieces.timeout();
            drain(pieces, fromPieces);
            fuzz::check(!pieces.waiting(), "bytes still held after the quiet period");
            fuzz::check(held || fromPieces.size() == count,
                        "a quiet period with nothing held produced a key");
            // The second decoder gets everything since the last quiet period in one feed, then the
            // same timeout at the same offset. The two differ only in how the bytes were cut, so
            // any difference in the results comes from the split.
            whole.feed(bytes.substr(runStart, at - runStart));
            whole.timeout();
            drain(whole, fromWhole);
            runStart = at;
            fuzz::check(pieces.pasting() == whole.pasting(),
                        "the split changed whether a paste is open");
            // Both decoders are ended together, or their states would drift apart and the later
            // comparisons would mean nothing.
            if ((r >> 12) % 2 == 0 && pieces.pasting()) { // the paste went quiet
                const std::size_t keys = fromPieces.size();
                pieces.endPaste();
                whole.endPaste();
                drain(pieces, fromPieces);
                drain(whole, fromWhole);
                fuzz::check(!pieces.pasting(), "a paste still open after it was ended");
                fuzz::check(fromPieces.size() == keys + 1 &&
                                fromPieces.keys.back().code == platform::kPasteKey,
                            "ending a paste did not give one paste key");
            }
        }
    }
    // Bytes after the last quiet period have reached only the first decoder. The second catches up
    // here, with an empty feed if runStart is already at the end. A paste still open is not ended,
    // only compared.
    pieces.timeout();
    drain(pieces, fromPieces);
    whole.feed(bytes.substr(runStart));
    whole.timeout();
    drain(whole, fromWhole);

    fuzz::check(!pieces.waiting() && !whole.waiting(), "bytes held after the final quiet period");
    // Holds for pastes as well, since a whole paste counts as one key.
    fuzz::check(fromPieces.size() <= bytes.size(), "more keys than bytes");
    fuzz::check(pieces.pasting() == whole.pasting(), "the split changed whether a paste is open");
    fuzz::check(sameKeys(fromPieces.keys, fromWhole.keys), "the split changed the keys decoded");
    // Reports are compared as a separate list, so their order relative to the keys is not checked.
    fuzz::check(fromPieces.reports == fromWhole.reports, "the split changed the reports decoded");
    return 0;
}
