#pragma once
// The bytes of a data file as the CSV reader takes them: a plain file as it
// is, a gzip file (told by its first two bytes, whatever its name)
// decompressed on the way. A file cut short or damaged is refused while it
// is read, so a truncated download never passes for a short week.

#include <libfccp/csv.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qrv::stats {

// How far the reading has come, for the progress line: the CSV reader
// reads ahead on a thread of its own, so the count is atomic.
struct ReadProgress {
  std::atomic<std::uint64_t> bytesRead{0};  // of the file itself, compressed or not
  std::uint64_t fileSize = 0;
};

// Opens an ordinary file for reading (never a pipe or a device, which
// would wait for ever); throws StatsError naming the file otherwise.
std::unique_ptr<io::ByteSourceBase> OpenInput(const std::string& path,
                                              std::shared_ptr<ReadProgress> progress = nullptr);

// The gzip inflaters this build holds, the fastest first: ISA-L where it
// was found, zlib where it was. The programs use the first; the tests run
// their gzip cases through each, so the fallback is tried where ISA-L is.
enum class InflaterKind { kIsal, kZlib };
std::vector<InflaterKind> BuiltInflaters();
void UseInflater(InflaterKind kind);

}  // namespace qrv::stats
