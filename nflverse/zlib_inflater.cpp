/*
 * Decompresses gzip data through zlib behind the Inflater interface. The caller supplies input
 * with SetInput, calls Inflate for each piece of output and StartMember before a further gzip
 * member.
 */
#include <zlib.h>

#include "nflverse/inflater.h"
#include "nflverse/stats_error.h"

namespace qrv::stats {

namespace {

// zlib reads the gzip header and check itself when told 15 + 16.
class ZlibInflater : public Inflater {
 public:
  ZlibInflater() {
    if (inflateInit2(&z_, 15 + 16) != Z_OK) throw StatsError("out of memory");
  }
  ~ZlibInflater() override { inflateEnd(&z_); }
  ZlibInflater(const ZlibInflater&) = delete;
  ZlibInflater& operator=(const ZlibInflater&) = delete;

  void StartMember() override { inflateReset(&z_); }

  void SetInput(std::uint8_t* data, std::uint32_t size) override {
    z_.next_in = data;
    z_.avail_in = size;
  }

  std::span<const std::uint8_t> Pending() const override { return {z_.next_in, z_.avail_in}; }

  Step Inflate(std::uint8_t* out, std::uint32_t room) override {
    z_.next_out = out;
    z_.avail_out = room;
    const int result = inflate(&z_, Z_NO_FLUSH);
    Step step{room - z_.avail_out, result == Z_STREAM_END, nullptr};
    // Z_BUF_ERROR only means that no progress was possible without more input or room, so it is
    // not a fault.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
      step.fault = z_.msg ? z_.msg : "bad compressed data";
    return step;
  }

 private:
  // The braces null the allocator fields, which inflateInit2 reads to choose zlib's default
  // allocator.
  z_stream z_{};
};

}  // namespace

std::unique_ptr<Inflater> MakeZlibInflater() { return std::make_unique<ZlibInflater>(); }

}  // namespace qrv::stats
