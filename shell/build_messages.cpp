#include "shell/build_messages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "core/editor.h"
#include "screen/view.h"
#include "ui/ui.h"
#include "windows/windows.h"

namespace {

constexpr int kMessageRow = 4;  // a message's line shows on the fifth text row...
constexpr int kLastColumn = 95; // ...at its column, within the record

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::string_view skipBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The number at the start of s, which then loses it; none without a digit.
std::optional<int> takeNumber(std::string_view& s) {
    std::size_t n = 0;
    long value = 0;
    while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) {
        value = std::min(value * 10 + (s[n] - '0'), 1L << 30);
        ++n;
    }
    if (n == 0) return std::nullopt;
    s.remove_prefix(n);
    return static_cast<int>(value);
}

// A name a build writes in front of a place: a path without blanks.
bool looksLikeFile(std::string_view file) {
    return !file.empty() && file.find_first_of(" \t") == std::string_view::npos;
}

// Lines that carry a place but report nothing: notes, context, make's recipe lines.
bool isStop(std::string_view text) {
    constexpr std::array<std::string_view, 5> kNotStops = {"note:", "info:", "remark:", "...",
                                                           "recipe for target"};
    return std::none_of(kNotStops.begin(), kNotStops.end(),
                        [&](std::string_view lead) { return startsWithNoCase(text, lead); });
}

// "FILE(LINE)" and the message behind it: with ":" after the ")" as MASM writes it, or behind
// a "**Error** " lead as TASM writes it.
std::optional<BuildMessage> parenthesised(std::string_view line, bool led) {
    const auto open = line.find('(');
    if (open == std::string_view::npos || !looksLikeFile(line.substr(0, open))) return {};
    std::string_view rest = line.substr(open + 1);
    const std::optional<int> number = takeNumber(rest);
    if (!number || rest.empty() || rest.front() != ')') return {};
    rest = skipBlanks(rest.substr(1));
    if (!rest.empty() && rest.front() == ':')
        rest = skipBlanks(rest.substr(1));
    else if (!led)
        return {};
    return BuildMessage{std::string(line.substr(0, open)), *number, 0, std::string(rest)};
}

// "FILE:LINE:" or "FILE:LINE:COLUMN:" and the message behind it.
std::optional<BuildMessage> colonForm(std::string_view line) {
    for (auto colon = line.find(':'); colon != std::string_view::npos;
         colon = line.find(':', colon + 1)) {
        const std::string_view file = line.substr(0, colon);
        if (!looksLikeFile(file)) return {}; // a later colon has blanks in front of it too
        std::string_view rest = line.substr(colon + 1);
        const std::optional<int> number = takeNumber(rest);
        if (!number || rest.empty() || rest.front() != ':') continue;
        rest.remove_prefix(1);
        std::string_view afterColumn = rest;
        int column = 0;
        if (const std::optional<int> c = takeNumber(afterColumn);
            c && !afterColumn.empty() && afterColumn.front() == ':') {
            column = *c;
            rest = afterColumn.substr(1);
        }
        return BuildMessage{std::string(file), *number, column, std::string(skipBlanks(rest))};
    }
    return {};
}

// "make[1]: Entering directory '/x'" (or gmake's): the directory, and whether it is entered.
std::optional<std::pair<std::string, bool>> directoryChange(std::string_view line) {
    std::string_view program = line.substr(0, line.find(':'));
    if (const auto bracket = program.find('['); bracket != std::string_view::npos)
        program = program.substr(0, bracket);
    if (!program.ends_with("make")) return {};
    for (const auto& [words, entering] :
         {std::pair<std::string_view, bool>{": Entering directory ", true},
          std::pair<std::string_view, bool>{": Leaving directory ", false}}) {
        const auto at = line.find(words);
        if (at == std::string_view::npos) continue;
        std::string_view quoted = line.substr(at + words.size());
        if (quoted.size() < 2) return {};
        quoted.remove_prefix(1); // ` or '
        if (quoted.back() == '\'') quoted.remove_suffix(1);
        return std::pair{std::string(quoted), entering};
    }
    return {};
}

std::optional<BuildMessage> located(std::string_view line) {
    constexpr std::array<std::string_view, 3> kLeads = {"**Error** ", "**Warning** ", "**Fatal** "};
    for (std::string_view lead : kLeads) {
        if (!line.starts_with(lead)) continue;
        std::optional<BuildMessage> m = parenthesised(skipBlanks(line.substr(lead.size())), true);
        if (m) m->text = std::string(lead) + m->text;
        return m;
    }
    // gcc's "In file included from" and the context lines it indents are no messages.
    if (line.empty() || line.front() == ' ' || line.front() == '\t') return {};
    if (std::optional<BuildMessage> m = colonForm(line)) return m;
    return parenthesised(line, false);
}

