#include "import/statistics_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

std::vector<std::string> TextReaderLines(const std::string& name) {
  TextReader reader = TextReader::Open(name);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  reader.Close();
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
