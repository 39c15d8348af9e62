// The machine on a POSIX terminal: video memory shown through the renderer at every wait,
// keys through the decoder, the host clock, the terminal bell.
#pragma once

#include <chrono>
#include <string>

#include "platform/host/key_decoder.h"
#include "platform/host/key_protocol.h"
#include "platform/host/renderer.h"
#include "platform/host/terminal.h"
#include "platform/host/terminfo.h"
#include "platform/platform.h"

namespace platform {

class HostPlatform : public Platform {
  public:
    static constexpr std::uint32_t kMemoryParagraphs = 0xA000; // what resizeMemory grants at most

    explicit HostPlatform(Dos& files);
    ~HostPlatform() override;

    // Takes the terminal over and asks it for its key reports, without waiting for the answer;
    // false with the reason when it cannot be used.
    bool open(std::string& error);
    // Puts the terminal back as it was found. Safe to call more than once.
    void close() { terminal_.restore(); }
    // Around a child program: the terminal as the user had it, then Mivo's again. Whatever
    // the child left on the screen is drawn over at the next wait.
    void suspendTerminal();
    void resumeTerminal();
    KeyProtocol keyProtocol() const { return terminal_.modes().keys; }

    int videoMode() override { return monochrome_ ? 7 : 3; }
    std::uint16_t readKeyEnhanced() override;
    Input readInputEnhanced() override;
    bool keyAvailable() override;
    std::optional<std::uint16_t> keyInHand() override;
    std::uint8_t shiftState() override { return shift_; }
    std::uint32_t ticks() override;
    void pause(int milliseconds) override;
    DateTime now() override;
    void beep() override;
    MemoryGrant resizeMemory(std::uint32_t paragraphs) override;
    void setEditorScreen(bool shown) override;
    bool execute(const std::string& program, std::string_view tail) override;
    ChildEnd executeKeepingOutput(const std::string& program, std::string_view tail) override;
    void setNormalCursorColumn(int column) override;
    void offerClipboard(std::string_view text) override;

  protected:
    void writeNormalScreen(std::string_view text) override {
        if (!leaving_) terminal_.write(text);
    }

  private:
    ChildEnd run(const std::string& program, std::string_view tail, bool keepOutput);
    void askKeyProtocol();
    void settleKeyProtocol();
    void awaitKeyProtocol();
    int queryMillisecondsLeft() const;
    void askToGrow();
    void present();
    void checkSize();
    void takeSignals();
    void take(std::string_view bytes);
    // SIGHUP, SIGTERM or a terminal that went away: the one place that ends the program for
    // them, after the core's emergency copy.
    [[noreturn]] void hangUp(int signal);
    static void onCrash(int signal);
    std::string emergencyCopy();
    void reportCopy(const std::string& line) const;

    bool monochrome_;
    bool offersClipboard_; // OSC 52 for copied blocks
    Terminal terminal_;
    KeyDecoder decoder_;
    KeyProtocolQuery query_;
    // The key reports are chosen when the answer comes, or at this deadline without one.
    bool asking_ = false;
    std::chrono::steady_clock::time_point queryDeadline_{};
    Renderer renderer_;
    bool tooSmall_ = false;
    bool noticeShown_ = false;
    bool leaving_ = false; // the emergency copy is being made: no more keys, no more output
    int exitCode_ = 0;
    std::uint8_t shift_ = 0;
    std::chrono::steady_clock::time_point lastInput_{};
    std::chrono::steady_clock::time_point holdUntil_{}; // no frame before then (after a beep)
};

} // namespace platform
