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

constexpr const char* kUsage = "Usage: mivo [FILE]\n"
                               "A full-screen editor for x86 assembly programmers.\n"
                               "\n"
                               "FILE is a plain name in the current directory. Without one, the\n"
                               "previous workspace is opened, or the list of files.\n"
                               "\n"
                               "  --help     show this text and exit\n"
                               "  --version  show the version and exit\n";

std::string workingDirectory() {
    std::vector<char> buffer(PATH_MAX);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string ownPath(const char* argv0) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return argv0 ? argv0 : "";
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

bool usableTerminal() {
    const char* term = std::getenv("TERM");
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && term && *term &&
           std::strcmp(term, "dumb") != 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const std::string& word : arguments) {
        if (word == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (word == "--version") {
            std::fputs("Mivo v1.2\n", stdout);
            return 0;
        }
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
    try {
        Editor ed(host);
        ed.programPath = ownPath(argv[0]);
        startUp(ed, arguments);
        runMainLoop(ed);
    } catch (const platform::ProgramExit& exit) {
        host.close();
        return exit.code;
    } catch (const std::exception& e) {
        host.close();
        std::fprintf(stderr, "mivo: internal error: %s\n", e.what());
        return kInternalError;
    } catch (...) {
        host.close();
        std::fputs("mivo: internal error\n", stderr);
        return kInternalError;
    }
}
