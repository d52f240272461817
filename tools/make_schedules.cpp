// Writes the schedule template file QRVSCHED.DAT: one season per league size
// and, for the sizes whose leagues split into two (or four) divisions, a
// season weighted toward games inside the division.
//
// A season is a list of weeks, each a perfect matching of the teams; the
// matchings come from the circle method (every team against every other)
// and, for division seasons, from round robins inside each division and
// "shift" rounds between two divisions (team i of one meets team i + s of
// the other). Home games are given out afterwards so that every pair that
// meets an even number of times splits them evenly and every team's home
// count is within one of its away count.
//
// Usage: make_schedules [output-file]   (standard output without a file)

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <queue>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<int, int>;  // two team numbers, 1-based
using Round = std::vector<Pair>;

// Every team against every other once: team n stays, the others turn.
std::vector<Round> CircleRounds(const std::vector<int>& teams) {
  std::vector<int> t = teams;
  const bool odd = t.size() % 2 == 1;
  if (odd) t.push_back(0);  // 0 = sits this round out
  const int n = static_cast<int>(t.size());
  std::vector<Round> rounds;
  for (int r = 0; r < n - 1; ++r) {
    Round round;
    round.emplace_back(t[n - 1], t[r]);
    for (int k = 1; k < n / 2; ++k) {
      round.emplace_back(t[(r + k) % (n - 1)], t[(r - k + n - 1) % (n - 1)]);
    }
    rounds.push_back(round);
  }
  return rounds;
}

std::vector<int> Division(int first, int size) {
  std::vector<int> teams;
  for (int i = 0; i < size; ++i) teams.push_back(first + i);
  return teams;
}

// All divisions play their own round robin side by side. With divisions of
// odd size (two divisions only) the teams sitting out meet each other: the
// second division's round robin is turned by the shift so that team i of
// the first sits out with team i + shift of the second.
std::vector<Round> DivisionRounds(const std::vector<std::vector<int>>& divisions, int shift) {
  std::vector<std::vector<Round>> each;
  for (std::size_t d = 0; d < divisions.size(); ++d) {
    std::vector<int> teams = divisions[d];
    if (d > 0) std::rotate(teams.begin(), teams.begin() + shift % teams.size(), teams.end());
    each.push_back(CircleRounds(teams));
  }
  std::vector<Round> rounds(each[0].size());
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    std::vector<int> idle;
    for (const auto& d : each) {
      for (const Pair& p : d[r]) {
        if (p.first == 0 || p.second == 0) {
          idle.push_back(p.first + p.second);
        } else {
          rounds[r].push_back(p);
        }
      }
    }
    if (idle.size() == 2) rounds[r].emplace_back(idle[0], idle[1]);
  }
  return rounds;
}

// Team i of division a against team i + shift of division b.
Round ShiftRound(const std::vector<int>& a, const std::vector<int>& b, int shift) {
  Round round;
  for (std::size_t i = 0; i < a.size(); ++i) round.emplace_back(a[i], b[(i + shift) % b.size()]);
  return round;
}

Round Merge(const Round& x, const Round& y) {
  Round r = x;
  r.insert(r.end(), y.begin(), y.end());
  return r;
}

struct Season {
  int teams = 0;
  std::string header;  // text after "'**" and the two-character team count
  std::vector<std::string> comments;
  std::vector<Round> weeks;

  void Add(const std::vector<Round>& rounds) {
    weeks.insert(weeks.end(), rounds.begin(), rounds.end());
  }
  void Describe(const std::string& text) {
    header = " Teams, " + std::to_string(weeks.size()) + " weeks" + text;
  }
};

// home[w][t] is true when team t is at home in week w.
using HomeTable = std::vector<std::vector<bool>>;

