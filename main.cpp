// The program: the terminal host, an editor on it, and the one place that ends a run.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/commands.h"
#include "core/editor.h"
#include "platform/dos.h"
#include "platform/host/host_platform.h"

namespace {

constexpr int kInternalError = 70; // EX_SOFTWARE

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "Usage: mivo [--] [FILE]\n"
    "A full-screen editor for x86 assembly programmers.\n"
    "\n"
    "FILE is one whole name in the current directory, blanks included,\n"
    "created and opened as given. Without one, the\n"
    "previous workspace is opened, or the list of files.\n"
    "The terminal must be at least 80 columns wide and 25 rows high.\n"
    "Alt+X leaves the editor (Esc opens the menus, F2 saves).\n"
    "\n"
    "In the current directory it writes NAME.BAK (name.bak for hello.asm: the file before its "
    "first\n"
    "save), MIVO.DAT (the open windows, at exit), MIVOUND.DAT (undo) and\n"
    "MVBLOCK.DAT (the clipboard), both deleted at exit when it wrote them,\n"
    "and, when it is killed or the terminal goes away, an emergency copy\n"
    "NAME.SAV of a modified text.\n"
    "\n"
    "  -h, --help  show this text and exit\n"
    "  --version   show the version and exit\n"
    "  --          what follows is a file name, even when it starts with -\n";

// Host conventions come before the editor's own rules for its command tail: the options
// are taken out, and an unknown one ends the run.
struct CommandLine {
    std::vector<std::string> words; // the editor's command tail
    bool help = false;
    bool version = false;
    std::string unknown; // the first unknown option
};

// One pass, in which the first "--" turns option handling off for good, so a second "--" is an
// ordinary word. Options also count after a file name. For "-x -- -y" the result is unknown "-x"
// and words {"-y"}; a lone "-" before "--" is an unknown option too.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool options = true;
    for (const std::string& word : arguments) {
        if (options && word == "--") {
            options = false;
        } else if (options && (word == "-h" || word == "--help")) {
            line.help = true;
        } else if (options && word == "--version") {
            line.version = true;
        } else if (options && word.starts_with('-')) {
            if (line.unknown.empty()) line.unknown = word;
        } else {
            line.words.push_back(word);
        }
    }
    return line;
}

std::string workingDirectory() {
    std::vector<char> buffer(PATH_MAX);
    // ERANGE means that the path did not fit, so the buffer doubles and the call is repeated.
    // After another error, such as a removed directory, a larger buffer would not help and "."
    // stands in.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool usableTerminal() {
    const char* term = std::getenv("TERM");
    // The null test has to come before *term and strcmp, since getenv returns null for an unset
    // variable. An empty TERM is refused like a missing one.
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && term && *term &&
           std::strcmp(term, "dumb") != 0;
}

} // namespace

int main(int argc, char** argv) {
    // Two char** do not convert to strings, so the braces select the vector's iterator-range
    // constructor: one string for each argument after the program name.
    const CommandLine command = parseCommandLine({argv + 1, argv + argc});
    // The order of these checks decides mixed command lines: "--help -x" prints the help and
    // returns 0, while "--version -x" fails with 2. All of them come before the terminal test, so
    // they work with redirected output.
    if (command.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!command.unknown.empty()) {
        std::fprintf(stderr, "mivo: unknown option '%s'; see 'mivo --help'\n",
                     command.unknown.c_str());
        return kUsageError;
    }
    // A name the editor cannot take would otherwise start it on the workspace or the list.
    if (!command.words.empty()) {
        if (const std::string_view fault = commandNameFault(command.words.front());
            !fault.empty()) {
            // A string_view need not end in NUL, so the fault text is printed with its length.
            std::fprintf(stderr, "mivo: '%s': %.*s\n", command.words.front().c_str(),
                         static_cast<int>(fault.size()), fault.data());
            return kUsageError;
        }
    }
    if (command.version) {
        std::fputs("Mivo v1.2\n", stdout);
        return 0;
    }
    if (!usableTerminal()) {
        std::fputs("mivo: needs an interactive terminal (standard input and output, and TERM "
                   "not \"dumb\")\n",
                   stderr);
        return 1;
    }

    platform::Dos dos(workingDirectory());
    platform::HostPlatform host(dos);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "mivo: %s\n", error.c_str());
        return 1;
    }
    // The editor lives inside the try block, so it is destroyed during unwinding, before a handler
    // closes the host it refers to. Both startUp and runMainLoop can leave by throwing
    // ProgramExit, whose code becomes the exit status.
    try {
        Editor ed(host);
        startUp(ed, command.words);
        runMainLoop(ed);
    } catch (const platform::ProgramExit& exit) {
        host.close();
        return exit.code;
    } catch (const std::exception& e) {
        // The host is closed first, so that the message is not written while the host is still
        // using the terminal.
        host.close();
        std::fprintf(stderr, "mivo: internal error: %s\n", e.what());
        return kInternalError;
    } catch (...) {
        // Catches what does not derive from std::exception and so has no text to show; without it
        // such a throw would end the process with the host not closed here.
        host.close();
        std::fputs("mivo: internal error\n", stderr);
        return kInternalError;
    }
}
