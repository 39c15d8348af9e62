/*
 * Gives a scripted test its own directory, a fake machine over it and an editor driven by queued
 * keys. Files are written and read in the real directory on which the Dos object is built. Loading
 * makes a new Editor and runs start-up; run() goes on with the main loop. Both stop by exception:
 * KeysExhausted when the queue is used up, ProgramExit when the program ends, whose code is kept
 * in exitCode. The screen readers then look at the video cells as they were left.
 */
#include "support/test_machine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/commands.h"
#include "text/line_store.h"

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/mivo-test-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// Some tests take the write or search bit off a folder; give it back first, or the removal
// stops there. No shell: the spooler tests point PATH at a folder without rm.
void removeTree(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads report file system errors without throwing; the destructor of
    // TempDir calls this, and an exception leaving it would end the program.
    std::error_code error;
    const auto owner = fs::perms::owner_all;
    fs::permissions(path, owner, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // The bits come back while the iterator stands on the folder, before increment() opens it.
        // Symlinks are passed over because permissions() follows them, and the target may lie
        // outside the tree.
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), owner, fs::perm_options::add, error);
    }
    fs::remove_all(path, error);
}

TempDir::~TempDir() {
    removeTree(path_);
}

bool passesAsAnotherUser(const std::function<void()>& body) {
    // fork copies unwritten stdio buffers; without this flush parent and child could both print
    // them.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The groups go before the user id: once that is given up, the process may no longer
        // change its groups. Exit code 2 makes the parent return false.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(2);
        body();
        // _exit runs no exit handlers or static destructors inherited from the parent, but it
        // flushes nothing either.
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, and EINTR just means to wait again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit code and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Members are built in the order of their declaration, so dir exists before dos uses its path, and
// it is removed after editor, fake and dos are gone.
TestMachine::TestMachine() : dos(dir.path()), fake(dos) {
    dos.faults.directoryText = "WORK";
}

void TestMachine::file(const std::string& name, std::string_view bytes) {
    std::ofstream out(dir.path() + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestMachine::read(const std::string& name) const {
    std::ifstream in(dir.path() + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("no file " + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TestMachine::exists(const std::string& name) const {
    struct stat st {};
    return ::stat((dir.path() + "/" + name).c_str(), &st) == 0;
}

std::vector<std::string> TestMachine::files() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.path().c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        ::closedir(d);
    }
    // readdir promises no order; sorting lets tests compare the list.
    std::sort(names.begin(), names.end());
    return names;
}

TestMachine& TestMachine::keys(std::initializer_list<std::uint16_t> codes) {
    fake.keys(codes);
    return *this;
}

TestMachine& TestMachine::type(std::string_view text) {
    fake.type(text);
    return *this;
}

Editor& TestMachine::load(const std::string& commandLine) {
    std::vector<std::string> words;
    std::istringstream in(commandLine);
    // Splits at white space, so a name holding a blank must go through loadWith or startWith.
    for (std::string w; in >> w;) words.push_back(w);
    return loadWith(words);
}

Editor& TestMachine::loadWith(const std::vector<std::string>& words) {
    // This destroys the editor of an earlier load, and references to it dangle.
    editor = std::make_unique<Editor>(fake);
    try {
        startUp(*editor, words);
    } catch (const platform::ProgramExit& e) {
        exitCode = e.code;
    } catch (const platform::KeysExhausted&) {
    }
    return *editor;
}

// Needs a loaded editor. It can be called again after queueing more keys and goes on from the
// state reached.
void TestMachine::run() {
    try {
        runMainLoop(*editor);
    } catch (const platform::KeysExhausted&) {
    } catch (const platform::ProgramExit& e) {
        exitCode = e.code;
    }
}

Editor& TestMachine::start(const std::string& commandLine) {
    load(commandLine);
    if (!exitCode) run();
    return *editor;
}

Editor& TestMachine::startWith(const std::vector<std::string>& arguments) {
    loadWith(arguments);
    if (!exitCode) run();
    return *editor;
}

// Cells lie row by row, 80 to a row: row 24, column 26 is cell 24 * 80 + 26 = 1946. A count that
// passes column 79 goes on into the next row.
std::string TestMachine::row(int r, int column, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += static_cast<char>(fake.video[static_cast<std::size_t>(r * 80 + column + i)].ch);
    return out;
}

std::uint8_t TestMachine::attrAt(int r, int column) const {
    return fake.video[static_cast<std::size_t>(r * 80 + column)].attr;
}

std::string TestMachine::screenText() const {
    std::string out;
    for (int r = 0; r < 25; ++r) out += row(r) + "\n";
    return out;
}

std::string TestMachine::line(int position) const {
    const std::uint8_t* rec = lineRecord(editor->text, position);
    return std::string(reinterpret_cast<const char*>(rec),
                       static_cast<std::size_t>(lineLength(rec)));
}

void setLines(Editor& ed, const std::vector<std::string>& lines) {
    startEmptyText(ed.text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            openLineGap(ed.text, static_cast<int>(i), 1);
            ed.text.table[i] = static_cast<std::uint16_t>(allocateRecord(ed.text));
        }
        std::uint8_t* rec = lineRecord(ed.text, static_cast<int>(i));
        std::memcpy(rec, lines[i].data(), std::min<std::size_t>(lines[i].size(), 96));
    }
}