// Home games: pairs meeting an even number of times split them evenly;
// the one extra meeting of the other pairs is oriented so that every team's
// home and away counts differ by at most one (reversing paths of the
// orientation until no team is two games off balance).
HomeTable GiveHomeGames(const Season& s) {
  const int n = s.teams;
  std::map<Pair, std::vector<int>> meetings;  // (low, high) -> weeks
  for (int w = 0; w < static_cast<int>(s.weeks.size()); ++w) {
    for (const Pair& p : s.weeks[w]) {
      meetings[{std::min(p.first, p.second), std::max(p.first, p.second)}].push_back(w);
    }
  }
  // Orientation of the odd pairs: extraHome[pair] = the team with one more
  // home game against the other.
  std::map<Pair, int> extraHome;
  std::vector<int> balance(n + 1, 0);  // extra home games minus extra away games
  for (const auto& [pair, weeks] : meetings) {
    if (weeks.size() % 2 == 1) {
      extraHome[pair] = pair.first;
      ++balance[pair.first];
      --balance[pair.second];
    }
  }
  auto reversePath = [&](int from, bool wantHigh) {
    // Breadth-first along "from is the extra home team of pair" edges to a
    // team that can take one more extra home game (or give one).
    std::vector<int> parent(n + 1, -1);
    std::queue<int> queue;
    queue.push(from);
    parent[from] = from;
    while (!queue.empty()) {
      const int u = queue.front();
      queue.pop();
      if (u != from && (wantHigh ? balance[u] <= -1 : balance[u] >= 1)) {
        for (int v = u; v != from; v = parent[v]) {
          const int p = parent[v];
          const Pair key{std::min(p, v), std::max(p, v)};
          extraHome[key] = wantHigh ? v : p;
        }
        if (wantHigh) {
          balance[from] -= 2;
          balance[u] += 2;
        } else {
          balance[from] += 2;
          balance[u] -= 2;
        }
        return true;
      }
      for (const auto& [pair, home] : extraHome) {
        const int away = home == pair.first ? pair.second : pair.first;
        const int next = wantHigh ? (home == u ? away : -1) : (away == u ? home : -1);
        if (next > 0 && parent[next] < 0) {
          parent[next] = u;
          queue.push(next);
        }
      }
    }
    return false;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (int t = 1; t <= n; ++t) {
      if (balance[t] >= 2) changed |= reversePath(t, true);
      if (balance[t] <= -2) changed |= reversePath(t, false);
    }
  }

  HomeTable home(s.weeks.size(), std::vector<bool>(n + 1, false));
  std::vector<int> homeSoFar(n + 1, 0);
  std::map<Pair, int> firstHome;
  for (int w = 0; w < static_cast<int>(s.weeks.size()); ++w) {
    for (const Pair& p : s.weeks[w]) {
      const Pair key{std::min(p.first, p.second), std::max(p.first, p.second)};
      const std::vector<int>& list = meetings[key];
      if (!firstHome.count(key)) {
        if (list.size() % 2 == 1) {
          firstHome[key] = extraHome[key];
        } else {
          // Even pairs: whoever has had fewer home games starts at home.
          firstHome[key] = homeSoFar[key.first] <= homeSoFar[key.second] ? key.first : key.second;
        }
      }
      const int index = static_cast<int>(std::find(list.begin(), list.end(), w) - list.begin());
      const int starter = firstHome[key];
      const int other = starter == key.first ? key.second : key.first;
      const int h = index % 2 == 0 ? starter : other;
      home[w][h] = true;
      ++homeSoFar[h];
    }
  }
  return home;
}

std::string TwoDigits(int v) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%2d", v);
  return buf;
}

std::string Block(const Season& s) {
  const HomeTable home = GiveHomeGames(s);
  std::ostringstream out;
  for (const std::string& c : s.comments) out << c << "\r\n";
  out << "'** " << TwoDigits(s.teams) << s.header << "\r\n";
  for (std::size_t w = 0; w < s.weeks.size(); ++w) {
    std::vector<int> opponent(s.teams + 1, 0);
    for (const Pair& p : s.weeks[w]) {
      opponent[p.first] = p.second;
      opponent[p.second] = p.first;
    }
    for (int t = 1; t <= s.teams; ++t) {
      // "*" marks the opponent as the home team: this team plays away.
      out << TwoDigits(opponent[t]) << (home[w][opponent[t]] ? '*' : ' ');
    }
    out << "\r\n";
  }
  out << "\r\n";
  return out.str();
}

