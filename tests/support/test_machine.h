// The fixture of scripted tests: a fresh directory, the fake machine over it, and an editor.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"

// Removes a folder and all it holds, whatever modes the tests left on it.
void removeTree(const std::string& path);

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

class TestMachine {
  public:
    TestMachine();

    TempDir dir;
    platform::Dos dos;
    platform::FakePlatform fake;
    std::unique_ptr<Editor> editor;
    std::optional<int> exitCode; // set when the program ended

    // Files in the test directory, as bytes.
    void file(const std::string& name, std::string_view bytes);
    std::string read(const std::string& name) const; // throws when missing
    bool exists(const std::string& name) const;
    std::vector<std::string> files() const; // sorted names in the directory

    TestMachine& keys(std::initializer_list<std::uint16_t> codes);
    TestMachine& type(std::string_view text);

    // Start-up with this command line; then the main loop runs until the keys are used up.
    Editor& start(const std::string& commandLine = "");
    // The same with the arguments as given, one name each.
    Editor& startWith(const std::vector<std::string>& arguments);
    // Start-up only, for tests that drive commands directly.
    Editor& load(const std::string& commandLine = "");
    Editor& loadWith(const std::vector<std::string>& arguments);
    // Runs the main loop on the started editor until the keys are used up.
    void run();

    // Screen reading: characters of a row (as bytes) and the attribute of a cell.
    std::string row(int r, int column = 0, int count = 80) const;
    std::uint8_t attrAt(int r, int column) const;
    std::string screenText() const; // all 25 rows joined by '\n', for failure messages
    // The line's 96 bytes without trailing blanks.
    std::string line(int position) const;
};

// Runs `body` in a child process, as the user nobody when this process is root (so that file
// permissions apply as they do to a user); true when its expectations held.
bool passesAsAnotherUser(const std::function<void()>& body);
inline constexpr unsigned kNobody = 65534;

// Line records from text with "\n" between lines, for building a store directly.
void setLines(Editor& ed, const std::vector<std::string>& lines);
