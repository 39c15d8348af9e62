// The machine as the editor sees it: an 80x25 cell buffer, BIOS key codes, a tick clock,
// a speaker and DOS file services. Everything outside platform/ reaches the host only here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
    std::uint8_t ch = 0x20;
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};
using Video = std::array<Cell, kRows * kColumns>;

// The byte offset of a cell in video memory, two bytes to a cell.
constexpr int screenOffset(int row, int column) {
    return (row * kColumns + column) * 2;
}

struct CursorState {
    int row = 0;
    int column = 0;
    std::uint8_t startLine = 6; // BIOS cursor shape
    std::uint8_t endLine = 7;
    bool hidden = false;
    bool operator==(const CursorState&) const = default;
};

struct DateTime {
    int year = 1995, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// Thrown by the terminate service; only main() (or a test) catches it.
struct ProgramExit {
    int code;
};

// A code no keyboard produces: the key read returns it for a bracketed paste, whose text
// (code page 437, line ends as sent) is then in Platform::paste.
inline constexpr std::uint16_t kPasteKey = 0xFF00;

// A mouse report of the terminal's, in screen cells counted from 0 (a cell past the 80x25
// screen may be reported). Never a key: only the reads that take the mouse return one.
struct MouseEvent {
    enum Kind : std::uint8_t { kPress, kRelease, kDrag, kWheelUp, kWheelDown };
    Kind kind = kPress;
    int button = 0; // 0 left, 1 middle, 2 right; -1 a release that does not say which
    int row = 0;
    int column = 0;
    std::uint8_t shift = 0; // BIOS shift bits held: 02h Shift, 04h Ctrl, 08h Alt
    bool operator==(const MouseEvent&) const = default;
    bool leftPress() const { return kind == kPress && button == 0; }
};

// What a read that takes the mouse returns: a key code, or a mouse event (`key` 0 then).
struct Input {
    std::uint16_t key = 0;
    std::optional<MouseEvent> mouse;
};

// How a child program whose output was kept ended.
struct ChildEnd {
    bool started = false;
    int status = 0;     // its exit status; 128 + the signal for one a signal ended
    std::string output; // what it wrote, as the terminal showed it, in code page 437
};

struct MemoryGrant {
    bool granted;             // the block now has the size asked for
    std::uint32_t paragraphs; // on refusal: the largest size possible
};

class Platform {
  public:
    explicit Platform(Dos& files) : dos(files) {}
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Video video{};       // text-mode video memory; the core writes it directly
    CursorState cursor;  // BIOS cursor position and shape
    Dos& dos;            // DOS file and directory services
    bool editorScreen{}; // the editor's screen (not the DOS screen) is shown
    // Ctrl-Break: called from inside a key read, as DOS calls its break hook during a service.
    std::function<void()> onBreak;
    // The terminal went away or the process is being ended (SIGHUP, SIGTERM, a crash): the
    // core writes what would be lost. Returns the line for stderr that says where the copy
    // went or why it could not be written; "" when nothing needed a copy.
    std::function<std::string()> onHangUp;
    std::string paste; // the text of the last kPasteKey

    // BIOS video: 3 colour, 7 monochrome.
    virtual int videoMode() = 0;

    // BIOS keyboard. The enhanced read reports grey keys with character E0h; the standard
    // read folds them into the keypad forms.
    virtual std::uint16_t readKeyEnhanced() = 0;
    std::uint16_t readKey() { return standardForm(readKeyEnhanced()); }
    virtual bool keyAvailable() = 0;
    // The next key when it has already come in, without waiting or reading the device;
    // none when a read would wait.
    virtual std::optional<std::uint16_t> keyInHand() { return std::nullopt; }
    virtual std::uint8_t shiftState() = 0;
    static std::uint16_t standardForm(std::uint16_t code);
    // The key reads above pass mouse events over; these return them too, in the order they
    // came among the keys. A host without a mouse gives keys only.
    virtual Input readInputEnhanced() { return {readKeyEnhanced(), std::nullopt}; }
    Input readInput() {
        Input in = readInputEnhanced();
        if (!in.mouse) in.key = standardForm(in.key);
        return in;
    }

    // Clock, pauses and the speaker.
    virtual std::uint32_t ticks() = 0; // BIOS timer ticks since midnight, 18.2 a second
    virtual void pause(int milliseconds) = 0;
    virtual DateTime now() = 0;
    virtual void beep() = 0;

    // DOS process services.
    virtual MemoryGrant resizeMemory(std::uint32_t paragraphs) = 0;
    virtual void setEditorScreen(bool shown) = 0; // the host's alternate screen
    [[noreturn]] void terminate(int code) { throw ProgramExit{code}; }

    // DOS string output: BIOS teletype at the cursor into video memory while the editor's
    // screen is shown, to the normal screen once it has been restored.
    void printString(std::string_view text);

    // DOS program execution: runs `program` with a command interpreter's command tail (see
    // platform/child.h) on the terminal as DOS would hand it over, and returns when it ends.
    // False when the child could not be started.
    virtual bool execute(const std::string& program, std::string_view tail) = 0;
    // The same, with the child's output shown on the terminal as it comes and kept.
    virtual ChildEnd executeKeepingOutput(const std::string& program, std::string_view tail) = 0;
    // BIOS set cursor position while the DOS screen is shown: the DOS output that follows
    // starts in this column of the cursor's row.
    virtual void setNormalCursorColumn(int column) = 0;

    // A copied block for the clipboard of the terminal's other programs: code page 437 with
    // CR LF between lines. Never read back; a host without one ignores it.
    virtual void offerClipboard(std::string_view /*text*/) {}

  protected:
    virtual void writeNormalScreen(std::string_view text) = 0;
};

} // namespace platform
