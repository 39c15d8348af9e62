// The file selection dialog: a name field and a sorted list of the current directory's files,
// taking the focus in turn. It only fills in the name; loading is the caller's.
#include "ui/file_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor.h"
#include "platform/keys.h"
#include "resources/messages.h"
#include "screen/screen.h"
#include "ui/input_line.h"
#include "ui/mouse.h"
#include "ui/ui.h"

namespace {

// A list entry: the 14 cells it shows (a space, the name padded to 8, ".", 3 cells of the
// extension, a space), and the name as it is on disk.
struct Entry {
    std::array<std::uint8_t, 14> cells{};
    std::string name;
};

constexpr int kListRoom = 512;
constexpr int kMaxFiles = 291;
constexpr int kPageRows = 10;
constexpr int kFirstListRow = 8;
constexpr int kLastListRow = kFirstListRow + kPageRows - 1;
constexpr int kListColumn = 19;
constexpr int kPageStep = 9;
constexpr std::size_t kDirectoryRoom = 48;
constexpr std::size_t kDirectoryScan = 32;
constexpr std::uint8_t kFiller = 0xB1;
constexpr std::uint8_t kRule = 0xC4;
constexpr std::uint8_t kNotFoundAttr = 0x47;
constexpr std::size_t kNameCells = 13;     // of the current name above the list
constexpr std::size_t kNotFoundCells = 49; // of the name behind the not-found mark

constexpr std::array<std::string_view, 11> kExcluded = {
    ".COM", ".EXE", ".BIN", ".OBJ", ".ZIP", ".ARC", ".LZH", ".BAK", ".SYS", ".DAT", ".ARJ"};

// The list keys arrive through the standard read, so the scan code alone names them.
namespace keys = platform::keys;
using keys::kScanDown, keys::kScanEnd, keys::kScanHome, keys::kScanPgDn, keys::kScanPgUp,
    keys::kScanUp;

enum class Ending { Chosen, GaveUp, ToNameField };

std::uint8_t upper(std::uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch;
}

bool excluded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = static_cast<char>(upper(static_cast<std::uint8_t>(c)));
    return std::any_of(kExcluded.begin(), kExcluded.end(),
                       [&](std::string_view ext) { return folded.ends_with(ext); });
}

// `part` in `cells` cells: whole and padded, or its start and kCutMark where it is longer.
void putPart(Entry& e, std::size_t at, std::string_view part, std::size_t cells) {
    const std::size_t shown = part.size() > cells ? cells - 1 : part.size();
    std::copy_n(part.begin(), shown, e.cells.begin() + static_cast<std::ptrdiff_t>(at));
    if (part.size() > cells) e.cells[at + cells - 1] = kCutMark;
}

// A name of 8 + 3 keeps the old layout, after its extension the NUL that ends it. A longer
// one is cut at its last dot, and each part that does not fit ends in the cut mark.
Entry makeEntry(std::string_view name) {
    Entry e;
    e.name = std::string(name);
    e.cells.fill(' ');
    e.cells[9] = '.';
    const std::size_t dot = name.rfind('.');
    const std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
    const std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    putPart(e, 1, base, 8);
    putPart(e, 10, ext, 3);
    if (dot != std::string_view::npos && ext.size() < 3) e.cells[10 + ext.size()] = 0;
    return e;
}

// Entries that would look alike get "~1", "~2", ... at the end of their name part, in the
// order of their names.
void tellApart(std::vector<Entry>& entries, int end) {
    for (int i = 0; i < end;) {
        int j = i + 1;
        while (j < end && entries[static_cast<std::size_t>(j)].cells ==
                              entries[static_cast<std::size_t>(i)].cells)
            ++j;
        if (j - i > 1) {
            for (int k = i; k < j; ++k) {
                const std::string number = "~" + std::to_string(k - i + 1);
                auto& cells = entries[static_cast<std::size_t>(k)].cells;
                std::copy(number.begin(), number.end(),
                          cells.begin() + 9 - static_cast<std::ptrdiff_t>(number.size()));
            }
        }
        i = j;
    }
}

// The order of the list: the cells as they show, letters in either case alike, then the name.
bool before(const Entry& a, const Entry& b) {
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const std::uint8_t x = upper(a.cells[i]), y = upper(b.cells[i]);
        if (x != y) return x < y;
    }
    return a.name < b.name;
}

Entry placeholderEntry() {
    Entry e;
    e.cells.fill(' ');
    std::copy(msg::kNoFilesEntry.begin(), msg::kNoFilesEntry.end(), e.cells.begin() + 1);
    return e;
}

Entry fillerEntry() {
    Entry e;
    e.cells.fill(kFiller);
    e.cells.front() = ' ';
    e.cells.back() = ' ';
    return e;
}

