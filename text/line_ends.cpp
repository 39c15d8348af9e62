#include "text/line_ends.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/dos.h"
#include "platform/keys.h"

namespace {

namespace keys = platform::keys;

constexpr int kSampledFiles = 64;  // of a directory, for a new file's line end
constexpr int kSampleBytes = 4096; // of each of them

struct EndCounts {
    long crLf = 0, lf = 0, cr = 0;
    bool returnPending = false; // the last byte seen was a CR

    void add(const std::uint8_t* bytes, long count) {
        for (long i = 0; i < count; ++i) {
            const std::uint8_t b = bytes[i];
            if (returnPending) {
                returnPending = false;
                if (b == keys::kLineFeedChar) {
                    ++crLf;
                    continue;
                }
                ++cr;
            }
            if (b == keys::kReturnChar)
                returnPending = true;
            else if (b == keys::kLineFeedChar)
                ++lf;
        }
    }
    void finish() {
        if (std::exchange(returnPending, false)) ++cr;
    }
    bool any() const { return crLf + lf + cr > 0; }
    // Ties go to CR LF, then LF.
    LineEnd most() const {
        if (crLf >= lf && crLf >= cr) return LineEnd::CrLf;
        return lf >= cr ? LineEnd::Lf : LineEnd::Cr;
    }
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing past 10FFFFh), fed in pieces.
struct Utf8Check {
    bool valid = true;
    bool high = false;                         // a byte from 80h up was seen
    int expected = 0;                          // continuation bytes still due
    std::uint8_t low = 0x80, highLimit = 0xBF; // range of the next continuation byte

    void add(const std::uint8_t* bytes, long count) {
        for (long i = 0; i < count && valid; ++i) {
            const std::uint8_t b = bytes[i];
            if (expected > 0) {
                if (b < low || b > highLimit) {
                    valid = false;
                    break;
                }
                low = 0x80;
                highLimit = 0xBF;
                --expected;
                continue;
            }
            if (b < 0x80) continue;
            high = true;
            if (b >= 0xC2 && b <= 0xDF) {
                expected = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                expected = 2;
                if (b == 0xE0) low = 0xA0;
                if (b == 0xED) highLimit = 0x9F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                expected = 3;
                if (b == 0xF0) low = 0x90;
                if (b == 0xF4) highLimit = 0x8F;
            } else {
                valid = false;
            }
        }
    }
};

} // namespace

FileForm fileFormOf(platform::Dos& dos, int handle) {
    std::array<std::uint8_t, 8192> buffer;
    EndCounts ends;
    Utf8Check utf8;
    long tabIndents = 0, blankIndents = 0;
    bool lineStart = true;
    for (;;) {
        const long got = dos.read(handle, buffer.data(), buffer.size());
        if (got <= 0) break;
        ends.add(buffer.data(), got);
        if (utf8.valid) utf8.add(buffer.data(), got);
        for (long i = 0; i < got; ++i) {
            const std::uint8_t b = buffer[static_cast<std::size_t>(i)];
            if (lineStart) {
                if (b == keys::kTabChar) ++tabIndents;
                if (b == ' ') ++blankIndents;
            }
            lineStart = b == keys::kReturnChar || b == keys::kLineFeedChar;
        }
        if (got < static_cast<long>(buffer.size())) break;
    }
    ends.finish();
    dos.seek(handle, 0, platform::Dos::kFromStart);
    FileForm form;
    form.anyLineEnd = ends.any();
    form.lineEnd = ends.most();
    form.utf8 = utf8.valid && utf8.expected == 0 && utf8.high;
    form.tabIndented = tabIndents > blankIndents;
    return form;
}

LineEnd directoryLineEnd(platform::Dos& dos) {
    EndCounts files; // each file counts once, for the line end it uses most
    std::array<std::uint8_t, kSampleBytes> sample;
    int sampled = 0;
    for (auto entry = dos.findFirst("*.*"); entry && sampled < kSampledFiles;
         entry = dos.findNext()) {
        const int handle = dos.open(entry->name, platform::Dos::kRead);
        if (handle < 0) continue;
        const long got = dos.read(handle, sample.data(), sample.size());
        dos.close(handle);
        // A NUL marks a file that is not text.
        if (got <= 0 || std::memchr(sample.data(), 0, static_cast<std::size_t>(got))) continue;
        ++sampled;
        EndCounts ends;
        ends.add(sample.data(), got);
        // A CR at the end of the sample may be half a CR LF: it does not count.
        if (!ends.any()) continue;
        switch (ends.most()) {
        case LineEnd::Lf:
            ++files.lf;
            break;
        case LineEnd::Cr:
            ++files.cr;
            break;
        default:
            ++files.crLf;
        }
    }
    return files.any() ? files.most() : LineEnd::CrLf;
}

int lineEndBytes(LineEnd end, std::uint8_t* out) {
    switch (end) {
    case LineEnd::CrLf:
        out[0] = keys::kReturnChar;
        out[1] = keys::kLineFeedChar;
        return 2;
    case LineEnd::Lf:
        out[0] = keys::kLineFeedChar;
        return 1;
    case LineEnd::Cr:
        out[0] = keys::kReturnChar;
        return 1;
    case LineEnd::None:
        break;
    }
    return 0;
}
