/*
 * Carries one run from the argument list to the written statistics file. RunStats has
 * ParseCommandLine check the arguments, then hands the options to Convert, which fills in what was
 * not given (fetched files, the latest week, the shipped team list) before it reads the data,
 * composes the text and writes it. The order matters, since the roster and the output name both
 * depend on the week chosen. Failures below Convert travel up as StatsError, and RunStats turns
 * them into a message and an exit status. Messages go to `err`, so that `out` can carry the file
 * itself.
 */
#include "stats/stats_run.h"

#include <charconv>
#include <ostream>

#include "data/league_files.h"
#include "nflverse/release_files.h"
#include "nflverse/roster_file.h"
#include "nflverse/stats_error.h"
#include "nflverse/team_map.h"
#include "stats/output_file.h"
#include "stats/season_fetch.h"
#include "stats/statistics_file.h"

namespace qrv::stats {

namespace {

constexpr char kProgram[] = "QRVSTATS: ";

// The number must fill the whole text: "12x" stops at the x and gives nullopt, as do an empty
// text, a leading blank or plus sign, and a value too large for int. A leading minus is accepted,
// so callers check the range themselves.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "reading play_by_play_2025.csv.gz  42%" on one line rewritten in place,
// for files large enough to take a moment.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool terminal, std::string name)
      : err_(err),
        terminal_(terminal),
        name_(std::move(name)),
        progress_(std::make_shared<ReadProgress>()) {}
  // Erasing in the destructor also covers an exception thrown while reading: the error message
  // then starts on an empty line.
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // The reader gets the same counters that Tick looks at, so progress needs no other channel
  // between them.
  std::shared_ptr<ReadProgress> progress() const { return progress_; }
  void Tick() {
    constexpr std::uint64_t kLarge = 4u << 20;
    // A file size still at 0 also returns here, which keeps the division below from dividing by
    // zero.
    if (!terminal_ || progress_->fileSize < kLarge) return;
    // Multiplied before dividing: 2 MiB read of 8 MiB gives 200 / 8 = 25.
    const auto percent = static_cast<int>(100 * progress_->bytesRead / progress_->fileSize);
    // Tick may be called far more often than the figure changes; the terminal is written to once
    // for each new percentage.
    if (percent == shown_) return;
    shown_ = percent;
    const std::string text = kProgram + ("reading " + name_ + "  " + std::to_string(percent) + "%");
    err_ << '\r' << text << std::flush;
    width_ = text.size();
  }
  // Overwrites the text with as many blanks as were last drawn. A width of 0 means that nothing is
  // on the screen, so a second call writes nothing.
  void Clear() {
    if (width_ == 0) return;
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
  }