std::string twoDigits(int value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string dateText(std::uint16_t date) {
    const int day = date & 0x1F;
    const int month = (date >> 5) & 0x0F;
    const int year = 1980 + (date >> 9);
    return std::to_string(month) + "/" + twoDigits(day) + "/" + std::to_string(year);
}

std::string timeText(std::uint16_t time) {
    const int hour = time >> 11;
    const int minute = (time >> 5) & 0x3F;
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return twoDigits(shown) + ":" + twoDigits(minute) + (hour < 12 ? " AM" : " PM");
}

struct FileList {
    Editor& ed;
    std::vector<Entry> entries = std::vector<Entry>(kListRoom);
    int fileCount = 0;
    int end = 0; // one past the last file entry
    int current = 0;
    int pageTop = 0;
    bool allFilesMode = false;
    std::uint8_t listAttr = attr::kBlue;
    ListMouse mouse{};

    // With no file the placeholder counts as the last entry, so nothing moves onto fillers.
    int lastEntry() const { return std::max(end - 1, 0); }
    int currentRow() const { return kFirstListRow + current - pageTop; }
    // The rows of the page that hold entries (the fillers are no entries).
    CellArea entryRows() const {
        const int shown = std::min(kPageRows, lastEntry() - pageTop + 1);
        return {kFirstListRow, kFirstListRow + shown - 1, kListColumn, kListColumn + 13};
    }

    void drawStatic() {
        drawFrameAt(ed, 5, 16, 37, 16, 0);
        drawFrameAt(ed, 7, 18, 16, 12, 0, {.shadow = false});
        for (int row : {7, 9, 17}) fillCells(ed, screenOffset(row, 36), 14, kRule, attr::kMessage);
        writeMarked(ed, screenOffset(10, 36), msg::kFileListOk, attr::kBlue);
        writeMarked(ed, screenOffset(12, 36), msg::kFileListSwitch, attr::kBlue);
        writeMarked(ed, screenOffset(16, 36), msg::kFileListExit, attr::kBlue);
    }

    void build() {
        entries[0] = placeholderEntry();
        std::fill(entries.begin() + 1, entries.end(), fillerEntry());
        fileCount = 0;
        int write = 0;
        for (auto found = ed.machine.dos.findFirst("*.*"); found && write < kMaxFiles;
             found = ed.machine.dos.findNext()) {
            if (!allFilesMode && excluded(found->name)) continue;
            ++fileCount;
            entries[static_cast<std::size_t>(write++)] = makeEntry(found->name);
        }
        end = write;
        if (end >= 2) sortEntries();
        current = 0;
        pageTop = 0;
        drawPage();
        highlight(attr::kBright);
        showCurrent();
    }

    void sortEntries() {
        std::sort(entries.begin(), entries.begin() + end, before);
        tellApart(entries, end);
        // Told apart, alike entries may sort among the others in another place.
        std::sort(entries.begin(), entries.begin() + end, before);
    }

    void writeEntry(int row, const Entry& e, std::uint8_t attribute) {
        int at = screenOffset(row, kListColumn);
        for (std::uint8_t ch : e.cells) at = fillCells(ed, at, 1, ch == 0 ? ' ' : ch, attribute);
    }

    void drawPage() {
        for (int i = 0; i < kPageRows; ++i)
            writeEntry(kFirstListRow + i, entries[static_cast<std::size_t>(pageTop + i)], listAttr);
    }

    void highlight(std::uint8_t attribute) {
        setAttribute(ed, screenOffset(currentRow(), kListColumn), 14, attribute);
    }

    void showCurrent() {
        ed.window.filePath.assign(ed.window.filePath.size(), ' ');
        // The placeholder of an empty directory is no name to take.
        ed.window.fileName =
            fileCount == 0 ? std::string() : entries[static_cast<std::size_t>(current)].name;
        const std::string& name = ed.window.fileName;

        fillCells(ed, screenOffset(6, 19), 14, ' ', attr::kMessage);
        std::string shown = fitToCells(name, kNameCells, kNameCells / 2);
        shown.resize(kNameCells, ' ');
        writeCells(ed, screenOffset(6, 20), shown, attr::kMessage);

        fillCells(ed, screenOffset(8, 39), 10, ' ', attr::kMessage);
        int at = writeCells(ed, screenOffset(8, 39),
                            formatDecimal(static_cast<std::uint16_t>(fileCount)), attr::kBlue);
        writePlain(ed, at, msg::kFilesCount, attr::kBlue);

        fillCells(ed, screenOffset(19, 19), 32, ' ', attr::kMessage);
        writeMarked(ed, screenOffset(14, 36), msg::kAllFiles, attr::kBlue);

        if (name.empty()) {
        } else if (const auto found = ed.machine.dos.findFirst(name)) {
            writeCells(ed, screenOffset(19, 19), std::to_string(found->size), attr::kMessage);
            writeCells(ed, screenOffset(19, 30), dateText(found->date), attr::kMessage);
            writeCells(ed, screenOffset(19, 42), timeText(found->time), attr::kMessage);
        } else {
            at = writeCells(ed, screenOffset(24, 30), msg::kNotFoundMark, kNotFoundAttr);
            writeCells(ed, at, fitToCells(name, kNotFoundCells, kNotFoundCells / 2), attr::kRed);
        }
    }

    // Returns how the field ended.
    FieldEnd runNameField() {
        highlight(listAttr);
        setCursorPosition(ed, 6, 20);
        writeDimmed(ed, screenOffset(14, 36), msg::kAllFiles);
        fillCells(ed, screenOffset(6, 19), 14, ' ', attr::kText);
        ed.window.insertMode = true;

        std::vector<std::uint8_t> buffer(kNameRoom + 1, 0);
        const std::string& name = ed.window.fileName;
        std::copy_n(name.begin(), std::min(name.size(), kNameRoom), buffer.begin());
        Field field = fileNameField(buffer, 6, 20, 32);
        field.clicks = entryRows();
        const FieldResult result = editField(ed, field);
        if (result.entered()) ed.window.fileName = std::string(fieldText(buffer));
        if (result.click) mouse.replay(*result.click);
        return result.end;
    }

    void down() {
        if (current == lastEntry()) return;
        if (currentRow() == kLastListRow) ++pageTop;
        ++current;
    }

    void up() {
        if (currentRow() != kFirstListRow) {
            --current;
        } else if (current > 0) {
            pageTop = --current;
        }
    }

    void toLast() {
        while (current != lastEntry()) down();
    }

    // Forward only: to the first entry at or past the letter.
    void jumpTo(std::uint8_t letter) {
        while (current != lastEntry() &&
               upper(entries[static_cast<std::size_t>(current)].cells[1]) < letter)
            down();
    }

    Ending runList() {
        for (;;) {
            drawPage();
            highlight(attr::kBright);
            showCurrent();
            setCursorPosition(ed, currentRow(), kListColumn);

            const std::uint16_t key = mouse.readKey(ed, entryRows(), currentRow());
            const std::uint8_t ch = keys::charOf(key);
            const std::uint8_t scan = keys::scanOf(key);
            if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
                jumpTo(upper(ch));
            } else if (ch == keys::kReturnChar) {
                return fileCount == 0 ? Ending::GaveUp : Ending::Chosen;
            } else if (ch == keys::kTabChar) {
                return Ending::ToNameField;
            } else if (ch == keys::kEscChar) {
                return Ending::GaveUp;
            } else if (key == keys::kF2) {
                allFilesMode = !allFilesMode;
                build();
            } else if (scan == kScanDown) {
                down();
            } else if (scan == kScanUp) {
                up();
            } else if (scan == kScanPgUp) {
                current = std::max(current - kPageStep, 0);
                pageTop = current;
            } else if (scan == kScanPgDn) {
                if (current + kPageStep <= lastEntry()) {
                    current += kPageStep;
                    pageTop = current;
                } else {
                    toLast();
                }
            } else if (scan == kScanHome) {
                current = pageTop = 0;
            } else if (scan == kScanEnd) {
                if (fileCount <= kPageRows) {
                    toLast();
                } else {
                    current = lastEntry();
                    pageTop = end - kPageRows;
                }
            }
        }
    }
};

