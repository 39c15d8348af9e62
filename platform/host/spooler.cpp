/*
 * print() looks the spooler up afresh for each job and, only when one is found, converts the bytes
 * with jobText() and passes both to runWithInput().
 */
#include "platform/host/spooler.h"

#include "platform/cp437.h"
#include "platform/host/process.h"

namespace platform::spooler {

std::string program() {
    std::string found = findProgram("lp");
    return found.empty() ? findProgram("lpr") : found;
}

std::string jobText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Where char is signed, 80h-FFh would compare as negative and pass for ASCII without this
        // cast.
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80)
            out += c;
        else
            out += cp437::utf8(byte);
    }
    return out;
}

bool print(std::string_view bytes) {
    const std::string spooler = program();
    return !spooler.empty() && runWithInput(spooler, jobText(bytes));
}

} // namespace platform::spooler
