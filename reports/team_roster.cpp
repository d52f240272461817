#include "reports/team_roster.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <optional>

#include "data/bye_file.h"
#include "data/record_fields.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "reports/week_games.h"
#include "ui/field_dialog.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr FieldSpec kListQuestion{12, 55, 1, "AYYY", "[F]=fantasy team,  [N]=NFL team.", "LIST"};
constexpr char kByNflTeam = 'N';

constexpr int kSlots = TeamRecord::kSlotCount;
constexpr int kNameWidth = 20;
// The columns of a block line that hold the left team.
constexpr int kLeftSideWidth = 41;
constexpr int kLeftHeaderWidth = 40;
constexpr int kRightHeaderWidth = 39;
// With the USA Today import the last characters of the name column show
// the player's code, which the commissioner matches the statistics by.
constexpr std::size_t kCodeColumn = 16;

constexpr char kThisWeekMark = '#';
constexpr char kNextWeekMark = '@';
constexpr char kThisWeekLegend[] = "  # indicates players whose team is on a bye this week.";
constexpr char kNextWeekLegend[] = "  @ indicates players whose team is on a bye next week.";

// The box of the three-team layout, in the printer's character set.
constexpr char kDoubleVertical = '\xBA';
constexpr char kSingleVertical = '\xB3';
constexpr char kDoubleHorizontal = '\xCD';
constexpr int kBoxTeams = 3;
constexpr std::array<int, kBoxTeams> kBoxColumnWidths = {43, 43, 37};
struct BoxRule {
  char left;
  char join;
  char right;
};
constexpr BoxRule kTopRule{'\xC9', '\xD1', '\xBB'};
constexpr BoxRule kMiddleRule{'\xCC', '\xD8', '\xB9'};
constexpr BoxRule kBottomRule{'\xC8', '\xCF', '\xBC'};

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::vector<std::string> ReadByePlaces(const RecordFile& file, int week) {
  if (week < 1) return {};
  std::array<char, kByeRecordLength> image{};
  file.Read(week, image);
  std::vector<std::string> codes;
  for (int p = 0; p < kByePlaces; ++p) codes.push_back(Get(image, TextField{4 * p, 4}));
  return codes;
}

int TeamCount(const RosterSheet& sheet) { return static_cast<int>(sheet.teams.size()); }

// Team t's record; nothing for a team number beyond the league's.
std::optional<ConstTeamRecord> TeamOf(const RosterSheet& sheet, int t) {
  if (t < 1 || t > TeamCount(sheet)) return std::nullopt;
  return ConstTeamRecord(sheet.teams[static_cast<std::size_t>(t - 1)]);
}

bool SlotHasName(const std::optional<ConstTeamRecord>& team, int k) {
  return team && !team->Slot(k).empty();
}

// The bye marker of a printed slot, noting that a marker was printed: the
// legend follows only a listing that shows one.
char MarkerOf(const RosterSheet& sheet, const ConstPlayerSlot& slot, bool& anyByeMarked) {
  const char marker = sheet.byes.Marker(slot.slotNflTeam());
  if (marker != ' ') anyByeMarked = true;
  return marker;
}

// The columns every listing by fantasy team gives a player: the marker,
// the name, the position and the NFL team.
std::string PlayerColumns(char marker, const std::string& name, const ConstPlayerSlot& slot) {
  return marker + name + "  " + slot.slotPosition() + "  " + slot.slotNflTeam();
}
constexpr int kPlayerColumnsWidth = 1 + kNameWidth + 2 + 1 + 2 + 4;

// Year-to-date points right-aligned in their column; a total too wide for
// it is printed whole, since its last digits alone would be another number.
std::string PointsText(int points, int width) {
  const std::string text = std::to_string(points);
  return text.size() < static_cast<std::size_t>(width) ? RightAligned(text, width) : text;
}

// --- By fantasy team, two teams a block

std::string NameColumn(const RosterSheet& sheet, const ConstPlayerSlot& slot) {
  std::string name = slot.slotName();
  if (sheet.settings.UsaToday()) name.replace(kCodeColumn, 4, slot.playerCode());
  return name;
}

