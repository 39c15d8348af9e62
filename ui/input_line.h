// editField: the one-line input field of every dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/platform.h"
#include "ui/mouse.h"

struct Editor;

// FileName is the DOS set (the search text uses it); HostName takes every byte a bare host
// file name may hold, blanks included, but no drive, directory, wildcard or redirection.
enum class CharClass { Digits, FileName, HostName, Any };

struct Field {
    // Edited in place: any byte array of the caller's (a vector, a 25-byte history entry)
    // with room for the cells and a NUL. A shorter buffer shortens the field to fit.
    std::span<std::uint8_t> buffer;
    int row = 0;
    int startColumn = 0; // fieldStartColumn
    int endColumn = 0;   // fieldEndColumn: just right of the last cell
    std::uint8_t attribute = 0x17;
    CharClass charClass = CharClass::Any;
    bool allowSpaces = false;
    bool upperCase = false;
    bool wordMode = false;
    // The buffer may hold more than the cells show: the text (up to its first NUL, NULs
    // behind it) scrolls within them, marked at a cut end, and is never cut itself.
    bool scrolls = false;
    // A click inside this area ends the field (a list beside it takes the focus); without
    // one the field reads no mouse.
    std::optional<CellArea> clicks;
};

// How the field was left. Enter, Esc and Tab put a NUL behind the text kept.
enum class FieldEnd {
    Enter, // the text up to the cursor is taken
    Esc,   // given up
    Tab,   // to the dialog's next field
    Down,  // the history list (the buffer is left as it stands)
    Help,  // F1, word-mode fields only
    Click, // a click in Field::clicks (the text is kept as for Tab)
};

struct FieldResult {
    FieldEnd end;
    std::uint16_t key; // the key code the end stands for: 0Dh, 1Bh, 09h, 5000h or 3B00h
    int length;        // the cursor's offset in the field when it ended
    std::optional<platform::MouseEvent> click = std::nullopt; // FieldEnd::Click: the click
    bool entered() const { return end == FieldEnd::Enter; }
};

inline constexpr std::size_t kNameRoom = 255; // bytes of the longest file name

FieldResult editField(Editor& ed, const Field& field);
// The bare-name field of the file dialogs, 17h: host-name characters as typed, scrolling
// over a buffer that holds the longest name (kNameRoom bytes and a NUL).
Field fileNameField(std::span<std::uint8_t> buffer, int row, int startColumn, int endColumn);
std::uint16_t parseNumber(std::string_view text);
// The text of a field buffer up to its first NUL.
std::string_view fieldText(std::span<const std::uint8_t> buffer);