 private:
  std::ostream& err_;
  bool terminal_;
  std::string name_;
  std::shared_ptr<ReadProgress> progress_;
  // -1 is no percentage, so that even 0% is drawn the first time.
  int shown_ = -1;
  std::size_t width_ = 0;
};

// Only a warning: the run goes on with the teams that were mapped. Each team listed must have at
// least one data code, because front() is taken unchecked.
void ListUnmapped(const TeamMapping& mapping, const std::string& league, std::ostream& err) {
  if (mapping.unmapped.empty()) return;
  err << kProgram << mapping.unmapped.size() << " NFL team"
      << (mapping.unmapped.size() > 1 ? "s are" : " is") << " not in the NFL table of " << league
      << "; their players and defences are left out:\n";
  for (const NflverseTeam* team : mapping.unmapped)
    err << "  " << team->dataCodes.front() << "  " << team->name << '\n';
}

// Where the data left a column empty and the play itself was read instead,
// the closing message says how often.
std::string Fallbacks(const WeekStats& week) {
  // Each part brings its own leading "; ", so the result can be appended to the closing message as
  // it is, and is empty when no fallback was used.
  auto plays = [](int count) { return std::to_string(count) + (count == 1 ? " play" : " plays"); };
  std::string text;
  if (week.lengthsFromYardsGained() > 0)
    text += "; " + plays(week.lengthsFromYardsGained()) +
            " without yardline_100: touchdown length from yards_gained";
  if (week.fumblesByPosteam() > 0)
    text += "; " + plays(week.fumblesByPosteam()) +
            " without fumbled_1_team: the fumble taken as posteam's";
  return text;
}

// Without --week, the latest week in the file in which a game has ended
// (of the playoffs with --post).
WeekChoice LatestWeek(const StatsOptions& options, std::ostream& err, bool terminal) {
  const bool post = options.choice.type == SeasonType::kPost;
  std::optional<WeekChoice> latest;
  {
    // The inner block ends the progress line before the messages below are written; otherwise they
    // would run on behind its text.
    ProgressLine progress(err, terminal, BaseName(options.playByPlay));
    latest = LatestFinishedWeek(options.playByPlay,
                                post ? std::optional(SeasonType::kPost) : std::nullopt,
                                progress.progress(), [&progress] { progress.Tick(); });
  }
  if (!latest)
    throw StatsError(std::string(post ? "no game of the playoffs" : "no game") + " has ended in " +
                     options.playByPlay + ": name the week with --week");
  // The season is taken from the command line, whatever the search left in the choice.
  latest->season = options.choice.season;
  err << kProgram << Describe(*latest) << " is the latest week with a finished game in "
      << BaseName(options.playByPlay) << '\n';
  return *latest;
}

// Takes its own copy of the options, because the steps below fill in the paths and the week.
// Everything is read and composed before the output is opened, so a failure in the input leaves an
// existing file as it was.
int Convert(StatsOptions options, std::ostream& out, std::ostream& err, bool terminal) {
  if (options.fetch) {
    const FetchSettings settings = SettingsFromEnvironment();
    const int season = options.choice.season;
    // A file named on the command line is kept even with --fetch; just the missing one is fetched.
    // This must come before the search for the latest week, which reads the play-by-play file.
    if (options.playByPlay.empty())
      options.playByPlay = FetchToCache(settings, PlayByPlayAsset(season), err, terminal);
    if (options.roster.empty())
      options.roster = FetchToCache(settings, WeeklyRosterAsset(season), err, terminal);
  }
  // The whole choice is replaced, season type included, not just the week number.
  if (options.choice.week == 0) options.choice = LatestWeek(options, err, terminal);
  const std::string teamList = options.teamList.empty() ? ShippedTeamListPath() : options.teamList;
  const std::vector<NflverseTeam> teams = ReadTeamList(teamList);
  const TeamMapping mapping = options.league.empty()
                                  ? DefaultMapping(teams)
                                  : LeagueMapping(teams, ReadLeagueNflTable(options.league));
  ListUnmapped(mapping, options.league, err);

  WeekStats week;
  {
    ProgressLine progress(err, terminal, BaseName(options.playByPlay));
    week = ReadWeek(options.playByPlay, options.choice, progress.progress(),
                    [&progress] { progress.Tick(); });
  }
  // The roster is read for the week now settled, which is no longer 0 even when --week was left
  // out.
  const Roster roster = ReadRoster(options.roster, options.choice.week);
  const StatisticsFile file = ComposeStatisticsFile(
      week, roster, mapping,
      {options.choice, BaseName(options.playByPlay), BaseName(options.roster)});
  for (const std::string& warning : file.warnings) err << kProgram << warning << '\n';
  // Without a single defence no team of the week was mapped. Stopping here, ahead of the write,
  // keeps such a result from replacing an earlier file.
  if (file.defenceLines == 0)
    throw StatsError("none of the teams of " + Describe(options.choice) +
                     " is in the NFL table of " + options.league);

  const std::string path = OutputPath(options);
  if (path == "-") {
    // Flushed before the test, since a full disk or closed pipe may show only when the buffer is
    // emptied.
    out << file.text << std::flush;
    if (!out) throw StatsError("cannot write to standard output");
  } else {
    WriteWholeFile(path, file.text);
  }
  // Comes after the write, so a failed one cannot be reported as done.
  err << kProgram << "wrote " << (path == "-" ? "standard output" : path) << ": "
      << file.playerLines << " player lines and " << file.defenceLines << " defences of "
      << week.games().size() << " game" << (week.games().size() == 1 ? "" : "s") << " of "
      << Describe(options.choice) << Fallbacks(week) << '\n';
  return kExitWritten;
}

}  // namespace

// The defaults, the exit statuses and the option names are repeated here by hand; a change in
// ParseCommandLine, OutputPath or the exit constants needs one here too.
std::string UsageText() {
  return "Usage: QRVSTATS --season YEAR [--week N] --pbp FILE --roster FILE [options]\n"
         "       QRVSTATS --fetch --season YEAR [--week N] [options]\n"
         "\n"
         "Writes the statistics file of one NFL week in the Tarvel layout, which\n"
         "QRVIMPRT imports into a league whose import option is Tarvel, from the\n"
         "nflverse play-by-play and roster files (play_by_play_YEAR.csv.gz,\n"
         "roster_YEAR.csv or roster_weekly_YEAR.csv).\n"
         "\n"
         "  --season YEAR      the season, by the year it began\n"
         "  --week N           the week of that season (default: the latest week\n"
         "                     in the play-by-play file with a finished game,\n"
         "                     of the playoffs with --post)\n"
         "  --post             a week of the playoffs (the data numbers them on from\n"
         "                     the regular season); otherwise the regular season\n"
         "  --fetch            fetch the season's play-by-play and weekly roster\n"
         "                     files from the nflverse releases (QRV_NFLVERSE_URL)\n"
         "                     into the cache ($XDG_CACHE_HOME/quorvin or\n"
         "                     ~/.cache/quorvin), only when they changed, and use\n"
         "                     them; offline, the cached copies are used\n"
         "  --pbp FILE         the play-by-play file, .csv or .csv.gz\n"
         "  --roster FILE      the roster file, .csv or .csv.gz\n"
         "  --league DIR       the league folder: the NFL team codes come from its\n"
         "                     NFL table, and the file is written there\n"
         "  --teams FILE       the NFL teams and their codes without --league\n"
         "                     (default: the shipped nflverse_teams.txt)\n"
         "  -o, --output FILE  the file to write, \"-\" for standard output\n"
         "                     (default: WEEKn.TXT in the league folder, or here)\n"
         "  -h, --help         this text\n"
         "\n"
         "Exit status: 0 the file was written; 1 it was not, and the message says\n"
         "why; 2 the command line was wrong.\n";
}

