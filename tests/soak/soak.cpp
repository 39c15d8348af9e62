/*
 * Drives an editor on a fake machine with seeded random keys and checks its memory and the disk as
 * it goes. Soak::step starts an editor when there is none and runs its main loop; each key read
 * comes back through SoakPlatform to nextKey, which checks the state, refills the queue, and may
 * end the run, let the queue run dry or request a break. A fault is stored in the report and
 * thrown as SoakStop, which run catches. The random choices share one generator, so adding or
 * moving a draw changes all that follow for a given seed.
 */
#include "soak/soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "core/commands.h"
#include "core/editor.h"
#include "core/resume.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "soak/invariants.h"
#include "support/test_machine.h"

namespace {

namespace keys = platform::keys;

// Thrown out of a key read to end the run: enough keys, or something broke.
struct SoakStop {};

// Size, time and kind stand in for the content: a file rewritten with the same bytes still shows
// through its modification time.
struct FileStamp {
    long long size;
    long long modified; // nanoseconds
    bool directory;
    bool operator==(const FileStamp&) const = default;
};
using Listing = std::map<std::string, FileStamp>;

// A directory that cannot be opened gives an empty listing, just like an empty one. An entry that
// vanishes before lstat is left out, and a symbolic link is stamped itself, not its target.
Listing listing(const std::string& dir) {
    Listing out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::lstat((dir + "/" + name).c_str(), &st) != 0) continue;
        out[name] = {static_cast<long long>(st.st_size),
                     static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                     S_ISDIR(st.st_mode)};
    }
    ::closedir(d);
    return out;
}

