/*
 * Prints the weekly detail report. WeeklyDetailReport finds the week's file and, for a backup,
 * swaps the program's team file; ReportWeek then reads the games, checks the lineups, opens the
 * output and gathers a DetailSheet, from which WriteWeeklyDetail prints each copy. The scoring
 * method picks a Layout, which fixes the column heading, how teams are grouped into blocks and
 * which function writes a block. The sheet only refers to the settings and the week file, so both
 * must outlive it. However ReportWeek ends, the league's own team file and settings are loaded
 * again.
 */
#include "reports/weekly_detail.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/numeric_text.h"
#include "reports/lineup_check.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

// The lines of a block besides its slots: team header, "=====" line, totals and closing blank
// line. ReadDetailSheet adds the slot lines to them, so a line added to a block writer must be
// counted here too.
constexpr int kHeadingLines = 4;
// In a playoff week the Basic layout has no right side: its lines but the
// player lines are cut here.
constexpr std::size_t kPlayoffWidth = 42;
// A blank left side becomes this many blanks, so the right player starts in column 44 whether or
// not there is a left one.
constexpr int kBasicLeftWidth = 43;
constexpr std::size_t kDetailWidth = 34;
// Indent and detail fill 32 + 34 = 66 columns. After two more blanks the points start in column
// 69, the same column in which WriteTeamTotals prints the starters' total.
constexpr int kDetailIndent = 32;

// Reads a number field as the text stored in the record, blanks included. Columns keep their width
// that way, and YardsText can tell a blank field from a stored zero.
std::string FieldText(const WeekRecord& record, NumberField field) {
  return record.Get(TextField{field.offset, field.width});
}

// A total in its 3-character place: the last three characters.
std::string TotalText(int value) { return WeekNumberText(value); }

// Every status but 'S' counts as a reserve; the status character itself is what PositionOrReserve
// prints.
bool IsReserve(const PlayerSlot& slot) { return slot.slotStatus() != 'S'; }

// Where the position stands, a reserve shows his reserve number.
char PositionOrReserve(const PlayerSlot& slot) {
  return IsReserve(slot) ? slot.slotStatus() : slot.slotPosition();
}

// A slot's record of the week.
struct Listed {
  PlayerSlot slot;
  WeekRecord record;
  bool shown;  // a reserve is printed only with reserve detail
};

// Player lines and block totals are both worked out from this one source, so they rest on the same
// settings, players and week file.
WeekSource SourceOf(const DetailSheet& sheet) {
  return {sheet.settings, sheet.players, sheet.weekFile};
}

Listed ListSlot(const DetailSheet& sheet, const PlayerSlot& slot) {
  // The result is looked up for a hidden reserve as well; `shown` only tells the block writers to
  // leave his line out.
  return {slot, SlotResult(SourceOf(sheet), slot),
          !IsReserve(slot) || sheet.settings.reserveDetail == 'Y'};
}

// The totals the block closes with: those the close of the week posts.
TeamWeek TotalsOf(const DetailSheet& sheet, const TeamRecord* team) {
  // Without a team the result is a default TeamWeek, which lets BasicTotals format both sides
  // without testing for a missing right team.
  return team == nullptr ? TeamWeek{} : TeamWeekOf(SourceOf(sheet), *team);
}

std::string CutForPlayoff(const DetailSheet& sheet, std::string line) {
  // The "=====" line shows the effect: 30 blanks, 5 signs, 35 blanks and 5 signs are 75
  // characters, and cutting to 42 leaves the left signs and 7 blanks. Shorter lines pass
  // unchanged.
  if (sheet.games.playoffWeek && line.size() > kPlayoffWidth) line.resize(kPlayoffWidth);
  return line;
}

// Asks whether the lineup has reserves, not whether they are listed: with reserveDetail off, the
// reserve total is still printed though the reserve lines are not.
bool HasReserves(const DetailSheet& sheet) { return sheet.settings.lineup.reserves > 0; }

// --- Basic: the two teams of a game side by side.

