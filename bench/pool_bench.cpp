// The player pool's cost per key on a roster of 3,000 players (a weekly
// roster file with the nflverse columns, written here): the search alone,
// against a plain linear substring scan over all names for every key, and
// the whole screen (search, list lines and the pick box drawn) on a
// headless console. Each query is typed a key at a time and taken back by
// three Backspaces, as a commissioner types; the goal is under 1 ms a key.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "qrv/player_pool.h"
#include "qrv/pool_screen.h"
#include "shell/program_rows.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 3000;
constexpr int kQueries = 300;

// Joins randomly drawn parts and capitalises the first letter, so "ber" and "cal" give "Bercal".
// The count must be at least 1, since an empty word has no first letter to change, and the shift
// by 'a' - 'A' relies on every part starting in lower case.
std::string Syllables(std::mt19937& random, int count) {
  static const char* kParts[] = {"an", "ber", "cal", "do",  "el",  "fen", "gar", "hol",  "is",
                                 "jo", "ka",  "lin", "mor", "nev", "os",  "par", "quin", "ros",
                                 "st", "tor", "ul",  "van", "wes", "ya",  "zel"};
  std::string word;
  for (int i = 0; i < count; ++i) word += kParts[random() % std::size(kParts)];
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// The last names in row order, repeats kept, so a name drawn for several players is also more
// likely to be picked as a query.
struct Written {
  std::vector<std::string> lastNames;
};

// The seed is fixed and draws are reduced with a plain remainder, so every run writes the same
// players. Adding, removing or reordering a draw changes all the rows after it, and the figures
// are then no longer comparable with earlier ones.
Written WriteRoster(const std::filesystem::path& path) {
  static const char* kTeams[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE",
                                 "DAL", "DEN", "DET", "GB",  "HOU", "IND", "JAX", "KC",
                                 "LV",  "LAC", "LA",  "MIA", "MIN", "NE",  "NO",  "NYG",
                                 "NYJ", "PHI", "PIT", "SF",  "SEA", "TB",  "TEN", "WAS"};
  static const char* kPositions[] = {"QB", "RB", "WR", "WR", "TE", "K", "FB"};
  std::mt19937 random(20250105);
  std::ofstream out(path, std::ios::binary);
  out << "season,team,position,depth_chart_position,jersey_number,status,full_name,first_name,"
         "last_name,birth_date,height,weight,college,gsis_id,espn_id,years_exp,headshot_url,"
         "week,game_type,football_name\n";
  Written written;
  for (int i = 0; i < kPlayers; ++i) {
    const std::string first = Syllables(random, 2);
    const std::string last = Syllables(random, 2 + static_cast<int>(random() % 2));
    const char* position = kPositions[random() % std::size(kPositions)];
    // The fields must stay in the order of the header above. The college is quoted because it
    // holds a comma, and the id built from the row number keeps players apart even when their
    // names coincide.
    out << "2025," << kTeams[random() % std::size(kTeams)] << "," << position << "," << position
        << "," << i % 99 << ",ACT," << first << " " << last << "," << first << "," << last
        << ",1999-01-01,72,200,\"State, U.\",00-" << 1000000 + i << "," << i << ",3,,5,REG,"
        << first << "\n";
    written.lastNames.push_back(last);
  }
  // The stream closes as the function returns, so the whole roster is written out before the pool
  // is loaded from it.
  return written;
}

// Each query: the first up to 7 letters of a last name, typed, then three
// taken back.
std::vector<std::vector<std::string>> KeySteps(const std::vector<std::string>& names) {
  std::mt19937 random(7);
  std::vector<std::vector<std::string>> queries;
  for (int q = 0; q < kQueries; ++q) {
    std::string name = names[random() % names.size()];
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> steps;
    const std::size_t length = std::min<std::size_t>(name.size(), 7);
    for (std::size_t n = 1; n <= length; ++n) steps.push_back(name.substr(0, n));
    // With 7 letters this adds the prefixes of 6, 5 and 4, making 10 steps in all. The test adds 3
    // to n rather than taking it from the length, which is unsigned and would wrap below zero; n >
    // 0 keeps the empty query out. Names must not be empty, or length - 1 wraps too.
    for (std::size_t n = length - 1; n + 3 >= length && n > 0; --n)
      steps.push_back(name.substr(0, n));
    queries.push_back(steps);
  }
  return queries;
}

// The baseline: every key, every name.
std::size_t LinearScan(const qrv::PlayerPool& pool, const std::string& query) {
  std::size_t found = 0;
  for (const qrv::PoolPlayer& p : pool.players)
    if (p.key.find(query) != std::string::npos) ++found;
  return found;
}

// Gives total time over total keys, a mean rather than a median. The callback returns how many
// keys it handled, and whatever it sets up for a query is timed as well.
template <typename F>
double MicrosPerKey(const std::vector<std::vector<std::string>>& queries, F&& perQuery) {
  std::size_t keys = 0;
  const auto start = Clock::now();
  for (const auto& steps : queries) keys += perQuery(steps);
  const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
  return spent.count() / static_cast<double>(keys);
}

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qrv_pool_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  const Written written = WriteRoster(folder / "roster_weekly_2025.csv");
  const std::vector<qrv::NflTeam> table = {{"MIN ", "Minnesota Vikings"}, {"DAL ", "Dallas"}};

  const auto loadStart = Clock::now();
  const qrv::PlayerPool pool = qrv::LoadPlayerPool("roster_weekly_2025.csv", table, 5);
  const std::chrono::duration<double, std::milli> load = Clock::now() - loadStart;
  const auto queries = KeySteps(written.lastNames);

  // Collects every result so that the compiler cannot drop the searches as unused work.
  std::size_t sink = 0;
  const double baseline = MicrosPerKey(queries, [&](const std::vector<std::string>& steps) {
    for (const std::string& q : steps) sink += LinearScan(pool, q);
    return steps.size();
  });
  const double search = MicrosPerKey(queries, [&](const std::vector<std::string>& steps) {
    // One search object lives through all the steps of a query and is made anew for the next, so
    // nothing carries over between queries.
    qrv::PoolSearch s(pool);
    for (const std::string& q : steps) sink += s.Find(q).size();
    return steps.size();
  });
  const double screen = MicrosPerKey(queries, [&](const std::vector<std::string>& steps) {
    qrv::HeadlessConsole console;
    qrv::UiSession ui(console);
    UseProgram(ui, qrv::ProgramKind::Main);
    ui.monochromeFlag = "N";
    qrv::PoolCache cache{pool, "roster_weekly_2025.csv"};
    std::string typed;
    // Neighbouring steps differ by exactly one letter, so the length alone tells the key: "BER"
    // after "BE" sends R, and "BE" after "BER" sends Backspace.
    for (const std::string& q : steps) {
      if (q.size() > typed.size())
        console.Keys({qrv::CharKey(q.back())});
      else
        console.Keys({qrv::BackspaceKey()});
      typed = q;
    }
    // All keys are queued before the screen opens; Esc comes last to leave it, and is the extra
    // key counted in the returned total.
    console.Keys({qrv::EscKey()});
    sink += qrv::ChoosePoolPlayer(ui, cache, table, 5).has_value();
    return steps.size() + 1;
  });

  std::printf("player pool: %zu entries from %d roster rows, read in %.1f ms\n",
              pool.players.size(), kPlayers, load.count());
  std::printf("%d queries, %zu keys (typed and taken back)\n", kQueries, [&] {
    std::size_t keys = 0;
    for (const auto& steps : queries) keys += steps.size();
    return keys;
  }());
  std::printf("  baseline, linear scan of every name:  %8.2f us a key\n", baseline);
  std::printf("  pool search (narrowing):              %8.2f us a key  (%.2fx the baseline)\n",
              search, search / baseline);
  std::printf("  whole screen (search, list, box):     %8.2f us a key  (goal: under 1000)\n",
              screen);
  // The current folder is the one about to be deleted, so step out of it first.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  // A run in which no search found anything measured nothing useful, and ends with a failure code.
  return sink == 0 ? 1 : 0;
}
