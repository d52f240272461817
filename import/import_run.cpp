#include "import/import_run.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/teamfile.h"
#include "data/week_file.h"
#include "import/fantasy_points.h"
#include "import/import_settings.h"
#include "import/player_matching.h"
#include "import/statistics_file.h"
#include "import/statistics_line.h"
#include "platform/error_label.h"
#include "platform/files.h"
#include "platform/open_files.h"
#include "platform/run_error.h"
#include "shell/lifecycle.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr std::uint8_t kBrightWhite = 0x0F;
constexpr int kProgressRow = 14;
constexpr int kProgressColumn = 20;

// The week records of the run, held in memory while the lines are scored
// and written in one piece at the end.
class WeekRecords {
 public:
  explicit WeekRecords(std::vector<WeekRecord> fresh)
      : records_(std::move(fresh)), matched_(records_.size()) {}

  void Score(int n, std::string_view line, const ImportSettings& settings) {
    const auto i = static_cast<std::size_t>(n - 1);
    std::optional<CarriedRecord>& matched = matched_[i];
    if (!matched) matched.emplace(records_[i]);
    ScoreLine(line, *matched, settings);
  }

  // Every record as the lines leave it.
  const std::vector<WeekRecord>& Scored() {
    for (std::size_t i = 0; i < records_.size(); ++i) {
      if (matched_[i]) records_[i] = matched_[i]->Record();
    }
    return records_;
  }

 private:
  std::vector<WeekRecord> records_;
  std::vector<std::optional<CarriedRecord>> matched_;
};

// Row 14: "Now processing " and the first 26 characters of the line in
// progress. The screen is seen only when it is shown, so the row is kept
// here and put on the screen when the screen is about to be shown (now and
// then during a long file, and when the loop ends), exactly as writing it
// line by line would leave it: a shorter line leaves the end of a longer one
// standing.
class ProcessingRow {
 public:
  explicit ProcessingRow(ScreenBuffer& screen) : screen_(screen) {
    std::copy(kLead.begin(), kLead.end(), cells_.begin());
  }
  void Show(std::string_view line) {
    constexpr std::size_t kShown = 26;
    char* const to = cells_.data() + kLead.size();
    // Most lines are longer than what is shown: one fixed-size copy.
    if (line.size() >= kShown) {
      std::memcpy(to, line.data(), kShown);
      extent_ = cells_.size();
    } else {
      std::copy(line.begin(), line.end(), to);
      extent_ = std::max(extent_, kLead.size() + line.size());
    }
    pending_ = true;
  }
  void PutOnScreen() {
    if (!pending_) return;
    screen_.Write(kProgressRow, kProgressColumn, std::string_view(cells_.data(), extent_),
                  kBrightWhite);
    pending_ = false;
  }

 private:
  static constexpr std::string_view kLead = "Now processing ";
  ScreenBuffer& screen_;
  std::array<char, 15 + 26> cells_{};
  std::size_t extent_ = 0;
  bool pending_ = false;
};

// Shows the screen now and then during a long file (otherwise it is shown
// only when the program waits for a key).
class Progress {
 public:
  Progress(Console& console, ProcessingRow& row) : console_(console), row_(row) {}
  void Tick() {
    if ((++lines_ & 1023) != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - shown_ < std::chrono::milliseconds(200)) return;
    shown_ = now;
    row_.PutOnScreen();
    console_.Sleep(0);
  }

 private:
  Console& console_;
  ProcessingRow& row_;
  unsigned lines_ = 0;
  std::chrono::steady_clock::time_point shown_ = std::chrono::steady_clock::now();
};

// The line loop: every line that names a rostered player adds to that
// player's week record.
void ScoreStatistics(ImportProgram& program, StatisticsFile& statistics,
                     const PlayerMatcher& matcher, WeekRecords& records,
                     const ImportSettings& settings) {
  ProcessingRow row(program.ui.Screen());
  Progress progress(program.ui.console, row);
  const std::function<bool(std::string&)> fromFile = [&statistics](std::string& text) {
    std::string_view line;
    if (!statistics.ReadLine(line)) return false;
    text.assign(line);
    return true;
  };
  // Lines are scored where the file's bytes stand; a stand-in reader's
  // line is held here.
  std::string standIn;
  auto next = [&](std::string_view& line) {
    if (!program.readLine) return statistics.ReadLine(line);
    if (!program.readLine(standIn, fromFile)) return false;
    line = standIn;
    return true;
  };
  std::string filled;  // a line whose player code is filled in
  std::string_view read;
  try {
    while (next(read)) {
      progress.Tick();
      if (SkippedLine(read)) continue;
      const std::string_view line = WithPlayerCode(read, filled);
      row.Show(line);
      const int record = matcher.MatchLine(line);
      if (record == 0) continue;
      // From the first write of a week record on, a failure names the file.
      if (program.processedLines == 0) SetErrorLabel(kWeekFileName);
      records.Score(record, line, settings);
      ++program.processedLines;
    }
  } catch (...) {
    row.PutOnScreen();
    throw;
  }
  row.PutOnScreen();
}

void ImportStatistics(ImportProgram& program) {
  UiSession& session = program.ui;
  ScreenBuffer& screen = session.Screen();

  TakeHandOff(program);

  TeamFile team = OpenTeamFile();
  ReadTeamRecord(team, kOptionsRecord);
  const ImportSettings settings = ReadImportSettings(team.Options());
  const IdentityOptions identity = IdentityOptions::From(settings.league);

  // Opened before the old week file goes, so a missing statistics file
  // leaves last import's scores in place.
  StatisticsFile statistics = StatisticsFile::Open(program.handOff.importFile);

  session.pen = kBrightWhite;
  screen.Write(kMessageRow, 1, std::string(80, ' '), kBrightWhite);
  screen.Write(kMessageRow, 1, "Now processing import file - please wait...", kBrightWhite);
  session.console.Sleep(0);

  const RosterTable rosters = ReadRosterTable(team);
  // Built beside last week's file, which stays as it is until this one holds
  // every record and every point: a week cut short by a failure or a kill
  // would read as the week itself.
  NewWeekFile newWeek;
  PlayerTable table;
  WeekRecords records(FreshWeekRecords(rosters, identity, table));
  AdjustPlayerTable(table, settings);
  const PlayerMatcher matcher(table, settings);

  ScoreStatistics(program, statistics, matcher, records, settings);
  WriteWeekRecords(newWeek.week(), records.Scored());
  newWeek.Commit();

  screen.Write(kProgressRow, kProgressColumn, std::string(50, ' '), kBrightWhite);
  statistics.Close();
  if (program.processedLines > 0) {
    ShowInfo(session, "Scores have been imported");
  } else {
    ShowError(session, "Warning - no players found to process!");
  }
}

}  // namespace

bool RefuseWithoutHandOff(std::ostream& out) {
  if (FilePresent(kHandOffFileName)) return false;
  out << '\a' << "Sorry - this program can not be executed from the DOS\n"
      << "command line.  It can only be executed with QRV.\n";
  out.flush();
  return true;
}

void RunImport(ImportProgram& program) {
  SetErrorLabel("");
  RunReportingErrors(program.ui, [&program] { ImportStatistics(program); });
  SetErrorLabel("");
  CloseAllFiles();
  program.handOff.menuItem = 4;
}

}  // namespace qrv
