// A text file loaded through start-up, keys run through the main loop, and readers for the
// search commands' screen and state.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_machine.h"

namespace search_test {

namespace keys = platform::keys;
using keys::typed;

using keys::kAltE;
using keys::kAltJ;
using keys::kCtrlF5;
using keys::kShiftF5;
using keys::kSpace;

using Keys = std::vector<std::uint16_t>;

inline Keys text(std::string_view s) {
    Keys k;
    for (char ch : s) k.push_back(typed(static_cast<std::uint8_t>(ch)));
    return k;
}
inline Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Stage {
    Keys keys;
    std::function<void()> check = [] {};
};

struct SearchFixture : ::testing::Test {
    TestMachine m;

    Editor& open(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        m.file("T.ASM", text);
        m.load("T.ASM");
        return *m.editor;
    }
    Editor& ed() { return *m.editor; }
    // Keys through the main loop, until they are used up.
    void run(const Keys& codes) {
        m.fake.keyQueue.insert(m.fake.keyQueue.end(), codes.begin(), codes.end());
        m.run();
    }
    // Each stage's keys, then its check on the screen they leave, while the command that
    // read them may still be waiting for the next stage's keys.
    void play(std::vector<Stage> stages) {
        std::size_t next = 1;
        m.fake.onQueueEmpty = [&] {
            if (next >= stages.size()) return;
            stages[next - 1].check();
            const Keys& k = stages[next].keys;
            m.fake.keyQueue.insert(m.fake.keyQueue.end(), k.begin(), k.end());
            ++next;
        };
        run(stages.front().keys);
        m.fake.onQueueEmpty = nullptr;
        stages.back().check();
    }
    void at(int line, int textColumn) {
        WindowState& w = ed().window;
        w.cursorLine = line;
        w.leftColumn = textColumn > 79 ? textColumn - 79 : 0;
        w.cursorColumn = textColumn - w.leftColumn;
    }
    // Line position and text column of the cursor as the view last recorded it.
    std::pair<int, int> cursor() {
        const WindowState& w = ed().window;
        return {w.cursorLine, w.cursorColumn + w.leftColumn};
    }
    std::string bottom() const { return m.row(24); }
    void setEntry(SearchState::History& h, int i, const std::string& text) {
        SearchState::Entry& e = h[static_cast<std::size_t>(i)];
        e = SearchState::blankEntry();
        std::copy(text.begin(), text.end(), e.begin());
        if (text.size() < 24) e[text.size()] = 0;
    }
    std::string entryText(const SearchState::Entry& e) const {
        std::string s(e.begin(), e.begin() + 24);
        return s.substr(0, s.find('\0'));
    }
};

} // namespace search_test
