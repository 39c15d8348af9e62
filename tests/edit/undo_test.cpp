/*
 * Checks the undo history, which is kept in a file and belongs to one line of the text at a time.
 * Before a change, the old line is added as a record of 96 characters and CR LF, 98 bytes; undo
 * goes back through these records, newest first. Most tests type through dispatchKey and then look
 * at both the text and the file. The later ones make the disk fail, damage or replace the file, or
 * run two editors in one directory, where wrong records must not reach the text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/commands.h"
#include "core/resume.h"
#include "edit/editing.h"
#include "edit/movement.h"
#include "edit/undo.h"
#include "edit_bench.h"
#include "resources/messages.h"
#include "text/line_store.h"

namespace {

using Lines = std::vector<std::string>;

// One main-loop pass, as a typed key or a command key reaches it.
Cursor press(EditBench& b, std::uint16_t key) {
    // The dispatcher needs the flag, but nothing is drawn here, so it is dropped. The new cursor
    // is stored in the bench, and the next key goes on from there.
    bool redraw = false;
    b.c = dispatchKey(b.ed(), key, b.c, redraw);
    return b.c;
}

void typeText(EditBench& b, std::string_view text) {
    // The cast to an unsigned byte keeps characters above 0x7F from becoming negative before they
    // are made into key codes.
    for (char ch : text) press(b, platform::keys::typed(static_cast<std::uint8_t>(ch)));
}

Cursor undo(EditBench& b) {
    return press(b, platform::keys::kAltBackspace);
}

// Reads the current screen, so it also sees messages that come without a beep.
std::string bottomRow(const platform::Video& video, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(video[24 * 80 + i].ch);
    return out;
}

TEST(Undo, WalksBackThroughThreeCharactersThenIsUsedUp) {
    EditBench b({"|", "end", ""});
    typeText(b, "abc");
    ASSERT_EQ(b.m.read(kUndoFileName).size(), 3u * 98u);
    undo(b);
    EXPECT_EQ(b.m.line(0), "ab");
    undo(b);
    EXPECT_EQ(b.m.line(0), "a");
    undo(b);
    EXPECT_EQ(b.m.line(0), "");
    EXPECT_TRUE(b.m.exists(kUndoFileName));
    undo(b);
    EXPECT_EQ(b.m.line(0), "");
    EXPECT_EQ(b.m.read(kUndoFileName), ""); // emptied, and kept for the next history
    EXPECT_EQ(b.ed().undo.undoDepth, 0);
    EXPECT_EQ(b.m.dos.openHandles(), 0);
}

// The record is the line before the change: "mov ax,bx" has 9 characters, filled up with 87 blanks
// to 96.
TEST(Undo, RecordIsTheWholeLineThenCrLf) {
    EditBench b({"mov ax,|bx", ""});
    typeText(b, "x");
    const std::string file = b.m.read(kUndoFileName);
    EXPECT_EQ(file, "mov ax,bx" + std::string(87, ' ') + "\r\n");
}

TEST(Undo, AnotherLineStartsTheHistoryOver) {
    Lines text(12, "line");
    EditBench b(text);
    b.c = {4, 4};
    typeText(b, "5");
    b.c = {8, 4};
    typeText(b, "9");
    undo(b);
    EXPECT_EQ(b.m.line(8), "line");
    EXPECT_EQ(b.m.line(4), "line5");
    undo(b);
    EXPECT_EQ(b.m.line(4), "line5");
}

TEST(Undo, ANewChangeAfterAnUndoIsUndoneFirst) {
    EditBench b({"|", ""});
    typeText(b, "ab");
    undo(b); // "a"
    // Undo leaves the cursor column alone, so it is still 2 and has to be set behind the "a".
    b.c.column = 1;
    // The record for "z" takes the place of the one just used, so the history is "" and "a" again
    // and two undos lead back to the empty line.
    typeText(b, "z"); // "az"
    undo(b);
    EXPECT_EQ(b.m.line(0), "a");
    undo(b);
    EXPECT_EQ(b.m.line(0), "");
}

// The line and the top line are those of the change, but the column stays at 7, where the cursor
// was when undo was pressed.
TEST(Undo, TakesTheCursorBackToTheChangedLine) {
    Lines text(80, "text");
    EditBench b(text);
    b.ed().window.topLine = 3;
    b.c = {10, 2};
    typeText(b, "x");
    b.c = pageDown(b.ed(), b.c);
    b.c = pageDown(b.ed(), b.c);
    b.c.column = 7;
    undo(b);
    EXPECT_EQ(b.c.line, 10);
    EXPECT_EQ(b.c.column, 7);
    EXPECT_EQ(b.ed().window.topLine, 3);
    EXPECT_EQ(b.m.line(10), "text");
}

TEST(Undo, MarksTheTextModified) {
    EditBench b({"|abc", ""});
    typeText(b, "x");
    b.ed().window.modified = false; // as after a save
    undo(b);
    EXPECT_EQ(b.m.line(0), "abc");
    EXPECT_TRUE(b.ed().window.modified);
}

// The new line moves "xf" from position 5 to 6. A record put back at position 5 would overwrite
// another line, so the history has to go.
TEST(Undo, EnterAboveTheLineDiscardsTheHistory) {
    EditBench b({"a", "b", "c", "d", "e", "|f", ""});
    typeText(b, "x");
    b.c = {2, 1};
    press(b, platform::keys::kEnter);
    EXPECT_EQ(b.m.read(kUndoFileName), "");
    const Lines before = b.lines();
    undo(b);
    EXPECT_EQ(b.lines(), before);
}

// A break below the changed line leaves its position as it was, so its record still fits.
TEST(Undo, EnterBelowTheLineKeepsTheHistory) {
    EditBench b({"|a", "b", ""});
    typeText(b, "x");
    b.c = {1, 1};
    press(b, platform::keys::kEnter);
    undo(b);
    EXPECT_EQ(b.lines(), (Lines{"a", "b", "", ""}));
}

TEST(Undo, NothingRecordedDoesNothing) {
    EditBench b({"a|bc", ""});
    const Cursor c = b.c;
    undo(b);
    EXPECT_EQ(b.c, c);
    EXPECT_FALSE(b.ed().window.modified);
}

// The handlers are called directly, which shows that the commands write the record themselves and
// do not rely on the main loop. The cursor is inside a word, so each of them has something to
// delete.
TEST(Undo, CommandsTakeTheirRecord) {
    const Handler takers[] = {deleteLeft, deleteCharacter, deleteWordRight, deleteWordLeft,
                              deleteToLineEnd};
    for (Handler h : takers) {
        EditBench b({"mov a|x,bx", "next", ""});
        b.c = h(b.ed(), b.c);
        undo(b);
        EXPECT_EQ(b.m.line(0), "mov ax,bx");
    }
}

// A record that cannot be written leaves the text change alone and says so once.
struct Unwritable {
    const char* name;
    // Switches a fault on in the machine of a bench that is already built, so just the later
    // writes fail.
    std::function<void(TestMachine&)> fault;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const Unwritable& k, std::ostream* os) {
    *os << k.name;
}

class UndoUnwritable : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UndoUnwritable, EditingGoesOnWithoutUndo) {
    EditBench b({"ab|c", ""});
    GetParam().fault(b.m);
    typeText(b, "x");
    EXPECT_EQ(b.m.line(0), "abxc");
    EXPECT_EQ(bottomRow(b.m.fake.video, 43), msg::kUndoOff);
    EXPECT_TRUE(b.ed().undo.unwritableNoted);
    EXPECT_EQ(b.m.fake.beeps, 0);
    EXPECT_EQ(b.m.dos.openHandles(), 0);

    // A mark over the first character of the message: it would be gone if the second failed record
    // showed the message again.
    b.m.fake.video[24 * 80].ch = '#';
    typeText(b, "y");
    EXPECT_EQ(b.m.line(0), "abxyc");
    EXPECT_EQ(b.m.fake.video[24 * 80].ch, '#'); // said once
    undo(b);
    EXPECT_EQ(b.m.line(0), "abxyc");
    EXPECT_EQ(b.m.dos.openHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UndoUnwritable,
    ::testing::Values(
        Unwritable{"ReadOnlyMedium", [](TestMachine& m) { m.dos.faults.readOnly = true; }},
        Unwritable{"WriteError", [](TestMachine& m) { m.dos.faults.writeError = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndoUnwritableDirectory, UndoGoesOnInAPrivateFile) {
    EditBench b({"ab|c", ""});
    ::chmod(b.m.dir.path().c_str(), 0555);
    // File modes do not hold back the superuser, so the typing has to run as another user for the
    // read-only directory to count.
    EXPECT_TRUE(passesAsAnotherUser([&] {
        typeText(b, "xy");
        undo(b);
        EXPECT_EQ(b.m.line(0), "abxc");
        // The undo worked although the directory has no file in it, so the records are not kept
        // under a name there.
        EXPECT_TRUE(b.m.files().empty());
    }));
}

TEST(UndoUnwritable, AFailedRecordForgetsTheOldHistory) {
    EditBench b({"|", "x", ""});
    typeText(b, "a");
    b.m.dos.faults.writeError = true;
    b.c = {1, 1};
    typeText(b, "b");
    b.m.dos.faults.writeError = false;
    undo(b);
    EXPECT_EQ(b.lines(), (Lines{"a", "xb", ""}));
}

// The record is written before the text is touched, and a full disk ends the command with an
// exception. Unlike a write error, which lets typing go on without undo, it keeps the character
// out and beeps.
TEST(UndoDiskFull, TypedCharacterDoesNotReachTheText) {
    EditBench b({"ab|c", ""});
    b.m.dos.faults.freeBytes = 0;
    EXPECT_THROW(typeText(b, "x"), ResumeMainLoop);
    EXPECT_EQ(b.m.line(0), "abc");
    EXPECT_EQ(b.m.fake.beeps, 1);
    EXPECT_EQ(bottomRow(b.m.fake.screenAtBeep, 11), msg::kDiskFull);
    EXPECT_EQ(b.m.dos.openHandles(), 0);
}

// 50 free bytes hold about half of the third record. The two whole records before it are given up
// as well, so undo changes nothing.
TEST(UndoDiskFull, APartRecordIsNotUsed) {
    EditBench b({"|", ""});
    typeText(b, "ab");
    b.m.dos.faults.freeBytes = 50;
    EXPECT_THROW(typeText(b, "c"), ResumeMainLoop);
    EXPECT_EQ(b.m.line(0), "ab");
    undo(b);
    EXPECT_EQ(b.m.line(0), "ab"); // the history did not survive a broken file
    EXPECT_EQ(b.m.dos.openHandles(), 0);
}

TEST(UndoDiskFull, DeleteCommandsAreAbandonedToo) {
    EditBench b({"a|bc", ""});
    b.m.dos.faults.freeBytes = 0;
    EXPECT_THROW(deleteCharacter(b.ed(), b.c), ResumeMainLoop);
    EXPECT_EQ(b.m.line(0), "abc");
}

// Discarding empties the file but keeps it; closing deletes it and sets the handle to -1.
TEST(UndoDiscard, EmptiesTheFileAndTheExitDeletesIt) {
    EditBench b({"|", ""});
    typeText(b, "a");
    ASSERT_TRUE(b.m.exists(kUndoFileName));
    discardUndo(b.ed());
    EXPECT_EQ(b.m.read(kUndoFileName), "");
    EXPECT_EQ(b.ed().undo.undoDepth, 0);
    closeUndo(b.ed());
    EXPECT_FALSE(b.m.exists(kUndoFileName));
    EXPECT_EQ(b.ed().undo.handle, -1);
}

// Each new line's history unlinked the file and made it again (a directory scan, open, flock,
// fchmod, ftruncate), so typing slowed down with the size of the directory.
TEST(UndoFileReuseFault, ANewLineReusesTheFileOpenedAtTheFirstRecord) {
    Lines text(6, "line");
    EditBench b(text);
    const std::string path = b.m.dir.path() + "/" + kUndoFileName;
    typeText(b, "a");
    struct stat first {};
    ASSERT_EQ(::stat(path.c_str(), &first), 0);
    const int handle = b.ed().undo.handle;
    // Enter on lines above and below the last change starts a new history each time. The inode and
    // the handle have to stay the same, which shows that the file was emptied and not made again.
    for (int line : {2, 4, 1}) {
        b.c = {line, 2};
        press(b, platform::keys::kEnter);
        typeText(b, "xy");
        struct stat now {};
        ASSERT_EQ(::stat(path.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, first.st_ino);
        EXPECT_EQ(b.ed().undo.handle, handle);
        EXPECT_EQ(b.m.read(kUndoFileName).size(), 2u * 98u); // this line's history alone
    }
    undo(b);
    undo(b);
    EXPECT_EQ(b.m.line(2), "ne");
    const Lines before = b.lines();
    undo(b); // used up: nothing of an earlier line's records comes back
    EXPECT_EQ(b.lines(), before);
}

} // namespace

// A second editor on the same directory, as another terminal would start it.
struct SecondEditor {
    explicit SecondEditor(const std::string& dir, const std::vector<std::string>& lines)
        : dos(dir), fake(dos), ed(fake) {
        setLines(ed, lines);
    }
    // The order of these members matters: they are built from top to bottom, the platform takes
    // dos and the editor takes the platform.
    platform::Dos dos;
    platform::FakePlatform fake;
    Editor ed;
    Cursor c{0, 0};
    void type(std::string_view text) {
        bool redraw = false;
        for (char ch : text)
            c = dispatchKey(ed, platform::keys::typed(static_cast<std::uint8_t>(ch)), c, redraw);
    }
    void undo() {
        bool redraw = false;
        c = dispatchKey(ed, platform::keys::kAltBackspace, c, redraw);
    }
};

// The first editor to write a record gets the named file, and the second has to use one of its
// own. The typing alternates, so records in a shared file would be mixed and an undo would bring
// one editor's line into the other.
TEST(UndoTwoEditors, EachUndoesItsOwnLine) {
    EditBench a({"|aaa", ""});
    SecondEditor b(a.m.dir.path(), {"bbb", ""});
    typeText(a, "1");
    b.type("2");
    typeText(a, "3");
    b.type("4");
    undo(a);
    EXPECT_EQ(a.lines(), (Lines{"1aaa", ""}));
    b.undo();
    b.undo();
    EXPECT_EQ(b.ed.text.lastLine, 1);
    // A record has blanks behind its text, so just the first three characters are compared.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(lineRecord(b.ed, 0)), 3), "bbb");
    // Undo steps back without shortening the file, so both of a's records are still in it after
    // one undo.
    EXPECT_EQ(a.m.read(kUndoFileName).size(), 2u * 98u); // b never wrote into it
    undo(a);
    undo(a); // used up: nothing of the other editor's records arrives
    EXPECT_EQ(a.lines(), (Lines{"aaa", ""}));
    // b's private file has no name
    EXPECT_EQ(a.m.files(), std::vector<std::string>{kUndoFileName});
}

// The old content is exactly as long as one record and could pass for one. It must be gone before
// the first record is written, so the file holds nothing but the blank line from before the "a".
TEST(UndoTwoEditors, AStaleFileIsTakenOverEmpty) {
    EditBench b({"|", ""});
    b.m.file(kUndoFileName, std::string(98, 'z'));
    typeText(b, "a");
    EXPECT_EQ(b.m.read(kUndoFileName), std::string(96, ' ') + "\r\n");
}

// Both contents have the right length of 98 bytes but do not end in CR LF; the second has the two
// bytes the wrong way round. The ending has to be checked before a record is put into the line.
TEST(UndoRecordCheck, ADamagedRecordNeverReachesTheLine) {
    for (const std::string& damage : {std::string(98, 'z'), std::string(96, 'z') + "\n\r"}) {
        EditBench b({"ab|c", ""});
        typeText(b, "x");
        b.m.file(kUndoFileName, damage); // the same file, written over by someone else
        undo(b);
        EXPECT_EQ(b.m.line(0), "abxc");
        undo(b);
        EXPECT_EQ(b.m.line(0), "abxc");
    }
}

// The link has the name of the undo file. Undo still works, so the records went somewhere else and
// were not written through the link.
TEST(UndoPlantedLink, ItsTargetIsNeverWritten) {
    EditBench b({"|", ""});
    b.m.file("TARGET", "keep");
    ASSERT_EQ(::symlink("TARGET", (b.m.dir.path() + "/" + kUndoFileName).c_str()), 0);
    typeText(b, "ab");
    undo(b);
    EXPECT_EQ(b.m.line(0), "a");
    EXPECT_EQ(b.m.read("TARGET"), "keep");
}

// MIVOUND.DAT was made 0644, so the line being edited of a private file could be read by
// everyone on the machine, and a stale file kept whatever mode it had.
TEST(UndoFileModeFault, TheHistoryIsReadableByItsOwnerAlone) {
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "stale file taken over" : "new file");
        EditBench b({"|", ""});
        const std::string path = b.m.dir.path() + "/" + kUndoFileName;
        if (stale) {
            b.m.file(kUndoFileName, "");
            // The mode is set explicitly because the umask decides what a newly made file gets.
            ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        }
        typeText(b, "a");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask leaves out the file type, which st_mode holds as well.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}
