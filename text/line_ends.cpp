#include "text/line_ends.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/dos.h"
#include "platform/keys.h"

LineEnds lineEndsOf(platform::Dos& dos, int handle) {
    std::array<std::uint8_t, 8192> buffer;
    bool lineFeed = false;
    for (;;) {
        const long got = dos.read(handle, buffer.data(), buffer.size());
        if (got < 0) {
            lineFeed = false;
            break;
        }
        const auto end = buffer.begin() + got;
        if (std::find(buffer.begin(), end, platform::keys::kReturnChar) != end) {
            dos.seek(handle, 0, platform::Dos::kFromStart);
            return LineEnds::Returns;
        }
        lineFeed = lineFeed || std::find(buffer.begin(), end, platform::keys::kLineFeedChar) != end;
        if (got < static_cast<long>(buffer.size())) break;
    }
    dos.seek(handle, 0, platform::Dos::kFromStart);
    return lineFeed ? LineEnds::LineFeeds : LineEnds::None;
}
