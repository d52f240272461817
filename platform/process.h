#pragma once
// Starting another program in place of the running one.

#include <string>
#include <vector>

namespace qrv {

// Replaces the running program by `path` with the given arguments (the
// first is the program's own name). Returns only when the start failed,
// with the errno of the failure.
int ExecProgram(const std::string& path, const std::vector<std::string>& arguments);

// The folder the running program was started from, ending in "/" (from
// /proc/self/exe); empty when it cannot be told.
std::string RunningProgramDirectory();

}  // namespace qrv
