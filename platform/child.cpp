#include "platform/child.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <sys/stat.h>

#include "platform/dos.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::string_view kPromptTail = "/K";
constexpr std::string_view kRunTail = "/C";
constexpr std::string_view kPromptCommand = "PROMPT";
constexpr const char* kScriptShell = "/bin/sh";
// Shells that take their prompt from PS1 in the environment.
constexpr std::array<std::string_view, 9> kPs1Shells = {
    "sh", "dash", "ash", "ksh", "ksh93", "mksh", "pdksh", "yash", "posh",
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// `s` upper-cased is `upperWord`.
bool sameUpperCased(std::string_view s, std::string_view upperWord) {
    return std::equal(s.begin(), s.end(), upperWord.begin(), upperWord.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == b;
    });
}

bool startsWithWord(std::string_view s, std::string_view word) {
    if (s.size() < word.size() || !sameUpperCased(s.substr(0, word.size()), word)) return false;
    return s.size() == word.size() || s[word.size()] == ' ';
}

bool endsWithBat(std::string_view name) {
    constexpr std::string_view kBat = ".BAT";
    return name.size() > kBat.size() &&
           sameUpperCased(name.substr(name.size() - kBat.size()), kBat);
}

std::string baseName(const std::string& program) {
    const auto slash = program.rfind('/');
    std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    if (!name.empty() && name.front() == '-') name.erase(0, 1); // a login shell's form
    return name;
}

bool hasName(const std::vector<std::string>& environment, std::string_view name) {
    return std::any_of(environment.begin(), environment.end(), [&](const std::string& entry) {
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
               entry[name.size()] == '=';
    });
}

void setVariable(std::vector<std::string>& environment, std::string_view name,
                 const std::string& value) {
    std::erase_if(environment, [&](const std::string& entry) {
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
               entry[name.size()] == '=';
    });
    environment.push_back(std::string(name) + "=" + value);
}

// A batch file with DOS line ends (as this editor writes them) would hand every command a
// stray CR: its lines go to the shell as lines, as the command interpreter reads them. Larger
// than a command argument may be, or holding a NUL, it runs as it is.
constexpr std::size_t kLargestInlineScript = 64 * 1024;

std::optional<std::string> scriptLines(const std::string& path) {
    // A directory, device or pipe under the name is the shell's to report (or wait for).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string text(kLargestInlineScript + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.find('\r') == std::string::npos || text.find('\0') != std::string::npos ||
        text.size() > kLargestInlineScript)
        return std::nullopt;
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
            continue;
        }
        lines += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return lines;
}

std::string singleQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::string shellPrompt(std::string_view dosPrompt) {
    std::string out;
    for (std::size_t i = 0; i < dosPrompt.size(); ++i) {
        const char c = dosPrompt[i];
        if (c != '$') {
            out += c;
            continue;
        }
        if (++i == dosPrompt.size()) break;
        switch (std::tolower(static_cast<unsigned char>(dosPrompt[i]))) {
        case 'p':
            out += "${PWD}";
            break;
        case 'g':
            out += '>';
            break;
        case '$':
            out += '$';
            break;
        default: // codes this host has no use for show nothing, as unknown ones do on DOS
            break;
        }
    }
    return out;
}

std::vector<std::string> currentEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) out.emplace_back(*e);
    return out;
}

ChildCommand childCommand(const std::string& program, std::string_view tail, Dos& dos,
                          const std::vector<std::string>& environment) {
    ChildCommand command;
    command.environment = environment;
    if (!hasName(environment, "COMSPEC")) command.environment.push_back("COMSPEC=" + program);

    tail = trimmed(tail);
    if (startsWithWord(tail, kRunTail)) {
        const std::string_view name = trimmed(tail.substr(kRunTail.size()));
        if (name.empty()) return command;
        // What is not a batch file is a program, found through PATH as a command is.
        if (!endsWithBat(name)) {
            command.arguments = {std::string(name)};
            return command;
        }
        const std::string path = dos.resolvedPath(name);
        if (const auto lines = scriptLines(path))
            command.arguments = {kScriptShell, "-c", *lines, path};
        else
            command.arguments = {kScriptShell, path};
        return command;
    }
    if (!startsWithWord(tail, kPromptTail) || program.empty()) return command;

    std::string_view rest = trimmed(tail.substr(kPromptTail.size()));
    std::string prompt;
    if (startsWithWord(rest, kPromptCommand))
        prompt = shellPrompt(rest.substr(kPromptCommand.size() + 1));
    command.arguments = {program};
    const std::string shell = baseName(program);
    if (prompt.empty()) return command;
    if (shell == "bash") {
        // --rcfile replaces the user's own start-up file, so it is read first.
        command.rcFile =
            "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\nPS1=" + singleQuoted(prompt) + "\n";
        command.arguments.insert(command.arguments.end(), {"--rcfile", "", "-i"});
    } else if (std::find(kPs1Shells.begin(), kPs1Shells.end(), shell) != kPs1Shells.end()) {
        setVariable(command.environment, "PS1", prompt);
        command.arguments.push_back("-i");
    }
    return command;
}

} // namespace platform
