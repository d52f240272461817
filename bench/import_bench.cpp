// Import throughput: a generated statistics file of 1,000,000 lines (or the
// count given as the first argument) imported against a full league of 16
// teams and 352 distinct players, next to a plain line-by-line read of the
// same file. Also imports the file against a 2-team league, and a quarter
// of it against the full league, to show that the cost follows the lines
// and not the roster size.
//
//   bench_import [lines [run [rounds]]]    run: 1-4 times only that import
//   bench_import lines outputs DIR          no timing: imports a file of that
//       many lines (and a messier one) under each league variant once and
//       keeps every week file and every screen the run showed in DIR, so two
//       builds of the import can be compared byte for byte
//   bench_import process [rounds [QRVIMPRT]]  the real QRVIMPRT (this
//       build's, or the one named, to compare builds), started in a
//       pseudo-terminal, on files of 2,000 (a real week), 1,000,000 (57 MB)
//       and 2,000,000 lines (114 MB), against a C program's 64 KiB reads +
//       memchr of the same file (bench_plain_read), each a process from its
//       start: the time until the closing message shows and the peak RSS
//
// The baseline is the fastest of the plain reads of the same file (64 KiB
// reads, the file mapped, the import's own line reader), each splitting the
// lines with memchr and copying nothing; std::getline is shown for
// reference.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "data/teamfile.h"
#include "import/import_run.h"
#include "import/statistics_file.h"
#include "platform/headless_console.h"
#include "platform/numeric_text.h"
#include "terminal/pseudo_terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Player {
  std::string name;
  char position;
  std::string team;
  std::string code;
};

const char* const kNflTeams[] = {"ARI",  "ATL",  "BUFF", "CHI",  "CIN", "CLE", "DALL",
                                 "DEN",  "DET",  "GB",   "HOU",  "IND", "KC",  "LARD",
                                 "LARM", "MIA",  "MINN", "NE",   "NO",  "NYG", "NYJ",
                                 "PHI",  "PITT", "SD",   "SEAT", "SF",  "TB",  "WASH"};
constexpr int kNflCount = 28;

// 22 slots a team: 2 Q, 6 R, 7 W, 3 T, 2 K, one defence, one coach; every
// player distinct (defences and coaches by NFL team).
std::vector<std::vector<Player>> Rosters(int teams) {
  const char layout[] = "QQRRRRRRWWWWWWWTTTKKDC";
  std::vector<std::vector<Player>> rosters(static_cast<std::size_t>(teams));
  int serial = 0;
  for (int t = 0; t < teams; ++t) {
    for (int s = 0; s < 22; ++s) {
      ++serial;
      const char position = layout[s];
      std::string team = kNflTeams[(t * 22 + s) % kNflCount];
      if (position == 'D' || position == 'C')
        team = kNflTeams[(t + (position == 'C' ? 7 : 0)) % kNflCount];
      if (position == 'D' && t >= kNflCount) team = "X" + std::to_string(t);
      const std::string name =
          position == 'D'   ? team + " Defense"
          : position == 'C' ? team + " Coach"
                            : "Al" + std::to_string(serial) + " Player" + std::to_string(serial);
      rosters[static_cast<std::size_t>(t)].push_back(
          {name, position, team, qrv::RightAligned(std::to_string(1000 + serial), 4)});
    }
  }
  return rosters;
}

// What a league may vary in besides its service and scoring method: the
// benchmark's leagues take the defaults.
struct LeagueVariant {
  char kickerScoring = '3';
  bool fractions = false;  // some points values with a fraction ("1.5")
  bool teamQuarterback = false;
  bool teamKicker = false;
  bool combineYards = false;
  bool returnsAsDefense = false;
};

void SetText(qrv::OptionsRecord o, qrv::NumberField field, const std::string& text) {
  qrv::Set(o.bytes(), qrv::TextField{field.offset, field.width}, qrv::RightAligned(text, 3));
}

