// Builds a league folder's QRVTEAM.DAT from a readable league description
// (assets/demo_league.txt shows the directives).
//
//   make_demo_league SOURCE FOLDER

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/schedule_template.h"
#include "data/teamfile.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"

namespace qrv {
namespace {

// Turns a line-based league description into a new team file. ReadLeague parses the source into a
// League: option and scoring lines are written straight into an options record image, while teams,
// players, owners and NFL teams are kept as lists. Build then replaces the old team file and has
// the writers fill it record by record through the one shared file.image, which must be blanked or
// replaced before each record. Errors found on the way are thrown as exceptions, which main prints
// before it ends with status 1.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One player line of the source. A "-" there becomes a blank status or an empty code, so these
// hold the values to be stored, not the source's marks.
struct Player {
  char position;
  std::string nflTeam;
  char status;
  std::string code;
  std::string name;
};

// The order of players is the order of the roster slots: the first one read goes to slot 1.
struct Team {
  char division = '0';
  std::string name;
  std::vector<Player> players;
};

// options is the raw record 19 image, edited in place through OptionsRecord views and written out
// as it stands. teams is a map, so its elements stay put when others are added; ReadLeague keeps a
// pointer to one of them.
struct League {
  TeamImage options;
  std::vector<NflTeam> nfl;
  std::map<int, Team> teams;
  std::map<int, std::vector<std::string>> owners;
  bool scheduleFromTemplate = false;
};

// Records start as spaces, so a text field that no directive sets reads as blank.
TeamImage BlankImage() {
  TeamImage image;
  image.fill(' ');
  return image;
}

// The rest of a line after `count` words.
std::string Rest(const std::string& line, int count) {
  // After each round `at` stands on the blank behind a counted word. For "team 3 1 Red Hawks" and
  // count 3 it ends behind the "1", and the result is "Red Hawks". A line that ends with the last
  // counted word gives "".
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = line.find_first_not_of(' ', at);
    at = line.find(' ', at);
    if (at == std::string::npos) return "";
  }
  const std::size_t start = line.find_first_not_of(' ', at);
  return start == std::string::npos ? "" : line.substr(start);
}

// Empty parts in the middle are kept, so later parts hold their position: "a||b" gives "a", "",
// "b". A separator at the very end adds no part, and empty text gives an empty list.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

// Options stored as a single character. default-amount and printer take a whole word and are
// handled in ReadOptionLine instead. The map is built on the first call and lives until the
// program ends, so the reference stays valid.
const std::map<std::string, CharField>& OptionFields() {
  static const std::map<std::string, CharField> fields = {
      {"scoring-method", OptionsRecord::kScoringMethod},
      {"tie-breaker", OptionsRecord::kTieBreaker},
      {"kicker-scoring", OptionsRecord::kKickerScoring},
      {"import", OptionsRecord::kImportOption},
      {"standings-sort", OptionsRecord::kStandingsSort},
      {"reserve-points", OptionsRecord::kReservePoints},
      {"score-entry", OptionsRecord::kScoreEntry},
      {"flex", OptionsRecord::kFlexOption},
      {"sort-roster", OptionsRecord::kSortRoster},
      {"reserve-detail", OptionsRecord::kPrintReserveDetail},
      {"suppress-duplicates", OptionsRecord::kSuppressDuplicates},
      {"combine-yards", OptionsRecord::kCombineYards},
      {"returns-as-defense", OptionsRecord::kReturnsAsDefense},
      {"team-quarterback", OptionsRecord::kTeamQuarterback},
      {"team-kicker", OptionsRecord::kTeamKicker},
  };
  return fields;
}

// The letters are the same seven that open player lines; reserves and potpourri have no letter and
// are spelled out.
CharField LineupField(const std::string& position) {
  static const std::map<std::string, CharField> fields = {
      {"Q", OptionsRecord::kLineupQuarterbacks}, {"W", OptionsRecord::kLineupReceivers},
      {"R", OptionsRecord::kLineupRunningBacks}, {"T", OptionsRecord::kLineupTightEnds},
      {"K", OptionsRecord::kLineupKickers},      {"D", OptionsRecord::kLineupDefenses},
      {"C", OptionsRecord::kLineupCoaches},      {"reserves", OptionsRecord::kLineupReserves},
      {"potpourri", OptionsRecord::kLineupPotpourri}};
  const auto found = fields.find(position);
  if (found == fields.end()) throw BuildError("unknown lineup position " + position);
  return found->second;
}

// Names must match exactly, in lower case; anything else throws, and ReadLeague adds the line
// number.
ScoringKind KindNamed(const std::string& name) {
  if (name == "passing") return ScoringKind::Passing;
  if (name == "receiving") return ScoringKind::Receiving;
  if (name == "rushing") return ScoringKind::Rushing;
  if (name == "kicking") return ScoringKind::Kicking;
  throw BuildError("unknown scoring kind " + name);
}

// `in` stands behind the directive word already. `line` is passed as well because names may
// contain blanks, where >> would stop; Rest takes them from the full line.
void ReadOptionLine(League& league, const std::string& word, std::istringstream& in,
                    const std::string& line) {
  OptionsRecord options(league.options);
  std::string a, b;
  if (word == "league") {
    options.Set(OptionsRecord::kLeagueName, Rest(line, 1));
  } else if (word == "teams") {
    in >> a;
    // stol throws when the number is missing or is no number, which ReadLeague reports with the
    // line.
    options.Set(OptionsRecord::kNumberOfTeams, std::stol(a));
  } else if (word == "weeks") {
    in >> a;
    options.Set(OptionsRecord::kRegularWeeks, std::stol(a));
  } else if (word == "current-week") {
    in >> a;
    options.SetCurrentWeek(std::stoi(a));
  } else if (word == "divisions") {
    in >> a;
    options.Set(OptionsRecord::kDivisionsUsed, 'Y');
    // The count is stored as a character, not a number; WriteSchedule turns it back by subtracting
    // '0'.
    options.Set(OptionsRecord::kNumberOfDivisions, a.at(0));
    const auto names = Split(Rest(line, 2), '|');
    // At most four names are stored. The list counts from 0 and the fields from 1, so names[0]
    // goes to DivisionName(1).
    for (std::size_t d = 0; d < names.size() && d < 4; ++d) {
      options.Set(OptionsRecord::DivisionName(static_cast<int>(d) + 1), names[d]);
    }
  } else if (word == "option") {
    in >> a >> b;
    if (a == "default-amount") {
      options.Set(OptionsRecord::kDefaultAmount, b);
    } else if (a == "printer") {
      options.Set(OptionsRecord::kPrinterDevice, b);
    } else {
      const auto found = OptionFields().find(a);
      if (found == OptionFields().end()) throw BuildError("unknown option " + a);
      // Only the first character counts, so "Yes" is stored as 'Y'. A missing value makes at(0)
      // throw.
      options.Set(found->second, b.at(0));
    }
  } else if (word == "lineup") {
    in >> a >> b;
    options.Set(LineupField(a), b.at(0));
  } else {
    throw BuildError("unknown directive " + word);
  }
}

// Distance lines have their own FROM-TO:POINTS form and return early. The other directives are
// plain lists of numbers, collected first and checked for their count before anything is stored.
void ReadScoringLine(League& league, const std::string& word, std::istringstream& in) {
  OptionsRecord options(league.options);
  std::vector<long> values;
  std::string kind;
  if (word == "performance" || word == "distance") in >> kind;
  if (word == "distance") {
    long base = 0;
    in >> base;
    options.Set(OptionsRecord::DistanceBasePoints(KindNamed(kind)), base);
    std::string level;
    for (int l = 1; in >> level && l <= OptionsRecord::kDistanceLevels; ++l) {
      const auto dash = level.find('-');
      const auto colon = level.find(':');
      if (dash == std::string::npos || colon == std::string::npos)
        throw BuildError("distance level needs FROM-TO:POINTS, got " + level);
      // stol stops at the first character that is no digit, so "10-19:2" gives 10 from the whole
      // text, 19 from "19:2" behind the dash and 2 from behind the colon.
      options.Set(OptionsRecord::DistanceFromYards(KindNamed(kind), l), std::stol(level));
      options.Set(OptionsRecord::DistanceToYards(KindNamed(kind), l),
                  std::stol(level.substr(dash + 1)));
      options.Set(OptionsRecord::DistancePoints(KindNamed(kind), l),
                  std::stol(level.substr(colon + 1)));
    }
    return;
  }
  for (long v; in >> v;) values.push_back(v);
  // `field` maps a number from 1 to a record field, so values[0] goes to field(1). A wrong count
  // throws before the first Set, leaving the options as they were.
  auto each = [&](std::size_t count, auto field) {
    if (values.size() != count) throw BuildError(word + " needs " + std::to_string(count));
    for (std::size_t i = 0; i < count; ++i) options.Set(field(static_cast<int>(i) + 1), values[i]);
  };
  if (word == "basic") {
    each(5, OptionsRecord::BasicPoints);
  } else if (word == "touchdowns") {
    each(3, OptionsRecord::TouchdownPoints);
  } else if (word == "defense") {
    each(5, OptionsRecord::DefensePoints);
  } else if (word == "twopoint") {
    each(3, OptionsRecord::TwoPointPoints);
  } else {  // performance: points and yards of the regular level and bonus 1-3
    // Four levels with two values each. Level 3, for example, takes values[4] as points and
    // values[5] as yards.
    if (values.size() != 8) throw BuildError("performance needs 8 values");
    for (int l = 1; l <= OptionsRecord::kPerformanceLevels; ++l) {
      options.Set(OptionsRecord::PerformancePoints(KindNamed(kind), l), values[2 * (l - 1)]);
      options.Set(OptionsRecord::PerformanceYards(KindNamed(kind), l), values[2 * (l - 1) + 1]);
    }
  }
}

League ReadLeague(std::istream& source) {
  League league{BlankImage(), {}, {}, {}, false};
  // Gives the week a real number even if the source has no current-week line; otherwise the field
  // would keep the spaces of the blank image.
  OptionsRecord(league.options).Set(OptionsRecord::kCurrentWeek, 0);
  // The team that player lines belong to. It stays set across other directives until the next team
  // line.
  Team* team = nullptr;
  std::string line;
  for (int number = 1; std::getline(source, line); ++number) {
    // getline leaves the '\r' of a CRLF source at the end of the line, where it would become part
    // of a name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string word;
    in >> word;
    try {
      if (word == "nfl") {
        std::string code;
        in >> code;
        league.nfl.push_back({LeftAligned(code, 4), LeftAligned(Rest(line, 2), 20)});
      } else if (word == "team") {
        int n = 0;
        std::string division;
        in >> n >> division;
        // operator[] creates the team on first use. A second line with the same number replaces
        // division and name, but its players are added to those already read.
        team = &league.teams[n];
        team->division = division.at(0);
        team->name = Rest(line, 3);
      } else if (word == "owner") {
        int n = 0;
        in >> n;
        league.owners[n] = Split(Rest(line, 2), '|');
      } else if (word == "schedule") {
        league.scheduleFromTemplate = true;
      } else if (word.size() == 1 && std::string("QRWTKDC").find(word[0]) != std::string::npos) {
        if (!team) throw BuildError("a player before any team");
        Player player{word[0], "", ' ', "", ""};
        std::string status;
        in >> player.nflTeam >> status >> player.code;
        // The words are separated by blanks, so an empty status or code has to be written as "-"
        // to keep the following words in place.
        player.status = status == "-" ? ' ' : status.at(0);
        if (player.code == "-") player.code.clear();
        // Position, NFL team, status and code are the four words skipped; the name may contain
        // blanks.
        player.name = Rest(line, 4);
        team->players.push_back(player);
      } else if (word == "basic" || word == "touchdowns" || word == "performance" ||
                 word == "distance" || word == "defense" || word == "twopoint") {
        ReadScoringLine(league, word, in);
      } else {
        // Words not known here end up in ReadOptionLine, which throws for those it does not know
        // either.
        ReadOptionLine(league, word, in, line);
      }
    } catch (const std::exception& e) {
      // Also catches what stol and at throw, so a malformed number or a missing word is reported
      // with its line too.
      throw BuildError("line " + std::to_string(number) + ": " + e.what());
    }
  }
  return league;
}

// Writes one record for each team in the source, under the number given there. Range and roster
// size are checked here because ReadLeague accepts any number and any count of players.
void WriteTeams(TeamFile& file, const League& league) {
  for (const auto& [n, team] : league.teams) {
    if (n < 1 || n > kMaxTeams) throw BuildError("team number out of range");
    if (team.players.size() > TeamRecord::kSlotCount) throw BuildError(team.name + ": too many players");
    // Without this, players of the previous team would stay in the slots a shorter roster does not
    // fill.
    file.image = BlankImage();
    TeamRecord record = file.Team();
    record.Set(TeamRecord::kTeamName, team.name);
    record.Set(TeamRecord::kDivision, team.division);
    record.SetTotals(TeamTotals{});
    for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
      PlayerSlot slot = record.Slot(k);
      // Set before the check for a player, so that empty slots also hold zeros in their number
      // fields while their text stays blank.
      slot.Set(PlayerSlot::kMainSlotValue, 0);
      slot.Set(PlayerSlot::kYtdPoints, 0);
      if (k > static_cast<int>(team.players.size())) continue;
      const Player& player = team.players[static_cast<std::size_t>(k - 1)];
      slot.Set(PlayerSlot::kSlotName, player.name);
      slot.Set(PlayerSlot::kSlotNflTeam, player.nflTeam);
      slot.Set(PlayerSlot::kSlotPosition, player.position);
      slot.Set(PlayerSlot::kSlotStatus, player.status);
      slot.Set(PlayerSlot::kPlayerCode, player.code);
    }
    WriteTeamRecord(file, n);
  }
}

