#include "platform/host/host_platform.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "platform/child.h"
#include "platform/cp437.h"
#include "platform/host/osc52.h"
#include "platform/host/process.h"
#include "platform/host/spooler.h"

namespace platform {

namespace {

constexpr std::string_view kTooSmall = "Mivo needs a terminal of at least 80 columns and 25 rows";
// How long a terminal asked to grow has to do it.
constexpr int kResizeWaitMs = 300;
// The bell's message stays up while the PC speaker would sound: 5 timer ticks.
constexpr auto kBeepHold = std::chrono::microseconds(5 * 65536LL * 1000000 / 1193180);

// The host whose editor a crash signal tries to save.
HostPlatform* gHost = nullptr;

bool noColour() {
    const char* value = std::getenv("NO_COLOR");
    return value && *value;
}

void writeError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

HostPlatform::HostPlatform(Dos& files)
    : Platform(files), monochrome_(noColour()),
      offersClipboard_(osc52Wanted(std::getenv("TERM"), std::getenv("MIVO_OSC52"),
                                   std::getenv("STY"), std::getenv("TMUX"))),
      renderer_(monochrome_, hostCapabilities(std::getenv("TERM"), std::getenv("TMUX"))) {}

HostPlatform::~HostPlatform() {
    dos.printerReady = nullptr;
    dos.printJob = nullptr;
    close();
    if (gHost == this) gHost = nullptr;
}

bool HostPlatform::open(std::string& error) {
    if (!terminal_.open(error)) return false;
    dos.printerReady = [] { return !spooler::program().empty(); };
    dos.printJob = [](std::string_view job) { return spooler::print(job); };
    gHost = this;
    Terminal::setCrashHook(&HostPlatform::onCrash);
    checkSize();
    if (tooSmall_) askToGrow();
    askKeyProtocol();
    return true;
}

// xterm's window operation; terminals that do not know it ignore it, and the notice follows.
void HostPlatform::askToGrow() {
    int rows = 0, columns = 0;
    if (!terminal_.size(rows, columns)) return;
    terminal_.write("\x1b[8;" + std::to_string(std::max(rows, kRows)) + ";" +
                    std::to_string(std::max(columns, kColumns)) + "t");
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kResizeWaitMs);
    while (tooSmall_) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        std::string bytes;
        const Terminal::Wait got = terminal_.wait(static_cast<int>(left.count()), bytes);
        if (got == Terminal::Wait::Input) decoder_.feed(bytes); // kept for after the wait
        if (got == Terminal::Wait::Closed) return;              // the first key read hangs up
        if (terminal_.takeResize()) checkSize();
    }
}

// The first frame does not wait for the answer: a terminal that never answers would hold it
// for the whole timeout, a slow link for a round trip. The key reports it selects change
// nothing on the screen, and keys typed before it are read in the legacy encoding.
void HostPlatform::askKeyProtocol() {
    if (!terminal_.answersQueries()) return;
    terminal_.write(KeyProtocolQuery::kRequest);
    queryDeadline_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(KeyProtocolQuery::kTimeoutMs);
    asking_ = true;
}

// No answer by the deadline: what choice() gives without one.
void HostPlatform::settleKeyProtocol() {
    if (!asking_ || std::chrono::steady_clock::now() < queryDeadline_) return;
    asking_ = false;
    terminal_.setKeyProtocol(query_.choice());
}

int HostPlatform::queryMillisecondsLeft() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        queryDeadline_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count() + 1, 0));
}

// A child given the terminal would read the answer still due as its input.
void HostPlatform::awaitKeyProtocol() {
    while (asking_) {
        std::string bytes;
        switch (terminal_.wait(queryMillisecondsLeft(), bytes)) {
        case Terminal::Wait::Input:
            take(bytes); // keys typed meanwhile wait for the editor
            break;
        case Terminal::Wait::Timeout:
            settleKeyProtocol();
            break;
        case Terminal::Wait::Signal:
            break;
        case Terminal::Wait::Closed:
            asking_ = false;
            break;
        }
    }
}

