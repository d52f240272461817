// Truncated and garbage league files go through every reader without a
// crash or a read out of bounds (the sanitizer build watches the bytes).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "data/bye_file.h"
#include "data/last_week.h"
#include "data/schedule_template.h"
#include "data/teamfile.h"
#include "data/transaction_log.h"
#include "data/week_file.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

// A fixed seed brings a failing input back byte for byte on the next run, since the standard
// defines mt19937's sequence.
std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// 833 and 835 miss 834 by one byte each way; 834 * 19 + 80 = 15926 breaks off 80 bytes into the
// twentieth block of 834.
const std::vector<std::size_t> kSizes = {0, 1, 833, 835, 834 * 19 + 80, 834 * 25 + 17, 40000};

// The options and rosters read from garbage go on into the week file build. Values are added into
// sum only so that the accessors run; garbage has no right total, so just the table sizes are
// checked.
TEST(Garbage, TeamFileTakesAnyBytes) {
  for (const std::size_t size : kSizes) {
    ScratchDir dir;
    dir.WriteFile("QRVTEAM.DAT", Garbage(size, static_cast<unsigned>(size)));
    TeamFile file = OpenTeamFile();
    ReadTeamRecord(file, kOptionsRecord);
    const OptionsRecord options = file.Options();
    long sum = options.numberOfTeams() + options.currentWeek() + options.LineupCount('Q');
    for (ScoringKind kind : {ScoringKind::Passing, ScoringKind::Receiving, ScoringKind::Rushing}) {
      for (int level = 1; level <= OptionsRecord::kPerformanceLevels; ++level) {
        sum += options.Get(OptionsRecord::PerformancePoints(kind, level));
      }
      for (int level = 1; level <= OptionsRecord::kDistanceLevels; ++level) {
        sum += options.Get(OptionsRecord::DistanceToYards(kind, level));
      }
    }
    const RosterTable rosters = ReadRosterTable(file);
    const std::vector<NflTeam> nfl = LoadNflTable(file);
    EXPECT_LE(nfl.size(), 40u);
    for (int t = 1; t <= kMaxTeams; ++t) {
      ReadTeamRecord(file, t);
      sum += file.Team().totals().wins + file.Team().RosterSize();
    }
    for (int week = 1; week <= 20; ++week) {
      ReadTeamRecord(file, ScheduleRecord::RecordFor(week));
      for (int team = 1; team <= 16; ++team) sum += file.Schedule().Opponent(week, team);
    }
    WeekFile week = OpenWeekFile();
    const PlayerTable built = BuildWeekFile(week, rosters, IdentityOptions::From(options));
    EXPECT_LE(built.size(), 352u);
    // The table read back from the week file must hold as many players as the build returned, even
    // with garbage rosters and options.
    EXPECT_EQ(LoadPlayerTable(week).size(), built.size()) << size;
    (void)sum;
  }
}

TEST(Garbage, WeekByeLogTakeAnyBytes) {
  for (const std::size_t size : kSizes) {
    ScratchDir dir;
    dir.WriteFile("QRVWEEK.DAT", Garbage(size, 7));
    dir.WriteFile("QRVBYE.DAT", Garbage(size, 8));
    dir.WriteFile("QRVLOG.DAT", "99999" + Garbage(size, 9));
    WeekFile week = OpenWeekFile();
    EXPECT_LE(LoadPlayerTable(week).size(), 352u);
    // 352 is the largest table size accepted above; 353 and 100000 lie past it, and reading them
    // must still return a record, since an exception would fail the test.
    for (int n : {1, 352, 353, 100000}) {
      const WeekRecord record = ReadWeekRecord(week, n);
      (void)(record.points() + record.FirstFreeDetail() + record.Get(WeekRecord::kDefSacks));
    }
    ByeFile bye = OpenByeFile();
    // A week takes 40 bytes and a code 4, so at most 10 codes fit.
    for (int w = 1; w <= kByeWeeks; ++w) EXPECT_LE(ReadByeWeek(bye, w).size(), 10u);
    TransactionLog log = OpenTransactionLog();
    const int last = LastTransactionRecord(log);
    // The count must come from the leading digits alone: at size 0 the log is just those five
    // bytes, and the reads below still ask for records up to 600.
    EXPECT_EQ(last, 99999);
    for (int n = 2; n <= 600; ++n) {
      const TransactionRecord t = ReadTransaction(log, n);
      (void)(t.team() + t.week() + t.amountCents());
    }
  }
}

TEST(Garbage, TextNoLineEndsOrBinary) {
  ScratchDir dir;
  for (const std::string& bytes :
       {Garbage(200000, 3), std::string(300000, 'x'), std::string("'**") + std::string(100, '\0'),
        std::string("'** 8 Division\r\n") + Garbage(5000, 4), std::string("\r\n\r\n\n\r")}) {
    dir.WriteFile("QRVSCHED.DAT", bytes);
    const TemplateSearch search = FindScheduleTemplate(8, true, 2, "QRVSCHED.DAT");
    EXPECT_LE(search.found.weeks.size(), 20u);
    dir.WriteFile("LASTWEEK.DAT", bytes);
    std::size_t longest = 0;
    // Pieces must stay within kLongestLine even for the 300000 x bytes without a line end.
    EXPECT_TRUE(CopyLastWeekLines(
        [&longest](std::string_view piece, bool) { longest = std::max(longest, piece.size()); }));
    EXPECT_LE(longest, TextReader::kLongestLine);
  }
}

}  // namespace
}  // namespace qrv