std::string BasicSide(const Listed& player) {
  if (!player.shown) return {};
  return player.slot.slotName() + " " + PositionOrReserve(player.slot) + " " +
         player.slot.slotNflTeam() + "  " + FieldText(player.record, WeekRecord::kPoints);
}

std::string BasicEntry(const DetailSheet& sheet, const TeamRecord* team,
                       const std::vector<SlotKey>& keys, std::size_t k, bool left) {
  if (team == nullptr || k >= keys.size()) return {};
  const std::string side = BasicSide(ListSlot(sheet, team->Slot(keys[k].slot)));
  // An empty side must stay empty here. Padding it would make JoinSides take it for text, and a
  // row with nothing on either side would print as a blank line instead of being dropped.
  return left && !side.empty() ? "   " + side + Blanks(8) : side;
}

std::string BasicTotals(const DetailSheet& sheet, const TeamWeek& left, const TeamWeek& right) {
  const bool reserves = HasReserves(sheet);
  // Both forms of each half have equal width: 24 + 3 + 5 = 32 on the left and 11 + 3 + 5 = 19 on
  // the right. The starters' totals thus end in columns 35 and 75 with or without reserves, under
  // the last "=" of each rule.
  return (reserves ? "             Reserves = " + TotalText(left.reserves) + Blanks(5)
                   : Blanks(32)) +
         TotalText(left.starters) + Blanks(18) +
         (reserves ? "Reserves = " + TotalText(right.reserves) + Blanks(5) : Blanks(19)) +
         TotalText(right.starters);
}

void WriteBasicBlock(ReportOutput& output, const DetailSheet& sheet, const Block& block) {
  const BlockTeams teams(sheet.teams, block);
  const TeamRecord* right = teams.Right();
  output.WriteReportLine(CutForPlayoff(sheet, PairHeader(sheet.settings, teams.left, right)));
  const std::vector<SlotKey> leftKeys = SlotKeys(teams.left);
  const std::vector<SlotKey> rightKeys =
      right != nullptr ? SlotKeys(*right) : std::vector<SlotKey>();
  // Runs to the longer of the two lists: with 12 keys on the left and 10 on the right, rows 11 and
  // 12 have a blank right side. A null right team has no keys, so the left list alone sets the
  // length.
  for (std::size_t k = 0; k < std::max(leftKeys.size(), rightKeys.size()); ++k) {
    const std::string leftSide = BasicEntry(sheet, &teams.left, leftKeys, k, true);
    const std::string rightSide = BasicEntry(sheet, right, rightKeys, k, false);
    if (const std::optional<std::string> line = JoinSides(leftSide, rightSide, kBasicLeftWidth)) {
      output.WriteReportLine(*line);
    }
  }
  output.WriteReportLine(CutForPlayoff(sheet, Blanks(30) + "=====" + Blanks(35) + "====="));
  output.WriteReportLine(CutForPlayoff(
      sheet, BasicTotals(sheet, TotalsOf(sheet, &teams.left), TotalsOf(sheet, right))));
  output.WriteReportLine("");
}

// --- Performance and Distance: one team a block.

std::string TeamHeader(const LeagueSettings& settings, const TeamRecord& team) {
  if (!settings.HasDivisions()) return "  **" + team.teamName();
  return "  **" + WithoutTrailingBlanks(team.teamName()) + " - " + DivisionOf(settings, team);
}

void WriteTeamTotals(ReportOutput& output, const DetailSheet& sheet, const TeamWeek& total) {
  output.WriteReportLine(Blanks(66) + "=====");
  // Either form takes 68 characters before the starters' total, as 45 + 11 + 3 + 9 = 68; changing
  // one means changing the other.
  output.WriteReportLine((HasReserves(sheet)
                              ? Blanks(45) + "Reserves = " + TotalText(total.reserves) + Blanks(9)
                              : Blanks(68)) +
                         TotalText(total.starters));
  output.WriteReportLine("");
}

