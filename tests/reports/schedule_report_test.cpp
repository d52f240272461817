// The schedule report through its questions: the weeks with their visitor
// and home columns, the weeks a season prints, the fixed number of game
// lines, the page breaks, copies, the printer, and the schedule that was
// never entered.

#include "reports/schedule_report.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "platform/numeric_text.h"
#include "report_fixture.h"
#include "reports/reports.h"

namespace qrv {
namespace {

using test::Blanks;
using test::LeagueBuilder;
using test::Padded;
using test::ReportFixture;

const std::string kColumns = "            ***Visitor***                 ***Home***";
// "Test League Schedule Report" is 27 characters: 26 blanks centre it.
const std::string kTitle = Blanks(26) + "Test League Schedule Report";

LeagueBuilder League(int teams, int regularWeeks) {
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Test League").Options([=](const OptionsRecord& o) {
    o.Set(OptionsRecord::kRegularWeeks, regularWeeks);
  });
  return league;
}

// One side of a week's schedule written as it stands, for weeks entered
// from one side only.
LeagueBuilder& Entry(LeagueBuilder& league, int week, int team, std::string_view entry) {
  const int record = ScheduleRecord::RecordFor(week);
  return league.Record(
      record, [=](TeamImage& image) { ScheduleRecord(image, record).SetEntry(week, team, entry); });
}

// Every week of the season the same round: team t + 1 visits team t.
LeagueBuilder& FullSeason(LeagueBuilder& league, int teams, int weeks) {
  for (int w = 1; w <= weeks; ++w) {
    for (int t = 1; t < teams; t += 2) league.Game(w, t, t + 1);
  }
  return league;
}

std::string WeekHeading(std::string_view week) {
  return Blanks(23) + "Schedule For Week" + std::string(week);
}

std::string GameLine(std::string_view visitor, std::string_view home) {
  return Blanks(12) + Padded(visitor, 20) + Blanks(10) + Padded(home, 20);
}

std::vector<std::string> RunSchedule(ReportFixture& f) {
  f.Run(ScheduleReport, ReportFixture::ToFile("SCHED.TXT"));
  return f.FileLines("SCHED.TXT");
}

// The week headings of a report, in order.
std::vector<std::string> Headings(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with(Blanks(23) + "Schedule For Week")) found.push_back(line);
  }
  return found;
}

TEST(Schedule, TitleWeeksAndTheirGames) {
  LeagueBuilder league = League(4, 2);
  league.TeamName(3, "Third Street Gang").Game(1, 1, 2).Game(1, 3, 4).Game(2, 4, 1).Game(2, 2, 3);
  ReportFixture f(league);
  const std::vector<std::string> expected = {
      kTitle,
      "",
      "",
      WeekHeading(" 1"),
      kColumns,
      GameLine("Team 2", "Team 1"),
      GameLine("Team 4", "Third Street Gang"),
      "",
      "",
      WeekHeading(" 2"),
      kColumns,
      // Games in the order of their lower team: 1 (visiting 4), then 2.
      GameLine("Team 1", "Team 4"),
      GameLine("Third Street Gang", "Team 2"),
      "\f",
  };
  EXPECT_EQ(RunSchedule(f), expected);
  EXPECT_EQ(f.Message(), "");
  EXPECT_EQ(f.program.ui.screenName, "PRINT SCHEDULE");
}

TEST(Schedule, LowerTeamsMarkerDecides) {
  // Week 3 of an 8-team league: team 2 visits team 7 ("*" on team 2's
  // entry); the other games as the builder enters them.
  LeagueBuilder league = League(8, 3);
  FullSeason(league, 8, 2);
  league.Game(3, 7, 2).Game(3, 1, 8).Game(3, 5, 3).Game(3, 4, 6);
  ReportFixture f(league);
  const std::vector<std::string> lines = RunSchedule(f);
  const std::vector<std::string> week3 = {
      WeekHeading(" 3"),
      kColumns,
      GameLine("Team 8", "Team 1"),
      GameLine("Team 2", "Team 7"),
      GameLine("Team 3", "Team 5"),
      GameLine("Team 6", "Team 4"),
  };
  ASSERT_GE(lines.size(), 6u + week3.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end() - 1), week3);
}

