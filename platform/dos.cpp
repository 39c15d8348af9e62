#include "platform/dos.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && upper(a) == upper(b);
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Where a path leads through symbolic links; a link that leads nowhere gives the path its
// target would have.
std::string followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::vector<char> target(PATH_MAX);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
        if (n <= 0) break;
        std::string next(target.data(), static_cast<std::size_t>(n));
        if (next.front() != '/') next = directoryOf(path) + "/" + next;
        path = std::move(next);
    }
    return path;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A nameless file in `dir`, gone with its last descriptor.
int anonymousFile(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = dir + "/.mivo-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

} // namespace

bool isCreatableName(std::string_view name) {
    return name.find_first_of("<>|\"?*") == std::string_view::npos;
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    auto split = [](std::string_view s) {
        const auto dot = s.find('.');
        if (dot == std::string_view::npos) return std::pair{s, std::string_view{}};
        return std::pair{s.substr(0, dot), s.substr(dot + 1)};
    };
    auto part = [](std::string_view n, std::string_view p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] == '*') return true;
            if (i >= n.size()) {
                if (p[i] != '?') return false;
                continue;
            }
            if (p[i] != '?' && std::toupper(static_cast<unsigned char>(p[i])) !=
                                   std::toupper(static_cast<unsigned char>(n[i])))
                return false;
        }
        return n.size() <= p.size();
    };
    const auto [nb, ne] = split(name);
    const auto [pb, pe] = split(pattern);
    return part(nb, pb) && part(ne, pe);
}

bool isPrinterName(std::string_view name) {
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    return sameIgnoringCase(name, "PRN");
}

Dos::Dos(std::string root) : root_(std::move(root)) {
    if (root_.empty()) root_.push_back('/');
}

Dos::~Dos() {
    for (auto& [handle, fd] : handles_) ::close(fd);
}

std::string Dos::hostPath(std::string_view name) const {
    std::string n(name);
    std::replace(n.begin(), n.end(), '\\', '/');
    if (n.size() >= 2 && n[1] == ':') return n.substr(2).empty() ? "/" : n.substr(2);
    // "NAME." is "NAME", as on DOS.
    const auto base = n.rfind('/') + 1; // 0 without a slash
    if (n.size() > base && n.back() == '.' && n.find_first_not_of('.', base) != std::string::npos)
        while (n.back() == '.') n.pop_back();
    if (!n.empty() && n[0] == '/') return n;
    return root_ + (root_.back() == '/' ? "" : "/") + n;
}

std::string Dos::resolve(std::string_view name) {
    const std::string path = hostPath(name);
    struct stat st {};
    // The exact name is the one asked for whenever it is there: no directory read.
    if (::lstat(path.c_str(), &st) == 0) return path;
    const auto slash = path.rfind('/');
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    const std::string base = path.substr(slash + 1);
    if (exactNames.count(base)) return path;
    // Otherwise a name that differs only in case, but only where it is the one such name.
    std::string found;
    if (DIR* d = ::opendir(dir.c_str())) {
        int matches = 0;
        while (dirent* e = ::readdir(d)) {
            if (!sameIgnoringCase(e->d_name, base)) continue;
            found = e->d_name;
            if (++matches > 1) break;
        }
        ::closedir(d);
        if (matches != 1) found.clear();
    }
    if (found.empty()) return path;
    return (dir == "/" ? "" : dir) + "/" + found;
}

std::string Dos::nameOnDisk(std::string_view name) {
    const std::string path = resolve(name);
    if (name.find_first_of("/\\") != std::string_view::npos || path == hostPath(name))
        return std::string(name);
    return fileNameOf(path);
}

void Dos::criticalError() {
    if (onCriticalError) onCriticalError();
}

int Dos::openPrinter() {
    if (!printerReady || !printerReady()) {
        criticalError();
        return -1;
    }
    printJobs_[nextHandle_] = {};
    return nextHandle_++;
}

bool Dos::critical(int error) {
    error_ = error;
    if (error == EROFS || error == EIO) {
        if (onCriticalError) onCriticalError();
        return true;
    }
    return false;
}

int Dos::keep(int fd) {
    handles_[nextHandle_] = fd;
    return nextHandle_++;
}

// The checks every create makes first: a read-only medium, and the names DOS refuses.
bool Dos::refuseCreate(std::string_view name) {
    if (faults.readOnly) {
        error_ = EROFS;
        if (onCriticalError) onCriticalError();
        return true;
    }
    if (!isCreatableName(name)) {
        error_ = EINVAL;
        return true;
    }
    return false;
}

