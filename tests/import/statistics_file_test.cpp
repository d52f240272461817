#include "import/statistics_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/open_files.h"
#include "platform/run_error.h"
#include "platform/text_file.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

std::vector<std::string> LinesOf(StatisticsFile file) {
  std::vector<std::string> lines;
  std::string_view line;
  while (file.ReadLine(line)) lines.emplace_back(line);
  file.Close();
  return lines;
}

// The lines as TextReader gives them whole, each split at the CRs left in
// it and cut at the longest.
std::vector<std::string> TextReaderLines(const std::string& name) {
  std::vector<std::string> lines;
  std::string whole;
  CopyLines(name, [&](std::string_view piece, bool lineEnds) {
    whole += piece;
    if (!lineEnds) return;
    for (std::size_t start = 0;;) {
      const std::size_t cr = whole.find('\r', start);
      const std::size_t stop = cr == std::string::npos ? whole.size() : cr;
      lines.push_back(whole.substr(start, std::min(stop - start, TextReader::kLongestLine)));
      if (cr == std::string::npos) break;
      start = cr + 1;
    }
    whole.clear();
  });
  return lines;
}

// Files of every shape a line reader meets: CR LF, LF alone, CR alone,
// empty lines, lines past the longest (cut there, the rest passed over)
// ending just before, at or after a CR, and a last line with or without
// its end.
std::string RandomFile(std::mt19937& random) {
  std::string text;
  const int lines = static_cast<int>(random() % 40);
  for (int i = 0; i < lines; ++i) {
    std::size_t length = random() % 80;
    if (random() % 10 == 0) {
      length = TextReader::kLongestLine - 2 + random() % 5;
      if (random() % 4 == 0) length += random() % 100000;
    }
    std::string line(length, ' ');
    for (char& c : line) c = "ab 1\r;"[random() % 6];
    text += line;
    text += std::vector<const char*>{"\r\n", "\n", "\r\r\n", "\r"}[random() % 4];
  }
  if (random() % 2) text += "last" + std::string(random() % 3, '\r');
  return text;
}

TEST(StatisticsFile, LinesAsTextReader) {
  ScratchDir dir;
  std::mt19937 random(12);
  for (int round = 0; round < 300; ++round) {
    const std::string text = round == 0 ? "" : RandomFile(random);
    dir.WriteFile("WEEK.TXT", text);
    ASSERT_EQ(LinesOf(StatisticsFile::Open("WEEK.TXT")), TextReaderLines("WEEK.TXT"))
        << "round " << round;
  }
  EXPECT_EQ(OpenFileCount(), 0);
}

// A file of many blocks: every line comes whole, a CR LF split by the end
// of the first block (the CR its last byte) ending one line.
TEST(StatisticsFile, LongFileInBlocks) {
  ScratchDir dir;
  std::string text;
  for (int n = 0; text.size() < StatisticsFile::kBlockSize - 100; ++n) {
    text += "line " + std::to_string(n) + "\r\n";
  }
  text += std::string(StatisticsFile::kBlockSize - 1 - text.size(), 'x') + "\r\n";
  ASSERT_EQ(text[StatisticsFile::kBlockSize - 1], '\r');
  for (int n = 0; text.size() < (9u << 20); ++n) text += "line " + std::to_string(n) + "\r\n";
  dir.WriteFile("WEEK.TXT", text);
  const std::vector<std::string> lines = LinesOf(StatisticsFile::Open("WEEK.TXT"));
  EXPECT_EQ(lines, TextReaderLines("WEEK.TXT"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(lines.size()));
}

// CR LF, LF and CR alone each end a line.
TEST(StatisticsFile, CrLfLfOrCrEndLine) {
  const std::string x(40000, 'x');
  const std::string cut(TextReader::kLongestLine, 'x');
  // Longer than a block, the second one's CR the last byte of two blocks.
  const std::string block(StatisticsFile::kBlockSize + 10, 'x');
  const std::string twoBlocks(2 * StatisticsFile::kBlockSize - 1, 'x');
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"one\rtwo\rthree", {"one", "two", "three"}},
      {"one\r\ntwo\nthree\r", {"one", "two", "three"}},
      {"one\r\r\ntwo\n\rthree\r\r", {"one", "", "two", "", "three", ""}},
      {"\r", {""}},
      {x + "\r" + x + "\rlast", {cut, cut, "last"}},
      {block + "\n" + block, {cut, cut}},
      {twoBlocks + "\r\nlast\r", {cut, "last"}},
  };
  ScratchDir dir;
  for (const auto& [text, lines] : cases) {
    dir.WriteFile("WEEK.TXT", text);
    EXPECT_EQ(LinesOf(StatisticsFile::Open("WEEK.TXT")), lines) << text.substr(0, 40);
    EXPECT_EQ(TextReaderLines("WEEK.TXT"), lines) << text.substr(0, 40);
  }
}

// The many-bytes-a-step search against a byte-by-byte one: every length
// and start up to past two steps, with the bytes below 14 that are no line
// end (NUL, tab, form feed) before, between and after CR and LF.
TEST(FirstCrOrLf, AsByteByByte) {
  std::mt19937 random(5);
  const char bytes[] = {'a', '\0', '\t', '\x0b', '\x0c', '\x0e', '\r', '\n', '\xff', ' '};
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 80, 'x');
    for (char& c : text)
      if (random() % 4 == 0) c = bytes[random() % sizeof bytes];
    const std::size_t from = text.empty() ? 0 : random() % text.size();
    const char* begin = text.data() + from;
    const char* end = text.data() + text.size();
    const char* expected = begin;
    while (expected < end && *expected != '\r' && *expected != '\n') ++expected;
    ASSERT_EQ(FirstCrOrLf(begin, end) - text.data(), expected - text.data()) << round;
  }
}

TEST(StatisticsFile, FindsAnyCase) {
  ScratchDir dir;
  dir.WriteFile("week7.txt", "one\r\ntwo\r\n");
  EXPECT_EQ(LinesOf(StatisticsFile::Open("WEEK7.TXT")), (std::vector<std::string>{"one", "two"}));
}

// What cannot be mapped (a folder, a pipe) or does not exist fails as
// TextReader fails on it.
TEST(StatisticsFile, RefusesAsTextReader) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "FOLDER");
  ASSERT_EQ(::mkfifo((dir.path() / "PIPE").c_str(), 0600), 0);
  for (const char* name : {"FOLDER", "PIPE", "MISSING.TXT"}) {
    int expected = 0, got = 0;
    try {
      TextReader::Open(name);
    } catch (const RunError& e) {
      expected = e.number();
    }
    try {
      StatisticsFile::Open(name);
    } catch (const RunError& e) {
      got = e.number();
    }
    EXPECT_NE(expected, 0) << name;
    EXPECT_EQ(got, expected) << name;
  }
  EXPECT_EQ(OpenFileCount(), 0);
}

}  // namespace
}  // namespace qrv
