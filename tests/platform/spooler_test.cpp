// The print spooler on the host: found through PATH at print time, fed UTF-8, kept quiet.
#include "platform/host/spooler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_machine.h"

namespace {

// PATH holds only a directory of this test's own while it lives.
class OwnPath {
  public:
    // Remembers an unset PATH as an empty string, so the destructor then leaves PATH set but
    // empty.
    OwnPath() : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", dir.path().c_str(), 1);
    }
    ~OwnPath() { ::setenv("PATH", saved_.c_str(), 1); }
    OwnPath(const OwnPath&) = delete;
    OwnPath& operator=(const OwnPath&) = delete;

    // A spooler script: copies its input to NAME.out, says something, ends with `status`.
    void spooler(const std::string& name, int status) const {
        // The script names /bin/cat in full because PATH no longer leads to it; echo and exit are
        // built into the shell. The stream is a temporary, so the file is written and closed
        // before chmod and before anything runs it.
        const std::string path = dir.path() + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n/bin/cat > '" << path
                            << ".out'\necho printed\necho oops >&2\n"
                            << "exit " << status << "\n";
        ::chmod(path.c_str(), 0755);
    }
    // A file that was never created reads as an empty string, which lets a test show that a
    // spooler did not run.
    std::string output(const std::string& name) const {
        std::ifstream in(dir.path() + "/" + name + ".out", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir dir;

  private:
    std::string saved_;
};

// Standard output and error go to a file while the test prints.
class CapturedOutput {
  public:
    CapturedOutput() {
        path_ = dir_.path() + "/seen";
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Copies of the real descriptors are taken before dup2 replaces them; restore() needs them
        // to undo the redirection.
        out_ = ::dup(STDOUT_FILENO);
        err_ = ::dup(STDERR_FILENO);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~CapturedOutput() { restore(); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    // Ends the capture before reading, so failures reported afterwards reach the real output
    // again.
    std::string seen() {
        restore();
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    void restore() {
        if (out_ < 0) return;
        ::dup2(out_, STDOUT_FILENO);
        ::dup2(err_, STDERR_FILENO);
        ::close(out_);
        ::close(err_);
        // Marks the descriptors as given back, so the destructor's restore() after seen() does
        // nothing.
        out_ = err_ = -1;
    }
    TempDir dir_;
    std::string path_;
    int out_ = -1, err_ = -1;
};

} // namespace

TEST(Spooler, HighBytesGoAsTheirGlyphsInUtf8) {
    EXPECT_EQ(platform::spooler::jobText("A\r\n\x01\x7F"), "A\r\n\x01\x7F");
    // Each high byte becomes one character of two or three UTF-8 bytes: 0xB3 turns into U+2502,
    // the vertical line.
    EXPECT_EQ(platform::spooler::jobText("\xB3\xC4\x80\xFF"), "\u2502\u2500\u00C7\u00A0");
}

TEST(Spooler, LpFirstElseLprAndItsOutputStaysOffTheScreen) {
    OwnPath path;
    EXPECT_EQ(platform::spooler::program(), "");
    EXPECT_FALSE(platform::spooler::print("A"));

    // With lpr alone it is chosen; once lp appears beside it the next call picks lp, so the answer
    // may not be cached.
    path.spooler("lpr", 0);
    EXPECT_EQ(platform::spooler::program(), path.dir.path() + "/lpr");
    path.spooler("lp", 0);
    EXPECT_EQ(platform::spooler::program(), path.dir.path() + "/lp");

    CapturedOutput output;
    EXPECT_TRUE(platform::spooler::print("A\r\n\r\n\xB3"));
    EXPECT_EQ(output.seen(), "");
    EXPECT_EQ(path.output("lp"), "A\r\n\r\n\u2502");
    // No lpr.out exists, so the job went to lp alone.
    EXPECT_EQ(path.output("lpr"), "");
}

TEST(Spooler, AJobTheSpoolerRefusesIsAFailedClose) {
    OwnPath path;
    // This script reads the whole job and only then exits with 1, so the exit status is the sole
    // sign of failure.
    path.spooler("lp", 1);
    CapturedOutput output;
    EXPECT_FALSE(platform::spooler::print("A"));
    EXPECT_EQ(output.seen(), "");
}
