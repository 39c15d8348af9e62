/*
 * Checks what a save leaves on disk, on the screen and in the editor's window state, when it
 * succeeds and when it is refused or fails midway. The tests take two routes: some build an Editor
 * by hand through the helpers and call the save functions directly, others load a file and drive
 * the editor with keys. Keys are queued on the TestMachine before the call that reads them, and
 * faults are switched on before the save they should hit. Each case gets its own TestMachine, so
 * files, queued keys and beep counts do not carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/resume.h"
#include "screen/view.h"
#include "support/test_machine.h"
#include "text/files.h"
#include "text/line_store.h"
#include "ui/file_commands.h"
#include "ui/ui.h"

namespace {

// An editor over the test machine whose text is `lines`, modified, editing `name`.
Editor& editing(TestMachine& m, const std::string& name, const std::vector<std::string>& lines) {
    // No load runs here, so the named file need not exist, and window fields a load would set keep
    // their defaults. Tests that depend on newFile, the directory or the insert mode set these
    // themselves.
    m.editor = std::make_unique<Editor>(m.fake);
    Editor& ed = *m.editor;
    setLines(ed, lines);
    ed.window.fileName = name;
    ed.window.modified = true;
    return ed;
}

// Puts the separator before each line but the first, so nothing follows the last line. With "\r\n"
// between, that is the form the save writes: two lines a and b give a, CR LF, b.
std::string joined(const std::vector<std::string>& lines, const std::string& between) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? between : "") + lines[i];
    return out;
}

// A failed save: the message, no handle left open, the text still there and modified.
void expectFailedSave(TestMachine& m, Editor& ed, std::string_view message,
                      const std::string& firstLine) {
    // A failed save leaves saveFile by an exception, not by a return value, so it has to be caught
    // here before the state it left can be checked. The beep count must be exactly 1, so a test
    // can use this helper once per machine, with no beep before it.
    EXPECT_THROW(saveFile(ed, Cursor{}), ResumeMainLoop);
    EXPECT_EQ(m.row(24, 0, static_cast<int>(message.size())), message);
    EXPECT_EQ(m.fake.beeps, 1);
    EXPECT_EQ(m.dos.openHandles(), 0);
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.line(0), firstLine);
}

} // namespace

// Line breaks stand between lines, not after each one: a, b and an empty third line give a final
// CR LF, while a and b alone end at the b. Trailing blanks are dropped, so a line of four blanks
// shrinks to nothing but keeps its break.
TEST(SaveWriter, WritesLinesTrimmedWithCrLfBetween) {
    const std::string full(96, 'f');
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string bytes;
    } cases[] = {
        {"empty last line", {"a", "b", ""}, "a\r\nb\r\n"},
        {"no empty last line", {"a", "b"}, "a\r\nb"},
        {"blank line and trailing blanks", {"x   ", "    ", "y"}, "x\r\n\r\ny"},
        {"96 characters whole", {full, "z"}, full + "\r\nz"},
        {"one empty line", {""}, ""},
    };
    for (const Case& c : cases) {
        TestMachine m;
        Editor& ed = editing(m, "OUT.ASM", c.lines);
        saveFile(ed, Cursor{});
        EXPECT_EQ(m.read("OUT.ASM"), c.bytes) << c.what;
        EXPECT_FALSE(ed.window.modified) << c.what;
    }
}

TEST(SaveWriter, LargeTextsAreWrittenWholeAcrossFlushes) {
    // Lines of 94 characters fill the buffer to exactly 6048 bytes after 63 lines; the last
    // line's line break must still come out.
    for (int count : {63, 64, 200}) {
        // Each full line takes 94 + 2 = 96 bytes, and 63 * 96 = 6048. As the last line has no
        // break, 63 lines make a file of 6046 bytes, 64 lines carry it past the buffer's end to
        // 6142, and 200 lines need several flushes for 19198.
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(std::string(94, static_cast<char>('A' + i % 26)));
        TestMachine m;
        Editor& ed = editing(m, "BIG.ASM", lines);
        saveFile(ed, Cursor{});
        EXPECT_EQ(m.read("BIG.ASM"), joined(lines, "\r\n")) << count;
    }
    // Lengths run from 0 to 96 and start over, so line ends fall at changing places in the buffer
    // and a flush can meet a line at an uneven offset. The equal lines above can't show that.
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i)
        lines.push_back(std::string(static_cast<std::size_t>(i % 97), 'q'));
    TestMachine m;
    Editor& ed = editing(m, "MIXED.ASM", lines);
    saveFile(ed, Cursor{});
    EXPECT_EQ(m.read("MIXED.ASM"), joined(lines, "\r\n"));
}

TEST(SaveWriter, AppendModeWritesBehindTheFileAfterCrLf) {
    TestMachine m;
    Editor& ed = editing(m, "CLIP.DAT", {"a", "b"});
    m.file("CLIP.DAT", "old");
    const int handle = m.dos.open("CLIP.DAT", platform::Dos::kReadWrite);
    // The key must be queued before writeLines, because showAppendedLength waits for one in the
    // middle of the write.
    m.keys({platform::keys::typed('x')});
    WriteRange range = wholeText(ed);
    // The handle was just opened on a file with content, so the write has to go behind the 3 bytes
    // of "old" and put a CR LF first. Otherwise the first new line would run on from the old last
    // one.
    range.append = true;
    range.beforeAppend = showAppendedLength;
    EXPECT_EQ(writeLines(ed, handle, range), FileStatus::Done);
    m.dos.close(handle);
    EXPECT_EQ(m.read("CLIP.DAT"), "old\r\na\r\nb");
    // The previous length waits on the bottom row for a key.
    const platform::Video& atKey = m.fake.screenAtKeyRead;
    // The snapshot from the moment of the key read is used because the number may be gone once the
    // write ends. Index 24 * 80 + 70 is column 70 of the bottom row; the ten cells up to column 79
    // hold "3" and nine blanks.
    std::string shown;
    for (int i = 70; i < 80; ++i) shown += static_cast<char>(atKey[24 * 80 + i].ch);
    EXPECT_EQ(shown, "3         ");
    EXPECT_EQ(atKey[24 * 80 + 70].attr, 0x71);
    EXPECT_EQ(atKey[24 * 80 + 79].attr, 0x71);
    EXPECT_TRUE(m.fake.keyQueue.empty());
}

TEST(SaveBackup, FirstSaveRenamesToBakAndLaterSavesLeaveIt) {
    TestMachine m;
    m.file("TEST.ASM", "old\r\n");
    // A .BAK already there must not stop the rename: its "older" is replaced by the version that
    // was on disk before the first save.
    m.file("TEST.BAK", "older");
    Editor& ed = editing(m, "TEST.ASM", {"new", ""});
    saveFile(ed, Cursor{});
    EXPECT_EQ(m.read("TEST.BAK"), "old\r\n");
    EXPECT_EQ(m.read("TEST.ASM"), "new\r\n");
    EXPECT_TRUE(ed.window.backupDone);

    lineRecord(ed, 0)[0] = 'N';
    // The line was changed in memory behind the editor's back, so the flag must be set by hand.
    // Without it the second save would write nothing. backupDone is now true, which is why the
    // .BAK still holds "old" and not "new".
    ed.window.modified = true;
    saveFile(ed, Cursor{});
    EXPECT_EQ(m.read("TEST.BAK"), "old\r\n");
    EXPECT_EQ(m.read("TEST.ASM"), "New\r\n");
}

TEST(SaveBackup, NameWithoutDotGetsBakAppended) {
    EXPECT_EQ(backupName("MAKEFILE"), "MAKEFILE.BAK");
    EXPECT_EQ(backupName("TEST.ASM"), "TEST.BAK");
    TestMachine m;
    m.file("MAKEFILE", "all:");
    Editor& ed = editing(m, "MAKEFILE", {"x"});
    saveFile(ed, Cursor{});
    EXPECT_EQ(m.read("MAKEFILE.BAK"), "all:");
    EXPECT_EQ(m.read("MAKEFILE"), "x");
}

TEST(SaveBackup, NewFileGetsNone) {
    TestMachine m;
    Editor& ed = editing(m, "NEW.ASM", {"x"});
    // Without a load nobody has marked the text as a new file. With the mark set, the save leaves
    // NEW.ASM alone in the directory, with no .BAK beside it.
    ed.window.newFile = true;
    saveFile(ed, Cursor{});
    EXPECT_EQ(m.files(), std::vector<std::string>{"NEW.ASM"});
    EXPECT_EQ(m.read("NEW.ASM"), "x");
}

TEST(SaveBackup, UnmodifiedTextWritesNothing) {
    TestMachine m;
    m.file("TEST.ASM", "old");
    Editor& ed = editing(m, "TEST.ASM", {"new"});
    // The text in memory differs from the file, so a write would show. The flag alone decides:
    // saveFile returns without an exception, a beep or a backup.
    ed.window.modified = false;
    saveFile(ed, Cursor{});
    EXPECT_EQ(m.files(), std::vector<std::string>{"TEST.ASM"});
    EXPECT_EQ(m.read("TEST.ASM"), "old");
    EXPECT_EQ(m.fake.beeps, 0);
}

TEST(SaveFailure, CreateRefusedOnReadOnlyMedium) {
    TestMachine m;
    Editor& ed = editing(m, "NEW.ASM", {"keep"});
    ed.window.newFile = true;
    m.dos.faults.readOnly = true;
    expectFailedSave(m, ed, "Can not open file", "keep");
    EXPECT_FALSE(m.exists("NEW.ASM"));
}

TEST(SaveFailure, CreateRefusedInReadOnlyDirectory) {
    TestMachine m;
    ASSERT_EQ(::chmod(m.dir.path().c_str(), 0555), 0);
    // Root passes over permission bits, so the 0555 directory would refuse nothing if the save ran
    // as root. The editor is therefore built and saved as another user, while the directory is
    // listed again afterwards outside.
    EXPECT_TRUE(passesAsAnotherUser([&] {
        Editor& ed = editing(m, "NEW.ASM", {"keep"});
        ed.window.newFile = true;
        expectFailedSave(m, ed, "Can not open file", "keep");
    }));
    EXPECT_TRUE(m.files().empty());
}

// Saving renamed the file and made a new one: a file the user could not write was replaced
// without a word, and a 0600 file became 0644.
TEST(SavePermissionFault, AFileTheUserMayNotWriteIsRefusedAndSaveAsStillWorks) {
    TestMachine m;
    m.file("TEST.ASM", "old");
    ASSERT_EQ(::chmod((m.dir.path() + "/TEST.ASM").c_str(), 0444), 0);
    // The directory now belongs to the user who saves, so making and renaming files in it is
    // allowed. The refusal can then come only from the file's own mode 0444, and the same
    // directory still takes OTHER.ASM.
    ASSERT_EQ(::chown(m.dir.path().c_str(), kNobody, kNobody), 0);
    EXPECT_TRUE(passesAsAnotherUser([&] {
        Editor& ed = editing(m, "TEST.ASM", {"keep"});
        expectFailedSave(m, ed, "Can not save file", "keep");
        EXPECT_EQ(saveTextAs(ed, "OTHER.ASM"), FileStatus::Done);
        EXPECT_EQ(m.read("OTHER.ASM"), "keep");
    }));
    EXPECT_EQ(m.read("TEST.ASM"), "old");
    EXPECT_EQ(m.files(), (std::vector<std::string>{"OTHER.ASM", "TEST.ASM"}));
}

// The switch gives the same refusal without chmod, chown or a change of user. TEST.ASM must be the
// one file left, which shows that the refusal comes before any backup is made.
TEST(SavePermissionFault, TheFakesSwitchRefusesToo) {
    TestMachine m;
    m.file("TEST.ASM", "old");
    Editor& ed = editing(m, "TEST.ASM", {"keep"});
    m.dos.faults.writeDenied = true;
    expectFailedSave(m, ed, "Can not save file", "keep");
    EXPECT_EQ(m.files(), (std::vector<std::string>{"TEST.ASM"}));
}

TEST(SavePermissionFault, TheNewFileKeepsTheOldModeAndALinkStaysALink) {
    TestMachine m;
    ASSERT_EQ(::mkdir((m.dir.path() + "/lib").c_str(), 0755), 0);
    m.file("lib/real.asm", "old\r\n");
    ASSERT_EQ(::chmod((m.dir.path() + "/lib/real.asm").c_str(), 0600), 0);
    // The link's target is relative to the directory the link is in. The save has to follow it and
    // replace lib/real.asm; renaming a new file over A.ASM itself would turn the link into a plain
    // file.
    ASSERT_EQ(::symlink("lib/real.asm", (m.dir.path() + "/A.ASM").c_str()), 0);
    m.type("x").keys({platform::keys::kF2});
    m.start("A.ASM");
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it and report a regular file even if
    // the link was intact. The mode is read with stat further down because there the target is
    // meant.
    ASSERT_EQ(::lstat((m.dir.path() + "/A.ASM").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(m.read("lib/real.asm"), "xold\r\n");
    // The backup takes its directory from the link's target but its name from the link: lib/A.BAK,
    // not lib/real.bak.
    EXPECT_EQ(m.read("lib/A.BAK"), "old\r\n");
    ASSERT_EQ(::stat((m.dir.path() + "/lib/real.asm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A Linux file system would accept these names, so the editor has to refuse them before it creates
// anything. Both ways in are checked: saveFile throws after its message, while saveTextAs returns
// CannotSave.
TEST(SaveNameFault, NamesDosRefusesAreNotSaved) {
    for (const char* name : {"<NoFile.s>", "A|B.ASM", "WHAT?.ASM", "*.ASM"}) {
        SCOPED_TRACE(name);
        TestMachine m;
        Editor& ed = editing(m, name, {"keep"});
        ed.window.newFile = true;
        expectFailedSave(m, ed, "Can not save file", "keep");
        EXPECT_EQ(saveTextAs(ed, name), FileStatus::CannotSave);
        EXPECT_TRUE(m.files().empty());
    }
}

TEST(SaveFailure, DiskFullAndWriteErrorKeepTheTextAndTheOldFile) {
    struct Case {
        const char* what;
        long long freeBytes;
        bool writeError;
        std::string_view message;
    } cases[] = {
        {"disk full", 3, false, "Disk Full ?"},
        {"disk full at once", 0, false, "Disk Full ?"},
        {"write error", -1, true, "Can not save file"},
    };
    for (const Case& c : cases) {
        TestMachine m;
        m.file("TEST.ASM", "old\r\n");
        Editor& ed = editing(m, "TEST.ASM", {"keep this", "text"});
        // The text needs 9 + 2 + 4 = 15 bytes, so 3 free bytes run out partway and 0 at the first
        // write. The third case has to report the write error and not a full disk.
        m.dos.faults.freeBytes = c.freeBytes;
        m.dos.faults.writeError = c.writeError;
        SCOPED_TRACE(c.what);
        expectFailedSave(m, ed, c.message, "keep this");
        // The old file stands as it was, under its own name, with nothing beside it.
        EXPECT_EQ(m.read("TEST.ASM"), "old\r\n");
        EXPECT_EQ(m.files(), std::vector<std::string>{"TEST.ASM"});
        // The flag must stay false after a failure, or the next save that works would skip the
        // backup of the version still on disk.
        EXPECT_FALSE(ed.window.backupDone);
    }
}

TEST(SaveFailure, DirectoryAsFileNameCannotBeOpened) {
    TestMachine m;
    ASSERT_EQ(::mkdir((m.dir.path() + "/SUB").c_str(), 0755), 0);
    Editor& ed = editing(m, "SUB", {"keep"});
    ed.window.newFile = true; // as the load that could not open it left it
    expectFailedSave(m, ed, "Can not open file", "keep");
    struct stat st {};
    ASSERT_EQ(::stat((m.dir.path() + "/SUB").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// The name must match in case and lead to a file, not a directory. A load is more lenient about
// case, so this answer can't be used to tell whether a load would find something.
TEST(SaveFiles, FileExistsFindsFilesOnly) {
    TestMachine m;
    m.editor = std::make_unique<Editor>(m.fake);
    m.file("HERE.ASM", "");
    ASSERT_EQ(::mkdir((m.dir.path() + "/SUB").c_str(), 0755), 0);
    EXPECT_TRUE(fileExists(*m.editor, "HERE.ASM"));
    EXPECT_FALSE(fileExists(*m.editor, "here.asm")); // a save under it makes a file of its own
    EXPECT_FALSE(fileExists(*m.editor, "GONE.ASM"));
    EXPECT_FALSE(fileExists(*m.editor, "SUB"));
}

namespace {

constexpr std::uint16_t kBackspace = platform::keys::kBackspace;
constexpr std::uint16_t kEnter = platform::keys::kEnter;

// OLD.ASM holds "old" on disk and "text" in memory, modified.
Editor& editingOld(TestMachine& m) {
    m.file("OLD.ASM", "old");
    Editor& ed = editing(m, "OLD.ASM", {"text"});
    ed.screen.currentDirectory = "C:\\WORK";
    // Insert mode starts off so that a test can see Save File As turn it on. The directory is set
    // by hand because no load has filled it in, and the title is built from it.
    ed.window.insertMode = false;
    return ed;
}

// Rubs out the 7 characters of OLD.ASM, types `name` and ends the field with Enter.
void typeName(TestMachine& m, std::string_view name) {
    // The count fits a field that starts with a name of 7 characters. If the current name were
    // longer, its first characters would stay in front of the typed one.
    m.keys({kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace});
    m.type(name).keys({kEnter});
}

} // namespace

TEST(SaveAs, WritesUnderTheNewNameAndRetitles) {
    TestMachine m;
    Editor& ed = editingOld(m);
    typeName(m, "new.asm");
    const Cursor c{0, 3};
    EXPECT_EQ(saveFileAs(ed, c), c);
    EXPECT_EQ(m.row(9, 22, 13), "Save File As:");
    EXPECT_EQ(m.read("new.asm"), "text");
    EXPECT_EQ(m.read("OLD.ASM"), "old");
    EXPECT_EQ(m.files(), (std::vector<std::string>{"OLD.ASM", "new.asm"}));
    EXPECT_EQ(ed.window.fileName, "new.asm");
    EXPECT_FALSE(ed.window.modified);
    // No .BAK was made, yet the flag is set: the file under the new name holds this very text, so
    // a later F2 leaves it without a backup.
    EXPECT_TRUE(ed.window.backupDone);
    EXPECT_TRUE(ed.window.insertMode);
    EXPECT_EQ(ed.window.filePath, "C:\\WORK\\new.asm");
    // The path has 15 characters, and 33 blanks fill the 48 cells from column 4 to 51. The blanks
    // matter because a shorter title has to wipe out a longer one before it.
    EXPECT_EQ(m.row(0, 4, 48), "C:\\WORK\\new.asm" + std::string(33, ' '));
    EXPECT_EQ(m.attrAt(0, 4), 0x71);
    EXPECT_EQ(m.attrAt(0, 51), 0x71);
    EXPECT_EQ(m.dos.openHandles(), 0);
}

TEST(SaveAs, ExistingFileIsOverwrittenOnlyOnYes) {
    for (std::uint16_t answer :
         {platform::keys::typed('n'), platform::keys::kEsc, platform::keys::typed('Y')}) {
        TestMachine m;
        Editor& ed = editingOld(m);
        m.file("EXIST.ASM", "exists");
        typeName(m, "EXIST.ASM");
        // The blank is no answer, so the question must go on waiting for the next key. If it
        // counted as a No, the run with Y would leave "exists" in the file.
        m.keys({platform::keys::typed(' '), answer});
        saveFileAs(ed, Cursor{});
        EXPECT_EQ(m.row(10, 24, 19), "Overwrite EXIST.ASM");
        const bool yes = answer == platform::keys::typed('Y');
        EXPECT_EQ(m.read("EXIST.ASM"), yes ? "text" : "exists") << answer;
        EXPECT_EQ(ed.window.fileName, yes ? "EXIST.ASM" : "OLD.ASM") << answer;
        EXPECT_EQ(ed.window.modified, !yes) << answer;
        EXPECT_EQ(m.read("OLD.ASM"), "old");
    }
}

TEST(SaveAs, EmptyNameAndPrnReturnToTheField) {
    TestMachine m;
    Editor& ed = editingOld(m);
    typeName(m, "");
    // PRN is refused but stays in the field, so three backspaces are needed before the next name.
    // All this happens within one saveFileAs call, and the empty key queue at the end shows that
    // it read every key.
    m.type("PRN").keys({kEnter, kBackspace, kBackspace, kBackspace});
    m.type("A.ASM").keys({kEnter});
    saveFileAs(ed, Cursor{});
    EXPECT_EQ(m.read("A.ASM"), "text");
    EXPECT_FALSE(m.exists("PRN"));
    EXPECT_EQ(ed.window.fileName, "A.ASM");
    EXPECT_TRUE(m.fake.keyQueue.empty());
}

TEST(SaveAs, EscWritesNothing) {
    TestMachine m;
    Editor& ed = editingOld(m);
    m.type("X").keys({platform::keys::kEsc});
    saveFileAs(ed, Cursor{});
    EXPECT_EQ(m.files(), std::vector<std::string>{"OLD.ASM"});
    EXPECT_EQ(ed.window.fileName, "OLD.ASM");
    EXPECT_TRUE(ed.window.modified);
}

// The second directory has 3 + 45 = 48 characters, so the path of 56 doesn't fit. The title keeps
// "C:\" and 38 of the D's, then a mark and "\NEW.ASM": 3 + 38 + 1 + 8 = 50. The cut is for display
// only; filePath keeps all 56. The first directory already ends in a backslash and gets no second
// one.
TEST(SaveAs, TitleFitsItsFiftyCells) {
    struct Case {
        std::string directory;
        std::string title;
    } cases[] = {
        {"C:\\", "C:\\NEW.ASM"},
        {"C:\\" + std::string(45, 'D'), "C:\\" + std::string(38, 'D') + "\xAF\\NEW.ASM"},
    };
    for (const Case& c : cases) {
        TestMachine m;
        Editor& ed = editingOld(m);
        ed.screen.currentDirectory = c.directory;
        typeName(m, "NEW.ASM");
        saveFileAs(ed, Cursor{});
        EXPECT_EQ(ed.window.filePath,
                  c.directory + (c.directory.ends_with('\\') ? "" : "\\") + "NEW.ASM");
        EXPECT_EQ(m.row(0, 4, static_cast<int>(c.title.size())), c.title);
        EXPECT_EQ(m.attrAt(0, 54), 0x07) << c.title; // nothing beyond the 50 cells
    }
}

TEST(SaveAs, CreateFailureKeepsTheTextModified) {
    TestMachine m;
    Editor& ed = editingOld(m);
    typeName(m, "NEW.ASM");
    m.dos.faults.readOnly = true;
    EXPECT_THROW(saveFileAs(ed, Cursor{}), ResumeMainLoop);
    EXPECT_EQ(m.row(24, 0, 17), "Can not open file");
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.line(0), "text");
    EXPECT_EQ(m.dos.openHandles(), 0);
    EXPECT_FALSE(m.exists("NEW.ASM"));
}

// The first F2 comes before any change, so it has nothing to write. In the second run two saves
// follow two changes, and the .BAK must hold "old", not the "aold" of the save between them.
TEST(SaveScripted, F2BacksUpOnceAndSavesTheTypedText) {
    TestMachine m;
    m.file("TEST.ASM", "old\r\n");
    m.keys({platform::keys::kF2}).type("x").keys({platform::keys::kF2});
    m.start("TEST.ASM");
    EXPECT_EQ(m.read("TEST.BAK"), "old\r\n");
    EXPECT_EQ(m.read("TEST.ASM"), "xold\r\n");

    TestMachine second;
    second.file("TEST.ASM", "old\r\n");
    second.type("a").keys({platform::keys::kF2}).type("b").keys({platform::keys::kF2});
    Editor& ed = second.start("TEST.ASM");
    EXPECT_EQ(second.read("TEST.BAK"), "old\r\n");
    EXPECT_EQ(second.read("TEST.ASM"), "abold\r\n");
    EXPECT_FALSE(ed.window.modified);
    EXPECT_EQ(second.fake.beeps, 0);
}

TEST(SaveScripted, ShiftF2SavesUnderTheNameTyped) {
    TestMachine m;
    m.file("OLD.ASM", "old\r\n");
    m.type("x").keys({platform::keys::kShiftF2});
    typeName(m, "new.asm");
    Editor& ed = m.start("OLD.ASM");
    EXPECT_EQ(m.read("new.asm"), "xold\r\n");
    EXPECT_EQ(m.read("OLD.ASM"), "old\r\n");
    EXPECT_EQ(ed.window.fileName, "new.asm");
    EXPECT_EQ(m.row(0, 4, 16), "C:\\WORK\\new.asm ");
}

TEST(SaveScripted, DiskFullIsReportedAndEditingGoesOn) {
    TestMachine m;
    m.file("TEST.ASM", "old\r\n");
    m.type("x").start("TEST.ASM");
    m.dos.faults.freeBytes = 2; // after typing: the undo file needs the disk too
    m.keys({platform::keys::kF2}).run();
    Editor& ed = *m.editor;
    std::string bottom;
    // The bottom row is read from the snapshot taken at the beep, so the check doesn't depend on
    // what later repaints put there. The text needs 6 bytes and only 2 are free.
    for (int i = 0; i < 11; ++i) bottom += static_cast<char>(m.fake.screenAtBeep[24 * 80 + i].ch);
    EXPECT_EQ(bottom, "Disk Full ?");
    EXPECT_TRUE(ed.window.modified);
    EXPECT_EQ(m.line(0), "xold");
    EXPECT_EQ(m.read("TEST.ASM"), "old\r\n");
    EXPECT_FALSE(m.exists("TEST.BAK"));
    EXPECT_EQ(m.dos.openHandles(), 0);
}

TEST(SaveLineLimit, EnterStopsWhereTheSavedFileStillLoadsWhole) {
    namespace k = platform::keys;
    TestMachine m;
    m.file("A.ASM", "a\r\n");
    Editor& ed = m.load("A.ASM");
    // The limit is lowered after the load and before the keys run. The file loads as two lines,
    // "a" and an empty one, so three Enters reach 5 lines and the other five of the eight each
    // beep.
    ed.text.lineLimit = 5;
    for (int i = 0; i < 8; ++i) m.keys({k::kEnter});
    m.keys({k::kF2});
    m.run();
    EXPECT_EQ(ed.text.lastLine + 1, 5);
    EXPECT_EQ(m.fake.beeps, 5);
    EXPECT_EQ(m.read("A.ASM"), "\r\n\r\n\r\na\r\n");    // its last line break is the 4th
    // Four line breaks load as five lines, just at the limit. One more Enter let through would
    // save a file that this same editor could no longer load whole.
    EXPECT_EQ(loadFile(ed, "A.ASM"), FileStatus::Done); // no notice
    EXPECT_EQ(ed.text.lastLine + 1, 5);
}

// The dot is dropped at the load, so the save and the backup both start from MAKEFILE, and no
// second file appears under the name with the dot.
TEST(SaveNames, ANameWithATrailingDotEditsTheFileWithoutIt) {
    TestMachine m;
    m.file("MAKEFILE", "all:\r\n");
    m.type("x").keys({platform::keys::kF2});
    m.start("MAKEFILE.");
    EXPECT_EQ(m.line(0), "xall:");
    EXPECT_EQ(m.read("MAKEFILE"), "xall:\r\n");
    EXPECT_EQ(m.read("MAKEFILE.BAK"), "all:\r\n");
    EXPECT_FALSE(m.exists("MAKEFILE."));
}

// The title after Save File As kept the directory's case and a load cut it at a blank, so
// the two disagreed and both could name the wrong directory.
TEST(TitleFault, LoadAndSaveAsShowTheSameDirectoryWithItsBlanks) {
    TestMachine m;
    // The directory text must be set before the load, as the title is built from it there. It has
    // a blank and lower case, the two things both titles must keep.
    m.dos.faults.directoryText = "src\\my docs";
    m.file("OLD.ASM", "old\r\n");
    m.type("x").keys({platform::keys::kShiftF2});
    typeName(m, "new.asm");
    // The load leaves the queued keys alone, so the title it made can be checked before run()
    // types the x and goes through Save File As.
    m.load("OLD.ASM");
    EXPECT_EQ(m.editor->window.filePath, "C:\\src\\my docs\\OLD.ASM");
    m.run();
    EXPECT_EQ(m.editor->window.filePath, "C:\\src\\my docs\\new.asm");
    EXPECT_EQ(m.row(0, 4, 23), "C:\\src\\my docs\\new.asm ");
    EXPECT_EQ(titleFor("c:\\src\\my docs", "new.asm"), "c:\\src\\my docs\\new.asm");
}

// While the file list was open the title row showed the directory in its own case, so it
// changed case once a file was chosen.
TEST(TitleFault, TheFileListShowsTheDirectoryAsTheLoadedFileDoes) {
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen" : "list open");
        TestMachine m;
        m.dos.faults.directoryText = "src\\my docs";
        m.file("OLD.ASM", "old\r\n");
        if (chosen) m.keys({platform::keys::kTab, platform::keys::kEnter});
        m.start(""); // without keys the list waits for its first one
        // Both texts fill the same 26 cells: 22 characters and 4 blanks with a file chosen, 14 and
        // 12 while the list is open. The blanks show that nothing else is left in the row behind
        // the directory.
        EXPECT_EQ(m.row(0, 4, 26),
                  chosen ? "C:\\src\\my docs\\OLD.ASM    " : "C:\\src\\my docs            ");
    }
}