// Arguments are taken from left to right, and a repeated option overwrites the earlier value. Help
// returns at once, so a missing --season is not reported beside it, but a mistake standing before
// it is.
std::optional<StatsOptions> ParseCommandLine(const std::vector<std::string>& args,
                                             std::ostream& err) {
  StatsOptions options;
  bool haveSeason = false;
  auto fail = [&err](const std::string& message) {
    err << kProgram << message << "\nTry 'QRVSTATS --help'.\n";
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // "--week=5" becomes the name "--week" and the value "5". The first equals sign splits, so a
    // path may contain more of them. Short options are not split: "-o=x" is an unknown option.
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name == "-h" || name == "--help") {
      options.help = true;
      return options;
    }
    if (name == "--post" || name == "--fetch") {
      if (value) return fail(name + " takes no value");
      if (name == "--post")
        options.choice.type = SeasonType::kPost;
      else
        options.fetch = true;
      continue;
    }
    // Options that take text share one path through a pointer to their field; for the two numeric
    // options it stays null.
    std::string* text = name == "--pbp"                        ? &options.playByPlay
                        : name == "--roster"                   ? &options.roster
                        : name == "--league"                   ? &options.league
                        : name == "--teams"                    ? &options.teamList
                        : (name == "-o" || name == "--output") ? &options.output
                                                               : nullptr;
    const bool number = name == "--season" || name == "--week";
    if (text == nullptr && !number) return fail("unknown option " + name);
    if (!value) {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      // The next argument is taken whatever it looks like, which lets "-o -" work; it also means
      // that "--pbp --fetch" names a file called "--fetch".
      value = args[++i];
    }
    // An empty text in the options stands for "not given", so an empty value must not get that
    // far.
    if (value->empty()) return fail(name + " needs a value");
    if (text != nullptr) {
      *text = *value;
    } else if (name == "--season") {
      const auto season = WholeNumber(*value);
      if (!season || *season < 1920 || *season > 2200)
        return fail("--season takes a year, not " + *value);
      options.choice.season = *season;
      haveSeason = true;
    } else {
      const auto week = WholeNumber(*value);
      // Refusing 0 keeps it free as the mark for a week that was not given.
      if (!week || *week < 1 || *week > 30)
        return fail("--week takes a week number, not " + *value);
      options.choice.week = *week;
    }
  }
  if (!haveSeason) return fail("--season is missing");
  if (options.playByPlay.empty() && !options.fetch) return fail("--pbp is missing");
  if (options.roster.empty() && !options.fetch) return fail("--roster is missing");
  if (const std::string_view role = LeagueOwnNameRole(options.output); !role.empty())
    return fail("-o " + options.output + " would replace " + std::string(role) +
                " of the league; choose another name");
  return options;
}

// A name given with -o is used as it stands, not placed in the league folder. Otherwise week 5
// with the league "lg" or "lg/" gives "lg/WEEK5.TXT". The week must be settled first, or the name
// would be WEEK0.TXT.
std::string OutputPath(const StatsOptions& options) {
  if (!options.output.empty()) return options.output;
  const std::string name = "WEEK" + std::to_string(options.choice.week) + ".TXT";
  if (options.league.empty()) return name;
  return options.league + (options.league.back() == '/' ? "" : "/") + name;
}

int RunStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             bool terminal) {
  const std::optional<StatsOptions> options = ParseCommandLine(args, err);
  if (!options) return kExitUsage;
  if (options->help) {
    out << UsageText();
    return kExitWritten;
  }
  try {
    // StatsError and bad_alloc become exit status 1; other exceptions pass on to the caller.
    return Convert(*options, out, err, terminal);
  } catch (const StatsError& failure) {
    err << kProgram << failure.what() << "; nothing was written\n";
  } catch (const std::bad_alloc&) {
    err << kProgram << "out of memory; nothing was written\n";
  }
  return kExitNotWritten;
}

}  // namespace qrv::stats