// Writes the team's listed players through `writePlayer`, between the
// header and the totals.
template <typename WritePlayer>
void WriteTeamBlock(ReportOutput& output, const DetailSheet& sheet, const Block& block,
                    WritePlayer writePlayer) {
  // Only the left team is printed, so this writer needs blocks of one team, which BlocksOf gives
  // to every layout that is not side by side. The closing totals come from TotalsOf, not from
  // adding up the printed lines.
  const BlockTeams teams(sheet.teams, block);
  output.WriteReportLine(TeamHeader(sheet.settings, teams.left));
  for (const SlotKey& key : SlotKeys(teams.left)) {
    const Listed player = ListSlot(sheet, teams.left.Slot(key.slot));
    if (player.shown) writePlayer(output, player);
  }
  WriteTeamTotals(output, sheet, TotalsOf(sheet, &teams.left));
}

// Performance passes the position or reserve number as `marker`; Distance passes the position even
// for a reserve.
std::string PlayerStart(const Listed& player, char marker) {
  return "   " + player.slot.slotName() + " " + marker + " " + player.slot.slotNflTeam();
}

// Kickers, defences and coaches gain no yards; for the others a yard field
// left blank is none.
std::string YardsText(const Listed& player, NumberField field) {
  const char position = player.slot.slotPosition();
  // Tests the position rather than the printed marker, so a reserve kicker also gets blanks
  // although his line shows his reserve number. The three blanks hold the column's place for the
  // columns after it.
  if (position == 'D' || position == 'K' || position == 'C') return Blanks(3);
  const std::string text = FieldText(player.record, field);
  return text.find_first_not_of(' ') == std::string::npos ? "  0" : text;
}

void WritePerformancePlayer(ReportOutput& output, const Listed& player) {
  output.WriteReportLine(PlayerStart(player, PositionOrReserve(player.slot)) + Blanks(4) +
                         YardsText(player, WeekRecord::kPassYards) + Blanks(5) +
                         YardsText(player, WeekRecord::kRecvYards) + Blanks(5) +
                         YardsText(player, WeekRecord::kRushYards) + Blanks(5) +
                         FieldText(player.record, WeekRecord::kMiscPoints) + Blanks(7) +
                         FieldText(player.record, WeekRecord::kPoints));
}

void WritePerformanceBlock(ReportOutput& output, const DetailSheet& sheet, const Block& block) {
  WriteTeamBlock(output, sheet, block, WritePerformancePlayer);
}

// A Distance player's lines: the detail column wraps onto continuation
// lines under it; only the first line carries the points.
class DetailLines {
 public:
  // Keeps references to the output and the player, so both must live until the last Write. line_
  // starts as the player's name part and becomes plain indent once the detail wraps.
  DetailLines(ReportOutput& output, const Listed& player)
      : output_(output),
        player_(player),
        line_(PlayerStart(player, player.slot.slotPosition()) + "  ") {}

  void Append(std::string_view item) { detail_ += item; }
  void AppendWrapped(std::string_view item) {
    // The length is tested before the item is added, its trailing blank included. With 30
    // characters held, the 5 of "P-45 " would make 35, so the line is written and the item opens
    // the next one; with 29 held it fits exactly.
    if (detail_.size() + item.size() > kDetailWidth) {
      Write();
      line_ = Blanks(kDetailIndent);
      detail_.clear();
    }
    detail_ += item;
  }
  void Write() {
    std::string text = line_ + detail_;
    // Pads short detail so the points keep their column: 20 characters get 14 blanks. Detail
    // longer than 34, possible through Append, is not cut and pushes the points to the right.
    if (detail_.size() < kDetailWidth)
      text += Blanks(static_cast<int>(kDetailWidth - detail_.size()));
    // The decision rests on line_, which holds the player's name part on the first line and only
    // blanks on a continuation.
    if (ShowsDistancePoints(line_)) {
      text += "  " + FieldText(player_.record, WeekRecord::kPoints);
    }
    output_.WriteReportLine(text);
  }

 private:
  ReportOutput& output_;
  const Listed& player_;
  std::string line_;
  std::string detail_;
};

std::string ValueText(const WeekRecord& record, NumberField field) {
  return WithoutLeadingBlanks(FieldText(record, field));
}

