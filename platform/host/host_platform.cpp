#include "platform/host/host_platform.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace platform {

namespace {

constexpr std::string_view kTooSmall = "Mivo needs a terminal of at least 80 columns and 25 rows";

bool noColour() {
    const char* value = std::getenv("NO_COLOR");
    return value && *value;
}

} // namespace

HostPlatform::HostPlatform(Dos& files)
    : Platform(files), monochrome_(noColour()), renderer_(monochrome_) {}

bool HostPlatform::open(std::string& error) {
    if (!terminal_.open(error)) return false;
    checkSize();
    return true;
}

void HostPlatform::checkSize() {
    int rows = 0, columns = 0;
    // A terminal that does not tell its size is taken to be large enough.
    const bool small = terminal_.size(rows, columns) && (rows < kRows || columns < kColumns);
    // After any resize the terminal may have reflowed or cleared: draw everything again.
    renderer_.invalidate();
    noticeShown_ = false;
    tooSmall_ = small;
}

void HostPlatform::hangUp(int signal) {
    close();
    throw ProgramExit{128 + signal};
}

void HostPlatform::takeSignals() {
    if (const int signal = terminal_.takeHangup()) hangUp(signal);
    if (terminal_.takeResize()) checkSize();
}

void HostPlatform::present() {
    if (!editorScreen || !terminal_.isOpen()) return;
    if (tooSmall_) {
        if (!noticeShown_) {
            terminal_.write("\x1b[0m\x1b[?25l\x1b[H\x1b[2J" + std::string(kTooSmall));
            noticeShown_ = true;
        }
        return;
    }
    const std::string bytes = renderer_.present(video, cursor);
    if (!bytes.empty()) terminal_.write(bytes);
}

void HostPlatform::take(std::string_view bytes) {
    decoder_.feed(bytes);
    lastInput_ = std::chrono::steady_clock::now();
    // While the terminal is too small the keys are read but reach nothing.
    if (tooSmall_)
        while (decoder_.next()) {
        }
}

std::uint16_t HostPlatform::readKeyEnhanced() {
    for (;;) {
        takeSignals();
        if (!tooSmall_) {
            if (terminal_.takeInterrupt() && onBreak) onBreak();
            if (auto key = decoder_.next()) {
                shift_ = key->shift;
                return key->code;
            }
        }
        present();
        std::string bytes;
        const int timeout = decoder_.waiting() ? KeyDecoder::kEscWaitMs : -1;
        switch (terminal_.wait(timeout, bytes)) {
        case Terminal::Wait::Input:
            take(bytes);
            break;
        case Terminal::Wait::Timeout:
            decoder_.timeout();
            break;
        case Terminal::Wait::Signal:
            break;
        case Terminal::Wait::Closed:
            hangUp(SIGHUP);
        }
    }
}

bool HostPlatform::keyAvailable() {
    takeSignals();
    if (tooSmall_) return false;
    if (decoder_.hasKey()) return true;
    std::string bytes;
    switch (terminal_.wait(0, bytes)) {
    case Terminal::Wait::Input:
        take(bytes);
        break;
    case Terminal::Wait::Closed:
        hangUp(SIGHUP);
    default:
        break;
    }
    if (decoder_.waiting() && std::chrono::steady_clock::now() - lastInput_ >=
                                  std::chrono::milliseconds(KeyDecoder::kEscWaitMs))
        decoder_.timeout();
    return decoder_.hasKey();
}

std::uint32_t HostPlatform::ticks() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    ::localtime_r(&ts.tv_sec, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           static_cast<double>(ts.tv_nsec) / 1e9;
    return static_cast<std::uint32_t>(seconds * 1193180.0 / 65536.0); // the PC timer's rate
}

void HostPlatform::pause(int milliseconds) {
    present();
    if (milliseconds <= 0) return;
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0) {
    }
}

DateTime HostPlatform::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

void HostPlatform::beep() {
    present();
    terminal_.write("\a");
}

MemoryGrant HostPlatform::resizeMemory(std::uint32_t paragraphs) {
    if (paragraphs <= kMemoryParagraphs) return {true, paragraphs};
    return {false, kMemoryParagraphs};
}

void HostPlatform::setEditorScreen(bool shown) {
    editorScreen = shown;
    terminal_.setAlternateScreen(shown);
    renderer_.invalidate();
    noticeShown_ = false;
}

} // namespace platform
