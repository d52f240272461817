/*
 * Inflates gzip members with ISA-L's streaming state behind the Inflater interface. The input
 * pointer and count live in that state, so the caller's buffer must stay in place until it is used
 * up; each Inflate call takes from it and moves it on.
 */
#include <isa-l/igzip_lib.h>

#include "nflverse/inflater.h"

namespace qrv::stats {

namespace {

// ISA-L's faults in zlib's words, so a message reads the same either way.
const char* FaultWords(int result) {
  switch (result) {
    case ISAL_INVALID_BLOCK:
      return "invalid compressed block";
    case ISAL_INVALID_SYMBOL:
      return "invalid code";
    case ISAL_INVALID_LOOKBACK:
      return "invalid distance too far back";
    case ISAL_INVALID_WRAPPER:
      return "incorrect header";
    case ISAL_UNSUPPORTED_METHOD:
      return "unknown compression method";
    case ISAL_INCORRECT_CHECKSUM:
      return "incorrect data check";
    default:
      return "bad compressed data";
  }
}

class IsalInflater : public Inflater {
 public:
  // make_unique zeroes the state, so StartMember finds no pending input here rather than stray
  // values.
  IsalInflater() : state_(std::make_unique<inflate_state>()) { StartMember(); }

  void StartMember() override {
    // The init clears the input fields along with the rest, so the bytes still pending, where the
    // next member begins, are kept aside and put back.
    std::uint8_t* const next = state_->next_in;
    const std::uint32_t available = state_->avail_in;
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_GZIP;
    SetInput(next, available);
  }

  void SetInput(std::uint8_t* data, std::uint32_t size) override {
    state_->next_in = data;
    state_->avail_in = size;
  }

  std::span<const std::uint8_t> Pending() const override {
    return {state_->next_in, state_->avail_in};
  }

  Step Inflate(std::uint8_t* out, std::uint32_t room) override {
    state_->next_out = out;
    state_->avail_out = room;
    const int result = isal_inflate(state_.get());
    // A room of 1000 with 400 left over gives 600 bytes written.
    Step step{room - state_->avail_out, state_->block_state == ISAL_BLOCK_FINISH, nullptr};
    if (result != ISAL_DECOMP_OK) step.fault = FaultWords(result);
    return step;
  }

 private:
  std::unique_ptr<inflate_state> state_;  // some 85 KiB of tables and history
};

}  // namespace

std::unique_ptr<Inflater> MakeIsalInflater() { return std::make_unique<IsalInflater>(); }

}  // namespace qrv::stats
