#include "nflverse/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "nflverse/stats_error.h"

namespace qrv::stats {
namespace {

// The text a few bytes a read, as a pipe or a slow disk gives it; past
// `faultAt` bytes a read fails, as a damaged file's does.
class TextSource : public io::ByteSourceBase {
 public:
  explicit TextSource(std::string text, std::size_t faultAt = std::string::npos)
      : text_(std::move(text)), faultAt_(faultAt) {}
  int read(char* buffer, int size) override {
    if (at_ >= faultAt_) throw StatsError("damaged");
    const std::size_t n = std::min(
        {static_cast<std::size_t>(size), text_.size() - at_, faultAt_ - at_, std::size_t{5}});
    std::copy_n(text_.data() + at_, n, buffer);
    at_ += n;
    return static_cast<int>(n);
  }

 private:
  std::string text_;
  std::size_t faultAt_;
  std::size_t at_ = 0;
};

struct Record {
  std::string text;
  unsigned line;
  bool closedByLineEnd = true;
  bool operator==(const Record&) const = default;
};

std::vector<Record> ReadAll(RecordReader& reader) {
  std::vector<Record> records;
  for (const char* record; (record = reader.Next()) != nullptr;) {
    EXPECT_EQ(std::string(record, reader.size()), std::string(record));
    records.push_back({record, reader.line(), reader.closedByLineEnd()});
  }
  return records;
}

// Every block size from one byte to past the whole file puts each record,
// line end, CR LF and quote across a block boundary somewhere.
TEST(RecordReader, SameAtEveryBlockSize) {
  const std::string longLine =
      "0123456789abcdef,\"quoted, \"\"and\"\" 0123456789\",0123456789abcdef";
  const struct {
    const char* what;
    std::string text;
    std::vector<Record> records;
  } cases[] = {
      {"lines", "a,b\nc,d\n", {{"a,b", 1}, {"c,d", 2}}},
      {"CR LF ends, in a quoted field too",
       "h\r\n1,\"x\r\ny\"\r\n2\r\n",
       {{"h", 1}, {"1,\"x\ny\"", 2}, {"2", 4}}},
      {"no line end at the end", "h\nlast", {{"h", 1}, {"last", 2, false}}},
      {"a CR at the very end", "h\nlast\r", {{"h", 1}, {"last", 2, false}}},
      {"a byte order mark", "\xEF\xBB\xBFh\nx\n", {{"h", 1}, {"x", 2}}},
      {"an empty line", "h\n\nx\n", {{"h", 1}, {"", 2}, {"x", 3}}},
      {"doubled quotes before a line end in quotes",
       "\"a\"\"\nb\",c\nd\n",
       {{"\"a\"\"\nb\",c", 1}, {"d", 3}}},
      {"a CR alone in quotes stays", "\"a\rb\",\r\nx\n", {{"\"a\rb\",", 1}, {"x", 2}}},
      {"several line ends in one field",
       "1,\"a\r\n\r\nb\nc\"\r\nnext\n",
       {{"1,\"a\n\nb\nc\"", 1}, {"next", 5}}},
      {"quotes past the first sixteen bytes",
       longLine + "\n" + longLine + ",\"open\nclosed\"\n",
       {{longLine, 1}, {longLine + ",\"open\nclosed\"", 2}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    for (std::size_t block = 1; block <= c.text.size() + 2; ++block) {
      RecordReader reader(std::make_unique<TextSource>(c.text), block);
      EXPECT_EQ(ReadAll(reader), c.records) << c.what << ", blocks of " << block;
    }
  }
}

TEST(RecordReader, OpenQuoteLongRecord) {
  const std::string open = "h\n\"never closed,\nmore\n";
  for (std::size_t block = 1; block <= open.size() + 2; ++block) {
    RecordReader reader(std::make_unique<TextSource>(open), block);
    ASSERT_NE(reader.Next(), nullptr);
    EXPECT_THROW(reader.Next(), io::error::escaped_string_not_closed) << block;
    EXPECT_EQ(reader.line(), 2u) << block;
  }
  // Longer than any record may be: a quote taken as never closed, or else
  // the line as too long, with the file read no further.
  const std::string huge(kLongestRecord + 2, 'x');
  for (const std::size_t block : {std::size_t{4096}, RecordReader::kBlockSize}) {
    RecordReader quoted(std::make_unique<TextSource>("h\n\"" + huge + "\nx\n"), block);
    quoted.Next();
    EXPECT_THROW(quoted.Next(), io::error::escaped_string_not_closed) << block;
    RecordReader plain(std::make_unique<TextSource>("h\n" + huge + "\nx\n"), block);
    plain.Next();
    EXPECT_THROW(plain.Next(), io::error::line_length_limit_exceeded) << block;
  }
}

// A fault of the source is thrown after the records read before it,
// never taken for the end of the file.
TEST(RecordReader, FaultThrownNeverAnEnd) {
  const std::string text = "h\n1\n2\n3\n";
  const std::vector<Record> all = {{"h", 1}, {"1", 2}, {"2", 3}, {"3", 4}};
  for (std::size_t block = 1; block <= text.size(); ++block) {
    RecordReader reader(std::make_unique<TextSource>(text, 6), block);
    std::vector<Record> read;
    try {
      for (const char* record; (record = reader.Next()) != nullptr;)
        read.push_back({record, reader.line()});
      ADD_FAILURE() << "no fault, blocks of " << block;
    } catch (const StatsError& fault) {
      EXPECT_STREQ(fault.what(), "damaged");
    }
    EXPECT_LE(read.size(), 3u) << block;
    EXPECT_TRUE(std::equal(read.begin(), read.end(), all.begin())) << block;
  }
}

}  // namespace
}  // namespace qrv::stats