// The file as the editor names it: below the build's directory, relative to it.
std::string placed(std::string file, const std::vector<std::string>& entered,
                   std::string_view directory) {
    if (file.front() != '/' && !entered.empty()) file = entered.back() + "/" + file;
    std::string prefix(directory);
    if (prefix.empty() || prefix.back() != '/') prefix += '/';
    if (file.starts_with(prefix)) file.erase(0, prefix.size());
    while (file.starts_with("./")) file.erase(0, 2);
    return file;
}

// The lines a file holds as the loader counts them: CR LF, CR and LF each end one.
int lineCount(platform::Dos& dos, const std::string& name) {
    const int handle = dos.open(name, platform::Dos::kRead);
    if (handle < 0) return 0;
    int ends = 0;
    bool textAfterEnd = false, afterCr = false;
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        const long n = dos.read(handle, buffer.data(), buffer.size());
        if (n <= 0) break;
        for (long i = 0; i < n; ++i) {
            const std::uint8_t b = buffer[static_cast<std::size_t>(i)];
            if (b == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = b == '\r';
            if (b == '\r' || b == '\n') {
                ++ends;
                textAfterEnd = false;
            } else {
                textAfterEnd = true;
            }
        }
    }
    dos.close(handle);
    return std::max(ends + (textAfterEnd ? 1 : 0), 1);
}

bool holdsFile(Editor& ed, const std::string& windowFile, const std::string& path) {
    return !windowFile.empty() && ed.machine.dos.resolvedPath(windowFile) == path;
}

Cursor placeCursorAt(Editor& ed, int line, int column) {
    WindowState& w = ed.window;
    Cursor c{std::clamp(line, 0, ed.text.lastLine), 0};
    const int t = std::clamp(column, 0, kLastColumn);
    w.leftColumn = t < platform::kColumns ? 0 : std::min(16, t - (platform::kColumns - 1));
    c.column = t - w.leftColumn;
    if (c.line < w.topLine || c.line >= w.topLine + kTextRows)
        w.topLine = std::max(0, c.line - kMessageRow);
    return settleCursorLine(ed, c);
}

} // namespace

std::vector<BuildMessage> parseBuildMessages(std::string_view output, std::string_view directory) {
    std::vector<BuildMessage> out;
    std::vector<std::string> entered;
    while (!output.empty()) {
        const auto end = output.find('\n');
        std::string_view line = output.substr(0, end);
        output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // What a carriage return wrote over is gone from the terminal too.
        if (const auto cr = line.rfind('\r'); cr != std::string_view::npos)
            line.remove_prefix(cr + 1);

        if (const auto change = directoryChange(line)) {
            if (change->second)
                entered.push_back(change->first);
            else if (!entered.empty())
                entered.pop_back();
            continue;
        }
        std::optional<BuildMessage> m = located(line);
        if (!m || m->line <= 0 || !isStop(m->text)) continue;
        m->file = placed(std::move(m->file), entered, directory);
        if (!m->file.empty()) out.push_back(std::move(*m));
    }
    return out;
}

bool goToNextBuildMessage(Editor& ed, Cursor& c) {
    BuildState& build = ed.build;
    platform::Dos& dos = ed.machine.dos;
    while (build.next < build.messages.size()) {
        const BuildMessage m = build.messages[build.next++];
        // A window holds a name of this directory.
        if (m.file.find('/') != std::string::npos || !dos.exists(m.file)) continue;
        const std::string path = dos.resolvedPath(m.file);
        if (holdsFile(ed, ed.window.fileName, path)) {
            if (m.line - 1 > ed.text.lastLine) continue;
        } else {
            if (m.line > lineCount(dos, m.file)) continue;
            const std::string onDisk = path.substr(path.rfind('/') + 1);
            const WindowLoad load = showFileInWindow(ed, c, onDisk);
            drawScreenFrame(ed);
            abandonOnFailure(ed, load.status);
            c = load.cursor;
        }
        c = placeCursorAt(ed, m.line - 1, m.column - 1);
        showUntilNextKey(ed, m.text);
        return true;
    }
    return false;
}
