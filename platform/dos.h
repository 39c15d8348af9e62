// DOS file and directory services over a POSIX directory. A name is the host's, exactly as
// given; looking one up that is not there takes the one entry that differs only in case, so
// that DOS habits (TEST.ASM typed as test.asm) still work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DirEntry {
    std::string name; // as it is on disk
    std::uint32_t size = 0;
    std::uint16_t date = 0; // DOS packed date
    std::uint16_t time = 0; // DOS packed time
};

// Which file a name held, and which write it last had: what tells another process's write.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t seconds = 0, nanoseconds = 0; // last change
    bool operator==(const FileStamp&) const = default;
};

class Dos {
  public:
    // `root` is the host directory that stands for the current DOS directory.
    explicit Dos(std::string root);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    enum Mode { kRead = 0, kReadWrite = 2 };
    enum Whence { kFromStart = 0, kFromEnd = 2 };

    // Handle of the file of exactly this name, or -1; an existing one is emptied.
    int create(std::string_view name);
    int open(std::string_view name, Mode mode);                            // handle, or -1
    long read(int handle, std::uint8_t* buffer, std::size_t count);        // -1 on error
    long write(int handle, const std::uint8_t* buffer, std::size_t count); // short: disk full
    long seek(int handle, long offset, Whence whence);                     // new position or -1
    bool close(int handle);
    bool remove(std::string_view name);
    bool exists(std::string_view name);              // a regular file of that name, readable or not
    bool existsAsGiven(std::string_view name) const; // the same, for this spelling alone
    bool existsUnlinked(std::string_view name); // the same as exists, and no link stands for it
    bool rename(std::string_view from, std::string_view to);
    // The host file a DOS name stands for, found whatever its case.
    std::string resolvedPath(std::string_view name) { return resolve(name); }
    // The name as it is on disk: the one entry that differs only in case when there is no
    // exact one; else the name as given.
    std::string nameOnDisk(std::string_view name);
    // Names looked up only as given, never by reading the directory: the editor's own files.
    std::set<std::string, std::less<>> exactNames;

    // Handle of a new file, or -1 when the name exists in any case: an existing file is never
    // replaced, not even one made at the same moment (an emergency copy relies on that). A
    // link in the name's place counts as a file and is never followed.
    int createNew(std::string_view name, unsigned mode = 0644);

    // The file a save writes. Where `name` leads through symbolic links, a new file is made
    // beside that file, with the old one's permission bits, and its owner and group where the
    // process may set them; commit() flushes it to the disk and renames it over the old one,
    // which first becomes `backup` (exactly that name) beside it when `backup` is not empty
    // (errors ignored).
    // Until then the old file is untouched. With `inPlace` the old file itself is written
    // instead (its directory takes no new file): no backup, and a failure damages it.
    int createReplacing(std::string_view name, std::string_view backup, bool inPlace = false);
    // False when a new file cannot be made beside the one `name` leads to.
    bool directoryWritable(std::string_view name);
    // Ends the write of a file from createReplacing() or createUnnamed(): flushed to the disk
    // and, for createReplacing(), put in place of the old file; any other handle is closed.
    // False when that failed; the old file is then as it was.
    bool commit(int handle);
    // Closes without keeping what was written: the old file stays as it was.
    void discard(int handle);

    // A file that no name leads to yet, in `directory` ("" the current one): a copy that is
    // cut off is never seen under a name. linkNew() flushes it to the disk and gives it
    // `name` when no file of that name exists in any case (false with EEXIST when one does);
    // commit() or close() end it.
    int createUnnamed(std::string_view directory, unsigned mode);
    bool linkNew(int handle, std::string_view name);
    // False when `name` is a file (or leads to one) that this process may not write.
    bool mayWrite(std::string_view name);
    // `bytes` into `name` through a new file beside it that is then renamed into place, so a
    // failed write leaves the old file and a link in its place is replaced, not followed.
    bool replaceFile(std::string_view name, const std::uint8_t* bytes, std::size_t count);

