// Arbitrary MIVO.DAT bytes through start-up without a file name (the workspace is restored or
// refused), then a walk through the windows it named.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/commands.h"
#include "core/editor.h"
#include "fuzz_support.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "soak/invariants.h"
#include "windows/workspace.h"
#include "workspace_files.h"

namespace {

void checkEditor(const Editor& ed, bool settled) {
    fuzz::checkNoFault(lineStoreFault(ed));
    fuzz::checkNoFault(windowFault(ed, settled));
}

void runKeys(Editor& ed, fuzz::WatchedPlatform& fake, std::initializer_list<std::uint16_t> keys) {
    fake.keyQueue.clear();
    fake.keys(keys);
    try {
        runMainLoop(ed);
    } catch (const platform::KeysExhausted&) {
    } catch (const platform::ProgramExit&) {
        fuzz::fail("a window key ended the program");
    }
    checkEditor(ed, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::clearDirectory();
    fuzz::writeWorkspaceFiles();
    fuzz::writeFile(kWorkspaceFileName,
                    std::string_view(reinterpret_cast<const char*>(data), size));

    platform::Dos dos(fuzz::scratchDirectory());
    dos.faults.directoryText = "WORK";
    fuzz::WatchedPlatform fake(dos);
    // A refused workspace shows the file list: Esc there gives a new, unnamed file.
    fake.keys({platform::keys::kEsc, platform::keys::kEsc, platform::keys::kEsc});
    Editor ed(fake);
    fake.beforeKey = [&] { checkEditor(ed, false); };
    try {
        startUp(ed, {});
    } catch (const platform::KeysExhausted&) {
        fuzz::fail("start-up asked for more keys than the file list needs");
    } catch (const platform::ProgramExit& e) {
        fuzz::fail("start-up ended the program: " + std::to_string(e.code));
    }
    fuzz::checkNoFault(lineStoreFault(ed, true));
    checkEditor(ed, true);

    for (int k = 0; k <= ed.windows.windowCount; ++k) runKeys(ed, fake, {platform::keys::kF6});
    runKeys(ed, fake, {0x5900}); // Shift F6
    runKeys(ed, fake,
            {0x6300, platform::keys::kDown, platform::keys::kDown, platform::keys::kEnter});
    runKeys(ed, fake, {platform::keys::kCtrlEnd, platform::keys::kPgUp, 0x6D00}); // Alt F6
    return 0;
}
