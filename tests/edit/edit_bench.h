// Texts with a cursor mark for driving the editing commands directly, without start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/editing.h"
#include "support/test_machine.h"

// A step of a table case: one command applied to the command cursor.
using Step = std::function<Cursor(Editor&, Cursor)>;

// `marked` holds the lines with one "|" at the cursor's text column (blanks are added up to
// it when it lies behind the text). The view starts at topLine 0 with `leftColumn`.
class EditBench {
  public:
    explicit EditBench(const std::vector<std::string>& marked, int leftColumn = 0) {
        m.editor = std::make_unique<Editor>(m.fake);
        std::vector<std::string> lines = marked;
        int line = 0, column = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto bar = lines[i].find('|');
            if (bar == std::string::npos) continue;
            line = static_cast<int>(i);
            column = static_cast<int>(bar);
            lines[i].erase(bar, 1);
        }
        setLines(ed(), lines);
        ed().window.leftColumn = leftColumn;
        c = Cursor{line, column - leftColumn};
    }

    TestMachine m;
    Cursor c;

    Editor& ed() { return *m.editor; }
    int textColumn() { return c.column + ed().window.leftColumn; }

    Cursor run(const std::vector<Step>& steps) {
        for (const Step& step : steps) c = step(ed(), c);
        return c;
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (int i = 0; i <= m.editor->text.lastLine; ++i) out.push_back(m.line(i));
        return out;
    }

    // The lines with "|" at the cursor, in the form the cases are written in.
    std::vector<std::string> marked() {
        std::vector<std::string> out = lines();
        std::string& l = out[static_cast<std::size_t>(c.line)];
        const auto t = static_cast<std::size_t>(textColumn());
        if (l.size() < t) l.resize(t, ' ');
        l.insert(t, "|");
        return out;
    }
};

inline Step typing(std::uint8_t ch) {
    return [ch](Editor& ed, Cursor c) { return typeCharacter(ed, c, ch); };
}