int Dos::create(std::string_view name) {
    if (isPrinterName(name)) return openPrinter();
    if (refuseCreate(name)) return -1;
    // A new file takes the name exactly as given, whatever other case a file has.
    const std::string path = hostPath(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        critical(errno);
        return -1;
    }
    return keep(fd);
}

int Dos::createNew(std::string_view name, unsigned mode) {
    if (refuseCreate(name)) return -1;
    struct stat st {};
    if (::lstat(resolve(name).c_str(), &st) == 0) {
        error_ = EEXIST;
        return -1;
    }
    // Under the name as given, so that hostPath() names the file made.
    const std::string path = hostPath(name);
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
    if (fd < 0) {
        critical(errno);
        return -1;
    }
    ::fchmod(fd, mode & 0777); // whatever the umask took away
    return keep(fd);
}

int Dos::createReplacing(std::string_view name, std::string_view backup, bool inPlace) {
    if (refuseCreate(name)) return -1;
    // The window's name is the one on disk: another case is another file.
    const std::string path = followLinks(hostPath(name));
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) {
        error_ = EISDIR;
        return -1;
    }
    Pending pending;
    pending.target = path;
    if (inPlace && existed) {
        // The old bytes stay until they are written over, and the length is cut at the commit.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            critical(errno);
            return -1;
        }
        pending.inPlace = true;
        const int handle = keep(fd);
        pending_[handle] = pending;
        return handle;
    }
    // The backup lies beside the file itself, also when a link in another directory led
    // there, under exactly its name: another case is another file.
    if (existed && !backup.empty()) pending.backup = directoryOf(path) + "/" + std::string(backup);
    const mode_t mode = existed ? (old.st_mode & 07777) : 0644;
    if (faults.directoryDenied) {
        error_ = EACCES;
        return -1;
    }
    pending.temporary = directoryOf(path) + "/.mivo-XXXXXX";
    const int fd = ::mkostemp(pending.temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        critical(errno);
        return -1;
    }
    if (existed) {
        // Owner first: changing it clears set-id bits, which the mode then puts back.
        // Where the process may not give the file away, it may still keep the group.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0);
    }
    ::fchmod(fd, existed ? mode : mode & ~currentUmask());
    const int handle = keep(fd);
    pending_[handle] = pending;
    return handle;
}

