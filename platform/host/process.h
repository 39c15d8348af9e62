// Child processes of the terminal host: the command interpreter in the terminal's foreground,
// and the print spooler fed through a pipe.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/child.h"
#include "platform/platform.h"

namespace platform {

// The file PATH names for a program, or "" when there is none. A name with a "/" is taken
// as it is.
std::string findProgram(std::string_view name);

// Runs the command in `directory` as the terminal's foreground process group, so that the
// terminal's Ctrl+C and Ctrl+Z reach it and not us, and waits for it to end. False when it
// could not be started. When `hungUp` says so during the wait, the child's group is sent
// SIGHUP and given two seconds.
bool runInForeground(const ChildCommand& command, const std::string& directory,
                     const std::function<bool()>& hungUp = {});
// The same, with its standard output and error on a pseudo-terminal whose output is shown on
// ours as it comes and kept (as terminalText).
ChildEnd runKeepingOutput(const ChildCommand& command, const std::string& directory,
                          const std::function<bool()>& hungUp = {});

// What a terminal would show of `bytes` as code page 437 text: without control sequences (CSI,
// OSC and the like) and other control characters but CR, LF and TAB; typographic quotes as
// plain ones, other characters without a code page 437 form dropped.
std::string terminalText(std::string_view bytes);

// Runs `program` with `input` on its standard input and its output thrown away; true when it
// read everything and ended with status 0.
bool runWithInput(const std::string& program, std::string_view input);

} // namespace platform
