// The machine for tests: a key queue that tests fill, a settable clock and memory size,
// recorded beeps and DOS output, over the real file code in a directory of the test's own.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child.h"
#include "platform/platform.h"

namespace platform {

// Thrown when a read finds the key queue empty: the scripted run is over.
struct KeysExhausted {};

// One execution of a child program, as the fake saw it.
struct ChildRun {
    std::string program;
    std::string tail;
    ChildCommand command;     // what the terminal host would run
    bool editorScreen{};      // the editor's screen was still shown
    std::string normalScreen; // the DOS output on the normal screen before the child
    bool outputKept{};        // run through executeKeepingOutput
};

class FakePlatform : public Platform {
  public:
    static constexpr std::size_t kRecordsKept = 64; // runs and print jobs, the latest

    explicit FakePlatform(Dos& files);
    ~FakePlatform() override;

    std::deque<std::uint16_t> keyQueue;
    int mode = 3;
    std::uint32_t memoryParagraphs = 0xA000; // what the resize service can grant at most
    bool memoryLocked = false;               // every resize is refused
    DateTime clock{2026, 12, 31, 9, 5, 0};
    std::uint32_t tickCount = 0;
    int beeps = 0;
    Video screenAtBeep{}; // what a beep's message showed, before the repaint removed it
    int keyReads = 0;
    Video screenAtKeyRead{};  // what the screen showed when the last key was taken
    std::string normalScreen; // DOS output written after the editor's screen was left
    std::uint8_t shift = 0;
    bool breakPending = false; // the next key read runs the break hook first
    int availabilityTests = 0; // calls of the key-available test
    // Runs when a read finds the queue empty and may refill it: tests look at the screen of a
    // command that is still waiting for its next key.
    std::function<void()> onQueueEmpty;
    int breakAtRead = -1;                      // so does the read after this many key reads, once
    std::vector<std::string> offeredClipboard; // every offerClipboard text, in order

    // Child programs: each run is recorded, then `child` plays it (changing files, say) and
    // answers whether it could be started; without it every run starts and does nothing.
    std::deque<ChildRun> childRuns;
    std::function<bool(const ChildRun&)> child;
    // What a run whose output is kept reports, its output shown on the normal screen as well:
    // set them before, or from `child`.
    int childStatus = 0;
    std::string childOutput;
    // The printer: each job as the DOS device received it.
    std::deque<std::string> printJobs;
    bool spoolerPresent = true; // PRN can be opened
    bool spoolerAccepts = true; // a job handed over at the close is taken

    FakePlatform& keys(std::initializer_list<std::uint16_t> codes) {
        keyQueue.insert(keyQueue.end(), codes);
        return *this;
    }
    FakePlatform& type(std::string_view text); // each byte as the US key that types it
    // Mouse events, queued among the keys (the key queue holds kMouseMark in their place).
    static constexpr std::uint16_t kMouseMark = 0xFF01;
    std::deque<MouseEvent> mouseQueue;
    FakePlatform& mouse(const MouseEvent& event) {
        keyQueue.push_back(kMouseMark);
        mouseQueue.push_back(event);
        return *this;
    }
    FakePlatform& press(int row, int column) { return mouse({MouseEvent::kPress, 0, row, column}); }
    FakePlatform& release(int row, int column) {
        return mouse({MouseEvent::kRelease, 0, row, column});
    }
    FakePlatform& drag(int row, int column) { return mouse({MouseEvent::kDrag, 0, row, column}); }
    FakePlatform& click(int row, int column) { return press(row, column).release(row, column); }
    FakePlatform& wheel(bool down, int row, int column) {
        return mouse({down ? MouseEvent::kWheelDown : MouseEvent::kWheelUp, 0, row, column});
    }

    int videoMode() override { return mode; }
    std::uint16_t readKeyEnhanced() override;
    Input readInputEnhanced() override;
    bool keyAvailable() override {
        ++availabilityTests;
        return !keyQueue.empty();
    }
    std::optional<std::uint16_t> keyInHand() override {
        if (keyQueue.empty() || breakPending || keyQueue.front() == kMouseMark) return std::nullopt;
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
    bool execute(const std::string& program, std::string_view tail) override;
    ChildEnd executeKeepingOutput(const std::string& program, std::string_view tail) override;
    void setNormalCursorColumn(int column) override;
    void offerClipboard(std::string_view text) override { offeredClipboard.emplace_back(text); }

  protected:
    void writeNormalScreen(std::string_view text) override { normalScreen += text; }

  private:
    bool record(const std::string& program, std::string_view tail, bool outputKept);
};

} // namespace platform
