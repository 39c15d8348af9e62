#include "platform/fake/fake_platform.h"

#include "platform/keys.h"

namespace platform {

FakePlatform& FakePlatform::type(std::string_view text) {
    for (char c : text) keyQueue.push_back(keys::typed(static_cast<std::uint8_t>(c)));
    return *this;
}

std::uint16_t FakePlatform::readKeyEnhanced() {
    if (breakPending && onBreak) {
        breakPending = false;
        onBreak();
    }
    if (keyQueue.empty()) throw KeysExhausted{};
    ++keyReads;
    screenAtKeyRead = video;
    const std::uint16_t code = keyQueue.front();
    keyQueue.pop_front();
    return code;
}

MemoryGrant FakePlatform::resizeMemory(std::uint32_t paragraphs) {
    if (paragraphs <= memoryParagraphs) return {true, paragraphs};
    return {false, memoryParagraphs};
}

} // namespace platform