struct DefenceItem {
  NumberField field;
  std::string_view prefix;
};
// The table order is the print order. Two touchdowns, no safeties, one fumble, no interceptions
// and three sacks give "T-2 F-1 SX-3": zero counts are left out, and sacks follow the table's
// items.
constexpr DefenceItem kDefenceItems[] = {{WeekRecord::kDefTouchdowns, "T-"},
                                         {WeekRecord::kDefSafeties, "S-"},
                                         {WeekRecord::kDefFumbles, "F-"},
                                         {WeekRecord::kDefInterceptions, "I-"}};

// A defence's detail stays on one line, however long.
void AppendDefence(DetailLines& lines, const WeekRecord& record) {
  for (const DefenceItem& item : kDefenceItems) {
    if (record.Get(item.field) != 0) {
      lines.Append(std::string(item.prefix) + ValueText(record, item.field) + " ");
    }
  }
  if (record.Get(WeekRecord::kDefSacks) != 0) {
    lines.Append("SX-" + ValueText(record, WeekRecord::kDefSacks));
  }
}

// Any type not named falls to the last choice: "FG-" for a kicker, "R-" for the others.
std::string_view DetailPrefix(char position, char type) {
  if (position == 'K') return type == '1' ? "PAT-" : "FG-";
  if (type == '1') return "P-";
  if (type == '2') return "PR-";
  return "R-";
}

void AppendScoringPlays(DetailLines& lines, const WeekRecord& record, char position) {
  for (int k = 1; k <= kScoreDetailEntries; ++k) {
    const char type = record.Get(WeekRecord::DetailType(k));
    // The first entry without a type ends the list, so entries after a gap are not read. A zero
    // value skips just its own entry, and the search goes on.
    if (type == ' ' || type == '\0') break;
    if (record.Get(WeekRecord::DetailValue(k)) == 0) continue;
    lines.AppendWrapped(std::string(DetailPrefix(position, type)) +
                        ValueText(record, WeekRecord::DetailValue(k)) + " ");
  }
}

void WriteDistancePlayer(ReportOutput& output, const Listed& player) {
  DetailLines lines(output, player);
  const WeekRecord& record = player.record;
  if (record.Get(WeekRecord::kMiscPoints) != 0) {
    lines.Append("MISC-" + ValueText(record, WeekRecord::kMiscPoints) + " ");
  }
  const char position = player.slot.slotPosition();
  if (position == 'D') {
    AppendDefence(lines, record);
  } else {
    AppendScoringPlays(lines, record, position);
  }
  // AppendWrapped writes a line only when the next item does not fit, so the last line is still
  // held here. This call also gives a player without any detail his one line.
  lines.Write();
}

void WriteDistanceBlock(ReportOutput& output, const DetailSheet& sheet, const Block& block) {
  WriteTeamBlock(output, sheet, block, WriteDistancePlayer);
}

// --- The layouts of the scoring methods, Basic for any other.

struct Layout {
  char scoringMethod;
  std::string_view columnHeading;
  bool gamesSideBySide;
  void (*writeBlock)(ReportOutput&, const DetailSheet&, const Block&);
};
// Basic must stay last, because LayoutOf falls back to the final entry when no scoring method
// matches.
constexpr Layout kLayouts[] = {
    {'2',
     "   Name               Pos Team   Pass.   Recv.   Rush.    Misc."
     "    Points",
     false, WritePerformanceBlock},
    {'3',
     "   Name               Pos Team  Scoring Detail"
     "                     Points",
     false, WriteDistanceBlock},
    {'1',
     "   Name               Pos Team Points      Name          "
     "     Pos Team Points",
     true, WriteBasicBlock},
};

const Layout& LayoutOf(char scoringMethod) {
  for (const Layout& layout : kLayouts) {
    if (layout.scoringMethod == scoringMethod) return layout;
  }
  return kLayouts[std::size(kLayouts) - 1];
}

void WriteHeading(ReportOutput& output, const DetailSheet& sheet, const Layout& layout) {
  output.WriteReportLine(
      LeagueTitle(sheet.settings, " Detail Scoring for Week # " + sheet.weekText));
  output.WriteReportLine("");
  const std::string heading(layout.columnHeading);
  output.WriteReportLine(layout.gamesSideBySide ? CutForPlayoff(sheet, heading) : heading);
  output.WriteReportLine("");
}

