/*
 * Queues keys on a fake keyboard, runs videoOffsets on a one-line text and checks the pasted text,
 * the box and the bottom row. The keys have to be queued before the run, because the command takes
 * its row, column and paste key from there. When the queue runs dry, KeysExhausted ends the run,
 * which leaves a half-filled box to look at.
 */
#include <gtest/gtest.h>

#include "asmtools/asmtools.h"
#include "edit/edit_bench.h"

namespace {

namespace k = platform::keys;

void typeNumber(EditBench& b, int value) {
    for (char ch : std::to_string(value))
        b.m.fake.keyQueue.push_back(k::typed(static_cast<std::uint8_t>(ch)));
    b.m.fake.keyQueue.push_back(k::kEnter);
}

// Alt V with a row and a column, then the paste key.
void offsetKeys(EditBench& b, int row, int column, std::uint16_t paste) {
    typeNumber(b, row);
    typeNumber(b, column);
    b.m.fake.keyQueue.push_back(paste);
}

TEST(VideoOffset, Computation) {
    EXPECT_EQ(videoOffset(0, 0), 0);
    // A cell takes two bytes and a row 80 cells, so this is (12 * 80 + 32) * 2 = 1984.
    EXPECT_EQ(videoOffset(12, 32), 1984);
    EXPECT_EQ(videoOffset(24, 79), 3998);
    const OffsetSnippet s = offsetSnippet(5, 3);
    // Numbers are padded on the right, the offset to five columns and row and column to two, so
    // the snippet keeps its length.
    EXPECT_EQ(s.instruction, "mov   di, 806  ");
    EXPECT_EQ(s.comment, "  ;Row 5 , Column 3  ");
    EXPECT_EQ(offsetSnippet(24, 79).instruction, "mov   di, 3998 ");
}

struct PasteCase {
    const char* name;
    int row, column;
    std::uint16_t paste;
    const char* shown;
    // F10 pastes the instruction with its comment, Enter just the number with its padding.
    std::string inserted;
};

TEST(VideoOffset, PastesTheOffset) {
    const PasteCase cases[] = {
        {"WithComment", 12, 32, k::kF10, "1984", "mov   di, 1984   ;Row 12, Column 32 "},
        {"Bare", 12, 32, k::kEnter, "1984", "1984 "},
        {"Origin", 0, 0, k::kEnter, "0", "0    "},
        {"LastCell", 24, 79, k::kF10, "3998", "mov   di, 3998   ;Row 24, Column 79 "},
    };
    for (const PasteCase& p : cases) {
        SCOPED_TRACE(p.name);
        EditBench b({"ab|c", ""});
        b.ed().window.insertMode = false; // inserts all the same
        offsetKeys(b, p.row, p.column, p.paste);
        b.run({videoOffsets});
        EXPECT_EQ(b.marked()[0], "ab" + p.inserted + "|c");
        EXPECT_EQ(b.m.row(13, 41, 5), std::string(p.shown) + std::string(5 - strlen(p.shown), ' '));
        EXPECT_EQ(b.m.row(13, 22, 15), "Video Offset is");
        EXPECT_EQ(b.m.row(24, 35, 9), "Mivo v1.2"); // the bottom row is back
        EXPECT_TRUE(b.ed().window.modified);
        EXPECT_EQ(b.ed().undo.undoLine, 0);
    }
}

TEST(VideoOffset, BadEntriesAreAskedAgain) {
    EditBench b({"|", ""});
    // Row 25 and column 80 are each one too high and are asked for again, so four entries yield
    // one position.
    typeNumber(b, 25);
    typeNumber(b, 24);
    typeNumber(b, 80);
    typeNumber(b, 79);
    b.m.fake.keyQueue.push_back(k::kEnter);
    b.run({videoOffsets});
    EXPECT_EQ(b.marked()[0], "3998 |");
}

TEST(VideoOffset, EscEndsWithoutChange) {
    for (int escAt = 0; escAt < 3; ++escAt) {
        SCOPED_TRACE(escAt);
        EditBench b({"ab|c", ""});
        if (escAt > 0) typeNumber(b, 1);
        if (escAt > 1) typeNumber(b, 2);
        b.m.fake.keyQueue.push_back(k::kEsc);
        b.run({videoOffsets});
        EXPECT_EQ(b.marked()[0], "ab|c");
        EXPECT_FALSE(b.ed().window.modified);
        // Esc in place of the paste key, the third stop, finds the bottom row drawn again; at the
        // two number prompts it leaves the row blank.
        EXPECT_EQ(b.m.row(24, 35, 9), escAt == 2 ? "Mivo v1.2" : std::string(9, ' '));
    }
}

TEST(VideoOffset, FarRightGoesHomeFirst) {
    // The cursor starts in column 4 + 3 + 53 = 60.
    EditBench b({"    mov" + std::string(53, ' ') + "|", ""});
    b.ed().window.indentColumn = 4;
    b.m.fake.keyQueue.push_back(k::kEsc);
    b.run({videoOffsets});
    EXPECT_EQ(b.c.column, 4); // the move stays when the command is cancelled

    EditBench paste({"    mov" + std::string(53, ' ') + "|", ""});
    paste.ed().window.indentColumn = 4;
    offsetKeys(paste, 0, 1, k::kEnter);
    paste.run({videoOffsets});
    // (0 * 80 + 1) * 2 = 2, padded to five columns and pasted at the indent in front of "mov".
    EXPECT_EQ(paste.marked()[0], "    2    |mov");
}

TEST(VideoOffset, BoxGrowsWithEachField) {
    EditBench b({"|", ""});
    typeNumber(b, 3);
    // The queue ends at the column prompt, so the box is seen with two fields, its bottom edge in
    // row 12 and the shadow below that in row 13.
    EXPECT_THROW(b.run({videoOffsets}), platform::KeysExhausted);
    EXPECT_EQ(b.m.row(9, 22, 11), " Cursor Row");
    EXPECT_EQ(b.m.attrAt(9, 22), 0x4F);
    EXPECT_EQ(b.m.row(11, 22, 14), " Cursor Column");
    EXPECT_EQ(b.m.row(12, 20, 2), "\xD3\xC4");
    EXPECT_EQ(b.m.row(12, 50, 1), "\xBD");
    EXPECT_EQ(b.m.attrAt(12, 20), 0x47);
    EXPECT_EQ(b.m.attrAt(12, 51), 0x08);
    EXPECT_EQ(b.m.attrAt(13, 22), 0x08);
    EXPECT_EQ(b.m.attrAt(13, 52), 0x08);
    EXPECT_EQ(b.m.attrAt(9, 41), 0x17);
}

} // namespace
