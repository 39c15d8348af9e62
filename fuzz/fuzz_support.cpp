/*
 * Gives a fuzz process one directory under /tmp and puts its input files there. The helpers reach
 * it through scratchDirectory, whose first call creates it and registers its removal at exit. A
 * directory that cannot be made or a file that cannot be written aborts the run.
 */
#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fuzz {

namespace {

std::string makeDirectory() {
    // mkdtemp overwrites the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/mivo-fuzz-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

void removeEntries(const std::string& dir) {
    // Names are gathered first, so that nothing is unlinked while readdir is still walking the
    // directory.
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(d);
    }
    for (const std::string& name : names) ::unlink((dir + "/" + name).c_str());
}

void removeDirectory() {
    // rmdir takes only an empty directory.
    removeEntries(scratchDirectory());
    ::rmdir(scratchDirectory().c_str());
}

} // namespace

const std::string& scratchDirectory() {
    // Never destroyed: the exit handler that removes the directory still needs the name.
    static const std::string* dir = [] {
        auto* d = new std::string(makeDirectory());
        std::atexit(removeDirectory);
        return d;
    }();
    return *dir;
}

void clearDirectory() {
    removeEntries(scratchDirectory());
}

void writeFile(const std::string& name, std::string_view bytes) {
    const std::string path = scratchDirectory() + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("cannot write " + path);
    std::size_t done = 0;
    // write may accept fewer bytes than asked, so each round goes on from done.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) fail("cannot write " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace fuzz