// The names come out sorted, as the map holds them, so two results can be compared directly.
std::vector<std::string> names(const Listing& l) {
    std::vector<std::string> out;
    for (const auto& [name, stamp] : l) out.push_back(name);
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string hex(std::uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", code);
    return text;
}

// Working directory of the process for the run's length: a relative host path that bypasses
// the DOS layer lands where the check sees it.
class WorkingDirectory {
  public:
    // If getcwd fails, previous_ stays empty and the destructor leaves the directory alone. A
    // failed chdir throws, because the run would otherwise watch the wrong directory.
    explicit WorkingDirectory(const std::string& dir) {
        char buffer[4096];
        if (::getcwd(buffer, sizeof buffer)) previous_ = buffer;
        if (::chdir(dir.c_str()) != 0) throw std::runtime_error("chdir " + dir);
    }
    ~WorkingDirectory() {
        // A destructor must not throw, so a failure to go back is passed over.
        if (!previous_.empty() && ::chdir(previous_.c_str()) != 0) {
        }
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::string previous_;
};

class Soak;

// The fake machine whose key queue never runs dry by itself: it is refilled in short bursts,
// and now and then left empty so that the main loop is entered again.
class SoakPlatform : public platform::FakePlatform {
  public:
    SoakPlatform(platform::Dos& dos, Soak& soak) : FakePlatform(dos), soak_(soak) {}
    std::uint16_t readKeyEnhanced() override;
    FrameHook onFrame;

  private:
    Soak& soak_;
};

class Soak {
  public:
    Soak(const SoakOptions& options, const FrameHook& onFrame)
        : options_(options), onFrame_(onFrame), rng_(options.seed), work_(base_.path() + "/work"),
          sentinel_(base_.path() + "/sentinel"), cwd_(base_.path() + "/cwd") {
        // The three directories are siblings, so a path that climbs out of work by one level lands
        // where checkOutside looks.
        for (const std::string& dir : {work_, sentinel_, cwd_}) ::mkdir(dir.c_str(), 0755);
        std::string text = "start:  mov     ax,bx\r\n"
                           "        int     21h     ; DOS\r\n"
                           "\tjmp\tstart\r\n"
                           "\r\n"
                           "msg     db      'Hello',13,10,'$'\r\n";
        for (int i = 0; i < options.extraLines; ++i) text += "        nop\r\n";
        writeFile(work_ + "/A.ASM", text);
        writeFile(work_ + "/B.INC", "x equ 1\r\ny equ 2\r\n");
        writeFile(sentinel_ + "/KEEP.ASM", "do not touch\r\n");
        writeFile(cwd_ + "/HERE.ASM", "do not touch either\r\n");
        // The listings are taken after the starting files are written; otherwise those files would
        // count as changes.
        sentinelBefore_ = listing(sentinel_);
        cwdBefore_ = listing(cwd_);
        // Only the names are kept for the root, since other processes may change the sizes and
        // times of its entries.
        rootBefore_ = names(listing("/"));
        files_ = listing(work_);
    }

    SoakReport run() {
        const auto start = std::chrono::steady_clock::now();
        {
            // Declared first and so destroyed last: the process stays in cwd until the machine and
            // the DOS layer are gone.
            WorkingDirectory here(cwd_);
            platform::Dos dos(work_);
            dos.faults.directoryText = "WORK";
            SoakPlatform machine(dos, *this);
            machine.memoryParagraphs = options_.memoryParagraphs;
            machine.onFrame = onFrame_;
            machine_ = &machine;
            try {
                // step returns after a dry queue, an exit or a hang-up, and the loop goes on with
                // the same editor or a new one. SoakStop ends it.
                for (;;) step();
            } catch (const SoakStop&) {
            }
            dos.onCriticalError = nullptr;
            // The editor was built on the local machine, so it must go before this block ends and
            // the machine with it.
            editor_.reset();
            machine_ = nullptr;
        }
        // nextKey looks at the files only now and then, so a last look catches late changes. It is
        // left out after a fault, which keeps the first message.
        if (report_.fault.empty()) {
            try {
                checkFiles();
                checkOutside();
            } catch (const SoakStop&) {
            }
        }
        report_.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        report_.recent.assign(recent_.begin(), recent_.end());
        return report_;
    }

    // Called by the machine for each key the editor asks for.
    void nextKey() {
        // Checking before the key limit is tested means that the effect of the last key is
        // examined too.
        if (editor_) checkEditor();
        if (report_.keys >= options_.keys) throw SoakStop{};
        if (machine_->keyQueue.empty()) {
            // Running dry is allowed only in the main loop, where step catches the exception and
            // enters the loop again.
            if (inMainLoop_ && below(8) == 0) {
                note("[dry]");
                ++report_.dryRuns;
                throw platform::KeysExhausted{};
            }
            // below(6) gives 0 to 5, so a burst has 1 to 6 keys.
            const int burst = 1 + static_cast<int>(below(6));
            for (int i = 0; i < burst; ++i) machine_->keyQueue.push_back(randomKey());
        }
        // Start-up reads few keys (its notices and the file list): half the start-ups that read
        // one meet a break at their first read, later reads now and then.
        const bool startUpBreak = !inMainLoop_ && below(startUpReads_++ == 0 ? 2 : 8) == 0;
        // A break returns without counting a key, so the limit on keys covers only those handed
        // over.
        if (inMainLoop_ ? below(4000) == 0 : startUpBreak) {
            // The read runs the break hook first; the key waits for the next read.
            note(inMainLoop_ ? "[break]" : "[break during start-up]");
            ++report_.breaks;
            if (!inMainLoop_) ++report_.startUpBreaks;
            machine_->breakPending = true;
            return;
        }
        ++report_.keys;
        if (options_.progress && report_.keys % 100000 == 0)
            std::fprintf(stderr, "%llu keys, %zu files\n",
                         static_cast<unsigned long long>(report_.keys), files_.size());
        // The front of the queue is noted before the base class takes it, so the key that led to a
        // fault is already in the list.
        note(hex(machine_->keyQueue.front()));
    }

  private:
    void step() {
        if (!editor_) start();
        // Set only after start has returned, because nextKey treats reads during start-up
        // differently.
        inMainLoop_ = true;
        try {
            runMainLoop(*editor_);
        } catch (const platform::KeysExhausted&) {
            // The editor survives a dry queue, so it is checked here and the next step continues
            // with it.
            checkEditor();
        } catch (const platform::ProgramExit&) {
            note("[exit]");
            stop();
        }
        // After an exit, stop has cleared onHangUp, so a hang-up cannot reach an editor that is
        // gone. The draw stands before that test and is made either way.
        if (inMainLoop_ && below(500) == 0 && machine_->onHangUp) {
            note("[hang-up]");
            ++report_.hangUps;
            machine_->onHangUp();
            stop();
        }
    }

    void start() {
        std::vector<std::string> words;
        // The starts take turns: 0 opens A.ASM, 1 gives no file name, and 2 picks one of the files
        // now in the directory, whatever the editor has made of it.
        const std::uint64_t kind = report_.restarts % 3;
        if (kind == 0) words = {"A.ASM"};
        if (kind == 2) {
            const std::vector<std::string> present = names(files_);
            // With no file left the words stay empty; below(0) would divide by zero.
            if (!present.empty())
                words = {present[below(static_cast<std::uint32_t>(present.size()))]};
        }
        note("[start " + (words.empty() ? std::string("workspace") : words[0]) + "]");
        inMainLoop_ = false;
        startUpReads_ = 0;
        editor_ = std::make_unique<Editor>(*machine_);
        try {
            startUp(*editor_, words);
        } catch (const platform::ProgramExit&) {
            note("[exit during start-up]");
            stop();
            // stop has raised restarts, so this new attempt uses the next kind of start.
            start();
        } catch (const ResumeMainLoop&) {
            fail("a command's abandonment escaped start-up");
        } catch (const platform::KeysExhausted&) {
            throw;
        } catch (...) {
            fail("an exception escaped start-up");
        }
    }

    // Checks the disk, then takes the editor down. The hooks are cleared before the editor they
    // may refer to is destroyed, and keys left over from a burst are dropped so that the next
    // editor does not get them.
    void stop() {
        checkFiles();
        checkOutside();
        if (!report_.fault.empty()) throw SoakStop{};
        machine_->dos.onCriticalError = nullptr;
        machine_->onBreak = nullptr;
        machine_->onHangUp = nullptr;
        machine_->breakPending = false;
        machine_->keyQueue.clear();
        editor_.reset();
        ++report_.restarts;
    }

    // Does not return: callers rely on the throw to leave whatever they were doing.
    void fail(const std::string& what) {
        report_.fault = what;
        throw SoakStop{};
    }

    // Both checks run without their optional flag, so the line limit and the cursor's place on the
    // view are not tested here.
    void checkEditor() {
        const Editor& ed = *editor_;
        if (std::string f = lineStoreFault(ed); !f.empty()) fail(f);
        if (std::string f = windowFault(ed); !f.empty()) fail(f);
        if (machine_->dos.openHandles() > 4)
            fail("file handles pile up: " + std::to_string(machine_->dos.openHandles()));
        report_.largestText = std::max(report_.largestText, ed.text.lastLine + 1);
        report_.highestHeapTop = std::max(report_.highestHeapTop, ed.text.heapTop);
        // The directory fills with files; a look every few keys still sees each save.
        if (report_.keys % 8 == 0) checkFiles();
    }

    // Compares the directory with the previous look. Several saves of one file between two looks
    // count as one write, and a file that was deleted and comes back counts as new.
    void checkFiles() {
        Listing now = listing(work_);
        for (const auto& [name, stamp] : now) {
            if (stamp.directory) fail("a directory appeared in the test directory: " + name);
            const auto it = files_.find(name);
            if (it == files_.end() || !(it->second == stamp)) {
                ++report_.fileWrites;
                // The set keeps each name once, even after the file is deleted, whereas fileWrites
                // counts every change seen.
                written_.insert(name);
            }
        }
        // The new listing becomes the base for the next look, and start picks its file names from
        // it.
        files_ = std::move(now);
        report_.filesWritten = written_.size();
    }

    void checkOutside() {
        const Listing base = listing(base_.path());
        // The expected names are in alphabetical order because names returns them sorted.
        if (names(base) != std::vector<std::string>{"cwd", "sentinel", "work"})
            return fail("an entry appeared beside the test directory");
        if (listing(sentinel_) != sentinelBefore_) return fail("the sentinel directory changed");
        if (listing(cwd_) != cwdBefore_) return fail("the working directory changed");
        if (names(listing("/")) != rootBefore_) return fail("the root directory changed");
    }

    // Gives 0 to n - 1; n must not be 0.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(rng_() % n); }

    void note(const std::string& event) {
        recent_.push_back(event);
        // Only the latest 120 events are kept, so a long run does not grow the list.
        if (recent_.size() > 120) recent_.pop_front();
    }

    // Out of 100 draws about 30 are command keys, 32 typed text, 20 dialog answers, 10 Alt or Ctrl
    // letters, 2 pastes and 6 arbitrary codes.
    std::uint16_t randomKey() {
        static constexpr std::uint16_t kAnswers[] = {
            keys::kEsc,   keys::kEnter,     keys::kUp,  keys::kDown,        keys::kLeft,
            keys::kRight, keys::kHome,      keys::kEnd, keys::kPgUp,        keys::kPgDn,
            keys::kTab,   keys::kBackspace, keys::kF2,  keys::kKeypadEnter, keys::kDel};
        static constexpr std::string_view kLetters = "ynsYNS0123456789abcxzABC.";
        const std::uint32_t kind = below(100);
        if (kind < 30) {
            const auto& table = commandKeyTable();
            for (;;) {
                const std::uint16_t key =
                    table[below(static_cast<std::uint32_t>(table.size()))].key;
                if (key == keys::kAltX && below(20) != 0) continue; // leave now and then only
                report_.commandKeys.insert(key);
                ++report_.commandKeyCount;
                return key;
            }
        }
        if (kind < 62) {
            static constexpr std::string_view kText = "mov ax,bx ; int 21h [si+2] 'db' 0FFh ";
            if (below(3) == 0)
                return keys::typed(static_cast<std::uint8_t>(kText[below(kText.size())]));
            if (below(20) == 0) return static_cast<std::uint8_t>(0x80 + below(0x80));
            // 0x20 + below(0x5F) covers 0x20 to 0x7E, the printable ASCII characters.
            return keys::typed(static_cast<std::uint8_t>(0x20 + below(0x5F)));
        }
        if (kind < 82) {
            if (below(2) == 0) return kAnswers[below(std::size(kAnswers))];
            return keys::typed(static_cast<std::uint8_t>(kLetters[below(kLetters.size())]));
        }
        if (kind < 92) {
            const char letter = static_cast<char>('a' + below(26));
            if (below(2) == 0) return keys::altKey(letter);
            // A Ctrl letter has its scan code in the high byte and its low five bits below: 'c' is
            // 0x63 and gives 0x03.
            return static_cast<std::uint16_t>(
                (keys::scanCodeFor(static_cast<std::uint8_t>(letter)) << 8) | (letter & 0x1F));
        }
        if (kind < 94) {
            static constexpr std::string_view kPastes[] = {"abc", "mov ax,1\r\nint 21h\r\n",
                                                           "\t\x1b\x01\n", ""};
            // The text is set when the key is drawn, not when it is read, so of two pastes in one
            // burst both find the later text.
            machine_->paste = std::string(kPastes[below(std::size(kPastes))]);
            return platform::kPasteKey;
        }
        // Keeps the low 16 bits of the draw, so codes that belong to no key turn up as well.
        return static_cast<std::uint16_t>(rng_());
    }

    SoakOptions options_;
    FrameHook onFrame_;
    std::mt19937 rng_;
    // Must stay above work_, sentinel_ and cwd_: members are initialised in the order of
    // declaration, and their paths are built from this one.
    TempDir base_;
    std::string work_, sentinel_, cwd_;
    Listing sentinelBefore_, cwdBefore_, files_;
    std::vector<std::string> rootBefore_;
    // Not owned: it points to the local machine in run and is null outside that block.
    SoakPlatform* machine_ = nullptr;
    std::unique_ptr<Editor> editor_;
    bool inMainLoop_ = false;
    SoakReport report_;
    std::deque<std::string> recent_;
    int startUpReads_ = 0; // keys start-up has asked for
    std::set<std::string> written_;
};

std::uint16_t SoakPlatform::readKeyEnhanced() {
    // The frame is shown before nextKey, which may throw, so the hook also sees the screen at
    // which the run ends.
    if (onFrame) onFrame(video, cursor);
    soak_.nextKey();
    return FakePlatform::readKeyEnhanced();
}

} // namespace

SoakReport runSoak(const SoakOptions& options, const FrameHook& onFrame) {
    Soak soak(options, onFrame);
    return soak.run();
}

std::string describe(const SoakReport& r, const SoakOptions& options) {
    auto n = [](std::uint64_t v) { return std::to_string(v); };
    // Holds the elapsed seconds with one decimal; the keys per second are worked out separately
    // below.
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", r.seconds);
    std::string out;
    out += "seed            " + n(options.seed) + "\n";
    out += "keys            " + n(r.keys) + "\n";
    out += "seconds         " + std::string(rate) + "\n";
    // A run of 5000 keys in 2.5 seconds gives 2000; a time of zero gives 0 instead of a division
    // by zero.
    out += "keys per second " +
           n(r.seconds > 0 ? static_cast<std::uint64_t>(r.keys / r.seconds) : 0) + "\n";
    out += "files written   " + n(r.filesWritten) + " names, " + n(r.fileWrites) + " writes\n";
    out += "largest text    " + n(static_cast<std::uint64_t>(r.largestText)) + " lines, heap use " +
           n(static_cast<std::uint64_t>(r.highestHeapTop)) + " records at most\n";
    // The first number counts different keys, the presses count repeats too.
    out += "commands hit    " + n(r.commandKeys.size()) + " of " + n(commandKeyTable().size()) +
           " table keys, " + n(r.commandKeyCount) + " presses\n";
    out += "restarts        " + n(r.restarts) + " (dry runs " + n(r.dryRuns) + ", breaks " +
           n(r.breaks) + ", " + n(r.startUpBreaks) + " of them during start-up, hang-ups " +
           n(r.hangUps) + ")\n";
    if (!r.fault.empty()) {
        // The key count and the recent events are added only after a fault, and the seed above
        // them lets the run be repeated.
        out += "FAULT after key " + n(r.keys) + ": " + r.fault + "\nlast keys:";
        for (const std::string& k : r.recent) out += " " + k;
        out += "\n";
    }
    return out;
}