std::string PointsSide(const RosterSheet& sheet, const ConstPlayerSlot& slot, bool& anyByeMarked) {
  return PlayerColumns(MarkerOf(sheet, slot, anyByeMarked), NameColumn(sheet, slot), slot) + " " +
         PointsText(slot.ytdPoints(), 4);
}

void WriteFantasyTitle(ReportOutput& output, const RosterSheet& sheet) {
  output.WriteReportLine(
      LeagueTitle(sheet.settings, " Team Rosters  Week " + sheet.settings.weekText));
  output.WriteReportLine("");
}

std::string DivisionLabel(const RosterSheet& sheet, const ConstTeamRecord& team,
                          std::string_view lead, int width) {
  TeamImage image{};
  std::copy(team.bytes().begin(), team.bytes().end(), image.begin());
  return LeftAligned(std::string(lead) + WithoutTrailingBlanks(team.teamName()) + " - " +
                         DivisionOf(sheet.settings, TeamRecord(image)),
                     width);
}

std::string PairHeader(const RosterSheet& sheet, const ConstTeamRecord& left,
                       const std::optional<ConstTeamRecord>& right) {
  if (!sheet.settings.HasDivisions()) {
    const std::string line = "  **" + left.teamName() + Blanks(16);
    return right ? line + "**" + right->teamName() : WithoutTrailingBlanks(line);
  }
  std::string line = DivisionLabel(sheet, left, "  **", kLeftHeaderWidth);
  if (right) line += DivisionLabel(sheet, *right, "**", kRightHeaderWidth);
  return WithoutTrailingBlanks(line);
}

// The block's slot lines, up to the first slot empty on both sides.
void WritePairSlots(ReportOutput& output, const RosterSheet& sheet, const ConstTeamRecord& left,
                    const std::optional<ConstTeamRecord>& right, bool& anyByeMarked) {
  for (int k = 1; k <= kSlots; ++k) {
    const bool leftNamed = !left.Slot(k).empty();
    const bool rightNamed = SlotHasName(right, k);
    if (!leftNamed && !rightNamed) return;
    std::string line = leftNamed ? "   " + PointsSide(sheet, left.Slot(k), anyByeMarked) + Blanks(3)
                                 : Blanks(kLeftSideWidth);
    if (rightNamed) line += PointsSide(sheet, right->Slot(k), anyByeMarked);
    output.WriteReportLine(line);
  }
}

// A week's legend: the marker's meaning and that week's bye teams joined
// by "-", when the week has any.
void WriteByeLegend(ReportOutput& output, const std::vector<std::string>& codes,
                    std::string_view meaning, std::string_view caption) {
  if (codes.empty() || IsBlankText(codes.front())) return;
  output.WriteReportLine(meaning);
  std::string teams;
  for (const std::string& code : codes) {
    if (IsBlankText(code)) break;
    if (!teams.empty()) teams += '-';
    teams += WithoutTrailingBlanks(code);
  }
  output.WriteReportLine(std::string(caption) + teams);
}

// --- By fantasy team, the boxed layout of three teams a block

std::string BoxRuleLine(const BoxRule& rule) {
  std::string line(1, rule.left);
  for (int i = 0; i < kBoxTeams; ++i) {
    if (i > 0) line += rule.join;
    line += std::string(static_cast<std::size_t>(kBoxColumnWidths[static_cast<std::size_t>(i)]),
                        kDoubleHorizontal);
  }
  return line + rule.right;
}

bool IsLastBoxColumn(int i) { return i == kBoxTeams - 1; }

std::string BoxHeader(const RosterSheet& sheet, int first) {
  std::string line(1, kDoubleVertical);
  for (int i = 0; i < kBoxTeams; ++i) {
    const std::optional<ConstTeamRecord> team = TeamOf(sheet, first + i);
    line += "     **" + (team ? team->teamName() : Blanks(kNameWidth));
    line += IsLastBoxColumn(i) ? Blanks(10) + kDoubleVertical : Blanks(16) + kSingleVertical;
  }
  return line;
}

