#include "windows/workspace.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor.h"
#include "screen/view.h"
#include "text/files.h"
#include "windows/windows.h"

namespace {

using Record = std::array<std::uint8_t, kWorkspaceSize>;

// Offsets of the workspace record.
enum : std::size_t {
    kCurrentWindow = 0,
    kWindowCount = 2,
    kAnchorRecord = 4,
    kTopLine = 6,
    kFirstName = 8,
    kSlots = 17,
    kSearchHistory = 1067,
    kReserved = 1317,
    kFirstMark = 1326,
    kReplaceHistory = 1327,
    kZeros = 1577,
    kSecondMark = 1586,
    kSecondName = 1587,
    kSignature = 1596,
};
constexpr std::uint8_t kMark = 0x21;
constexpr std::string_view kNameWithNul{"MIVO.DAT\0", 9};
constexpr std::string_view kSignatureText = "MIVO";
constexpr std::string_view kExtension = ".DAT";
constexpr std::size_t kHistoryBytes = SearchState::kHistoryEntries * SearchState::kEntrySize;
// Behind the record, only when a window's name is longer than its slot's field: this mark,
// for each window a 16-bit length and the name whole (length 0: the field holds it), and the
// mark again. A reader of the record alone reads 1600 bytes and never sees it.
constexpr std::string_view kNamesMark = "MIVONAME";
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kNamesRoom = 2 * kNamesMark.size() + kMaxWindows * (2 + kLongestName);
using Names = std::array<std::string, kMaxWindows + 1>;

static_assert(kSlots + kMaxWindows * kSlotSize == kSearchHistory);
static_assert(kSearchHistory + kHistoryBytes == kReserved);
static_assert(kReplaceHistory + kHistoryBytes == kZeros);
static_assert(kSignature + kSignatureText.size() == kWorkspaceSize);

void putWord(Record& r, std::size_t at, std::uint16_t value) {
    r[at] = static_cast<std::uint8_t>(value & 0xFF);
    r[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t word(const Record& r, std::size_t at) {
    return static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8));
}

void putBytes(Record& r, std::size_t at, std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
}

std::size_t slotOffset(int window) {
    return kSlots + static_cast<std::size_t>(window - 1) * kSlotSize;
}

void putHistory(Record& r, std::size_t at, const SearchState::History& history) {
    for (const SearchState::Entry& entry : history) {
        std::copy(entry.begin(), entry.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
        at += SearchState::kEntrySize;
    }
}

void takeHistory(const Record& r, std::size_t at, SearchState::History& history) {
    for (SearchState::Entry& entry : history) {
        std::copy_n(r.begin() + static_cast<std::ptrdiff_t>(at), entry.size(), entry.begin());
        entry[SearchState::kTextSize] = 0; // every entry ends within itself
        at += SearchState::kEntrySize;
    }
}

// The same test as the one in the layout: both names equal the signature and ".DAT".
bool checkPasses(const Record& r) {
    std::array<std::uint8_t, 8> expected{};
    std::copy(kExtension.begin(), kExtension.end(),
              std::copy_n(r.begin() + kSignature, 4, expected.begin()));
    return std::equal(expected.begin(), expected.end(), r.begin() + kFirstName) &&
           std::equal(expected.begin(), expected.end(), r.begin() + kSecondName);
}

std::size_t readUpTo(platform::Dos& dos, int handle, std::uint8_t* into, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const long n = dos.read(handle, into + got, count - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// A name a window may be restored on: not empty, without a control character, a drive or
// directory separator or a wildcard.
bool plainName(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<std::uint8_t>(c);
        return b < ' ' || b == 0x7F || std::string_view(":\\/*?").find(c) != std::string_view::npos;
    });
}

// The whole names behind the record, or none when they are not there whole.
Names readNames(std::span<const std::uint8_t> bytes) {
    Names names;
    auto mark = [&](std::size_t at) {
        return at + kNamesMark.size() <= bytes.size() &&
               std::equal(kNamesMark.begin(), kNamesMark.end(), bytes.begin() + at);
    };
    if (!mark(0)) return {};
    std::size_t at = kNamesMark.size();
    for (int k = 1; k <= kMaxWindows; ++k) {
        if (at + 2 > bytes.size()) return {};
        const std::size_t length = bytes[at] | (bytes[at + 1] << 8);
        at += 2;
        if (length > kLongestName || at + length > bytes.size()) return {};
        names[static_cast<std::size_t>(k)].assign(reinterpret_cast<const char*>(&bytes[at]),
                                                  length);
        at += length;
    }
    return mark(at) ? names : Names{};
}

bool readRecord(Editor& ed, Record& r, Names& names) {
    platform::Dos& dos = ed.machine.dos;
    const int handle = dos.open(kWorkspaceFileName, platform::Dos::kRead);
    if (handle < 0) return false;
    const std::size_t got = readUpTo(dos, handle, r.data(), r.size());
    std::vector<std::uint8_t> rest(kNamesRoom);
    rest.resize(got == r.size() ? readUpTo(dos, handle, rest.data(), rest.size()) : 0);
    dos.close(handle);
    names = readNames(rest);
    return got == r.size();
}

// A plain name of 1 to 50 characters before a NUL; blanks belong to names on this host.
bool plainName(const SlotRecord& slot) {
    const auto* first = slot.data();
    const auto* end = std::find(first, first + kNameFieldSize, 0);
    if (end == first + kNameFieldSize) return false;
    return plainName(std::string_view(reinterpret_cast<const char*>(first),
                                      static_cast<std::size_t>(end - first)));
}

bool cleanPath(const SlotRecord& slot) {
    const auto* first = slot.data() + kFilePathOffset;
    const auto* end = std::find(first, first + kNameFieldSize, 0);
    if (end == first + kNameFieldSize) return false;
    return std::none_of(first, end, [](std::uint8_t b) { return b < ' ' || b == 0x7F; });
}

// A slot whose positions make no sense keeps its file and starts at its top; a slot whose
// title is not clean text gets it rebuilt. Anything else is kept byte for byte.
SlotRecord repaired(const Editor& ed, const SlotRecord& slot) {
    const bool numbers = slotNumbersValid(slot);
    const bool path = cleanPath(slot);
    if (numbers && path) return slot;
    WindowState s = decodeSlot(slot);
    if (!path) s.filePath = titleFor(ed.screen.currentDirectory, s.fileName);
    if (!numbers) {
        const WindowState fresh = decodeSlot(SlotRecord{});
        s.cursorLine = s.cursorColumn = s.topLine = s.leftColumn = s.indentColumn = 0;
        s.lineBlockOpen = s.lineBlockMarked = false;
        s.columnMarking = s.columnCopyPending = s.columnBlockShown = false;
        s.lineBlockFirst = s.lineBlockLast = 0;
        s.columnFirst = s.columnLast = s.columnAnchor = 0;
        s.columnTopLine = s.columnBottomLine = s.columnAnchorLine = 0;
        s.pushedLine = fresh.pushedLine;
    }
    return encodeSlot(s);
}

// The window table the record describes, without the windows that name no plain file.
// False when the table itself is nonsense or no window is left.
bool readTable(const Editor& ed, const Record& r, const Names& names, WindowTable& table,
               bool& currentKept) {
    const int count = word(r, kWindowCount);
    const int current = word(r, kCurrentWindow);
    if (count < 1 || count > kMaxWindows || current < 1 || current > count) return false;
    table = WindowTable{};
    currentKept = false;
    int kept = 0;
    int newCurrent = 1;
    for (int k = 1; k <= count; ++k) {
        SlotRecord slot;
        std::copy_n(r.begin() + static_cast<std::ptrdiff_t>(slotOffset(k)), kSlotSize,
                    slot.begin());
        if (!plainName(slot)) continue;
        table.slots[static_cast<std::size_t>(++kept)] = repaired(ed, slot);
        // A whole name belongs to the slot only when it goes on where the field ends.
        const std::string& whole = names[static_cast<std::size_t>(k)];
        if (plainName(whole) && whole.starts_with(decodeSlot(slot).fileName) &&
            whole.size() >= kNameFieldSize)
            table.names[static_cast<std::size_t>(kept)] = whole;
        if (k <= current) newCurrent = kept;
        if (k == current) currentKept = true;
    }
    if (kept == 0) return false;
    table.windowCount = kept;
    table.currentWindow = newCurrent;
    return true;
}

void startFresh(Editor& ed) {
    clearActiveState(ed);
    ed.windows = WindowTable{};
    ed.window.leftColumn = 0;
    ed.window.indentColumn = 0;
    ed.window.insertMode = true;
}

} // namespace

void saveWorkspace(Editor& ed) {
    saveActiveToSlot(ed);
    Record r{};
    putWord(r, kCurrentWindow, static_cast<std::uint16_t>(ed.windows.currentWindow));
    putWord(r, kWindowCount, static_cast<std::uint16_t>(ed.windows.windowCount));
    putWord(r, kAnchorRecord, ed.blocks.columnAnchorRecord);
    putWord(r, kTopLine, encodeLine(ed.window.topLine));
    putBytes(r, kFirstName, kNameWithNul);
    for (int k = 1; k <= kMaxWindows; ++k) {
        const SlotRecord& slot = ed.windows.slots[static_cast<std::size_t>(k)];
        std::copy(slot.begin(), slot.end(), r.begin() + static_cast<std::ptrdiff_t>(slotOffset(k)));
    }
    putHistory(r, kSearchHistory, ed.search.searchHistory);
    std::copy(ed.search.reserved.begin(), ed.search.reserved.end(), r.begin() + kReserved);
    r[kFirstMark] = kMark;
    putHistory(r, kReplaceHistory, ed.search.replaceHistory);
    r[kSecondMark] = kMark;
    putBytes(r, kSecondName, kNameWithNul);
    putBytes(r, kSignature, kSignatureText);

    std::vector<std::uint8_t> bytes(r.begin(), r.end());
    const auto& names = ed.windows.names;
    if (std::any_of(names.begin() + 1, names.begin() + 1 + ed.windows.windowCount,
                    [](const std::string& n) { return !n.empty(); })) {
        bytes.insert(bytes.end(), kNamesMark.begin(), kNamesMark.end());
        for (int k = 1; k <= kMaxWindows; ++k) {
            const std::string& name = names[static_cast<std::size_t>(k)];
            const std::size_t length =
                k <= ed.windows.windowCount ? std::min(name.size(), kLongestName) : 0;
            bytes.push_back(static_cast<std::uint8_t>(length & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(length >> 8));
            bytes.insert(bytes.end(), name.begin(),
                         name.begin() + static_cast<std::ptrdiff_t>(length));
        }
        bytes.insert(bytes.end(), kNamesMark.begin(), kNamesMark.end());
    }
    // A full disk keeps the old workspace rather than leave a short one.
    ed.machine.dos.replaceFile(kWorkspaceFileName, bytes.data(), bytes.size());
}

WorkspaceRestore restoreWorkspace(Editor& ed) {
    Record r{};
    Names names;
    WindowTable table;
    bool currentKept = false;
    if (!readRecord(ed, r, names) || !checkPasses(r) ||
        !readTable(ed, r, names, table, currentKept)) {
        startFresh(ed);
        return {false, FileStatus::Done};
    }

    ed.windows = table;
    ed.blocks.columnAnchorRecord = word(r, kAnchorRecord);
    takeHistory(r, kSearchHistory, ed.search.searchHistory);
    std::copy_n(r.begin() + kReserved, ed.search.reserved.size(), ed.search.reserved.begin());
    takeHistory(r, kReplaceHistory, ed.search.replaceHistory);

    // After a read error the window goes on with the lines read; the caller reports it.
    const WindowLoad load = loadWindow(ed);
    Cursor c = load.cursor;
    ed.noFileChosen = false;
    drawScreenFrame(ed);
    const std::uint16_t top = word(r, kTopLine);
    // Offset 6 belongs to the window that was current; it is dropped if that window was.
    if (currentKept && (top == 0 || (top >= kLineBase && (top - kLineBase) % 2 == 0)))
        ed.window.topLine = decodeLine(top);
    // The view must still show the cursor line, whatever the record held.
    c = settleCursorLine(ed, c);
    ed.window.cursorLine = c.line;
    ed.window.cursorColumn = c.column;
    return {true, load.status};
}
