// Arbitrary file bytes through start-up and loadFile. The first byte picks the memory size:
// odd values give a small block, so that the heap and a lowered line limit run out early.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/commands.h"
#include "core/editor.h"
#include "fuzz_support.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "soak/invariants.h"
#include "text/files.h"
#include "text/line_store.h"
#include "windows/windows.h"

namespace {

// Every byte of every line came from the file (in a UTF-8 text: its characters' glyphs), or
// is the blank that fills records and tabs; the line ends never reach a record.
void checkText(Editor& ed, const std::array<bool, 256>& inFile, long lineEnds) {
    fuzz::checkNoFault(lineStoreFault(ed, true));
    fuzz::check(ed.text.lastLine <= lineEnds, "more lines than line ends");
    for (int p = 0; p <= ed.text.lastLine; ++p) {
        const std::uint8_t* record = lineRecord(ed.text, p);
        for (int i = 0; i < LineStore::kRecordSize; ++i) {
            const std::uint8_t b = record[i];
            if (b == 0x0D || b == 0x0A || b == 0x09)
                fuzz::fail("a CR, LF or tab stored in line " + std::to_string(p));
            if (b != ' ' && !ed.text.utf8 && !inFile[b])
                fuzz::fail("a byte not in the file, line " + std::to_string(p));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::array<bool, 256> inFile{};
    // CR LF, CR alone and LF alone each end a line.
    long lineEnds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        inFile[static_cast<std::uint8_t>(c)] = true;
        if (c == '\r' || (c == '\n' && (i == 0 || bytes[i - 1] != '\r'))) ++lineEnds;
    }

    fuzz::clearDirectory();
    fuzz::writeFile("F.ASM", bytes);
    platform::Dos dos(fuzz::scratchDirectory());
    dos.faults.directoryText = "WORK";
    fuzz::WatchedPlatform fake(dos);
    if (data[0] & 1) fake.memoryParagraphs = 0x2000 + (data[0] >> 1) * 0x10u;
    // Any key ends the notices; Esc gives up in the file list that follows "too long".
    for (int i = 0; i < 6; ++i) fake.keys({platform::keys::kEsc});

    Editor ed(fake);
    fake.beforeKey = [&] { checkText(ed, inFile, lineEnds); };
    try {
        startUp(ed, {"F.ASM"});
    } catch (const platform::KeysExhausted&) {
        fuzz::fail("start-up asked for more keys than the notices need");
    } catch (const platform::ProgramExit& e) {
        fuzz::fail("start-up ended the program: " + std::to_string(e.code));
    }
    checkText(ed, inFile, lineEnds);
    fuzz::check(dos.openHandles() == 0, "a file handle left open after start-up");

    // Again over a used heap, as loading another file into the window does.
    fake.keyQueue.clear();
    for (int i = 0; i < 6; ++i) fake.keys({platform::keys::kEsc});
    ed.window.fileName = "F.ASM";
    try {
        loadFitting(ed); // a read error is the caller's to report
    } catch (const platform::KeysExhausted&) {
        fuzz::fail("loading asked for more keys than the notice needs");
    }
    checkText(ed, inFile, lineEnds);
    fuzz::check(dos.openHandles() == 0, "a file handle left open after loading");
    return 0;
}