bool Dos::directoryWritable(std::string_view name) {
    if (faults.directoryDenied) return false;
    const std::string dir = directoryOf(followLinks(resolve(name)));
    return ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool Dos::sync(int handle) {
    const auto it = handles_.find(handle);
    if (it == handles_.end()) return false;
    if (faults.syncError) {
        error_ = EIO;
        return false;
    }
    if (::fsync(it->second) == 0) return true;
    critical(errno);
    return false;
}

bool Dos::commit(int handle) {
    const auto it = pending_.find(handle);
    if (it == pending_.end()) return close(handle);
    const Pending p = it->second;
    if (p.target.empty()) return close(handle); // an unnamed file: linkNew() synced it
    if (p.inPlace) {
        const int fd = handles_.at(handle);
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        const bool cut = end >= 0 && ::ftruncate(fd, end) == 0;
        if (!cut) error_ = errno;
        const bool synced = cut && sync(handle);
        return close(handle) && synced;
    }
    if (!sync(handle)) {
        discard(handle);
        return false;
    }
    pending_.erase(handle); // the new file keeps its name past close()
    if (!close(handle)) {
        ::unlink(p.temporary.c_str());
        return false;
    }
    if (!p.backup.empty()) {
        struct stat st {};
        if (::lstat(p.backup.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
            ::unlink(p.backup.c_str()) != 0)
            critical(errno);
        // A second name for the old file, so that the name never stands empty; where the
        // file system has no such names, the old file moves.
        if (::link(p.target.c_str(), p.backup.c_str()) != 0 &&
            ::rename(p.target.c_str(), p.backup.c_str()) != 0)
            critical(errno);
    }
    if (::rename(p.temporary.c_str(), p.target.c_str()) != 0) {
        critical(errno);
        ::unlink(p.temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with its directory.
    if (const int dir = ::open(directoryOf(p.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void Dos::discard(int handle) {
    close(handle);
}

int Dos::createUnnamed(std::string_view directory, unsigned mode) {
    if (faults.readOnly && refuseCreate("")) return -1; // a read-only medium
    if (directory.empty() && faults.directoryDenied) {
        error_ = EACCES;
        return -1;
    }
    const std::string dir = directory.empty() ? root_ : std::string(directory);
    Pending pending;
    int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode & 0777);
    if (fd < 0) { // a file system without nameless files: a hidden name until the link
        pending.temporary = dir + "/.mivo-XXXXXX";
        fd = ::mkostemp(pending.temporary.data(), O_CLOEXEC);
    }
    if (fd < 0) {
        critical(errno);
        return -1;
    }
    ::fchmod(fd, mode & 0777); // whatever the umask took away
    const int handle = keep(fd);
    pending_[handle] = pending;
    return handle;
}

bool Dos::linkNew(int handle, std::string_view name) {
    const auto it = pending_.find(handle);
    if (it == pending_.end() || !isCreatableName(name)) {
        error_ = EINVAL;
        return false;
    }
    struct stat st {};
    if (::lstat(resolve(name).c_str(), &st) == 0) {
        error_ = EEXIST;
        return false;
    }
    if (!sync(handle)) return false; // a name only for what is on the disk
    const std::string path = hostPath(name);
    int rc;
    if (!it->second.temporary.empty()) {
        rc = ::link(it->second.temporary.c_str(), path.c_str());
    } else {
        const std::string self = "/proc/self/fd/" + std::to_string(handles_.at(handle));
        rc = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    }
    if (rc == 0) return true;
    if (errno != EEXIST) critical(errno);
    error_ = errno;
    return false;
}

bool Dos::mayWrite(std::string_view name) {
    const std::string path = followLinks(resolve(name));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true; // a new file: the create decides
    if (faults.writeDenied) return false;
    // A read-only medium stays a critical error of the create.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == EROFS;
}

bool Dos::replaceFile(std::string_view name, const std::uint8_t* bytes, std::size_t count) {
    if (refuseCreate(name)) return false;
    const std::string path = resolve(name);
    std::string temporary = directoryOf(path) + "/.mivo-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        critical(errno);
        return false;
    }
    struct stat old {};
    ::fchmod(fd,
             ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 0777 : 0644);
    const int handle = keep(fd);
    const bool written = write(handle, bytes, count) == static_cast<long>(count) && sync(handle);
    const bool closed = close(handle);
    if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    if (written && closed) critical(errno);
    ::unlink(temporary.c_str());
    return false;
}

namespace {

// A file of this user's that no other user can read: the only kind a work file holding lines
// of a text may be. A file made by another user may be open in one of their programs.
bool privateFile(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

// `path` opened for reading and writing as a private file of this user's, never through a
// link: one that holds more than its owner may see is taken away first (when it is this
// user's and no other editor holds it), since another program may hold it open already.
// -1 when `path` holds what may not be used; `error` says why.
int openPrivate(const std::string& path, bool lock, int& error) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A link in its place is taken away, and the file made anew under the name itself.
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0)
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0)) {
        error = st.st_uid != ::geteuid() ? EACCES : EBUSY;
        ::close(fd);
        return -1;
    }
    if (privateFile(st)) return fd;
    // Ours, but others could read it: a new file under the name, which nobody holds open.
    struct stat there {};
    if (::lstat(path.c_str(), &there) == 0 && there.st_ino == st.st_ino &&
        there.st_dev == st.st_dev)
        ::unlink(path.c_str());
    ::close(fd);
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !privateFile(st) ||
        (lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0)) {
        ::close(fd);
        error = EACCES;
        return -1;
    }
    return fd;
}

} // namespace

int Dos::openOwnFile(std::string_view name, bool& named) {
    named = false;
    if (refuseCreate(name)) return -1;
    const std::string path = resolve(name);
    int error = 0;
    int fd = openPrivate(path, true, error);
    if (fd >= 0 && ::ftruncate(fd, 0) == 0) {
        named = true;
        return *own_.insert(keep(fd)).first;
    }
    if (fd >= 0) ::close(fd);
    std::vector<std::string> places{root_};
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) places.emplace_back(tmp);
    places.emplace_back("/tmp");
    for (const std::string& dir : places) {
        fd = anonymousFile(dir);
        if (fd >= 0) return *own_.insert(keep(fd)).first;
    }
    critical(errno);
    return -1;
}

int Dos::openOwnName(std::string_view name) {
    if (refuseCreate(name)) return -1;
    int error = 0;
    const int fd = openPrivate(resolve(name), false, error);
    if (fd < 0) {
        critical(error);
        return -1;
    }
    return keep(fd);
}

int Dos::openOwnForReading(std::string_view name) {
    if (faults.openError) return -1;
    const int fd = ::open(resolve(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return keep(fd);
}

bool Dos::truncate(int handle) {
    const auto it = handles_.find(handle);
    if (it == handles_.end()) return false;
    return ::ftruncate(it->second, 0) == 0 && ::lseek(it->second, 0, SEEK_SET) == 0;
}

void Dos::closeOwnFile(int handle, std::string_view name, bool named) {
    const auto it = handles_.find(handle);
    if (it == handles_.end()) return;
    if (named) {
        const std::string path = resolve(name);
        struct stat mine {
        }, there{};
        if (::fstat(it->second, &mine) == 0 && ::lstat(path.c_str(), &there) == 0 &&
            mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
            ::unlink(path.c_str());
    }
    close(handle);
}

std::optional<FileStamp> Dos::stamp(std::string_view name) {
    struct stat st {};
    if (::lstat(resolve(name).c_str(), &st) != 0) return std::nullopt;
    return FileStamp{.device = st.st_dev,
                     .inode = st.st_ino,
                     .size = static_cast<std::uint64_t>(st.st_size),
                     .seconds = st.st_ctim.tv_sec,
                     .nanoseconds = st.st_ctim.tv_nsec};
}

namespace {

FileStamp contentOf(const struct stat& st) {
    return FileStamp{.device = st.st_dev,
                     .inode = st.st_ino,
                     .size = static_cast<std::uint64_t>(st.st_size),
                     .seconds = st.st_mtim.tv_sec,
                     .nanoseconds = st.st_mtim.tv_nsec};
}

} // namespace

std::optional<FileStamp> Dos::contentStamp(std::string_view name) {
    struct stat st {};
    if (::stat(followLinks(resolve(name)).c_str(), &st) != 0) return std::nullopt;
    return contentOf(st);
}

std::optional<FileStamp> Dos::contentStamp(int handle) {
    const auto it = handles_.find(handle);
    struct stat st {};
    if (it == handles_.end() || ::fstat(it->second, &st) != 0) return std::nullopt;
    return contentOf(st);
}

unsigned Dos::permissions(std::string_view name, unsigned otherwise) {
    struct stat st {};
    if (::stat(followLinks(resolve(name)).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return otherwise;
    return st.st_mode & 0777;
}

std::string Dos::lastError() const {
    return std::strerror(error_ ? error_ : EIO);
}

int Dos::open(std::string_view name, Mode mode) {
    if (isPrinterName(name)) return openPrinter();
    if (faults.openError) return -1;
    const std::string path = resolve(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    const int fd = ::open(path.c_str(), (mode == kRead ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        critical(errno);
        return -1;
    }
    handles_[nextHandle_] = fd;
    return nextHandle_++;
}

long Dos::read(int handle, std::uint8_t* buffer, std::size_t count) {
    const auto it = handles_.find(handle);
    if (it == handles_.end() || faults.readError) return -1;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(it->second, buffer + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            critical(errno);
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long Dos::write(int handle, const std::uint8_t* buffer, std::size_t count) {
    if (const auto job = printJobs_.find(handle); job != printJobs_.end()) {
        if (faults.paperOut) {
            criticalError();
            return -1;
        }
        job->second.append(reinterpret_cast<const char*>(buffer), count);
        return static_cast<long>(count);
    }
    const auto it = handles_.find(handle);
    if (it == handles_.end() || faults.writeError) {
        error_ = EIO;
        return -1;
    }
    if (faults.readOnly) {
        error_ = EROFS;
        if (onCriticalError) onCriticalError();
        return -1;
    }
    const std::size_t asked = count;
    if (faults.freeBytes >= 0 && static_cast<long long>(count) > faults.freeBytes)
        count = static_cast<std::size_t>(faults.freeBytes);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(it->second, buffer + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == ENOSPC) break; // a full disk is a short write, as DOS reports it
            critical(errno);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    if (faults.freeBytes >= 0) faults.freeBytes -= static_cast<long long>(done);
    if (done < asked) error_ = ENOSPC;
    return static_cast<long>(done);
}

long Dos::seek(int handle, long offset, Whence whence) {
    if (printJobs_.count(handle)) return 0; // a device has no position
    const auto it = handles_.find(handle);
    if (it == handles_.end()) return -1;
    const off_t pos = ::lseek(it->second, offset, whence == kFromStart ? SEEK_SET : SEEK_END);
    return pos < 0 ? -1 : static_cast<long>(pos);
}

bool Dos::close(int handle) {
    if (const auto job = printJobs_.find(handle); job != printJobs_.end()) {
        const std::string bytes = std::move(job->second);
        printJobs_.erase(job);
        if (bytes.empty() || (printJob && printJob(bytes))) return true; // nothing to print
        criticalError(); // the spooler did not take the job
        return false;
    }
    const auto it = handles_.find(handle);
    if (it == handles_.end()) return false;
    const int rc = ::close(it->second);
    handles_.erase(it);
    own_.erase(handle);
    if (const auto p = pending_.find(handle); p != pending_.end()) {
        // A new file not committed, or the hidden name of one that has its own name now.
        if (!p->second.temporary.empty()) ::unlink(p->second.temporary.c_str());
        pending_.erase(p);
    }
    return rc == 0;
}

bool Dos::exists(std::string_view name) {
    struct stat st {};
    return ::stat(resolve(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Dos::existsUnlinked(std::string_view name) {
    struct stat st {};
    return ::lstat(resolve(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Dos::existsAsGiven(std::string_view name) const {
    struct stat st {};
    return ::stat(hostPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Dos::remove(std::string_view name) {
    if (faults.readOnly) return critical(EROFS) && false;
    const std::string path = resolve(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    if (::unlink(path.c_str()) == 0) return true;
    critical(errno);
    return false;
}

bool Dos::rename(std::string_view from, std::string_view to) {
    if (faults.readOnly) return critical(EROFS) && false;
    if (!isCreatableName(to)) return false;
    const std::string source = resolve(from);
    const std::string target = hostPath(to);
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0) return false;
    if (::lstat(resolve(to).c_str(), &st) == 0) return false; // DOS never renames over a file
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
    critical(errno);
    return false;
}

namespace {

std::optional<DirEntry> entryFor(const std::string& path, std::string name) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    DirEntry entry;
    entry.name = std::move(name);
    entry.size = static_cast<std::uint32_t>(std::min<off_t>(st.st_size, 0xFFFFFFFF));
    struct tm t {};
    ::localtime_r(&st.st_mtime, &t);
    entry.date = static_cast<std::uint16_t>(((std::max(t.tm_year - 80, 0)) << 9) |
                                            ((t.tm_mon + 1) << 5) | t.tm_mday);
    entry.time = static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    return entry;
}

} // namespace

std::optional<DirEntry> Dos::findFirst(std::string_view pattern) {
    search_.clear();
    searchAt_ = 0;
    std::string dir = root_;
    std::string pat(pattern);
    std::replace(pat.begin(), pat.end(), '\\', '/');
    if (const auto slash = pat.rfind('/'); slash != std::string::npos) {
        dir = hostPath(pat.substr(0, slash + 1));
        pat = pat.substr(slash + 1);
    }
    // One name is looked up as every other lookup is, without reading the directory when
    // it is there as given.
    if (pat.find_first_of("*?") == std::string::npos) {
        const std::string path = resolve(std::string(pattern));
        std::string name = fileNameOf(path);
        if (name.starts_with('.')) return std::nullopt;
        if (auto entry = entryFor(path, std::move(name))) search_.push_back(std::move(*entry));
        return findNext();
    }
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::nullopt;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.starts_with('.') || !matchesPattern(name, pat)) continue;
        const std::string path = dir + (dir.back() == '/' ? "" : "/") + name;
        if (auto entry = entryFor(path, name)) search_.push_back(std::move(*entry));
    }
    ::closedir(d);
    return findNext();
}

std::optional<DirEntry> Dos::findNext() {
    if (searchAt_ >= search_.size()) return std::nullopt;
    return search_[searchAt_++];
}

std::string Dos::currentDirectory() const {
    if (!faults.directoryText.empty()) return faults.directoryText;
    std::string dir = root_;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!dir.empty() && dir[0] == '/') dir.erase(0, 1);
    std::replace(dir.begin(), dir.end(), '/', '\\');
    return dir;
}

} // namespace platform
