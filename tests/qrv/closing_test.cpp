// Closing the week on files: what it posts and writes, that Restore puts
// the league back byte for byte, that each refusal names its reason and
// changes nothing, and that a close stopped after any step leaves the week
// unclosed or closed whole once QRV starts again.

#include "qrv/closing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "data/league_step.h"
#include "data/teamfile.h"
#include "data/week_file.h"
#include "platform/file_writes.h"
#include "support/as_nobody.h"
#include "support/folder_snapshot.h"
#include "support/killed_at.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "support/week_file_builder.h"

namespace qrv {
namespace {

using test::FolderSnapshot;
using test::LeagueBuilder;
using test::ScratchDir;
using test::Snapshot;
using test::WeekFileBuilder;

constexpr int kSeason = 2026;

// Four teams, a quarterback starting and a running back as reserve 1 each;
// in week 1 team 2 visits team 1 and team 4 visits team 3.
LeagueBuilder League() {
  LeagueBuilder league;
  league.Teams(4).LeagueName("Close League").Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kRegularWeeks, 2);
    o.Set(OptionsRecord::kReservePoints, '1');
    o.Set(OptionsRecord::kTieBreaker, '1');
    o.Set(OptionsRecord::kLineupQuarterbacks, '1');
    o.Set(OptionsRecord::kLineupReserves, '1');
  });
  for (int t = 1; t <= 4; ++t) {
    league.Player(t, "QB " + std::to_string(t), "Q", "DAL", 'S');
    league.Player(t, "RB " + std::to_string(t), "R", "DAL", '1');
  }
  return league.Game(1, 1, 2).Game(1, 3, 4).Game(2, 1, 3).Game(2, 2, 4);
}

// Team 1 beats team 2 20-17; teams 3 and 4 score 15 each, and reserve 1
// decides for team 4.
WeekFileBuilder Week() {
  WeekFileBuilder week;
  const int qb[] = {20, 17, 15, 15};
  const int rb[] = {4, 9, 3, 7};
  for (int t = 1; t <= 4; ++t) {
    week.Player("QB " + std::to_string(t), 's', "Q", "DAL", qb[t - 1]);
    week.Player("RB " + std::to_string(t), 'r', "R", "DAL", rb[t - 1]);
  }
  return week;
}

std::string Pad(std::string_view name) {
  return std::string(name) + std::string(20 - name.size(), ' ');
}

const std::vector<std::string> kResults = {
    "   Week 1 Results",
    "   " + Pad("Team 2") + "  17 L   at   " + Pad("Team 1") + "  20 W",
    "   " + Pad("Team 4") + "  15 W   at   " + Pad("Team 3") + "  15 L  (Sudden Death)",
    "   High points: Team 1 with 20",
};
const char kHistory[] =
    "season,week,team,team_name,opponent,home_away,starter_total,reserve_total,score,result,"
    "game\r\n"
    "2026,1,1,Team 1,2,home,20,4,20,W,regular\r\n"
    "2026,1,2,Team 2,1,away,17,9,17,L,regular\r\n"
    "2026,1,3,Team 3,4,home,15,3,15,L,regular\r\n"
    "2026,1,4,Team 4,3,away,15,7,15,W,regular\r\n";