void WriteLeague(const std::vector<std::vector<Player>>& rosters, char importOption, char method,
                 const LeagueVariant& variant = {}) {
  std::filesystem::remove("QRVTEAM.DAT");
  qrv::TeamFile file = qrv::OpenTeamFile();
  for (int t = 1; t <= qrv::kMaxTeams; ++t) {
    qrv::Blank(file.image);
    const qrv::TeamRecord team = file.Team();
    team.Set(qrv::TeamRecord::kTeamName, "Team " + std::to_string(t));
    if (t <= static_cast<int>(rosters.size())) {
      int k = 0;
      for (const Player& p : rosters[static_cast<std::size_t>(t - 1)]) {
        const qrv::PlayerSlot slot = team.Slot(++k);
        slot.Set(qrv::PlayerSlot::kSlotName, p.name);
        slot.Set(qrv::PlayerSlot::kSlotNflTeam, p.team);
        slot.Set(qrv::PlayerSlot::kSlotPosition, p.position);
        slot.Set(qrv::PlayerSlot::kSlotStatus, k <= 12 ? 'S' : '1');
        slot.Set(qrv::PlayerSlot::kPlayerCode, p.code);
      }
    }
    qrv::WriteTeamRecord(file, t);
  }
  qrv::Blank(file.image);
  const qrv::OptionsRecord o = file.Options();
  using O = qrv::OptionsRecord;
  o.Set(O::kNumberOfTeams, static_cast<long>(rosters.size()));
  o.Set(O::kScoringMethod, method);
  o.Set(O::kImportOption, importOption);
  for (int i = 1; i <= 5; ++i) o.Set(O::BasicPoints(i), 6);
  for (int i = 1; i <= 3; ++i) o.Set(O::TouchdownPoints(i), 6);
  for (auto kind :
       {qrv::ScoringKind::Passing, qrv::ScoringKind::Receiving, qrv::ScoringKind::Rushing}) {
    o.Set(O::PerformancePoints(kind, 1), 1);
    o.Set(O::PerformanceYards(kind, 1), 10);
    o.Set(O::PerformancePoints(kind, 2), 3);
    o.Set(O::PerformanceYards(kind, 2), 100);
  }
  for (auto kind : {qrv::ScoringKind::Passing, qrv::ScoringKind::Receiving,
                    qrv::ScoringKind::Rushing, qrv::ScoringKind::Kicking}) {
    o.Set(O::DistanceBasePoints(kind), 4);
    for (int l = 1; l <= 10; ++l) {
      o.Set(O::DistanceFromYards(kind, l), 10 * (l - 1) + 1);
      o.Set(O::DistanceToYards(kind, l), 10 * l);
      o.Set(O::DistancePoints(kind, l), l);
    }
  }
  o.Set(O::kKickerScoring, variant.kickerScoring);
  for (const auto& [on, field] : {std::pair{variant.teamQuarterback, O::kTeamQuarterback},
                                  {variant.teamKicker, O::kTeamKicker},
                                  {variant.combineYards, O::kCombineYards},
                                  {variant.returnsAsDefense, O::kReturnsAsDefense}}) {
    if (on) o.Set(field, 'Y');
  }
  if (variant.fractions) {
    SetText(o, O::DefensePoints(5), "0.5");
    SetText(o, O::DefensePoints(2), "2.5");
    SetText(o, O::PerformancePoints(qrv::ScoringKind::Passing, 2), "1.5");
    SetText(o, O::PerformancePoints(qrv::ScoringKind::Rushing, 2), ".5");
    SetText(o, O::DistanceBasePoints(qrv::ScoringKind::Kicking), "3.5");
    SetText(o, O::DistancePoints(qrv::ScoringKind::Receiving, 3), "2.5");
    SetText(o, O::DistancePoints(qrv::ScoringKind::Passing, 4), "1.5");
  }
  qrv::WriteTeamRecord(file, qrv::kOptionsRecord);
  file.file.Close();
}

