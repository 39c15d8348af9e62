// The long soak, by hand: mivo_soak [KEYS [SEED [small]]]. "small" gives the editor the least
// memory it starts with and a starting file near its line limit, so that the heap runs out.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "soak/soak.h"

int main(int argc, char** argv) {
    SoakOptions options;
    options.keys = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    options.seed = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1;
    if (argc > 3 && std::string(argv[3]) == "small") {
        options.memoryParagraphs = 0x2000;
        options.extraLines = 660;
    }
    options.progress = true;
    const SoakReport report = runSoak(options);
    std::fputs(describe(report, options).c_str(), stdout);
    return report.fault.empty() ? 0 : 1;
}
