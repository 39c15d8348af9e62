// How the command interpreter's DOS command tail becomes a host process: which program, with
// which arguments and environment. Shared by the terminal host, which runs it, and the fake
// machine, which records it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Dos;

struct ChildCommand {
    std::vector<std::string> arguments;   // arguments[0] is the program; empty: cannot run
    std::vector<std::string> environment; // NAME=value
    // A start-up file for bash, written by the host; its path is the argument behind
    // "--rcfile", which the host fills in.
    std::string rcFile;
};

// "/K PROMPT text" runs `program` interactively with its prompt set to the text where the
// shell is one whose prompt we know how to set; "/C NAME.BAT" runs NAME.BAT, found in the
// current directory whatever its case, with /bin/sh, its DOS line ends read as line ends;
// "/C NAME" of any other name runs the program NAME found through PATH.
// `environment` is the editor's own; COMSPEC is added to it when missing.
ChildCommand childCommand(const std::string& program, std::string_view tail, Dos& dos,
                          const std::vector<std::string>& environment);

// A DOS prompt ($p the directory, $g ">", $$ "$") as a POSIX shell's PS1.
std::string shellPrompt(std::string_view dosPrompt);

// The process environment as NAME=value strings.
std::vector<std::string> currentEnvironment();

} // namespace platform