std::string BoxSlotLine(const RosterSheet& sheet, int first, int k, bool& anyByeMarked) {
  std::string line = kDoubleVertical + Blanks(4);
  for (int i = 0; i < kBoxTeams; ++i) {
    const std::optional<ConstTeamRecord> team = TeamOf(sheet, first + i);
    line += SlotHasName(team, k) ? PlayerColumns(MarkerOf(sheet, team->Slot(k), anyByeMarked),
                                                 team->Slot(k).slotName(), team->Slot(k))
                                 : Blanks(kPlayerColumnsWidth);
    line +=
        IsLastBoxColumn(i) ? Blanks(3) + kDoubleVertical : Blanks(9) + kSingleVertical + Blanks(4);
  }
  return line;
}

// --- By NFL team

struct NflRosterKey {
  std::string key;  // NFL team (4), slot (2), fantasy team (2)
  int team = 0;
  int slot = 0;
};

std::vector<NflRosterKey> NflRosterKeys(const RosterSheet& sheet) {
  std::vector<NflRosterKey> keys;
  for (int t = 1; t <= TeamCount(sheet); ++t) {
    const ConstTeamRecord team = *TeamOf(sheet, t);
    for (int k = 1; k <= kSlots; ++k) {
      if (team.Slot(k).empty()) continue;
      keys.push_back({team.Slot(k).slotNflTeam() + RightAligned(k, 2) + RightAligned(t, 2), t, k});
    }
  }
  // Byte order, as the key texts compare.
  std::sort(keys.begin(), keys.end(),
            [](const NflRosterKey& a, const NflRosterKey& b) { return a.key < b.key; });
  return keys;
}

void WriteNflHeading(ReportOutput& output, const RosterSheet& sheet) {
  output.WriteReportLine(Blanks(20) + "Roster Report By NFL Team  " + sheet.today);
  output.WriteReportLine("");
  output.WriteReportLine(
      "  NFL Team    Name             Pos Fantasy Team"
      "         YTD Points");
}

std::string NflPlayerLine(const RosterSheet& sheet, const NflRosterKey& key, bool& anyByeMarked) {
  const ConstTeamRecord team = *TeamOf(sheet, key.team);
  const ConstPlayerSlot slot = team.Slot(key.slot);
  return "   " + std::string(1, MarkerOf(sheet, slot, anyByeMarked)) + slot.slotNflTeam() + "  " +
         slot.slotName() + "  " + slot.slotPosition() + "  " + team.teamName() +
         PointsText(slot.ytdPoints(), 6);
}

}  // namespace

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(const CalendarDate& date) {
  auto digits = [](int value, int width) {
    std::string text = std::to_string(value < 0 ? 0 : value);
    return std::string(text.size() < static_cast<std::size_t>(width)
                           ? static_cast<std::size_t>(width) - text.size()
                           : 0,
                       '0') +
           text;
  };
  return digits(date.month, 2) + "-" + digits(date.day, 2) + "-" + digits(date.year, 4);
}

char ByeTeams::Marker(std::string_view nflTeam) const {
  char marker = ' ';
  auto listed = [nflTeam](const std::vector<std::string>& codes) {
    return std::any_of(codes.begin(), codes.end(), [nflTeam](const std::string& code) {
      return !IsBlankText(code) && code == nflTeam;
    });
  };
  if (listed(thisWeek)) marker = kThisWeekMark;
  if (listed(nextWeek)) marker = kNextWeekMark;
  return marker;
}

ByeTeams ReadByeTeams(int week) {
  // Opening would create the file; without one there are no byes to show.
  if (!FilePresent(kByeFileName)) return {};
  const RecordFile file = RecordFile::Open(kByeFileName, kByeRecordLength);
  return {ReadByePlaces(file, week), ReadByePlaces(file, week + 1)};
}

RosterSheet ReadRosterSheet(ReportProgram& program, const CalendarDate& today) {
  return {program.settings, ReadTeamImages(program), ReadByeTeams(program.settings.currentWeek),
          DateText(today)};
}

