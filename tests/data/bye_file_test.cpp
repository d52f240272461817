// The bye file written whole on each week's change: the other weeks byte
// for byte, a short file completed, the file read afterwards as written,
// and every failure leaving the file as it was.

#include "data/bye_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error_label.h"
#include "platform/file_writes.h"
#include "platform/open_files.h"
#include "platform/run_error.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

// Week w's 40 bytes from the codes, as the layout places them by hand.
std::string Week(const std::string& codes) { return codes + std::string(40 - codes.size(), ' '); }

TEST(ByeWrite, RewritesKeepingOtherWeeks) {
  ScratchDir dir;
  std::string bytes;
  for (int w = 1; w <= 20; ++w) {
    std::string name = "W";
    name += std::to_string(w);
    name.append(static_cast<std::size_t>(w % 4), '\0');
    bytes += Week(name);
  }
  dir.WriteFile("QRVBYE.DAT", bytes);
  ByeFile bye = OpenByeFile();
  WriteByeWeek(bye, 7, {"MIA", "GB  "});
  std::string expected = bytes;
  expected.replace(6 * 40, 40, Week("MIA GB  "));
  EXPECT_EQ(dir.ReadFile("QRVBYE.DAT"), expected);  // NUL bytes of other weeks kept too
  EXPECT_EQ(ReadByeWeek(bye, 7), (std::vector<std::string>{"MIA ", "GB  "}));
  WriteByeWeek(bye, 8, {"DAL"});  // the second write starts from the first
  EXPECT_EQ(ReadByeWeek(bye, 7), (std::vector<std::string>{"MIA ", "GB  "}));
  EXPECT_EQ(ReadByeWeek(bye, 8), (std::vector<std::string>{"DAL "}));
  bye.file.Close();
  EXPECT_EQ(OpenFileCount(), 0);
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "QRVBYE.DAT");
}

TEST(ByeWrite, ShortFileGetsBlankWeeks) {
  ScratchDir dir;
  dir.WriteFile("QRVBYE.DAT", Week("NE  ") + "KC  SF");  // week 2 torn after 6 bytes
  ByeFile bye = OpenByeFile();
  WriteByeWeek(bye, 4, {"SEA"});
  const std::string expected =
      Week("NE  ") + Week("KC  SF") + Week("") + Week("SEA ") + std::string(16 * 40, ' ');
  EXPECT_EQ(dir.ReadFile("QRVBYE.DAT"), expected);
}

TEST(ByeWrite, WeekOutOfSeasonIsError) {
  ScratchDir dir;
  const std::string bytes = Week("DET ") + std::string(19 * 40, ' ');
  dir.WriteFile("QRVBYE.DAT", bytes);
  ByeFile bye = OpenByeFile();
  for (const int week : {0, 21, -3}) {
    try {
      WriteByeWeek(bye, week, {"CHI"});
      ADD_FAILURE() << week;
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::kBadRecordNumber) << week;
    }
    EXPECT_EQ(dir.ReadFile("QRVBYE.DAT"), bytes) << week;
  }
  SetErrorLabel("");
}

TEST(ByeWrite, FailureKeepsFileReadable) {
  ScratchDir dir;
  const std::string bytes = Week("DET ") + std::string(19 * 40, ' ');
  dir.WriteFile("QRVBYE.DAT", bytes);
  ByeFile bye = OpenByeFile();
  {
    ScopedFileFault full({FileFault::Step::kWrite, 400, ENOSPC});
    EXPECT_THROW(WriteByeWeek(bye, 1, {"CHI"}), RunError);
  }
  EXPECT_EQ(ErrorLabel(), "QRVBYE.DAT");
  SetErrorLabel("");
  EXPECT_EQ(dir.ReadFile("QRVBYE.DAT"), bytes);
  EXPECT_EQ(ReadByeWeek(bye, 1), (std::vector<std::string>{"DET "}));
  WriteByeWeek(bye, 1, {"CHI"});  // the disk has room again
  EXPECT_EQ(ReadByeWeek(bye, 1), (std::vector<std::string>{"CHI "}));
}

}  // namespace
}  // namespace qrv