TEST(Schedule, AlwaysHalfLeagueLines) {
  // Week 1 of a 4-team league entered side by side as written (blank
  // where not given): two game lines whatever the entries hold.
  struct Case {
    std::array<const char*, 4> entries;
    std::string firstLine, secondLine;
  };
  const Case cases[] = {
      // Only team 1's side of its game with team 3, without a marker: the
      // opponent is taken as the visitor. Only team 4's side of its game
      // with team 2: not seen at all, and its line stays without names.
      {{" 3 ", "   ", "   ", " 2*"}, GameLine("Team 3", "Team 1"), Blanks(62)},
      // Both sides claim to visit, or neither does: the lower team's own
      // entry alone decides.
      {{" 2*", " 1*", " 4 ", " 3 "}, GameLine("Team 1", "Team 2"), GameLine("Team 4", "Team 3")},
      // Entries that do not pair up: only the first two of three games.
      {{" 3*", " 3*", " 4*", "   "}, GameLine("Team 1", "Team 3"), GameLine("Team 2", "Team 3")},
      // An opponent outside the league has no name.
      {{"15*", " 4 ", "   ", " 2*"}, GameLine("Team 1", ""), GameLine("Team 4", "Team 2")},
  };
  for (const Case& c : cases) {
    LeagueBuilder league = League(4, 1);
    for (int t = 1; t <= 4; ++t) Entry(league, 1, t, c.entries[static_cast<std::size_t>(t - 1)]);
    ReportFixture f(league);
    const std::vector<std::string> expected = {
        kTitle, "", "", WeekHeading(" 1"), kColumns, c.firstLine, c.secondLine, "\f"};
    EXPECT_EQ(RunSchedule(f), expected) << c.entries[0];
  }
}

TEST(Schedule, EndsWhenTeam1Idle) {
  struct Case {
    int regularWeeks;
    int scheduledWeeks;
    int gapWeek;  // 0: none; else team 1 has no entry that week
    int printedWeeks;
  };
  const Case cases[] = {
      {13, 8, 0, 8},    // 13 regular weeks, 1 to 8 scheduled
      {13, 13, 0, 13},  // the whole season
      {5, 13, 0, 5},    // scheduled beyond the regular season
      {10, 10, 6, 5},   // team 1 idle in week 6: weeks 7-10 are not printed
      {20, 20, 0, 20},  // both schedule records
  };
  for (const Case& c : cases) {
    LeagueBuilder league = League(4, c.regularWeeks);
    FullSeason(league, 4, c.scheduledWeeks);
    if (c.gapWeek != 0) {
      Entry(league, c.gapWeek, 1, "   ");
      Entry(league, c.gapWeek, 2, "   ");
    }
    ReportFixture f(league);
    const std::vector<std::string> headings = Headings(RunSchedule(f));
    ASSERT_EQ(static_cast<int>(headings.size()), c.printedWeeks) << c.regularWeeks;
    EXPECT_EQ(headings.back(), WeekHeading(NumberText(c.printedWeeks)));
  }
}

TEST(Schedule, NewPageBeforeLine80) {
  // The title counts two lines; a week takes 4 lines and one per game.
  struct Case {
    int teams;
    int weeks;
    std::vector<int> weeksAfterABreak;
  };
  const Case cases[] = {
      {4, 20, {13}},      // 6 lines a week: 12 weeks a page
      {10, 20, {9, 17}},  // 9 lines a week: 8 weeks a page
      {16, 13, {7, 13}},  // 12 lines a week: 6 weeks a page
  };
  for (const Case& c : cases) {
    LeagueBuilder league = League(c.teams, c.weeks);
    FullSeason(league, c.teams, c.weeks);
    ReportFixture f(league);
    const std::vector<std::string> lines = RunSchedule(f);
    std::vector<int> found;
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
      if (lines[i] != "\f" + kTitle) continue;
      EXPECT_EQ(lines[i + 1], "") << c.teams;
      EXPECT_EQ(lines[i + 2], "") << c.teams;
      found.push_back(static_cast<int>(ReadWholeNumber(lines[i + 3].substr(40))));
    }
    EXPECT_EQ(found, c.weeksAfterABreak) << c.teams;
    EXPECT_EQ(lines.back(), "\f") << c.teams;
  }
}

TEST(Schedule, EachCopyFromItsTitle) {
  LeagueBuilder league = League(2, 1);
  league.Game(1, 1, 2);
  ReportFixture f(league);
  f.Run(ScheduleReport, "F<Enter>SCHED.TXT<Enter>2<Enter><Enter>");
  const std::vector<std::string> copy = {
      kTitle, "", "", WeekHeading(" 1"), kColumns, GameLine("Team 2", "Team 1")};
  std::vector<std::string> expected = copy;
  expected.push_back("\f" + kTitle);
  expected.insert(expected.end(), copy.begin() + 1, copy.end());
  expected.push_back("\f");
  EXPECT_EQ(f.FileLines("SCHED.TXT"), expected);
}