void WriteRostersByFantasyTeam(ReportOutput& output, const RosterSheet& sheet) {
  bool anyByeMarked = false;
  WriteFantasyTitle(output, sheet);
  // The page break reckons every block as long as team 1's roster.
  const int rowsPerBlock = TeamCount(sheet) > 0 ? TeamOf(sheet, 1)->RosterSize() : 0;
  for (int first = 1; first <= TeamCount(sheet); first += 2) {
    if (output.BreakPageFor(rowsPerBlock, 1)) WriteFantasyTitle(output, sheet);
    const ConstTeamRecord left = *TeamOf(sheet, first);
    const std::optional<ConstTeamRecord> right = TeamOf(sheet, first + 1);
    output.WriteReportLine(PairHeader(sheet, left, right));
    WritePairSlots(output, sheet, left, right, anyByeMarked);
    output.WriteReportLine("");
  }
  if (!anyByeMarked) return;
  WriteByeLegend(output, sheet.byes.thisWeek, kThisWeekLegend, "  This Week Bye Teams: ");
  WriteByeLegend(output, sheet.byes.nextWeek, kNextWeekLegend, "  Next Week Bye Teams: ");
}

void WriteBoxedRosters(ReportOutput& output, const RosterSheet& sheet) {
  bool anyByeMarked = false;  // this layout prints no legend
  output.WriteReportLine(Blanks(60) + "Team Rosters");
  output.WriteReportLine("");
  output.WriteReportLine("");
  for (int first = 1; first <= TeamCount(sheet); first += kBoxTeams) {
    output.WriteReportLine(BoxRuleLine(first == 1 ? kTopRule : kMiddleRule));
    output.WriteReportLine(BoxHeader(sheet, first));
    // A block runs as long as any of its teams has a player in the slot,
    // not only its first team: a longer roster beside a shorter one is
    // listed whole.
    for (int k = 1; k <= kSlots; ++k) {
      bool named = false;
      for (int i = 0; i < kBoxTeams; ++i) named = named || SlotHasName(TeamOf(sheet, first + i), k);
      if (!named) break;
      output.WriteReportLine(BoxSlotLine(sheet, first, k, anyByeMarked));
    }
  }
  if (TeamCount(sheet) > 0) output.WriteReportLine(BoxRuleLine(kBottomRule));
}

void WriteRostersByNflTeam(ReportOutput& output, const RosterSheet& sheet) {
  bool anyByeMarked = false;
  WriteNflHeading(output, sheet);
  std::optional<std::string> previousTeam;
  for (const NflRosterKey& key : NflRosterKeys(sheet)) {
    if (output.BreakPageFor(0, 1)) WriteNflHeading(output, sheet);
    const std::string nflTeam = key.key.substr(0, 4);
    if (previousTeam && *previousTeam != nflTeam) output.WriteReportLine("");
    previousTeam = nflTeam;
    output.WriteReportLine(NflPlayerLine(sheet, key, anyByeMarked));
  }
  if (!anyByeMarked) return;
  output.WriteReportLine("");
  output.WriteReportLine(kThisWeekLegend);
  output.WriteReportLine(kNextWeekLegend);
}

void TeamRosterReportOn(ReportProgram& program, const CalendarDate& today) {
  UiSession& ui = program.ui;
  ShowReportFrame(program, ReportItem::TeamRoster);
  PrintLabel(ui, 12, 20, "List by Fantasy team or NFL team?");
  const char listing = AskLetter(ui, kListQuestion, "FN", "F");
  if (listing == 0) return;
  // The hand-off's plain output: no printer codes, no closing form feed,
  // and the teams in the boxed layout.
  const bool plain = program.PlainOutput();
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::TeamRoster, !plain);
  if (!output) return;
  const RosterSheet sheet = ReadRosterSheet(program, today);
  auto write = listing == kByNflTeam ? WriteRostersByNflTeam
               : plain               ? WriteBoxedRosters
                                     : WriteRostersByFantasyTeam;
  WriteReportCopies(
      program, ReportItem::TeamRoster, *output,
      [&sheet, write](ReportOutput& out) { write(out, sheet); }, !plain);
}

void TeamRosterReport(ReportProgram& program) { TeamRosterReportOn(program, Today()); }

}  // namespace qrv