std::string Field(std::string line, int column, const std::string& text) {
  const auto at = static_cast<std::size_t>(column - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
  return line;
}

// Lines of both services' columns (code in 1-4, match name in 6-20), four
// in five of them for rostered players, the rest for players nobody owns;
// each with the figures its position has in a real week (a quarterback's
// passing yards, a back's rushing and receiving yards, a kicker's extra
// points and field goals, a defence's counts).
void WriteStatistics(const std::string& path, long lines,
                     const std::vector<std::vector<Player>>& rosters) {
  std::vector<Player> all;
  for (const auto& r : rosters) all.insert(all.end(), r.begin(), r.end());
  std::mt19937 random(2024);
  auto pick = [&random](std::initializer_list<const char*> from) {
    return std::string(from.begin()[random() % from.size()]);
  };
  auto yards = [&random](int low, int high) {
    return qrv::RightAligned(
        static_cast<long>(low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1))),
        3);
  };
  std::ofstream out(path, std::ios::binary);
  for (long i = 0; i < lines; ++i) {
    std::string line;
    const Player* p = random() % 5 != 0 ? &all[random() % all.size()] : nullptr;
    const char position = p ? p->position : 'W';
    line =
        Field(line, 1, p ? p->code : qrv::RightAligned(std::to_string(9000 + random() % 999), 4));
    if (position == 'D') {
      line = Field(line, 6, "DEFENSE ");
    } else if (p) {
      // The service writes "LAST,FIRST" in capitals.
      const auto blank = p->name.rfind(' ');
      std::string match = p->name.substr(blank + 1) + "," + p->name.substr(0, blank);
      for (char& c : match) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      line = Field(line, 6, qrv::LeftAligned(match, 15));
    } else {
      line = Field(line, 6, qrv::LeftAligned("NOBODY,X" + std::to_string(i % 97), 15));
    }
    line = Field(line, 24, qrv::LeftAligned(p ? p->team : "MIA", 3));
    std::string codes;
    switch (position) {
      case 'Q':
        line = Field(Field(Field(line, 28, "QB"), 31, yards(120, 399)), 35, yards(-5, 40));
        codes = pick({"", "T12", "T33 T05", "T41 XT", "T08 R03", "T67"});
        break;
      case 'R':
        line = Field(Field(Field(line, 28, "RB"), 35, yards(-5, 150)), 39, yards(0, 60));
        codes = pick({"", "", "R07", "R22 C15", "XR", "R01 R03"});
        break;
      case 'K':
        line = Field(Field(line, 28, "K "), 45, std::to_string(random() % 6));
        codes = pick({"", "G41 G22", "G35", "G52 G19 G30"});
        break;
      case 'D':
        line = Field(line, 45, std::to_string(random() % 4));
        line = Field(Field(line, 50, yards(0, 3).substr(1)), 53, yards(0, 6).substr(1));
        codes = pick({"", "", "I", "S I", "F", "K"});
        break;
      default:  // receivers, tight ends, coaches, players nobody owns
        line = Field(Field(line, 28, position == 'T' ? "TE" : "WR"), 39, yards(0, 180));
        codes = pick({"", "", "C45", "C12 C33", "K  ", "XC"});
        break;
    }
    if (!codes.empty()) line = Field(line, 58, codes);
    out << line << "\r\n";
  }
}

