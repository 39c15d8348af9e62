// The machine for tests: a key queue that tests fill, a settable clock and memory size,
// recorded beeps and DOS output, over the real file code in a directory of the test's own.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace platform {

// Thrown when a read finds the key queue empty: the scripted run is over.
struct KeysExhausted {};

class FakePlatform : public Platform {
  public:
    explicit FakePlatform(Dos& files) : Platform(files) {}

    std::deque<std::uint16_t> keyQueue;
    int mode = 3;
    std::uint32_t memoryParagraphs = 0xA000; // what the resize service can grant at most
    DateTime clock{2026, 12, 31, 9, 5, 0};
    std::uint32_t tickCount = 0;
    int beeps = 0;
    Video screenAtBeep{}; // what a beep's message showed, before the repaint removed it
    int keyReads = 0;
    std::string normalScreen; // DOS output written after the editor's screen was left
    std::uint8_t shift = 0;
    bool breakPending = false; // the next key read runs the break hook first

    FakePlatform& keys(std::initializer_list<std::uint16_t> codes) {
        keyQueue.insert(keyQueue.end(), codes);
        return *this;
    }
    FakePlatform& type(std::string_view text); // each byte as the US key that types it

    int videoMode() override { return mode; }
    std::uint16_t readKeyEnhanced() override;
    bool keyAvailable() override { return !keyQueue.empty(); }
    std::optional<std::uint16_t> keyInHand() override {
        if (keyQueue.empty() || breakPending) return std::nullopt;
        return keyQueue.front();
    }
    std::uint8_t shiftState() override { return shift; }
    std::uint32_t ticks() override { return tickCount; }
    void pause(int milliseconds) override {
        tickCount += static_cast<std::uint32_t>(milliseconds) / 55;
    }
    DateTime now() override { return clock; }
    void beep() override {
        ++beeps;
        screenAtBeep = video;
    }
    MemoryGrant resizeMemory(std::uint32_t paragraphs) override;
    void setEditorScreen(bool shown) override { editorScreen = shown; }

  protected:
    void writeNormalScreen(std::string_view text) override { normalScreen += text; }
};

} // namespace platform
