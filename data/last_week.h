#pragma once
// LASTWEEK.DAT: lines QRV prepares for the standings report, copied under
// the standings table unchanged. Its absence is a normal state.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

inline constexpr char kLastWeekFileName[] = "LASTWEEK.DAT";

// The file's lines, unchanged, or nothing when the file does not exist.
std::optional<std::vector<std::string>> ReadLastWeekLines(
    std::string_view name = kLastWeekFileName);
// Deletes the file when it exists; returns whether it did.
bool DeleteLastWeekFile(std::string_view name = kLastWeekFileName);

}  // namespace qrv