// Plain season: round robins one after the other, cut at the given length.
Season PlainSeason(int teams, int weeks, const std::string& meets) {
  const std::vector<Round> rr = CircleRounds(Division(1, teams));
  Season s;
  s.teams = teams;
  for (int w = 0; w < weeks; ++w) s.weeks.push_back(rr[w % rr.size()]);
  s.Describe(": " + meets);
  return s;
}

Season EightDivision() {
  const auto a = Division(1, 4), b = Division(5, 4);
  const auto inside = DivisionRounds({a, b}, 0);
  Season s;
  s.teams = 8;
  s.Add(inside);
  s.Add({ShiftRound(a, b, 0), ShiftRound(a, b, 1)});
  s.Add(inside);
  s.Add({ShiftRound(a, b, 2), ShiftRound(a, b, 3)});
  s.Add(inside);
  s.Describe(", Division schedule (teams 1-4, 5-8): rivals 3 times, the others once");
  return s;
}

Season TenDivision() {
  const auto a = Division(1, 5), b = Division(6, 5);
  Season s;
  s.teams = 10;
  // Shifts 0 and 1 pair the idle teams of the odd-sized divisions; the
  // full rounds between the divisions use the remaining three shifts.
  s.Add(DivisionRounds({a, b}, 0));
  s.Add({ShiftRound(a, b, 2), ShiftRound(a, b, 3), ShiftRound(a, b, 4)});
  s.Add(DivisionRounds({a, b}, 1));
  s.Describe(", Division schedule (teams 1-5, 6-10): rivals twice, the others once");
  return s;
}

Season TwelveDivision() {
  const auto a = Division(1, 6), b = Division(7, 6);
  const auto inside = DivisionRounds({a, b}, 0);
  Season s;
  s.teams = 12;
  s.Add(inside);
  s.Add({ShiftRound(a, b, 0), ShiftRound(a, b, 2), ShiftRound(a, b, 4)});
  s.Add(inside);
  s.Describe(", Division schedule (2 of 6: teams 1-6, 7-12): rivals twice, 3 others once");
  return s;
}

Season SixteenDivision() {
  const std::vector<std::vector<int>> d = {Division(1, 4), Division(5, 4), Division(9, 4),
                                           Division(13, 4)};
  const auto inside = DivisionRounds(d, 0);
  Season s;
  s.teams = 16;
  // The three ways of pairing four divisions, each with three of the four
  // shifts: every team meets three teams of each other division.
  auto cross = [&](int x, int y, int u, int v, int shift) {
    return Merge(ShiftRound(d[x], d[y], shift), ShiftRound(d[u], d[v], shift));
  };
  s.Add(inside);
  for (int shift = 0; shift < 3; ++shift) {
    s.Add({cross(0, 1, 2, 3, shift), cross(0, 2, 1, 3, shift), cross(0, 3, 1, 2, shift)});
  }
  s.Add(inside);
  s.Describe(", Division schedule (teams 1-4, 5-8, 9-12, 13-16): rivals twice, 9 others once");
  return s;
}

std::string TemplateFile() {
  std::vector<Season> seasons = {
      PlainSeason(4, 12, "every other team 4 times"),
      PlainSeason(6, 15, "every other team 3 times"),
      PlainSeason(8, 14, "every other team twice"),
      EightDivision(),
      PlainSeason(10, 13, "every other team once, 4 of them twice"),
      TenDivision(),
      PlainSeason(12, 13, "every other team once, 2 of them twice"),
      TwelveDivision(),
      PlainSeason(14, 13, "every other team once"),
      SixteenDivision(),
  };
  seasons.front().comments = {
      "Quorvin schedule templates, one season per league size.",
      "Each week line gives, for teams 1, 2, 3 ..., the opponent's number and",
      "a \"*\" when that opponent is the home team.  A plain season comes before",
      "the Division season of the same size; a league with 16 teams always",
      "takes the first 16-team season, so only the Division one is listed.",
      ""};
  std::string text;
  for (const Season& s : seasons) text += Block(s);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string text = TemplateFile();
  if (argc < 2) {
    std::cout << text;
    return 0;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "make_schedules: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
