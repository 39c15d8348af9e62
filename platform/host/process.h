// Child processes of the terminal host: the command interpreter in the terminal's foreground,
// and the print spooler fed through a pipe.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/child.h"

namespace platform {

// The file PATH names for a program, or "" when there is none. A name with a "/" is taken
// as it is.
std::string findProgram(std::string_view name);

// Runs the command in `directory` as the terminal's foreground process group, so that the
// terminal's Ctrl+C and Ctrl+Z reach it and not us, and waits for it to end. False when it
// could not be started. When `hungUp` says so during the wait, the child is sent SIGHUP and
// given two seconds.
bool runInForeground(const ChildCommand& command, const std::string& directory,
                     const std::function<bool()>& hungUp = {});

// Runs `program` with `input` on its standard input and its output thrown away; true when it
// read everything and ended with status 0.
bool runWithInput(const std::string& program, std::string_view input);

} // namespace platform