void HostPlatform::suspendTerminal() {
    awaitKeyProtocol();
    terminal_.suspend();
}

void HostPlatform::resumeTerminal() {
    terminal_.resume();
    checkSize(); // the size may have changed meanwhile, and the screen is redrawn anyway
}

namespace {

// A private start-up file for bash, removed when the child has ended.
class RcFile {
  public:
    explicit RcFile(const std::string& text) {
        if (text.empty()) return;
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/mivo-rc-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) return;
        const bool written =
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        if (written)
            path_ = pattern;
        else
            ::unlink(pattern.c_str());
    }
    ~RcFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    RcFile(const RcFile&) = delete;
    RcFile& operator=(const RcFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace

bool HostPlatform::execute(const std::string& program, std::string_view tail) {
    return run(program, tail, false).started;
}

ChildEnd HostPlatform::executeKeepingOutput(const std::string& program, std::string_view tail) {
    return run(program, tail, true);
}

ChildEnd HostPlatform::run(const std::string& program, std::string_view tail, bool keepOutput) {
    ChildCommand command = childCommand(program, tail, dos, currentEnvironment());
    const RcFile rc(command.rcFile);
    if (!command.rcFile.empty()) {
        const auto at = std::find(command.arguments.begin(), command.arguments.end(), "--rcfile");
        if (rc.path().empty() || at == command.arguments.end()) return {};
        *(at + 1) = rc.path();
    }
    suspendTerminal();
    ChildEnd end;
    const auto hungUp = [this] { return terminal_.hangupNoted(); };
    if (keepOutput)
        end = runKeepingOutput(command, dos.root(), hungUp);
    else
        end.started = runInForeground(command, dos.root(), hungUp);
    resumeTerminal();
    return end;
}

void HostPlatform::setNormalCursorColumn(int column) {
    if (!leaving_) terminal_.write("\x1b[" + std::to_string(column + 1) + "G");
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

std::string HostPlatform::emergencyCopy() {
    leaving_ = true;
    // Nothing cuts the copy or the workspace short: the editor is leaving already.
    sigset_t leave;
    sigemptyset(&leave);
    for (const int s : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGTSTP}) sigaddset(&leave, s);
    ::sigprocmask(SIG_BLOCK, &leave, nullptr);
    if (!onHangUp) return {};
    try {
        return onHangUp();
    } catch (...) { // whatever stopped the copy, the program still ends
        return "mivo: unsaved changes could not be written";
    }
}

void HostPlatform::reportCopy(const std::string& line) const {
    if (!line.empty()) writeError(line + "\n");
}

void HostPlatform::hangUp(int signal) {
    if (!leaving_) {
        exitCode_ = 128 + signal;
        const std::string line = emergencyCopy();
        close();
        reportCopy(line);
    }
    throw ProgramExit{exitCode_};
}

void HostPlatform::onCrash(int signal) {
    // The terminal is already restored; a crash during a hang-up's copy tries nothing more.
    HostPlatform* host = gHost;
    if (!host || host->leaving_) return;
    host->exitCode_ = 128 + signal;
    host->reportCopy(host->emergencyCopy());
}

void HostPlatform::takeSignals() {
    if (const int signal = terminal_.takeHangup()) hangUp(signal);
    if (terminal_.takeResize()) checkSize();
    if (terminal_.takeContinued()) checkSize(); // stopped for a while: repaint in full
    settleKeyProtocol();
}

void HostPlatform::present() {
    if (!editorScreen || !terminal_.isOpen() || terminal_.suspended() || leaving_) return;
    if (holdUntil_ != std::chrono::steady_clock::time_point{}) {
        std::this_thread::sleep_until(holdUntil_);
        holdUntil_ = {};
    }
    if (tooSmall_) {
        if (!noticeShown_) {
            terminal_.write("\x1b[r\x1b[0m\x1b[?25l\x1b[H\x1b[2J" + std::string(kTooSmall));
            noticeShown_ = true;
        }
        return;
    }
    const std::string& bytes = renderer_.present(video, cursor);
    if (!bytes.empty()) terminal_.write(bytes);
}

void HostPlatform::take(std::string_view bytes) {
    decoder_.feed(bytes);
    lastInput_ = std::chrono::steady_clock::now();
    while (auto report = decoder_.nextReport()) {
        query_.take(*report);
        // An answer that comes after the deadline still counts.
        if (!terminal_.answersQueries()) continue;
        terminal_.setKeyProtocol(query_.choice());
        if (query_.answered()) asking_ = false;
    }
    // While the terminal is too small the keys are read but reach nothing.
    if (tooSmall_)
        while (decoder_.next()) {
        }
}

Input HostPlatform::readInputEnhanced() {
    for (;;) {
        if (leaving_) throw ProgramExit{exitCode_}; // asked for from inside the emergency copy
        takeSignals();
        if (!tooSmall_) {
            if (terminal_.takeInterrupt() && onBreak) onBreak();
            if (auto key = decoder_.next()) {
                shift_ = key->shift;
                if (key->mouse) return {0, key->mouse};
                if (key->code == kPasteKey) {
                    paste = cp437::fromUtf8Text(key->text);
                    if (paste.empty()) continue;
                    shift_ = 0;
                    return {kPasteKey, std::nullopt};
                }
                return {key->code, std::nullopt};
            }
        }
        present();
        std::string bytes;
        int timeout = decoder_.pasting() || decoder_.waiting() ? decoder_.waitMs() : -1;
        const int queryLeft = asking_ ? queryMillisecondsLeft() : -1;
        const bool forQuery = asking_ && (timeout < 0 || queryLeft < timeout);
        if (forQuery) timeout = queryLeft;
        switch (terminal_.wait(timeout, bytes)) {
        case Terminal::Wait::Input:
            take(bytes);
            break;
        case Terminal::Wait::Timeout:
            if (forQuery)
                settleKeyProtocol();
            else if (decoder_.pasting())
                decoder_.endPaste();
            else
                decoder_.timeout();
            break;
        case Terminal::Wait::Signal:
            break;
        case Terminal::Wait::Closed:
            hangUp(SIGHUP);
        }
    }
}

std::uint16_t HostPlatform::readKeyEnhanced() {
    for (;;) {
        const Input in = readInputEnhanced();
        if (!in.mouse) return in.key;
    }
}

bool HostPlatform::keyAvailable() {
    if (leaving_) return false;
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
    const auto quiet = std::chrono::steady_clock::now() - lastInput_;
    if (decoder_.pasting() && quiet >= std::chrono::milliseconds(KeyDecoder::kPasteQuietMs))
        decoder_.endPaste();
    else if (decoder_.waiting() && quiet >= std::chrono::milliseconds(decoder_.waitMs()))
        decoder_.timeout();
    return decoder_.hasKey();
}

std::optional<std::uint16_t> HostPlatform::keyInHand() {
    const DecodedKey* key = leaving_ || tooSmall_ ? nullptr : decoder_.peek();
    if (!key || key->mouse) return std::nullopt;
    return key->code;
}

std::uint32_t HostPlatform::ticks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const std::time_t whole = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
    const auto fraction = sinceEpoch - std::chrono::seconds(whole);
    std::tm local{};
    ::localtime_r(&whole, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           std::chrono::duration<double>(fraction).count();
    return static_cast<std::uint32_t>(seconds * 1193180.0 / 65536.0); // the PC timer's rate
}

void HostPlatform::pause(int milliseconds) {
    present();
    if (milliseconds <= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DateTime HostPlatform::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

void HostPlatform::beep() {
    // No frame since the last beep: keys of one burst, whose refusals share its bell and hold.
    if (leaving_ || holdUntil_ != std::chrono::steady_clock::time_point{}) return;
    present();
    terminal_.write("\a");
    // The next frame would draw over the message at once, as the same write draws again.
    holdUntil_ = std::chrono::steady_clock::now() + kBeepHold;
}

void HostPlatform::offerClipboard(std::string_view text) {
    if (offersClipboard_ && !leaving_) terminal_.write(osc52Sequence(text));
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
