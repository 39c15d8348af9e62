// Linux texts (LF alone ends a line) next to DOS texts, and the notice of lines shown cut at 96.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "text/files.h"
#include "windows/windows.h"

namespace {

namespace k = platform::keys;

std::vector<std::string> allLines(TestMachine& m) {
    std::vector<std::string> out;
    for (int i = 0; i <= m.editor->text.lastLine; ++i) out.push_back(m.line(i));
    return out;
}

std::string numbered(int n, const char* lineEnd) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += "        mov ax," + std::to_string(i) + lineEnd;
    return out;
}

} // namespace

// A file with LF line ends loaded as one line cut at 96, and F2 wrote that line back.
TEST(LineEndFault, AnLfOnlyFileLoadsAsItsLinesAndSavesWithLf) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        LineEnd lineEnd;   // of new lines
        std::string saved; // after "x" typed at the start and F2
    } cases[] = {
        {"LF only", "ab\ncd\n\nef\n", {"ab", "cd", "", "ef", ""}, LineEnd::Lf, "xab\ncd\n\nef\n"},
        {"LF only, no final break", "ab\ncd", {"ab", "cd"}, LineEnd::Lf, "xab\ncd"},
        {"one CR LF among LF lines",
         "ab\ncd\r\nef",
         {"ab", "cd", "ef"},
         LineEnd::CrLf,
         "xab\ncd\r\nef"},
        {"CR alone", "ab\rcd\r", {"ab", "cd", ""}, LineEnd::Cr, "xab\rcd\r"},
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd", ""}, LineEnd::CrLf, "xab\r\ncd\r\n"},
        // typing on a last line that holds text opens a line below it
        {"no line end at all", "ab", {"ab"}, LineEnd::CrLf, "xab\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        m.file("A.ASM", c.bytes);
        m.type("x").keys({k::kF2});
        Editor& ed = m.load("A.ASM");
        EXPECT_EQ(allLines(m), c.lines);
        EXPECT_EQ(ed.window.lineEnd, c.lineEnd);
        m.run();
        EXPECT_EQ(m.read("A.ASM"), c.saved);
        EXPECT_EQ(m.read("A.BAK"), c.bytes);
    }
}

TEST(LineEndFault, FortyLinesSaveByteForByteAfterAnUndoneEdit) {
    TestMachine m;
    const std::string text = numbered(40, "\n");
    m.file("A.ASM", text);
    m.type("zz").keys({k::kAltBackspace, k::kAltBackspace, k::kF2});
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(ed.text.lastLine + 1, 41);
    EXPECT_FALSE(ed.window.modified);
    EXPECT_EQ(m.read("A.ASM"), text);
}

TEST(LineEndFault, TheConventionStaysWithTheWindow) {
    TestMachine m;
    m.file("A.ASM", "ab\ncd\n");
    m.file("ONE.ASM", "one");
    Editor& ed = m.load("A.ASM");
    ASSERT_EQ(ed.window.lineEnd, LineEnd::Lf);

    // Through the slot, as a window switch and the workspace keep it.
    EXPECT_EQ(decodeSlot(encodeSlot(ed.window)).lineEnd, LineEnd::Lf);
    EXPECT_EQ(decodeSlot(SlotRecord{}).lineEnd, LineEnd::CrLf);
    WindowState cr = ed.window;
    cr.lineEnd = LineEnd::Cr;
    EXPECT_EQ(decodeSlot(encodeSlot(cr)).lineEnd, LineEnd::Cr);
    // A file that shows no line end keeps the window's.
    ed.window = decodeSlot(encodeSlot(ed.window));
    EXPECT_EQ(loadFile(ed, "ONE.ASM"), FileStatus::Done);
    EXPECT_EQ(ed.window.lineEnd, LineEnd::Lf);
    EXPECT_EQ(loadFile(ed, "A.ASM"), FileStatus::Done);

    // Save File As writes the new file as the old one was written.
    ed.window.modified = true;
    EXPECT_EQ(saveTextAs(ed, "B.ASM"), FileStatus::Done);
    EXPECT_EQ(m.read("B.ASM"), "ab\ncd\n");
}

TEST(LineCutFault, TheLoadSaysHowManyLinesAreShownCut) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string notice; // "" for none
        std::string second = "";
    } cases[] = {
        {"two long", std::string(97, 'a') + "\r\n" + std::string(120, 'b') + "\r\nshort\r\n",
         "2 lines are longer than 96 columns and shown cut;",
         "they are saved whole unless they are changed"},
        {"one long, in a Linux text", "ok\n" + std::string(100, 'c') + "\n",
         "1 line is longer than 96 columns and shown cut;",
         "it is saved whole unless it is changed"},
        {"past the most a line keeps", std::string(70000, 'd') + "\r\n",
         "1 line was longer than 96 columns and was cut"},
        {"exactly 96", std::string(96, 'a') + "\r\n", ""},
        {"only blanks past 96", std::string(96, 'a') + "    \t\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        m.file("A.ASM", c.bytes);
        m.load("A.ASM"); // no key: a notice stops the run inside it
        const std::string row = m.row(9, 13, static_cast<int>(c.notice.size()));
        if (c.notice.empty()) {
            EXPECT_EQ(m.screenText().find(" cut"), std::string::npos) << m.screenText();
        } else {
            EXPECT_EQ(row, c.notice);
            const int keyRow = c.second.empty() ? 11 : 12;
            if (!c.second.empty()) {
                EXPECT_EQ(m.row(10, 13, static_cast<int>(c.second.size())), c.second);
            }
            EXPECT_EQ(m.row(keyRow, 13, 26), " Press any key to continue");
        }
    }
}

TEST(LineCutFault, AKeyEndsTheNoticeAndEditingBegins) {
    TestMachine m;
    m.file("A.ASM", std::string(100, 'a') + "\r\n");
    m.keys({k::kEnter}); // taken by the notice, not by the editor
    Editor& ed = m.start("A.ASM");
    EXPECT_EQ(ed.text.lastLine, 1);
    EXPECT_EQ(m.row(2, 0, 80), std::string(80, 'a'));
    EXPECT_EQ(m.screenText().find("shown cut"), std::string::npos);
}