// The lines of `from` with one in three roughened the way hand-edited or
// damaged files are: cut short, in small letters, a numeric field holding
// something else than a right-aligned number, blanks in the player code,
// comment and blank lines, no carriage return, odd bytes, a line past the
// longest a reader keeps.
void WriteMessyStatistics(const std::string& from, const std::string& path) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(path, std::ios::binary);
  std::mt19937 random(77);
  const char* const numbers[] = {"1 2", " -5", "12a", "+3",  "--1", " 0 ",  "999",
                                 "-99", "  .", "7  ", "-  ", "1.5", "\t12", "4"};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto roll = static_cast<unsigned>(random() % 36);
    std::string end = "\r\n";
    switch (roll) {
      case 0:
        line.resize(random() % (line.size() + 1));
        break;
      case 1:
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        break;
      case 2:
      case 3:
      case 4: {
        const int columns[] = {31, 35, 39, 45, 50, 53};
        const int column = columns[random() % 6];
        line = Field(line, column, numbers[random() % std::size(numbers)]);
        break;
      }
      case 5:
        if (line.size() > 4) line[random() % 4] = ' ';
        break;
      case 6:
        line = ";" + line;
        break;
      case 7:
        line = std::string(random() % 40, ' ');
        break;
      case 8:
        end = "\n";
        break;
      case 9:
        line = Field(line, 58, "t1 x G g5 XT xr R2 C99 T100 k");
        break;
      case 10:
        if (!line.empty()) line[random() % line.size()] = '\0';
        break;
      case 11:
        if (random() % 50 == 0) line += std::string(40000, 'T');
        break;
      case 12:
        line = Field(line, 58, "I S F P K s i f k p");
        break;
      default:
        break;
    }
    out << line << end;
  }
}

// The plain reads the import is measured against: each goes through the
// file once and finds its lines, without copying them or looking at them.
struct LineCount {
  long lines = 0;
  std::size_t bytes = 0;
};

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// std::getline into a string, the usual C++ way (for reference only: it
// copies every line).
double GetlineRead(const std::string& path, LineCount& count) {
  const auto start = Clock::now();
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    ++count.lines;
    count.bytes += line.size();
  }
  return Seconds(start);
}

// Lines split by memchr in the buffer of 64 KiB reads.
double ChunkRead(const std::string& path, LineCount& count) {
  const auto start = Clock::now();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  std::vector<char> buffer(64 * 1024);
  std::size_t kept = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data() + kept, buffer.size() - kept);
    if (got <= 0) break;
    const char* next = buffer.data();
    const char* const end = buffer.data() + kept + static_cast<std::size_t>(got);
    while (const void* lf = std::memchr(next, '\n', static_cast<std::size_t>(end - next))) {
      ++count.lines;
      count.bytes += static_cast<std::size_t>(static_cast<const char*>(lf) - next);
      next = static_cast<const char*>(lf) + 1;
    }
    kept = static_cast<std::size_t>(end - next);
    std::memmove(buffer.data(), next, kept);
  }
  ::close(fd);
  return Seconds(start);
}

// Lines split by memchr in the file mapped whole, the kernel told that it is
// read once from start to end.
double MappedRead(const std::string& path, LineCount& count) {
  const auto start = Clock::now();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  struct stat st {};
  ::fstat(fd, &st);
  const auto size = static_cast<std::size_t>(st.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map != MAP_FAILED) {
    ::madvise(map, size, MADV_SEQUENTIAL);
    const char* next = static_cast<const char*>(map);
    const char* const end = next + size;
    while (const void* lf = std::memchr(next, '\n', static_cast<std::size_t>(end - next))) {
      ++count.lines;
      count.bytes += static_cast<std::size_t>(static_cast<const char*>(lf) - next);
      next = static_cast<const char*>(lf) + 1;
    }
    ::munmap(map, size);
  }
  ::close(fd);
  return Seconds(start);
}

// The import's own line reader alone, for the breakdown.
double ReaderOnly(const std::string& path, LineCount& count) {
  const auto start = Clock::now();
  qrv::StatisticsFile reader = qrv::StatisticsFile::Open(path);
  std::string_view line;  // as the import reads its lines
  while (reader.ReadLine(line)) {
    ++count.lines;
    count.bytes += line.size();
  }
  reader.Close();
  return Seconds(start);
}

