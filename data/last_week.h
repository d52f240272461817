#pragma once
// LASTWEEK.DAT: lines QRV prepares for the standings report, copied under
// the standings table unchanged. Its absence is a normal state.

#include <string_view>

#include "platform/text_file.h"

namespace qrv {

inline constexpr char kLastWeekFileName[] = "LASTWEEK.DAT";

// Hands the file's lines to `sink`, each whole however long (CopyLines);
// false, and nothing handed, when the file does not exist.
bool CopyLastWeekLines(const LinePieceSink& sink, std::string_view name = kLastWeekFileName);

}  // namespace qrv
