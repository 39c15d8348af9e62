// The one non-local exit: a command abandons itself from any depth and the main loop, the
// only place that catches this, repaints and waits for the next key.
#pragma once

struct ResumeMainLoop {};

[[noreturn]] inline void resumeMainLoop() {
    throw ResumeMainLoop{};
}
