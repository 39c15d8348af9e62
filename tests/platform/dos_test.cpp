/*
 * Runs the DOS file calls against a real temporary directory: how a DOS name finds its file on
 * disk, what a search lists, which names are refused and how a save replaces a file while keeping
 * the old one as a backup. The tests put files in place, act through `m.dos`, then check the
 * directory itself as well as the returned values. Handles are ints, and a negative one means the
 * call failed. Disk trouble is simulated through `dos.faults`, which a test sets just before the
 * call it should hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include "platform/dos.h"
#include "support/test_machine.h"

TEST(DosFiles, NamesResolveRegardlessOfCase) {
    TestMachine m;
    m.file("foo.asm", "abc");
    const int h = m.dos.open("FOO.ASM", platform::Dos::kRead);
    ASSERT_GE(h, 0);
    std::uint8_t buffer[8];
    // The buffer holds 8 bytes and the file 3, so the count stops at the end of the file.
    EXPECT_EQ(m.dos.read(h, buffer, sizeof buffer), 3);
    EXPECT_TRUE(m.dos.close(h));
    EXPECT_EQ(m.dos.openHandles(), 0);
}

// With hello.asm and HELLO.ASM both there, hello.asm opened HELLO.ASM; a new hello.asm was
// created as HELLO.ASM once that existed, and a name renamed away came back in its old case.
TEST(DosFiles, ExactNameFirstAndOtherCaseOnlyWhenItIsTheOne) {
    TestMachine m;
    m.file("HELLO.ASM", "upper");
    m.file("hello.asm", "lower");
    m.file("Makefile", "make");
    // A failed open gives "(none)", which an empty file, read as "", cannot be mistaken for.
    auto contents = [&](const char* name) {
        const int h = m.dos.open(name, platform::Dos::kRead);
        if (h < 0) return std::string("(none)");
        std::uint8_t buffer[16];
        const long n = m.dos.read(h, buffer, sizeof buffer);
        m.dos.close(h);
        return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    };
    EXPECT_EQ(contents("hello.asm"), "lower");
    EXPECT_EQ(contents("HELLO.ASM"), "upper");
    EXPECT_EQ(contents("Hello.asm"), "(none)"); // two files differ from it only in case
    EXPECT_EQ(contents("MAKEFILE"), "make");
    // A single match in another case gives the spelling on disk; an ambiguous or absent name comes
    // back as it was asked for.
    EXPECT_EQ(m.dos.nameOnDisk("MAKEFILE"), "Makefile");
    EXPECT_EQ(m.dos.nameOnDisk("Hello.asm"), "Hello.asm");
    EXPECT_EQ(m.dos.nameOnDisk("new.asm"), "new.asm");

    const int h = m.dos.create("makefile"); // a new file beside Makefile, not Makefile emptied
    ASSERT_GE(h, 0);
    m.dos.close(h);
    EXPECT_EQ(m.read("Makefile"), "make");
    // Byte order puts capitals before small letters, hence Makefile ahead of hello.asm.
    EXPECT_EQ(m.files(),
              (std::vector<std::string>{"HELLO.ASM", "Makefile", "hello.asm", "makefile"}));
}

// Names that did not fit 8 + 3 were left out of every search, and the rest came upper-cased.
TEST(DosFiles, SearchListsRegularFilesAsTheyAreOnDisk) {
    TestMachine m;
    m.file("b.asm", "");
    m.file("a.txt", "12345");
    m.file(".hidden", "");
    m.file("toolongname.asm", "");
    m.file("two.dots.x", "");
    m.file("with blank.asm", "");
    ASSERT_EQ(::mkdir((m.dir.path() + "/SUB").c_str(), 0755), 0);
    std::vector<std::string> names;
    // `findNext` takes no argument: it goes on with the search that `findFirst` began on the same
    // Dos.
    for (auto e = m.dos.findFirst("*.*"); e; e = m.dos.findNext()) names.push_back(e->name);
    // A directory has no promised order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.asm", "toolongname.asm", "two.dots.x",
                                               "with blank.asm"}));
    const auto one = m.dos.findFirst("a.TXT");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name, "a.txt");
    EXPECT_EQ(one->size, 5u);
    EXPECT_FALSE(m.dos.findFirst("SUB"));
}

TEST(DosFiles, FullDiskWritesShortAndReadOnlyIsACriticalError) {
    TestMachine m;
    int critical = 0;
    m.dos.onCriticalError = [&] { ++critical; };
    const int h = m.dos.create("A.ASM");
    // Set after the create, so that only the write meets the limit: 2 of its 3 bytes fit.
    m.dos.faults.freeBytes = 2;
    const std::uint8_t bytes[] = {'a', 'b', 'c'};
    EXPECT_EQ(m.dos.write(h, bytes, 3), 2);
    m.dos.close(h);
    m.dos.faults.readOnly = true;
    EXPECT_EQ(m.dos.create("B.ASM"), -1);
    // The count covers both halves: the short write shows only in its result, and the refused
    // create raises the one error.
    EXPECT_EQ(critical, 1);
}

TEST(DosNames, ANameEndingInADotIsTheNameWithoutIt) {
    TestMachine m;
    m.file("MAKEFILE", "all:\n");
    const int h = m.dos.open("MAKEFILE.", platform::Dos::kRead);
    ASSERT_GE(h, 0);
    m.dos.close(h);
    // Dropping the dot and ignoring the case work together here: "makefile." finds MAKEFILE.
    EXPECT_TRUE(m.dos.exists("makefile."));
    EXPECT_TRUE(m.dos.rename("MAKEFILE.", "MAKEFILE.BAK"));
    const int made = m.dos.create("NEW.");
    ASSERT_GE(made, 0);
    m.dos.close(made);
    EXPECT_TRUE(m.dos.remove("MAKEFILE.BAK."));
    EXPECT_EQ(m.files(), (std::vector<std::string>{"NEW"}));
}

TEST(DosNames, CharactersDosRefusesAreNeverCreated) {
    for (const char* name : {"A<B", "A>B", "A|B", "A\"B", "A?B", "A*B", "<NoFile.s>"}) {
        SCOPED_TRACE(name);
        // A fresh directory for each name, with OLD alone in it, so a file left by a refused call
        // shows in the list.
        TestMachine m;
        m.file("OLD", "x");
        EXPECT_EQ(m.dos.create(name), -1);
        EXPECT_EQ(m.dos.createNew(name), -1);
        EXPECT_FALSE(m.dos.rename("OLD", name));
        EXPECT_EQ(m.files(), (std::vector<std::string>{"OLD"}));
    }
}

namespace {

// `lstat` describes a link itself and not its target, which the link test relies on. If it fails,
// the fields stay zero.
struct stat statOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// The callers check the directory straight after this, so the new file and its backup must be in
// place once `commit` returns.
void writeAll(platform::Dos& dos, int handle, std::string_view text) {
    dos.write(handle, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    dos.commit(handle);
}

} // namespace

TEST(DosSave, TheNewFileKeepsModeOwnerAndGroup) {
    TestMachine m;
    m.file("a.asm", "old");
    const std::string path = m.dir.path() + "/a.asm";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Only root may give a file away; for other users the owner checks compare the ids the file
    // was created with.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    const struct stat before = statOf(path);
    writeAll(m.dos, m.dos.createReplacing("a.asm", "a.bak"), "new");
    const struct stat after = statOf(path);
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino); // a new file: the old one is the backup
    EXPECT_EQ(m.read("a.asm"), "new");
    EXPECT_EQ(m.read("a.bak"), "old");
}

TEST(DosSave, ALinkIsFollowedAndTheBackupMadeBesideItsTarget) {
    TestMachine m;
    ASSERT_EQ(::mkdir((m.dir.path() + "/sub").c_str(), 0755), 0);
    m.file("sub/real.asm", "old");
    ASSERT_EQ(::symlink("sub/real.asm", (m.dir.path() + "/A.ASM").c_str()), 0);
    writeAll(m.dos, m.dos.createReplacing("A.ASM", "A.BAK"), "new");
    // Renaming a new file over A.ASM would have left a regular file where the link was.
    EXPECT_TRUE(S_ISLNK(statOf(m.dir.path() + "/A.ASM").st_mode));
    EXPECT_EQ(m.read("sub/real.asm"), "new");
    EXPECT_EQ(m.read("sub/A.BAK"), "old");
    EXPECT_EQ(m.files(), (std::vector<std::string>{"A.ASM", "sub"}));
}

TEST(DosSave, MayWriteFollowsThePermissionsOfTheUser) {
    TestMachine m;
    m.file("RO.ASM", "x");
    m.file("RW.ASM", "x");
    ASSERT_EQ(::chmod((m.dir.path() + "/RO.ASM").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((m.dir.path() + "/RW.ASM").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("RO.ASM", (m.dir.path() + "/LINK.ASM").c_str()), 0);
    // Another user needs search permission on the directory to reach the files in it at all.
    ASSERT_EQ(::chmod(m.dir.path().c_str(), 0755), 0);
    EXPECT_TRUE(passesAsAnotherUser([&] {
        EXPECT_FALSE(m.dos.mayWrite("ro.asm"));
        // The link's target is read-only, and that decides.
        EXPECT_FALSE(m.dos.mayWrite("LINK.ASM"));
        EXPECT_TRUE(m.dos.mayWrite("RW.ASM"));
        EXPECT_TRUE(m.dos.mayWrite("NEW.ASM")); // the create decides
    }));
}