struct Folder {
  ScratchDir dir;
  Folder(const LeagueBuilder& league = League(), const WeekFileBuilder& week = Week()) {
    league.WriteTo(dir.path());
    week.WriteTo(dir.path());
  }
  TeamImage Record(int n) const {
    TeamFile file = OpenTeamFile();
    ReadTeamRecord(file, n);
    return file.image;
  }
  TeamTotals Totals(int t) const { return ConstTeamRecord(Record(t)).totals(); }
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(CloseWeek, PostsAndWritesTheWeek) {
  Folder f;
  const std::string team = f.dir.ReadFile("QRVTEAM.DAT");
  const std::string week = f.dir.ReadFile("QRVWEEK.DAT");
  const CloseResult result = CloseWeek(kSeason);
  ASSERT_EQ(result.refusal, std::nullopt) << *result.refusal;
  EXPECT_EQ(result.lines, kResults);
  EXPECT_TRUE(result.notes.empty());
  EXPECT_EQ(f.dir.ReadFile("LASTWEEK.DAT"), Lines(kResults));
  EXPECT_EQ(f.dir.ReadFile("QRVSEASN.CSV"), kHistory);
  EXPECT_EQ(f.Totals(1), (TeamTotals{0, 0, 1, 0, 0, 1, 20, 17, 0}));
  EXPECT_EQ(f.Totals(2), (TeamTotals{0, 0, 0, 1, 0, 0, 17, 20, 0}));
  EXPECT_EQ(f.Totals(3), (TeamTotals{0, 0, 0, 1, 0, 0, 15, 15, 0}));
  EXPECT_EQ(f.Totals(4), (TeamTotals{0, 0, 1, 0, 0, 0, 15, 15, 0}));
  EXPECT_EQ(ConstTeamRecord(f.Record(2)).Slot(2).ytdPoints(), 9);  // a reserve's too
  EXPECT_EQ(ConstOptionsRecord(f.Record(kOptionsRecord)).currentWeek(), 2);
  // The closed week lives on in the backups, where the reports find it.
  EXPECT_FALSE(f.dir.Exists("QRVWEEK.DAT"));
  EXPECT_FALSE(f.dir.Exists(kStepJournalName));
  EXPECT_EQ(f.dir.ReadFile("QRVWEEK.BKP"), week);
  EXPECT_EQ(f.dir.ReadFile("QRVTEAM.BKP"), team);
}

TEST(CloseWeek, RestoreGivesTheFilesBack) {
  Folder f;
  const std::string team = f.dir.ReadFile("QRVTEAM.DAT");
  const std::string week = f.dir.ReadFile("QRVWEEK.DAT");
  ASSERT_EQ(CloseWeek(kSeason).refusal, std::nullopt);
  {
    TeamFile file = OpenTeamFile();
    ASSERT_EQ(RestoreFromBackups(file), RestoreResult::kTeamAndWeekFile);
  }
  EXPECT_EQ(f.dir.ReadFile("QRVTEAM.DAT"), team);
  EXPECT_EQ(f.dir.ReadFile("QRVWEEK.DAT"), week);
  EXPECT_FALSE(f.dir.Exists("LASTWEEK.DAT"));
  // Restore leaves the history alone; closing the week again keeps one
  // copy of its rows.
  EXPECT_EQ(f.dir.ReadFile("QRVSEASN.CSV"), kHistory);
  ASSERT_EQ(CloseWeek(kSeason).refusal, std::nullopt);
  EXPECT_EQ(f.dir.ReadFile("QRVSEASN.CSV"), kHistory);
}

TEST(CloseWeek, HistoryKeepsOtherWeeks) {
  Folder f;
  f.dir.WriteFile("QRVSEASN.CSV",
                  "season,week,team,team_name,opponent,home_away,starter_total,reserve_total,"
                  "score,result,game\r\n2025,1,1,Old Team,2,home,1,0,1,W,regular\r\n"
                  "2026,1,1,Stale,2,home,0,0,0,L,regular\r\n");
  ASSERT_EQ(CloseWeek(kSeason).refusal, std::nullopt);
  const std::string text = f.dir.ReadFile("QRVSEASN.CSV");
  EXPECT_NE(text.find("\r\n2025,1,1,Old Team,2,home,1,0,1,W,regular\r\n2026,1,1,Team 1,"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Stale"), std::string::npos);
}

struct Refusal {
  const char* what;
  std::function<void(LeagueBuilder&)> league;                // before the files are written
  std::function<void(const std::filesystem::path&)> folder;  // after
  const char* reason;
};

void Unchanged(LeagueBuilder&) {}
void Untouched(const std::filesystem::path&) {}

TEST(CloseWeek, RefusalsChangeNothing) {
  const Refusal cases[] = {
      {"no week file", Unchanged,
       [](const std::filesystem::path& d) { std::filesystem::remove(d / "QRVWEEK.DAT"); },
       "No QRVWEEK.DAT - import the week or enter the scores by hand first"},
      {"a week file cut short", Unchanged,
       [](const std::filesystem::path& d) {
         std::filesystem::resize_file(d / "QRVWEEK.DAT", 28000);
       },
       "QRVWEEK.DAT is not a week file (28000 bytes, not 28160)"},
      {"no league", Unchanged,
       [](const std::filesystem::path& d) { std::filesystem::remove(d / "QRVTEAM.DAT"); },
       "No league in this folder yet - Utilities, League Options"},
      {"an illegal lineup", [](LeagueBuilder& l) { l.Player(3, "QB 9", "Q", "NYG"); }, Untouched,
       "Illegal # of QBs - have 2, need 1  Team 3"},
      {"beyond week 20", [](LeagueBuilder& l) { l.CurrentWeek(21); }, Untouched,
       "The season is over: week 21 is beyond the 20 weeks of a schedule"},
      {"a team without a game",
       [](LeagueBuilder& l) {
         l.Record(17, [](TeamImage& image) {
           ScheduleRecord(image, 17).ClearEntry(1, 3);
           ScheduleRecord(image, 17).ClearEntry(1, 4);
         });
       },
       Untouched, "Team 3 has no game in week 1 (neither an opponent nor a bye)"},
      {"a team playing itself",
       [](LeagueBuilder& l) {
         l.Record(17, [](TeamImage& image) {
           ScheduleRecord(image, 17).SetEntry(1, 3, " B ");
           ScheduleRecord(image, 17).SetEntry(1, 4, " 4 ");
         });
       },
       Untouched, "Team 4 is scheduled against itself in week 1"},
  };
  for (const Refusal& c : cases) {
    LeagueBuilder league = League();
    c.league(league);
    Folder f(league);
    c.folder(f.dir.path());
    const FolderSnapshot before = Snapshot(f.dir.path());
    const CloseResult result = CloseWeek(kSeason);
    EXPECT_EQ(result.refusal.value_or("closed"), c.reason) << c.what;
    EXPECT_EQ(Snapshot(f.dir.path()), before) << c.what;
  }
}

// A failure on the way (a full disk at a backup or at the history file)
// leaves the league as it was; only the backups made before it are new.
TEST(CloseWeek, FailureLeavesWeekOpen) {
  const struct {
    int syncsBefore;  // that go through
    std::vector<std::string> changed;
  } cases[] = {
      {0, {}},
      {1, {"QRVTEAM.BKP"}},
      {2, {"QRVTEAM.BKP", "QRVWEEK.BKP"}},
  };
  for (const auto& c : cases) {
    Folder f;
    const FolderSnapshot before = Snapshot(f.dir.path());
    CloseResult result;
    {
      ScopedFileFault fault({FileFault::Step::kSync, 0, ENOSPC, c.syncsBefore});
      result = CloseWeek(kSeason);
    }
    ASSERT_TRUE(result.refusal.has_value()) << c.syncsBefore;
    EXPECT_TRUE(result.refusal->starts_with("The week could not be closed - Basic error"))
        << *result.refusal;
    EXPECT_EQ(test::Changed(before, Snapshot(f.dir.path())), c.changed) << c.syncsBefore;
  }
}

TEST(CloseWeek, ReadOnlyFolderRefused) {
  Folder f;
  ASSERT_EQ(::chmod(f.dir.path().c_str(), 0555), 0);
  const FolderSnapshot before = Snapshot(f.dir.path());
  const std::string reason =
      test::AsNobody([] { return CloseWeek(kSeason).refusal.value_or("closed"); });
  ::chmod(f.dir.path().c_str(), 0755);
  EXPECT_EQ(reason, "This folder is read-only - the week cannot be closed here");
  EXPECT_EQ(Snapshot(f.dir.path()), before);
}

// The league files a reader sees: whether the week is closed is read off
// them as a whole.
struct LeagueState {
  std::string team, week, lastWeek, history;
  friend bool operator==(const LeagueState&, const LeagueState&) = default;
};
LeagueState StateOf(const ScratchDir& dir) {
  const auto file = [&](const char* name) {
    return dir.Exists(name) ? dir.ReadFile(name) : std::string("(none)");
  };
  // Rows of the current week or later are not yet part of the season.
  const int current = ConstOptionsRecord([&] {
                        TeamFile f = OpenTeamFile();
                        ReadTeamRecord(f, kOptionsRecord);
                        return f.image;
                      }())
                          .currentWeek();
  std::string history = file("QRVSEASN.CSV");
  if (current <= 1) history = "(none)";
  return {file("QRVTEAM.DAT"), file("QRVWEEK.DAT"), file("LASTWEEK.DAT"), history};
}

// A close killed just before each of its renames and removals in turn:
// once the next start has tidied the folder, the week is unclosed or closed
// whole.
TEST(CloseWeek, KilledAtEachStepWhole) {
  const auto folder = [] {
    auto f = std::make_unique<Folder>();
    f->dir.WriteFile("LASTWEEK.DAT", "   last week's lines\r\n");
    return f;
  };
  LeagueState before, after;
  {
    const auto f = folder();
    before = StateOf(f->dir);
    ASSERT_EQ(CloseWeek(kSeason).refusal, std::nullopt);
    after = StateOf(f->dir);
  }
  // The two backups, the journal and the three new files are renamed in;
  // the week file and then the journal are removed.
  for (const auto& [kind, kills] :
       {std::pair{FileFault::Step::kRename, 6}, std::pair{FileFault::Step::kUnlink, 2}}) {
    int pass = 0;
    for (;; ++pass) {
      SCOPED_TRACE((kind == FileFault::Step::kRename ? "rename " : "unlink ") +
                   std::to_string(pass));
      const auto f = folder();
      if (!test::KilledAt(kind, pass, [] { CloseWeek(kSeason); })) break;
      const bool journal = f->dir.Exists(kStepJournalName);
      EXPECT_EQ(journal, !(kind == FileFault::Step::kRename && pass <= 2));
      ASSERT_TRUE(TidyLeagueFolder("QRV"));
      EXPECT_TRUE(StateOf(f->dir) == (journal ? after : before));
    }
    EXPECT_EQ(pass, kills);
  }
}

}  // namespace
}  // namespace qrv