void WriteSchedule(TeamFile& file, const League& league) {
  // league is const and the record view works on an image, so it gets a copy of its own.
  TeamImage optionsImage = league.options;
  const OptionsRecord options(optionsImage);
  // Without a schedule directive this stays empty, and both schedule records are still written,
  // with no entries set.
  ScheduleTemplate schedule;
  if (league.scheduleFromTemplate) {
    // The field holds a digit character: '2' - '0' is 2.
    const int divisions = options.Get(OptionsRecord::kNumberOfDivisions) - '0';
    const TemplateSearch search = FindScheduleTemplate(
        options.numberOfTeams(), options.Get(OptionsRecord::kDivisionsUsed) == 'Y', divisions);
    if (search.outcome != TemplateSearch::Outcome::kFound)
      throw BuildError("no schedule template for this league in QRVSCHED.DAT");
    schedule = search.found;
  }
  for (int record = kFirstScheduleRecord; record <= kFirstScheduleRecord + 1; ++record) {
    file.image = BlankImage();
    file.record = record;
    ScheduleRecord weeks = file.Schedule();
    // The first record starts at week 1, the second at kWeeksPerRecord + 1. Entries are addressed
    // by the week of the season, not by a place within the record.
    const int first = (record - kFirstScheduleRecord) * ScheduleRecord::kWeeksPerRecord + 1;
    for (int w = first; w < first + ScheduleRecord::kWeeksPerRecord; ++w) {
      // Weeks beyond the end of the template stay blank.
      if (w > static_cast<int>(schedule.weeks.size())) continue;
      for (int t = 1; t <= options.numberOfTeams(); ++t) weeks.SetEntry(w, t, schedule.Entry(w, t));
    }
    WriteTeamRecord(file, record);
  }
}

