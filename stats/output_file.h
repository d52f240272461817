#pragma once
// The statistics file is written whole, as every league file is
// (platform/replace_file.h): into a new file beside the old one, synced,
// then renamed over it, so a failure at any point leaves the old file (or
// none) and never a part of the new one. What a killed run left beside it
// is cleared first.

#include <string>
#include <string_view>

namespace qrv::stats {

// Throws StatsError naming the file. A path that names something other
// than an ordinary file (a folder, a device, a symbolic link) is refused.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace qrv::stats
