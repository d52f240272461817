#pragma once
// Starting another program in place of the running one.

#include <string>
#include <vector>

namespace qrv {

class Console;

// Replaces the running program by `path` with the given arguments (the
// first is the program's own name). Returns only when the start failed,
// with the errno of the failure.
int ExecProgram(const std::string& path, const std::vector<std::string>& arguments);

// What a program run to its end left: its exit status (-1 when it could
// not be started or was killed) and its standard output and error, in one.
struct ProgramRun {
  int status = -1;
  std::string output;
};
// Runs `path` with the arguments (the first is the program's own name) and
// waits for it; it reads nothing (standard input is /dev/null) and writes
// only into `output`, so the screen stays as it is.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& arguments);

// The folder the running program was started from, ending in "/" (from
// /proc/self/exe); empty when it cannot be told.
std::string RunningProgramDirectory();

// The places the main program QRV is started from, in order: the folder
// of the running program, then the current directory (a league folder
// received from someone else cannot put its own QRV first).
std::vector<std::string> MainProgramPlaces();
// Starts QRV from the first of `places` that will start, readying the
// console first. When none does, takes the console back and returns the
// exit status for main to return (127); the reasons go to standard error,
// with a console only once the program has given the terminal back (at
// exit), so the screen does not hide them.
[[nodiscard]] int StartMainProgram(const std::vector<std::string>& places, Console* console);

}  // namespace qrv
