// Keys that arrive together: the view is drawn once, after the last of them, and every
// command gives what it gives when the keys come one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/commands.h"
#include "core/editor.h"
#include "edit/undo.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "support/test_machine.h"
#include "text/line_store.h"

namespace keys = platform::keys;

namespace {

// Records the first text row at every key read.
class RecordingFake : public platform::FakePlatform {
  public:
    using FakePlatform::FakePlatform;
    std::vector<std::string> rowAtRead;
    std::vector<long> undoBytesAtRead; // the undo file's length, -1 while there is none
    std::string undoPath;
    std::uint16_t readKeyEnhanced() override {
        struct stat st {};
        undoBytesAtRead.push_back(::stat(undoPath.c_str(), &st) == 0 ? st.st_size : -1);
        std::string row;
        for (int c = 0; c < 10; ++c) row += static_cast<char>(video[2 * 80 + c].ch);
        rowAtRead.push_back(row);
        return FakePlatform::readKeyEnhanced();
    }
};

struct Session {
    TempDir dir;
    platform::Dos dos{dir.path()};
    RecordingFake fake{dos};
    Editor ed{fake};

    Session() {
        std::ofstream(dir.path() + "/A.ASM", std::ios::binary)
            << "start:  mov ax,1\r\n        int 21h ; call\r\n\r\nmsg db 'x'\r\nret\r\n";
        fake.keyQueue.clear();
        fake.undoPath = dir.path() + "/" + kUndoFileName;
        startUp(ed, {"A.ASM"});
    }
    void go() {
        try {
            runMainLoop(ed);
        } catch (const platform::KeysExhausted&) {
        }
    }
};

std::string lineText(Editor& ed, int line) {
    const std::uint8_t* rec = lineRecord(ed.text, line);
    return std::string(reinterpret_cast<const char*>(rec), LineStore::kRecordSize);
}

} // namespace

TEST(Burst, KeysInHandAreDrawnOnlyAfterTheLast) {
    Session run;
    run.fake.keys({keys::typed('a'), keys::typed('b'), keys::typed('c')});
    run.go();
    // the reads of b and c saw the row as it was; the read after c, the whole burst
    ASSERT_EQ(run.fake.rowAtRead.size(), 4u);
    EXPECT_EQ(run.fake.rowAtRead[1], run.fake.rowAtRead[0]);
    EXPECT_EQ(run.fake.rowAtRead[2], run.fake.rowAtRead[0]);
    EXPECT_EQ(run.fake.rowAtRead[3], "abcstart: ");
}

TEST(Burst, AllAtOnceGivesWhatKeyByKeyGives) {
    const std::vector<std::uint16_t> sequence = {
        keys::typed('x'), keys::kEnter,     keys::kTab,   keys::typed('y'), keys::kDown,
        keys::kDown,      keys::kBackspace, keys::kDel,   keys::kRight,     keys::kEnter,
        keys::kUp,        keys::typed(';'), keys::kLeft,  keys::kBackspace, keys::kEnter,
        keys::kEnd,       keys::typed('z'), keys::kDown,  keys::kDel,       keys::kDown,
        keys::kDown,      keys::kDown,      keys::kEnter, keys::typed('w'), keys::kBackspace,
    };
    Session together, oneByOne;
    together.fake.keyQueue.assign(sequence.begin(), sequence.end());
    together.go();
    for (std::uint16_t key : sequence) {
        oneByOne.fake.keyQueue.push_back(key);
        oneByOne.go();
    }
    EXPECT_EQ(together.ed.text.lastLine, oneByOne.ed.text.lastLine);
    // the screens, but for the title: each run has a directory of its own
    const auto fromColumn = 80; // row 1 on
    EXPECT_TRUE(std::equal(together.fake.video.begin() + fromColumn, together.fake.video.end(),
                           oneByOne.fake.video.begin() + fromColumn));
    for (int c = 52; c < 80; ++c) EXPECT_EQ(together.fake.video[c], oneByOne.fake.video[c]) << c;
    for (int line = 0; line <= together.ed.text.lastLine; ++line)
        EXPECT_EQ(lineText(together.ed, line), lineText(oneByOne.ed, line)) << line;
    EXPECT_EQ(together.fake.cursor, oneByOne.fake.cursor);
    EXPECT_EQ(together.ed.window.cursorLine, oneByOne.ed.window.cursorLine);
    EXPECT_EQ(together.ed.window.cursorColumn, oneByOne.ed.window.cursorColumn);
    EXPECT_EQ(together.ed.window.topLine, oneByOne.ed.window.topLine);
    EXPECT_EQ(together.ed.window.modified, oneByOne.ed.window.modified);
}

// A refused command ends by drawing the frame afresh; a key in hand must not skip the view's
// redraw then, or the next beep's message stands over an empty text window.
TEST(Burst, ARefusedKeyInABurstDoesNotBlankTheTextWindow) {
    Session run;
    run.ed.text.lineLimit = run.ed.text.lastLine + 1;
    run.fake.keys({keys::kEnter, keys::kEnter});
    run.go();
    ASSERT_EQ(run.fake.beeps, 2);
    std::string row;
    for (int c = 0; c < 6; ++c) row += static_cast<char>(run.fake.screenAtBeep[2 * 80 + c].ch);
    EXPECT_EQ(row, "start:");
}

// A burst made one seek and one write per typed character: its records are written together
// once the last key of it is handled, and undo walks back through each of them.
TEST(BurstUndoFault, TheRecordsOfABurstAreWrittenTogether) {
    Session run;
    run.fake.keys(
        {keys::typed('a'), keys::typed('b'), keys::kBackspace, keys::typed('c'), keys::typed('d')});
    run.go();
    const std::vector<long> bytes = run.fake.undoBytesAtRead;
    ASSERT_EQ(bytes.size(), 6u);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_LE(bytes[i], 0) << i; // nothing yet
    EXPECT_EQ(bytes[5], 5 * 98);
    EXPECT_EQ(lineText(run.ed, 0).substr(0, 8), "acdstart");
    for (const char* expected : {"acstart:", "astart: ", "abstart:", "astart: ", "start:  "}) {
        run.fake.keys({keys::kAltBackspace});
        run.go();
        EXPECT_EQ(lineText(run.ed, 0).substr(0, 8), expected);
    }
}

// The burst's records wait while an undo is next: it reads them from the file.
TEST(BurstUndoFault, AnUndoInTheBurstSeesItsRecords) {
    Session run;
    run.fake.keys({keys::typed('a'), keys::typed('b'), keys::kAltBackspace, keys::kAltBackspace,
                   keys::typed('c')});
    run.go();
    EXPECT_EQ(lineText(run.ed, 0).substr(0, 8), "stcart: "); // the cursor stayed in column 2
}
