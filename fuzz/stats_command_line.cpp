// QRVSTATS's command line as any arguments (the input split at NUL bytes,
// which no argument holds). It is taken with nothing said, or refused with
// one message that points to --help, never both. What it takes keeps its
// ranges (a season 1920 to 2200, a week 1 to 30 or none, the files named
// unless fetched, an output that is none of the league's own files), and
// written out again as options, in either form ("--pbp=X" or "--pbp X")
// and in another order, reads back the same; the file it writes is the
// one named, or WEEKn.TXT in the league folder.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "data/league_files.h"
#include "fuzz/fuzz_support.h"
#include "stats/stats_run.h"

using namespace qrv;
using namespace qrv::stats;

namespace {

bool Same(const StatsOptions& a, const StatsOptions& b) {
  return a.choice.season == b.choice.season && a.choice.week == b.choice.week &&
         a.choice.type == b.choice.type && a.playByPlay == b.playByPlay && a.roster == b.roster &&
         a.output == b.output && a.league == b.league && a.teamList == b.teamList &&
         a.fetch == b.fetch && a.help == b.help;
}

// The options as arguments: each once, joined to its value or apart, the
// switches first or last.
std::vector<std::string> Written(const StatsOptions& o, bool joined, bool switchesLast) {
  std::vector<std::string> args;
  auto add = [&](const std::string& name, const std::string& value) {
    if (value.empty()) return;
    if (joined) {
      args.push_back(name + "=" + value);
    } else {
      args.push_back(name);
      args.push_back(value);
    }
  };
  std::vector<std::string> switches;
  if (o.choice.type == SeasonType::kPost) switches.push_back("--post");
  if (o.fetch) switches.push_back("--fetch");
  if (!switchesLast) args = switches;
  add("--output", o.output);
  add("--teams", o.teamList);
  add("--league", o.league);
  add("--roster", o.roster);
  add("--pbp", o.playByPlay);
  if (o.choice.week != 0) add("--week", std::to_string(o.choice.week));
  add("--season", std::to_string(o.choice.season));
  if (switchesLast) args.insert(args.end(), switches.begin(), switches.end());
  return args;
}

std::optional<StatsOptions> Parse(const std::vector<std::string>& args, std::string& said) {
  std::ostringstream err;
  std::optional<StatsOptions> options = ParseCommandLine(args, err);
  said = err.str();
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string_view rest = fuzz::AsText(data, size);
  while (!rest.empty() && args.size() < 40) {
    const std::size_t nul = rest.find('\0');
    args.emplace_back(rest.substr(0, nul));
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }

  std::string said;
  const std::optional<StatsOptions> options = Parse(args, said);
  if (!options) {
    QRV_CHECK(said.starts_with("QRVSTATS: ") && said.ends_with("\nTry 'QRVSTATS --help'.\n"));
    return 0;
  }
  QRV_CHECK(said.empty());
  if (options->help) return 0;
  const StatsOptions& o = *options;
  QRV_CHECK(o.choice.season >= 1920 && o.choice.season <= 2200);
  QRV_CHECK(o.choice.week == 0 || (o.choice.week >= 1 && o.choice.week <= 30));
  QRV_CHECK(o.fetch || (!o.playByPlay.empty() && !o.roster.empty()));
  QRV_CHECK(!IsLeagueOwnName(o.output));

  for (const bool joined : {true, false}) {
    for (const bool switchesLast : {true, false}) {
      const std::optional<StatsOptions> again = Parse(Written(o, joined, switchesLast), said);
      QRV_CHECK(again && said.empty() && Same(*again, o));
    }
  }

  const std::string path = OutputPath(o);
  if (!o.output.empty()) {
    QRV_CHECK(path == o.output);
  } else {
    const std::string name = "WEEK" + std::to_string(o.choice.week) + ".TXT";
    QRV_CHECK(path.ends_with(name) && path.size() >= name.size());
    const std::string folder = path.substr(0, path.size() - name.size());
    QRV_CHECK(o.league.empty() ? folder.empty() : folder == o.league || folder == o.league + "/");
  }
  return 0;
}