double Import(const std::string& path, int* processed) {
  {
    std::ofstream handOff("QRVCNTRL.DAT", std::ios::binary);
    handOff << " 0 -18432  0  0  4  0 N,Bench,0000\r\n" << path << "\r\n";
  }
  qrv::HeadlessConsole console;
  console.Keys({qrv::EnterKey()});
  qrv::ImportProgram program(console);
  const auto start = Clock::now();
  qrv::RunImport(program);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  *processed = program.processedLines;
  return seconds;
}

// The best of each way of reading, over rounds that take turns, so every
// figure of a ratio comes from the same moments of a machine that may be
// busy with other work. The import's own line reader is a plain read too
// (the file mapped, memchr, a view per line), and when it comes out fastest
// it is the baseline.
struct Reads {
  double getline = 1e30, chunks = 1e30, mapped = 1e30, reader = 1e30;
  double Fastest() const { return std::min({chunks, mapped, reader}); }
  const char* FastestName() const {
    if (reader < chunks && reader < mapped) return "the import's line reader";
    return chunks <= mapped ? "64 KiB reads + memchr" : "mmap + memchr";
  }
};

// Each round starts the plain reads at another one, so none of them always
// comes right after another that warmed the caches for it.
void ReadRound(const std::string& path, Reads& best, LineCount& count) {
  static int round = 0;
  const int first = round++;
  for (int i = 0; i < 4; ++i) {
    switch ((first + i) % 4) {
      case 0:
        best.getline = std::min(best.getline, GetlineRead(path, count));
        break;
      case 1:
        best.chunks = std::min(best.chunks, ChunkRead(path, count));
        break;
      case 2:
        best.mapped = std::min(best.mapped, MappedRead(path, count));
        break;
      default:
        best.reader = std::min(best.reader, ReaderOnly(path, count));
        break;
    }
  }
}

void PrintRead(const char* what, double seconds, long lines) {
  std::printf("  %-42s %8.4f s %12.0f lines/s\n", what, seconds,
              static_cast<double>(lines) / seconds);
}

}  // namespace

// Keeps every screen the program showed when it took a key.
class RecordingConsole : public qrv::HeadlessConsole {
 public:
  std::string shown;

 protected:
  void Pump(int timeoutMs) override {
    if (ScriptLeft() > 0) {
      for (int row = 1; row <= 25; ++row) {
        shown += Screen().RowText(row);
        for (int column = 1; column <= 80; ++column) {
          shown += static_cast<char>(Screen().At(row, column).attr);
        }
        shown += '\n';
      }
    }
    qrv::HeadlessConsole::Pump(timeoutMs);
  }
};

