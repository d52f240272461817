#pragma once
// The deflate data of one gzip member at a time turned back into bytes, by
// whichever library the build found. GzipSource keeps the input buffer and
// the order of the members; an inflater only the state of the member it is
// in, and reads the member's header and its check (CRC and length).

#include <cstdint>
#include <memory>
#include <span>

namespace qrv::stats {

class Inflater {
 public:
  struct Step {
    std::uint32_t written = 0;
    bool memberEnded = false;
    const char* fault = nullptr;  // the library's words for damaged data
  };

  virtual ~Inflater() = default;
  // Begins a member at the input still pending.
  virtual void StartMember() = 0;
  virtual void SetInput(std::uint8_t* data, std::uint32_t size) = 0;
  virtual std::span<const std::uint8_t> Pending() const = 0;
  // Inflates as far as the pending input and the room go, stopping at the
  // member's end.
  virtual Step Inflate(std::uint8_t* out, std::uint32_t room) = 0;
};

// The one UseInflater chose, the first built unless told.
std::unique_ptr<Inflater> MakeInflater();
std::unique_ptr<Inflater> MakeIsalInflater();
std::unique_ptr<Inflater> MakeZlibInflater();

}  // namespace qrv::stats
