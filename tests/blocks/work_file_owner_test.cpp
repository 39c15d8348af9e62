// The undo and clipboard files in a directory that other users may write: lines of the text
// never go into a file that another user owns or that others can read, and a paste reads only
// the user's own clipboard.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "block_bench.h"
#include "edit/undo.h"
#include "platform/keys.h"
#include "support/test_machine.h"

namespace {

using namespace blocktest;
using platform::keys::kAltBackspace;
using platform::keys::typed;

struct stat statOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

} // namespace

// Another user made MIVOUND.DAT and MVBLOCK.DAT with mode 0666 in a directory both may write;
// the fchmod to 0600 failed unchecked, and the lines of a 0600 text went into them.
TEST(WorkFileOwnerFault, AnotherUsersWorkFilesReceiveNoByte) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's files needs root";
    BlockBench b({"secret", "two", ""});
    const std::string dir = b.m.dir.path();
    ASSERT_EQ(::chmod(dir.c_str(), 01777), 0); // as /tmp: the other user cannot delete them
    for (const char* name : {kUndoFileName, kClipboardFileName}) {
        b.m.file(name, "theirs");
        ASSERT_EQ(::chmod((dir + "/" + name).c_str(), 0666), 0);
    }
    EXPECT_TRUE(passesAsAnotherUser([&] {
        b.c = {0, 0};
        b.press(typed('x'));
        b.press(kAltBackspace); // the history is kept all the same, in a private file
        EXPECT_EQ(b.m.line(0), "secret");
        b.press(kF7);
        b.press(kF7);
        EXPECT_EQ(b.bottomAtBeep(0, 17), "Can not save file");
        b.c = {1, 0};
        b.press(kShiftIns, {kSpace});
        EXPECT_EQ(b.bottomAtKey(26, 17), "[ Nothing to do ]");
        EXPECT_EQ(b.m.line(1), "two");
    }));
    for (const char* name : {kUndoFileName, kClipboardFileName}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(b.m.read(name), "theirs");
        EXPECT_EQ(statOf(dir + "/" + name).st_mode & 0777, 0666u);
        EXPECT_EQ(statOf(dir + "/" + name).st_uid, 0u);
    }
}

// A clipboard of the user's own that others could read is not written into (another program
// may hold it open): a new private file takes its name.
TEST(WorkFileOwner, AnOwnClipboardOthersCanReadIsReplacedByAPrivateOne) {
    BlockBench b({"one", "two", ""});
    const std::string path = b.m.dir.path() + "/" + kClipboardFileName;
    b.m.file(kClipboardFileName, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const ino_t before = statOf(path).st_ino;
    const int held = ::open(path.c_str(), O_RDONLY); // a reader that had it open
    b.c = {0, 0};
    b.press(kF7);
    b.press(kF7);
    EXPECT_EQ(b.clipboard(), "one");
    EXPECT_EQ(statOf(path).st_mode & 0777, 0600u);
    EXPECT_NE(statOf(path).st_ino, before);
    char got[4] = {};
    EXPECT_EQ(::read(held, got, 3), 3);
    EXPECT_STREQ(got, "old");
    ::close(held);
}

// Shift Ins opened MVBLOCK.DAT through whatever link was planted under its name.
TEST(WorkFileOwnerFault, APasteNeverReadsThroughALink) {
    BlockBench b({"one", ""});
    b.m.file("TARGET", "planted\r\nlines");
    ASSERT_EQ(::symlink("TARGET", (b.m.dir.path() + "/" + kClipboardFileName).c_str()), 0);
    b.c = {0, 0};
    b.press(kShiftIns, {kSpace});
    EXPECT_EQ(b.bottomAtKey(26, 17), "[ Nothing to do ]");
    EXPECT_EQ(b.m.line(0), "one");
}
