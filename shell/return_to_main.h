#pragma once
// The way back to the main program, the last step of every side program.

#include <string>
#include <vector>

#include "data/handoff.h"
#include "platform/console.h"

namespace qrv {

// Closes every open file, writes the hand-off file (line 1) and starts QRV
// in place of the running program: the QRV installed beside the running
// program, else the one in the current directory. With a console, the
// terminal is readied for the next program first and taken back when no
// start succeeds.
//
// Returns only when QRV could not be started: then it returns the exit
// status for main to return, and the reason is written on standard error
// once the program has given the terminal back (at exit). A failure to
// write the hand-off file throws RunError on the first call; called again
// (from the run-time error handler) it goes on to start QRV regardless.
[[nodiscard]] int ReturnToMain(const HandOff& handOff, Console* console = nullptr);
// The same with the places to start QRV from given (tests).
[[nodiscard]] int ReturnToMain(const HandOff& handOff, Console* console,
                               const std::vector<std::string>& places);

}  // namespace qrv
