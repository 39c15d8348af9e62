#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "support/test_machine.h"

// The spooler tests point PATH at a folder of their own, and some tests take the write bit off
// a folder: the test folder must go all the same, and without a word on the terminal.
TEST(TempDirCleanup, LeavesNothingInTmpWithoutRmOnPathOrWithReadOnlyFolders) {
    std::string path;
    const char* saved = std::getenv("PATH");
    const std::string before = saved ? saved : "";
    {
        TempDir dir;
        path = dir.path();
        ::mkdir((path + "/locked").c_str(), 0700);
        std::ofstream(path + "/locked/file") << "x";
        ::chmod((path + "/locked").c_str(), 0500);
        ::chmod(path.c_str(), 0500);
        ::setenv("PATH", path.c_str(), 1);
    }
    ::setenv("PATH", before.c_str(), 1);
    struct stat status {};
    EXPECT_NE(::stat(path.c_str(), &status), 0) << path << " was left behind";
}
