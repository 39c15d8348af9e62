// Shared by the fuzz targets: one scratch directory per process and a check that stops the run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "platform/fake/fake_platform.h"

namespace fuzz {

// Created on first use, removed at exit.
const std::string& scratchDirectory();
// Removes every entry of the scratch directory, then writes `name` with `bytes` there.
void clearDirectory();
void writeFile(const std::string& name, std::string_view bytes);

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

inline void check(bool ok, std::string_view what) {
    if (!ok) fail(std::string(what));
}

inline void checkNoFault(const std::string& fault) {
    if (!fault.empty()) fail(fault);
}

// The fake machine, with a look at the editor before every key it hands out: a dialog waiting
// for its key is a moment the data must be sound too.
class WatchedPlatform : public platform::FakePlatform {
  public:
    using FakePlatform::FakePlatform;
    std::function<void()> beforeKey;
    std::uint16_t readKeyEnhanced() override {
        if (beforeKey) beforeKey();
        return FakePlatform::readKeyEnhanced();
    }
};

} // namespace fuzz
