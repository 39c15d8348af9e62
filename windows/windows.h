// Up to seven windows: the active one in memory, the others as 150-byte slot records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/cursor.h"
#include "windows/window_state.h"

struct Editor;
enum class FileStatus; // text/files.h

inline constexpr int kSlotSize = 150;
inline constexpr int kMaxWindows = 7;
using SlotRecord = std::array<std::uint8_t, kSlotSize>;

inline constexpr int kNameFieldSize = 51;          // fileName and filePath, NUL-terminated
inline constexpr int kFilePathOffset = 51;         // within the slot record
inline constexpr std::uint16_t kLineBase = 0xB956; // line position p is stored as kLineBase + 2p

// The slot record's bytes, every field serialised in its order (little-endian words).
SlotRecord encodeSlot(const WindowState& state);
WindowState decodeSlot(const SlotRecord& slot);
// Every word of the record is one this editor can work with: line positions inside the line
// table, columns inside their ranges, block ends in order.
bool slotNumbersValid(const SlotRecord& slot);
std::uint16_t encodeLine(int position);
int decodeLine(std::uint16_t value);

void saveActiveToSlot(Editor& ed);
// The stored state of `window`, its name whole where the slot's field is too short for it.
WindowState storedWindow(const Editor& ed, int window);
void clearActiveState(Editor& ed);
// Saves a modified text (a failure ends the command) and empties the store.
void releaseText(Editor& ed);

// How loading a window's file went: its cursor, and the reader's status for the command to
// report. A read error leaves the lines read and the cursor at the top.
struct WindowLoad {
    Cursor cursor;
    FileStatus status;
};
// The active window starts on the file `name`: unmodified, the cursor at the top, the undo
// history forgotten, and the text replaced as loadFile replaces it.
FileStatus loadWindowText(Editor& ed, std::string_view name);
// Loads fileName into the active window. A file over the line limit shows the notice and
// the file list offers another, until one fits or the list is left: never StoppedAtLimit.
FileStatus loadFitting(Editor& ed);
// The stored window currentWindow becomes the active one, its file loaded.
WindowLoad loadWindow(Editor& ed);
// The Load File steps: the file list chooses, the window starts on that file at its top.
WindowLoad loadIntoWindow(Editor& ed);

// A file named by the program rather than the list: the window that holds it becomes the
// active one, else a new window opens on it as Ctrl W opens one, else (seven windows) the
// active window starts afresh on it. The text left is saved first if it is modified, as a
// window switch saves it.
WindowLoad showFileInWindow(Editor& ed, Cursor c, const std::string& name);

Cursor openWindow(Editor& ed, Cursor c);      // Ctrl W
Cursor closeWindow(Editor& ed, Cursor c);     // Alt F6
Cursor nextWindow(Editor& ed, Cursor c);      // F6
Cursor previousWindow(Editor& ed, Cursor c);  // Shift F6
Cursor loadFileCommand(Editor& ed, Cursor c); // F3: a file from the list into this window
Cursor windowList(Editor& ed, Cursor c);      // Ctrl F6