void CopyInto(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The outputs mode: every league variant imports both files once.
int KeepOutputs(const std::string& folder, long lines) {
  const auto full = Rosters(16);
  const auto small = Rosters(2);
  WriteStatistics("WEEK.TXT", lines, full);
  WriteMessyStatistics("WEEK.TXT", "MESSY.TXT");
  int number = 0;
  for (const char importOption : {'B', 'U'}) {
    for (const char method : {'1', '2', '3'}) {
      for (int v = 0; v < 8; ++v) {
        LeagueVariant variant;
        variant.kickerScoring = (v & 1) != 0 ? '1' : '3';
        variant.fractions = (v & 2) != 0;
        variant.teamQuarterback = (v & 4) != 0;
        variant.teamKicker = (v & 5) == 5 || v == 2;
        variant.combineYards = v == 3 || v == 6;
        variant.returnsAsDefense = (v & 3) == 1 || v == 6;
        for (const char* file : {"WEEK.TXT", "MESSY.TXT"}) {
          WriteLeague(v == 7 ? small : full, importOption, method, variant);
          {
            std::ofstream handOff("QRVCNTRL.DAT", std::ios::binary);
            handOff << " 0 -18432  0  0  4  0 N,Bench,0000\r\n" << file << "\r\n";
          }
          RecordingConsole console;
          console.Keys({qrv::EnterKey()});
          qrv::ImportProgram program(console);
          qrv::RunImport(program);
          char name[64];
          std::snprintf(name, sizeof name, "%02d-%c%c%d-%s", ++number, importOption, method, v,
                        file);
          CopyInto(folder, std::string(name) + ".week", Contents("QRVWEEK.DAT"));
          CopyInto(folder, std::string(name) + ".screen",
                   console.shown + std::to_string(program.processedLines) + "\n");
          std::filesystem::remove("QRVWEEK.DAT");
        }
      }
    }
  }
  std::printf("%d imports kept in %s\n", number, folder.c_str());
  return 0;
}

// One run of a program as a process: from its start until `done` (the
// closing message, or its end), and its peak resident memory.
struct ProcessRun {
  double seconds = 0;
  long peakKiB = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The real import in a pseudo-terminal, from its start until the closing
// message shows; Enter then ends it (the stand-in QRV beside it exits at
// once).
ProcessRun RealImport(const std::string& program, const std::string& file) {
  {
    std::ofstream handOff("QRVCNTRL.DAT", std::ios::binary);
    handOff << " 0 -18432  0  0  4  0 N,Bench,0000\r\n" << file << "\r\n";
  }
  qrv::PseudoTerminal pty;
  const auto start = Clock::now();
  const pid_t child = pty.Fork();
  if (child == 0) {
    pty.TakeAsTerminal();
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ProcessRun run;
  while (pty.Output().find("[ENTER]") == std::string::npos) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return run;  // ended without its message
    ::usleep(100);
  }
  run.seconds = Seconds(start);
  pty.Type("\r");
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  run.peakKiB = usage.ru_maxrss;
  return run;
}

ProcessRun PlainReadProcess(const std::string& file) {
  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    execl(QRV_PLAIN_READ, QRV_PLAIN_READ, file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return {Seconds(start), usage.ru_maxrss};
}

// The process mode: a league folder with QRVIMPRT copied in beside a
// stand-in QRV that exits at once, so no main program is started.
int ProcessFigures(int rounds, const std::string& measured) {
  std::filesystem::create_directories("bin");
  const std::string program = std::filesystem::absolute("bin/QRVIMPRT").string();
  std::filesystem::copy_file(measured, program);
  std::filesystem::copy_file("/bin/true", "bin/QRV");
  const auto full = Rosters(16);
  WriteLeague(full, 'B', '2');
  std::printf(
      "real QRVIMPRT (Tarvel, Performance, 16 teams) against a C program's 64 KiB reads + "
      "memchr, each a process from its start; medians of %d rounds\n",
      rounds);
  for (const long lines : {2000L, 1000000L, 2000000L}) {
    WriteStatistics("WEEK.TXT", lines, full);
    std::vector<double> import, plain;
    long importPeak = 0, plainPeak = 0;
    for (int round = 0; round < rounds; ++round) {
      const ProcessRun read = PlainReadProcess("WEEK.TXT");
      const ProcessRun run = RealImport(program, "WEEK.TXT");
      plain.push_back(read.seconds);
      import.push_back(run.seconds);
      plainPeak = std::max(plainPeak, read.peakKiB);
      importPeak = std::max(importPeak, run.peakKiB);
    }
    const double size = static_cast<double>(std::filesystem::file_size("WEEK.TXT")) / 1e6;
    std::printf(
        "%8ld lines, %6.1f MB: import %8.4f s, peak RSS %6.1f MB; plain read %8.4f s, "
        "peak RSS %4.1f MB; ratio %.2f\n",
        lines, size, Median(import), static_cast<double>(importPeak) / 1024, Median(plain),
        static_cast<double>(plainPeak) / 1024, Median(import) / Median(plain));
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "process") {
    std::string scratch =
        (std::filesystem::temp_directory_path() / "qrv-import-process-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) return 1;
    const std::string measured =
        argc > 3 ? std::filesystem::absolute(argv[3]).string() : QRV_IMPORT_PROGRAM;
    std::filesystem::current_path(scratch);
    const int status = ProcessFigures(argc > 2 ? std::max(1, std::atoi(argv[2])) : 7, measured);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(scratch);
    return status;
  }
  const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
  if (argc > 3 && std::string_view(argv[2]) == "outputs") {
    const std::string kept = std::filesystem::absolute(argv[3]).string();
    std::filesystem::create_directories(kept);
    std::string scratch =
        (std::filesystem::temp_directory_path() / "qrv-import-outputs-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) return 1;
    std::filesystem::current_path(scratch);
    const int status = KeepOutputs(kept, lines);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(scratch);
    return status;
  }
  const int only = argc > 2 ? std::atoi(argv[2]) : 0;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
  std::string folder =
      (std::filesystem::temp_directory_path() / "qrv-import-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  std::filesystem::current_path(folder);

  const auto full = Rosters(16);
  const auto small = Rosters(2);
  WriteStatistics("WEEK.TXT", lines, full);
  WriteStatistics("QUARTER.TXT", lines / 4, full);
  LineCount count;
  Reads warm;
  ReadRound("WEEK.TXT", warm, count);  // into the page cache

  std::printf("%ld statistics lines, %zu bytes; best of %d rounds\n", lines,
              static_cast<std::size_t>(std::filesystem::file_size("WEEK.TXT")), rounds);
  const struct {
    const char* what;
    const std::vector<std::vector<Player>>* rosters;
    char importOption;
    char method;
    const char* file;
    long lines;
  } runs[] = {
      {"import, 16 teams, Tarvel, Performance", &full, 'B', '2', "WEEK.TXT", lines},
      {"import, 16 teams, USA Today, Distance", &full, 'U', '3', "WEEK.TXT", lines},
      {"import, 2 teams, Tarvel, Performance", &small, 'B', '2', "WEEK.TXT", lines},
      {"import, 16 teams, Tarvel, quarter file", &full, 'B', '2', "QUARTER.TXT", lines / 4},
  };
  std::string ratios;
  int number = 0;
  for (const auto& run : runs) {
    if (++number != only && only != 0) continue;
    WriteLeague(*run.rosters, run.importOption, run.method);
    int processed = 0;
    double seconds = 1e30;
    Reads reads;
    for (int round = 0; round < rounds; ++round) {
      ReadRound(run.file, reads, count);
      seconds = std::min(seconds, Import(run.file, &processed));
    }
    const auto n = static_cast<double>(run.lines);
    std::printf("%s: %.4f s, %.0f lines/s, %d matched\n", run.what, seconds, n / seconds,
                processed);
    PrintRead("plain read, 64 KiB reads + memchr", reads.chunks, run.lines);
    PrintRead("plain read, mmap + memchr", reads.mapped, run.lines);
    PrintRead("std::getline (for reference)", reads.getline, run.lines);
    PrintRead("the import's line reader alone", reads.reader, run.lines);
    const double ratio = seconds / reads.Fastest();
    std::printf("  ratio to the fastest plain read (%s) %.2f, to std::getline %.2f\n",
                reads.FastestName(), ratio, seconds / reads.getline);
    if (number <= 2) {
      char figure[96];
      std::snprintf(figure, sizeof figure, "%s%s %.2f", ratios.empty() ? "" : ", ",
                    run.importOption == 'B' ? "Tarvel" : "USA Today", ratio);
      ratios += figure;
    }
  }
  if (!ratios.empty()) {
    std::printf("ratio import / fastest plain read, full file (goal <= 2): %s\n", ratios.c_str());
  }
  if (count.lines == 0) std::printf("(nothing read)\n");

  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  return 0;
}