    // A work file of the editor's own, held open for the run: `name` itself, never through a
    // link, locked, emptied and made 0600, when no other process holds it and it is this
    // user's own and private (`named` is then set); else a private file that no name leads
    // to. -1 when neither can be made.
    int openOwnFile(std::string_view name, bool& named);
    // `name` itself for reading and writing, created when missing, never through a link (one
    // in its place is replaced by a new file): the editor's own files that outlive a command.
    // -1 when the name holds a directory, a file that is not a regular one, or one that is
    // another user's; one of this user's that others could read is replaced by a new file.
    int openOwnName(std::string_view name);
    // `name` itself for reading, never through a link, and only a regular file of this user's
    // own: what another user put there is never read as the editor's.
    int openOwnForReading(std::string_view name);
    bool truncate(int handle); // length 0, position 0
    // Closes it; the named file is deleted too, unless the name no longer leads to it.
    void closeOwnFile(int handle, std::string_view name, bool named);

    // The file `name` itself holds now, never followed through a link; none when missing.
    std::optional<FileStamp> stamp(std::string_view name);
    // The file `name` leads to through links, with its last modification instead of its last
    // change: what tells that another program wrote or replaced a text. None when missing.
    std::optional<FileStamp> contentStamp(std::string_view name);
    std::optional<FileStamp> contentStamp(int handle); // of an open file

    // The system's text for why the last call failed (a short write is a full disk).
    std::string lastError() const;
    int lastErrno() const { return error_; }
    // The permission bits of the file `name` leads to, or `otherwise` when there is none.
    unsigned permissions(std::string_view name, unsigned otherwise);

    // Regular files whose names do not start with ".", as they are on disk. `pattern` is
    // "*.*" or a name, possibly with "*" and "?"; a name without them is looked up as open
    // does, without reading the directory when it is there as given.
    std::optional<DirEntry> findFirst(std::string_view pattern);
    std::optional<DirEntry> findNext();

    char currentDrive() const { return 'C'; }
    // The current directory without drive and leading "\", as DOS reports it.
    std::string currentDirectory() const;
    const std::string& root() const { return root_; }
    std::string hostPath(std::string_view name) const; // where a DOS name lands on the host
    // Handles left open by commands; the work files held for the run do not count.
    int openHandles() const {
        return static_cast<int>(handles_.size() - own_.size() + printJobs_.size());
    }

    // Device faults (read-only medium, I/O error) go through this hook before the call fails,
    // as DOS calls its critical-error handler.
    std::function<void()> onCriticalError;

    // The printer device "PRN": the bytes written from opening it to closing it are one job,
    // handed to `printJob` at the close. Without a spooler (`printerReady` false or unset) it
    // cannot be opened: a printer that is not ready, a critical error.
    std::function<bool()> printerReady;
    std::function<bool(std::string_view job)> printJob;

    // Faults a test can set. freeBytes < 0 means unlimited.
    struct Faults {
        long long freeBytes = -1;
        bool writeError = false;      // every write fails with an error
        bool readError = false;       // every read fails with an error
        bool openError = false;       // opening fails, as for a file without read permission
        bool readOnly = false;        // creating or writing is a critical error
        bool writeDenied = false;     // existing files lack write permission
        bool directoryDenied = false; // no new file can be made beside the text
        bool syncError = false;       // flushing a written file to the disk fails
        bool paperOut = false;        // every write to PRN is a critical error
        std::string directoryText;    // overrides currentDirectory() when not empty
    } faults;

  private:
    // The host path of the name as given when that is there (or is one of exactNames), else
    // of the one entry that differs from it only in case, else of the name as given.
    std::string resolve(std::string_view name);
    bool critical(int error);
    int keep(int fd);
    bool refuseCreate(std::string_view name);
    void criticalError();
    int openPrinter();
    int error_ = 0;
    std::string root_;
    std::map<int, int> handles_; // DOS handle -> fd
    std::set<int> own_;          // handles of openOwnFile
    struct Pending {
        std::string target;    // the file to replace; "" for an unnamed file
        std::string temporary; // the new file's name until commit; "" when it has none
        std::string backup;    // "" for none
        bool inPlace = false;
    };
    std::map<int, Pending> pending_; // handles of createReplacing and createUnnamed
    bool sync(int handle);
    std::map<int, std::string> printJobs_; // DOS handle of PRN -> the job so far
    int nextHandle_ = 5;
    std::vector<DirEntry> search_;
    std::size_t searchAt_ = 0;
};

// DOS refuses to create a name holding any of < > | " ? *.
bool isCreatableName(std::string_view name);
bool isPrinterName(std::string_view name); // "PRN" in any case, also written "PRN."
bool matchesPattern(std::string_view name, std::string_view pattern);

} // namespace platform