LeagueBuilder& Printer(LeagueBuilder& league) {
  return league.Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kPrinterDevice, "PRT");
    o.Set(OptionsRecord::PrinterInitCode(1), " 27");
    o.Set(OptionsRecord::PrinterInitCode(2), " 64");
    o.Set(OptionsRecord::PrinterEightLpiCode(1), " 27");
    o.Set(OptionsRecord::PrinterEightLpiCode(2), " 48");
  });
}

TEST(Schedule, PrinterCodesFirst) {
  LeagueBuilder league = League(2, 1);
  league.Game(1, 1, 2);
  Printer(league);
  ReportFixture f(league);
  f.Run(ScheduleReport, "P<Enter><Enter><Enter>");
  EXPECT_EQ(f.dir.ReadFile("PRT").substr(0, 6 + kTitle.size()),
            "\x1b@\x1b"
            "0" +
                kTitle + "\r\n");
}

TEST(Schedule, EscWritesNothing) {
  LeagueBuilder league = League(2, 1);
  league.Game(1, 1, 2);
  ReportFixture f(league);
  f.Run(ScheduleReport, "F<Enter><Esc>");
  EXPECT_FALSE(f.dir.Exists("SCHED.TXT"));
}

// --- A schedule never entered

TEST(NoSchedule, MessageAfterTitle) {
  ReportFixture f(League(4, 13));
  f.Keys("F<Enter>SCHED.TXT<Enter><Enter>");
  EXPECT_THROW(ScheduleReport(f.program), ScriptExhausted);
  EXPECT_EQ(f.Message(), "Schedule has not been set up!   [ENTER]");

  ReportFixture again(League(4, 13));
  again.Run(ScheduleReport, "F<Enter>SCHED.TXT<Enter>3<Enter><Enter>");
  // One copy however many were asked for, and no completion message.
  EXPECT_EQ(again.FileLines("SCHED.TXT"), (std::vector<std::string>{kTitle, "\f"}));
  EXPECT_EQ(again.Message(), "");
}

TEST(NoSchedule, PlainOutputNoFormFeed) {
  ReportFixture f(League(4, 13));
  f.program.handOff.mainValue4 = -1;
  f.Run(ScheduleReport, "F<Enter>SCHED.TXT<Enter><Enter><Enter>");
  EXPECT_EQ(f.dir.ReadFile("SCHED.TXT"), kTitle + "\r\n");
}

TEST(NoSchedule, PrinterStillGetsCodes) {
  LeagueBuilder league = League(4, 13);
  Printer(league);
  ReportFixture f(league);
  f.Run(ScheduleReport, "P<Enter><Enter><Enter>");
  EXPECT_EQ(f.dir.ReadFile("PRT"),
            "\x1b@\x1b"
            "0" +
                kTitle + "\r\n\f");
}

TEST(NoSchedule, ScreenLeavesNoFile) {
  ReportFixture f(League(4, 13));
  f.Run(ScheduleReport, "S<Enter><Enter><Enter>");
  EXPECT_FALSE(f.dir.Exists(kReportScratchName));
}

TEST(NoSchedule, NoWeeksTitleOnly) {
  ReportFixture f(League(4, 0));
  EXPECT_EQ(RunSchedule(f), (std::vector<std::string>{kTitle, "\f"}));
}

// --- The games of a week, from its entries

TEST(ScheduleGames, FromTeamEntries) {
  struct Case {
    std::vector<std::string> entries;  // teams 1, 2, ...
    int teams;
    std::vector<ScheduleGame> games;
  };
  const Case cases[] = {
      {{" 2 ", " 1*"}, 2, {{2, 1}}},
      {{" 2*", " 1 "}, 2, {{1, 2}}},
      {{"   ", "   "}, 2, {}},
      // A bye and numbers without digits count as no opponent.
      {{" B ", " B "}, 2, {}},
      {{"\xff\xff*", std::string(3, '\0')}, 2, {}},
      // A team beyond the league's number is not looked at.
      {{"   ", "   ", " 4*", " 3 "}, 2, {}},
      // An opponent outside the league is kept (and printed without a name).
      {{"12*", "   "}, 2, {{1, 12}}},
      {{"10 ", " 1 "}, 2, {{10, 1}}},
      // Any marker but "*" has the opponent visit.
      {{" 2x", " 1*"}, 2, {{2, 1}}},
      {{"-3*", " 1 "}, 2, {}},
  };
  for (const Case& c : cases) {
    WeekEntries week;
    week.fill("   ");
    for (std::size_t t = 0; t < c.entries.size(); ++t) week[t] = c.entries[t];
    EXPECT_EQ(ScheduleGames(week, c.teams), c.games) << c.entries[0];
  }
}

}  // namespace
}  // namespace qrv