void WriteOwners(TeamFile& file, const League& league) {
  // The order of the parts in an owner line, separated by '|'. Reordering this list would put
  // existing sources' text into the wrong fields.
  static constexpr TextField kFields[] = {OwnerBlock::kOwnerName, OwnerBlock::kAddress1,
                                          OwnerBlock::kAddress2,  OwnerBlock::kAddress3,
                                          OwnerBlock::kPhone,     OwnerBlock::kFax,
                                          OwnerBlock::kComment};
  for (int record = kFirstOwnerRecord; record < kFirstOwnerRecord + 4; ++record) {
    file.image = BlankImage();
    file.record = record;
    OwnerRecord owners = file.Owners();
    for (const auto& [n, parts] : league.owners) {
      // Each of the four records goes through all owners and takes only those that belong to it,
      // since the image holds one record at a time.
      if (OwnerRecord::RecordFor(n) != record) continue;
      // Parts beyond the seven fields are ignored, and fields without a part stay blank.
      for (std::size_t i = 0; i < parts.size() && i < std::size(kFields); ++i) {
        owners.Owner(n).Set(kFields[i], parts[i]);
      }
    }
    WriteTeamRecord(file, record);
  }
}

// The source is parsed completely before the folder is touched, so a line that cannot be read
// leaves an existing team file as it was.
void Build(const std::string& sourcePath, const std::filesystem::path& folder) {
  std::ifstream source(sourcePath);
  if (!source) throw BuildError("cannot read " + sourcePath);
  const League league = ReadLeague(source);
  std::filesystem::create_directories(folder);
  // The team file is removed and opened by name without a folder, so the working directory has to
  // change before both.
  std::filesystem::current_path(folder);
  // Does nothing if there is no such file; otherwise records of the earlier league would remain.
  std::filesystem::remove(kTeamFileName);
  TeamFile file = OpenTeamFile();
  WriteTeams(file, league);
  WriteSchedule(file, league);
  file.image = league.options;
  WriteTeamRecord(file, kOptionsRecord);
  SaveNflTable(file, league.nfl);
  WriteOwners(file, league);
}

}  // namespace
}  // namespace qrv

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_demo_league SOURCE FOLDER\n";
    return 2;
  }
  try {
    // Resolved against the directory the tool was started in, before Build changes it.
    const std::string source = std::filesystem::absolute(argv[1]).string();
    qrv::Build(source, argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_demo_league: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
