#include "nflverse/record_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "nflverse/byte_mask.h"

namespace qrv::stats {

bool QuoteLeftOpen(std::string_view text) {
  // Only the parity of the count is asked: the masks of quotes are
  // combined by exclusive or, and their bits counted once.
  unsigned quotes = 0;
  std::size_t at = 0;
  for (; at + kMaskWidth <= text.size(); at += kMaskWidth)
    quotes ^= ByteMask(text.data() + at, '"');
  bool open = (std::popcount(quotes) & 1) != 0;
  for (; at < text.size(); ++at) open = open != (text[at] == '"');
  return open;
}

// The blocks go round between the reading thread, which fills them in the
// file's order, and the reader, which hands each back when it has taken
// its records: three let the reading go on while a block is parsed and
// the next one waits.
class RecordReader::ReadAhead {
 public:
  ReadAhead(std::unique_ptr<io::ByteSourceBase> source, std::size_t blockSize)
      : source_(std::move(source)), blockSize_(std::min<std::size_t>(blockSize, INT_MAX)) {
    for (auto& block : storage_) {
      block = std::make_unique_for_overwrite<char[]>(blockSize_);
      free_.push_back(block.get());
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~ReadAhead() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next block of the file; false at its end. What the reading threw
  // is thrown here, after the blocks read before it.
  bool Take(Block& block) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !filled_.empty() || ended_; });
    if (!filled_.empty()) {
      block = filled_.front();
      filled_.pop_front();
      return true;
    }
    if (failure_) std::rethrow_exception(failure_);
    return false;
  }

  void Give(char* data) {
    {
      const std::lock_guard lock(mutex_);
      free_.push_back(data);
    }
    changed_.notify_all();
  }

 private:
  void Run() {
    try {
      for (bool more = true; more;) {
        char* data = nullptr;
        {
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [this] { return !free_.empty() || stop_; });
          if (stop_) return;
          data = free_.front();
          free_.pop_front();
        }
        const std::size_t size = Fill(data);
        // A block is left short only by the end of the file.
        more = size == blockSize_;
        {
          const std::lock_guard lock(mutex_);
          if (size > 0) filled_.push_back({data, size});
          ended_ = !more;
        }
        changed_.notify_all();
      }
    } catch (...) {
      {
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        ended_ = true;
      }
      changed_.notify_all();
    }
  }

  std::size_t Fill(char* data) {
    std::size_t size = 0;
    while (size < blockSize_) {
      const int n = source_->read(data + size, static_cast<int>(blockSize_ - size));
      if (n <= 0) break;
      size += static_cast<std::size_t>(n);
    }
    return size;
  }

  std::unique_ptr<io::ByteSourceBase> source_;
  const std::size_t blockSize_;
  std::array<std::unique_ptr<char[]>, 3> storage_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<char*> free_;
  std::deque<Block> filled_;
  bool ended_ = false;
  bool stop_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

RecordReader::RecordReader(std::unique_ptr<io::ByteSourceBase> source, std::size_t blockSize)
    : ahead_(std::make_unique<ReadAhead>(std::move(source), std::max<std::size_t>(blockSize, 1))) {}

RecordReader::~RecordReader() = default;

bool RecordReader::NextBlock() {
  if (block_.data != nullptr) ahead_->Give(block_.data);
  block_ = {};
  at_ = 0;
  return ahead_->Take(block_);
}

char* RecordReader::Next() {
  line_ = nextLine_;
  carried_.clear();
  bool open = false;      // a quoted field is open at `scan`
  unsigned lineEnds = 0;  // inside the record, in quoted fields
  for (std::size_t scan = at_;;) {
    if (scan == block_.size) {
      if (block_.data != nullptr) Carry(block_.data + at_, block_.data + block_.size, open);
      if (!NextBlock()) {
        if (carried_.empty()) return nullptr;
        if (open) throw io::error::escaped_string_not_closed();
        closedByLineEnd_ = false;
        return Finish(carried_.data(), carried_.data() + carried_.size(), lineEnds);
      }
      scan = 0;
      continue;
    }
    char* const from = block_.data + scan;
    char* const end = block_.data + block_.size;
    auto* const lineEnd = static_cast<char*>(std::memchr(from, '\n', end - from));
    open =
        open != QuoteLeftOpen({from, static_cast<std::size_t>((lineEnd ? lineEnd : end) - from)});
    if (lineEnd == nullptr) {
      scan = block_.size;
      continue;
    }
    scan = static_cast<std::size_t>(lineEnd + 1 - block_.data);
    if (open) {
      ++lineEnds;
      continue;
    }
    char* record = nullptr;
    if (carried_.empty()) {
      record = Finish(block_.data + at_, lineEnd, lineEnds);
    } else {
      Carry(block_.data, lineEnd, open);
      record = Finish(carried_.data(), carried_.data() + carried_.size(), lineEnds);
    }
    at_ = scan;
    nextLine_ = line_ + lineEnds + 1;
    closedByLineEnd_ = true;
    return record;
  }
}

// A record is copied only when it straddles blocks, and never past the
// longest a record may be.
void RecordReader::Carry(const char* from, const char* to, bool open) {
  carried_.append(from, static_cast<std::size_t>(to - from));
  if (carried_.size() <= kLongestRecord) return;
  if (open) throw io::error::escaped_string_not_closed();
  throw io::error::line_length_limit_exceeded();
}

// The record without the CR of each CR LF in it or ending it, ended by a
// NUL where its line end or the end of its copy was.
char* RecordReader::Finish(char* begin, char* end, unsigned lineEnds) {
  if (lineEnds > 0) {
    char* kept = begin;
    for (const char* p = begin; p < end; ++p)
      if (*p != '\r' || p + 1 == end || p[1] != '\n') *kept++ = *p;
    end = kept;
  }
  if (end > begin && end[-1] == '\r') --end;
  *end = '\0';
  if (line_ == 1 && end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3;
  size_ = static_cast<std::size_t>(end - begin);
  return begin;
}

}  // namespace qrv::stats
