// The printer device on this host: the print spooler, lp or else lpr, found through PATH
// when a job is printed.
#pragma once

#include <string>
#include <string_view>

namespace platform::spooler {

std::string program(); // "" when there is neither
// The job as the spooler's text filter reads it: bytes 80h-FFh as their code page 437 glyphs
// in UTF-8, the rest as they are.
std::string jobText(std::string_view bytes);
// Hands the job over; true when the spooler took it.
bool print(std::string_view bytes);

} // namespace platform::spooler