void giveUp(Editor& ed) {
    ed.noFileChosen = true;
    ed.window.fileName = std::string(msg::kNewFile);
}

} // namespace

void restoreNameBeforeList(Editor& ed) {
    auto& kept = ed.ui.nameBeforeList;
    if (!kept) return;
    ed.window.fileName = kept->fileName;
    ed.window.filePath = kept->filePath;
    kept.reset();
}

void selectFile(Editor& ed) {
    // The list shows each entry through fileName. Left by a Ctrl-Break, it has chosen
    // nothing: the window keeps its name and title, so the text is never saved under another.
    struct KeepName {
        Editor& ed;
        int exceptions = std::uncaught_exceptions();
        explicit KeepName(Editor& e) : ed(e) {
            ed.ui.nameBeforeList = UiState::Name{ed.window.fileName, ed.window.filePath};
        }
        KeepName(const KeepName&) = delete;
        KeepName& operator=(const KeepName&) = delete;
        ~KeepName() {
            if (std::uncaught_exceptions() > exceptions) restoreNameBeforeList(ed);
            ed.ui.nameBeforeList.reset();
        }
    } keep{ed};
    readCurrentDirectory(ed);
    FileList list{ed};
    list.drawStatic();
    ed.noFileChosen = false;
    list.build();
    for (;;) {
        const FieldEnd end = list.runNameField();
        if (end == FieldEnd::Esc || (end == FieldEnd::Enter && ed.window.fileName.empty()))
            return giveUp(ed);
        if (end == FieldEnd::Enter) return;
        list.build();
        switch (list.runList()) {
        case Ending::Chosen:
            return;
        case Ending::GaveUp:
            return giveUp(ed);
        case Ending::ToNameField:
            break;
        }
    }
}

void readCurrentDirectory(Editor& ed) {
    std::string directory = ed.machine.dos.currentDirectory();
    for (std::size_t i = 0; i < std::min(directory.size(), kDirectoryScan); ++i) {
        // Blanks belong to the name; only a control character ends it.
        if (static_cast<unsigned char>(directory[i]) < ' ') {
            directory.resize(i);
            break;
        }
    }
    std::string text = std::string(1, ed.machine.dos.currentDrive()) + ":\\" + directory;
    if (text.size() > kDirectoryRoom) text.resize(kDirectoryRoom);
    ed.screen.currentDirectory = text;
    ed.screen.currentDrive = ed.machine.dos.currentDrive();
}
