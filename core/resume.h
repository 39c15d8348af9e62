// The one non-local exit: a command abandons itself from any depth and the main loop, the
// only place that catches this, repaints and waits for the next key.
#pragma once

struct ResumeMainLoop {};

// Ctrl-Break: unwinds the running command like resumeMainLoop; then the exit command runs.
// Start-up catches it too, since it runs before the main loop exists.
struct BreakRequested {};

[[noreturn]] inline void resumeMainLoop() {
    throw ResumeMainLoop{};
}