std::vector<Block> BlocksOf(const DetailSheet& sheet, const Layout& layout) {
  const WeekGames& games = sheet.games;
  // Playoff blocks hold one team each even in the Basic layout, which is why that layout's wider
  // lines go through CutForPlayoff.
  if (games.playoffWeek) return SingleBlocks(PlayingTeams(games));
  return layout.gamesSideBySide ? RegularBlocks(games) : SingleBlocks(AllTeams(games));
}

// --- The report.

void ReportWeek(ReportProgram& program, const ShownWeekFile& source) {
  const WeekFile weekFile = OpenWeekFile(source.fileName);
  program.settings.weekText = NumberText(source.week);
  PrintLabel(program.ui, 10, 25, "Current week number is " + program.settings.weekText);
  const WeekGames games = ReadWeekGames(program, source.week);
  // The lineup check comes before the output is opened, so a refusal here leaves no report begun.
  if (!CheckPlayingLineups(program, games)) return;
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::WeeklyDetail);
  if (!output) return;
  const DetailSheet sheet = ReadDetailSheet(program, games, weekFile, program.settings.weekText);
  // Each copy is written from the same finished sheet; nothing is read again between copies.
  WriteReportCopies(program, ReportItem::WeeklyDetail, *output,
                    [&sheet](ReportOutput& out) { WriteWeeklyDetail(out, sheet); });
}

// The backup team file serves this report only; the next starts from the
// league's own file and settings.
void ReopenLeagueTeamFile(ReportProgram& program) {
  program.teamFile = OpenTeamFile(kTeamFileName);
  LoadLeagueSettings(program);
}

}  // namespace

DetailSheet ReadDetailSheet(ReportProgram& program, const WeekGames& games,
                            const WeekFile& weekFile, std::string weekText) {
  DetailSheet sheet{program.settings, std::move(weekText),       games, ReadTeamImages(program),
                    weekFile,         LoadPlayerTable(weekFile), 0};
  // TeamRecord is a view and needs an image that lives while the lines are counted. front() may
  // not be called on an empty vector, so a league without teams gets an empty image.
  TeamImage first = sheet.teams.empty() ? TeamImage{} : sheet.teams.front();
  // With lineup rules asking for 9 starters and 5 reserves, a block is expected to take 4 + 14 =
  // 18 lines, or 4 + 9 = 13 when reserves are not listed.
  sheet.blockLines = kHeadingLines + ExpectedSlotLines(program.settings, TeamRecord(first),
                                                       program.settings.reserveDetail == 'Y');
  return sheet;
}

void WriteWeeklyDetail(ReportOutput& output, const DetailSheet& sheet) {
  const Layout& layout = LayoutOf(sheet.settings.scoringMethod);
  // The count belongs to the output and would otherwise carry over from the copy before, breaking
  // the first page too early.
  output.linesOnPage = 0;
  WriteHeading(output, sheet, layout);
  for (const Block& block : BlocksOf(sheet, layout)) {
    // The room is tested before the block begins, so a block that keeps to its expected length is
    // not split; each new page repeats the heading.
    if (output.BreakPageFor(sheet.blockLines, 0)) WriteHeading(output, sheet, layout);
    layout.writeBlock(output, sheet, block);
  }
}

void WeeklyDetailReport(ReportProgram& program) {
  ShowReportFrame(program, ReportItem::WeeklyDetail);
  const std::optional<ShownWeekFile> source = WeekFileToShow(program.settings.currentWeek);
  if (!source) {
    ShowError(program.ui, "Current week detail file not found!");
    return;
  }
  if (source->teamBackup) program.teamFile = OpenTeamFile(kTeamBackupName);
  // Both ways out reload the league's file and settings, because ReportWeek changes the week text
  // and the team image even when no backup is used. An error is passed on only after that.
  try {
    ReportWeek(program, *source);
  } catch (...) {
    ReopenLeagueTeamFile(program);
    throw;
  }
  ReopenLeagueTeamFile(program);
}

}  // namespace qrv
