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

// A list entry: a space, the name padded to 8, ".", the 3 bytes after the dot, a space.
using Entry = std::array<std::uint8_t, 14>;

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

constexpr std::array<std::string_view, 11> kExcluded = {
    ".COM", ".EXE", ".BIN", ".OBJ", ".ZIP", ".ARC", ".LZH", ".BAK", ".SYS", ".DAT", ".ARJ"};

// The list keys arrive through the standard read, so the scan code alone names them.
namespace keys = platform::keys;
using keys::kScanDown, keys::kScanEnd, keys::kScanHome, keys::kScanPgDn, keys::kScanPgUp,
    keys::kScanUp;

enum class Ending { Chosen, GaveUp, ToNameField };

bool excluded(std::string_view name) {
    return std::any_of(kExcluded.begin(), kExcluded.end(),
                       [&](std::string_view ext) { return name.ends_with(ext); });
}

// The name DOS reports, laid out as the search record holds it: after the extension come
// the NUL that ends the name and then blanks.
Entry makeEntry(std::string_view name) {
    Entry e;
    e.fill(' ');
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, std::min<std::size_t>(dot, 8));
    std::copy(base.begin(), base.end(), e.begin() + 1);
    e[9] = '.';
    if (dot != std::string_view::npos) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t at = dot + 1 + k;
            if (at < name.size())
                e[10 + k] = static_cast<std::uint8_t>(name[at]);
            else if (at == name.size())
                e[10 + k] = 0;
        }
    }
    return e;
}

Entry placeholderEntry() {
    Entry e;
    e.fill(' ');
    std::copy(msg::kNoFilesEntry.begin(), msg::kNoFilesEntry.end(), e.begin() + 1);
    return e;
}

Entry fillerEntry() {
    Entry e;
    e.fill(kFiller);
    e.front() = ' ';
    e.back() = ' ';
    return e;
}

// Spaces are dropped from the name part; an entry without extension still keeps its dot.
std::string nameOf(const Entry& e) {
    std::string name;
    for (int i = 1; i <= 9 && e[i] != '.'; ++i)
        if (e[i] != ' ') name += static_cast<char>(e[i]);
    name += '.';
    for (int i = 10; i <= 12 && e[i] != ' ' && e[i] != 0; ++i) name += static_cast<char>(e[i]);
    return name;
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
        ed.ui.frameNoShadow = true;
        drawFrameAt(ed, 7, 18, 16, 12, 0);
        ed.ui.frameNoShadow = false;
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

    // Each pass one pair shorter, until a pass swaps nothing.
    void sortEntries() {
        for (int last = end - 1; last > 0; --last) {
            bool swapped = false;
            for (int i = 0; i < last; ++i) {
                Entry& a = entries[static_cast<std::size_t>(i)];
                Entry& b = entries[static_cast<std::size_t>(i + 1)];
                if (a > b) {
                    std::swap(a, b);
                    swapped = true;
                }
            }
            if (!swapped) break;
        }
    }

    void writeEntry(int row, const Entry& e, std::uint8_t attribute) {
        int at = screenOffset(row, kListColumn);
        for (std::uint8_t ch : e) at = fillCells(ed, at, 1, ch == 0 ? ' ' : ch, attribute);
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
            fileCount == 0 ? std::string() : nameOf(entries[static_cast<std::size_t>(current)]);
        const std::string& name = ed.window.fileName;

        fillCells(ed, screenOffset(6, 19), 14, ' ', attr::kMessage);
        std::string shown = name.substr(0, 13);
        shown.resize(13, ' ');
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
            writeCells(ed, at, name, attr::kRed);
        }
    }

    // Returns how the field ended.
    FieldEnd runNameField() {
        highlight(listAttr);
        setCursorPosition(ed, 6, 20);
        writeDimmed(ed, screenOffset(14, 36), msg::kAllFiles);
        fillCells(ed, screenOffset(6, 19), 14, ' ', attr::kText);
        ed.window.insertMode = true;

        std::vector<std::uint8_t> buffer(13, ' ');
        const std::string& name = ed.window.fileName;
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 12), buffer.begin());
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
        while (current != lastEntry() && entries[static_cast<std::size_t>(current)][1] < letter)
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
                jumpTo(ch >= 'a' ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch);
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
