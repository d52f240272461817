/*
 * Runs the pool's screen for a roster slot. The function from PoolPicker reads the league's table
 * and week, then ChoosePoolPlayer saves the screen and hands over to RunPool, which loads the pool
 * if the cache has none and loops: draw, search, list, act on the key. All picks share one cache,
 * so a later pick opens at once on the pool already read. F2 replaces that pool, and the search
 * over it has to be built anew each time.
 */
#include "qrv/pool_screen.h"

#include <filesystem>
#include <memory>
#include <string>

#include "nflverse/release_files.h"
#include "nflverse/stats_error.h"
#include "platform/keys.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "platform/window_services.h"
#include "ui/dos_shell.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/pick_box_screen.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"

namespace qrv {

namespace {

constexpr int kPathRow = 5, kQueryRow = 6;
constexpr int kLabelColumn = 4, kValueColumn = 20;
constexpr int kPathWidth = 58;
constexpr std::size_t kQueryWidth = 20;  // a slot's name
// The box is 36 columns wide with its frame; a line from PoolLine takes 20 + 2 + 1 + 2 + 4 = 29.
constexpr int kBoxTop = 8, kBoxLeft = 22, kBoxBottom = 21, kBoxRight = 57;
constexpr const char* kKeyLine =
    " F1=Help  F2=Roster File  Type part of a name  Enter=Pick  Esc=Cancel/Exit ";
// Stands in the list as an item when nothing matches, so RunPool must not take Enter on it for a
// pick.
constexpr const char* kNoMatch = "(no name holds this)";

const FieldSpec kPathField{kPathRow,
                           kValueColumn,
                           kPathWidth,
                           "XNNN",
                           "Type the path of the nflverse weekly roster file; Esc cancels",
                           "ROSTER FILE"};

// The reason a roster file cannot be read, its path shortened to its name
// so that the reason fits the message line.
std::string Reason(const std::string& what, const std::string& path) {
  std::string reason = what;
  const std::string name = std::filesystem::path(path).filename().string();
  // The search goes on behind the name just put in; otherwise a path that is only a file name
  // would be found again forever. An empty path is left out because it matches everywhere, also
  // without end.
  for (auto at = reason.find(path); !path.empty() && at != std::string::npos;
       at = reason.find(path, at + name.size()))
    reason.replace(at, path.size(), name);
  return reason.substr(0, kScreenColumns - 10);
}

// The roster file read when none was used in this league yet: the
// season's weekly roster that "Get this week's statistics" fetched, when
// the cache holds it (read without asking: its path may not fit the field).
std::string CachedWeeklyRoster() {
  const std::string cacheDir = stats::CacheFolderFromEnvironment();
  if (cacheDir.empty()) return {};
  const std::string path =
      stats::CachedCopyPath(cacheDir, stats::WeeklyRosterAsset(stats::CurrentNflSeason()));
  // With an error code the check doesn't throw; a path that can't be examined counts as no cached
  // copy.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

void DrawPoolScreen(UiSession& ui, const std::string& path) {
  DrawScreenFrame(ui);
  WriteTitle(ui, "NFL Player Pool");
  WriteKeyLine(ui, kKeyLine);
  PrintLabel(ui, kPathRow, kLabelColumn, "Roster file:");
  ShowValue(ui, kPathRow, kValueColumn, FieldText(path, kPathWidth));
  PrintLabel(ui, kQueryRow, kLabelColumn, "Name contains:");
}

// Reads the pool from the roster file at `path`, asking for the path first
// when `ask` says so and again after a file that cannot be read; false when
// the commissioner leaves the question with Esc (the pool read before, if
// any, stays).
bool LoadPool(UiSession& ui, PoolCache& cache, const std::vector<NflTeam>& nflTable, int week,
              std::string path, bool ask) {
  for (;;) {
    if (ask) {
      if (AskField(ui, kPathField, path) != exit_key::kEnter) return false;
      path = WithoutBlanksAround(path);
      // A blank answer asks again; Esc is the way out.
      if (path.empty()) continue;
    }
    // From here on every further pass asks, so a remembered path that fails leads to the question
    // instead of failing again without end.
    ask = true;
    PrintMessage(ui, "Reading the roster file - please wait...", ui.palette.labelColor);
    try {
      // Read into a local first: if this throws, the cache still holds the old pool with the path
      // that belongs to it.
      PlayerPool pool = LoadPlayerPool(path, nflTable, week);
      ClearMessageLine(ui);
      cache.pool = std::move(pool);
      cache.path = path;
    } catch (const stats::StatsError& e) {
      ShowError(ui, Reason(e.what(), path));
      continue;
    }
    try {
      // The file is written only when the path has changed. A failure here is shown but doesn't
      // undo the load; the pool is usable, and only the path is not kept for the next run.
      if (RememberedRosterPath() != path) RememberRosterPath(path);
    } catch (const RunError& e) {
      ShowError(ui, std::string(kPoolPathFileName) + " could not be written - Basic error " +
                        std::to_string(e.number()));
    }
    return true;
  }
}

std::string ExitKeys() {
  std::string keys =
      ExitKeyText({EscKey(), ExtKey(scan::kAltX), FunctionKey(1), FunctionKey(2), BackspaceKey()});
  // The printable keys from blank to "z" also end PICKBOX, so that RunPool gets each typed letter
  // and can add it to the query.
  for (char c = ' '; c <= 'z'; ++c) keys += c;
  return keys;
}

PickBoxRequest ListRequest(const UiSession& ui) {
  PickBoxRequest request;
  ApplyPickColours(request,
                   PickListColours(PickListModeOf(PickMode::NflTeamList), ui.monochromeFlag));
  // No copy of the area under the box is needed: RunPool redraws the screen on each pass, and
  // ChoosePoolPlayer puts back what was there before.
  request.saveArea = false;
  request.top = kBoxTop;
  request.left = kBoxLeft;
  request.bottom = kBoxBottom;
  request.right = kBoxRight;
  request.frameStyle = 1;
  request.exitKeys = ExitKeys();
  return request;
}

void ShowQuery(UiSession& ui, const std::string& query, std::size_t matches) {
  ShowValue(ui, kQueryRow, kValueColumn, FieldText(query, static_cast<int>(kQueryWidth)));
  const std::string count = std::to_string(matches) + (matches == 1 ? " player" : " players");
  PrintLabel(ui, kQueryRow, 44, FieldText(count, 20));
  PrintMessage(ui, "Type part of a name; Up, Down, Pg Up, Pg Dn move; Enter picks; Esc cancels",
               ui.palette.promptColor);
}

std::optional<PoolPlayer> RunPool(UiSession& ui, PoolCache& cache,
                                  const std::vector<NflTeam>& nflTable, int week) {
  if (!cache.pool) {
    const std::string remembered = RememberedRosterPath();
    const std::string path = remembered.empty() ? CachedWeeklyRoster() : remembered;
    DrawPoolScreen(ui, path);
    // A known path is tried without a question; the user is asked at once only when there is none.
    if (!LoadPool(ui, cache, nflTable, week, path, path.empty())) return std::nullopt;
  }
  // The search holds a reference and so can't be assigned a new value; the optional lets F2
  // destroy it and build another in place.
  std::optional<PoolSearch> search(std::in_place, *cache.pool);
  std::string query;
  PickBoxRequest request = ListRequest(ui);
  for (;;) {
    DrawPoolScreen(ui, cache.path);
    // This refers to the search's own list and holds only until the next Find or until the search
    // is reset, so the F2 branch must not use it after its reset.
    const std::vector<std::size_t>& found = search->Find(query);
    ShowQuery(ui, query, found.size());
    request.items.clear();
    for (const std::size_t i : found) request.items.push_back(PoolLine(cache.pool->players[i]));
    if (request.items.empty()) request.items.push_back(kNoMatch);
    // Sized anew on each pass, because the number of items changes with the query.
    request.hotPos.assign(request.items.size(), 0);
    PICKBOX(ui, request);
    // The selection counts from 1, so item 3 is found[2], which in turn is an index into the pool.
    // The test for an empty list keeps Enter on the "no name" line from reading past its end.
    if (request.asciiKey == ascii::kEnter && !found.empty())
      return cache.pool->players[found[static_cast<std::size_t>(request.selection - 1)]];
    if (request.asciiKey == ascii::kEsc) return std::nullopt;
    if (request.extKey == scan::kF1) {
      ui.helpKey = "POOL LIST";
      ui.prompt.clear();
      ShowHelp(ui);
    } else if (request.extKey == scan::kF2) {
      // Dropped before the load, which may replace the players its indexes point to. After Esc the
      // old pool is still there and the query is kept, so the new search finds the same names
      // again; after a load the query starts empty.
      search.reset();
      if (LoadPool(ui, cache, nflTable, week, cache.path, true)) query.clear();
      search.emplace(*cache.pool);
    } else if (request.extKey == scan::kAltX) {
      DosShell(ui);
    } else if (request.asciiKey == ascii::kBackspace) {
      if (!query.empty()) query.pop_back();
      // The list is about to change, and the old place could lie past its end or on another
      // player.
      request.selection = 1;
    } else if (request.asciiKey >= ' ' && query.size() < kQueryWidth) {
      query += static_cast<char>(request.asciiKey);
      request.selection = 1;
    }
  }
}

}  // namespace

std::optional<PoolPlayer> ChoosePoolPlayer(UiSession& ui, PoolCache& cache,
                                           const std::vector<NflTeam>& nflTable, int week) {
  // Must be taken before RunPool draws anything.
  const SavedRegion under = SavedRegion::WholeScreen(ui.Screen());
  const std::string screenName = ui.screenName;
  ui.screenName = "PLAYER POOL";
  std::optional<PoolPlayer> picked = RunPool(ui, cache, nflTable, week);
  under.Restore(ui.Screen());
  ui.screenName = screenName;
  return picked;
}

std::function<std::optional<SlotPick>(MainProgram&)> PoolPicker() {
  // Shared, because a std::function can be copied and every copy should use the same pool.
  auto cache = std::make_shared<PoolCache>();
  return [cache](MainProgram& program) -> std::optional<SlotPick> {
    // Read only: the pool changes nothing in the league's files.
    TeamFile league;
    league.file = RecordFile::OpenForReading(kTeamFileName, kTeamRecordLength);
    const std::vector<NflTeam> nflTable = LoadNflTable(league);
    ReadTeamRecord(league, kOptionsRecord);
    const int week = league.Options().currentWeek();
    // Closed before the screen opens, so the team file isn't held while the user browses. The
    // table and week read here take effect only when a roster file is loaded; a pool already
    // cached is shown as it was read.
    league.file.Close();
    const std::optional<PoolPlayer> player = ChoosePoolPlayer(program.ui, *cache, nflTable, week);
    if (!player) return std::nullopt;
    // The team is empty for a player whose team the league's table lacks; the "?" form is only for
    // the list.
    return SlotPick{player->name, player->nflTeam, player->position};
  };
}

}  // namespace qrv
