#pragma once
// Scoring Maintenance: the checks on the Performance and Distance tables.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/record_fields.h"
#include "ui/field_dialog.h"

namespace qrv {

struct DistanceTexts;
struct LeagueState;
struct LeagueTexts;
struct PerformanceTexts;

// The five tables in the order the choice offers them.
enum class ScoringTable { Basic = 1, Performance, Distance, TwoPoint, Defense };

// Visits the texts of one table with their places in the options record.
void ForEachScoringText(LeagueTexts& league, ScoringTable table,
                        const std::function<void(TextField, std::string&)>& visit);

// Puts one table of the league state into an options record image read
// before: Basic bytes 646-660; Performance 193-264, 637-645 and 682;
// Distance 265-636; 2-point 716-724; Defense 685 and 701-715.
void PutScoringTable(const LeagueState& league, ScoringTable table, std::span<char> image);

// The names of the Distance kinds in the gap message.
inline constexpr std::array<std::string_view, 4> kDistanceKindNames{"Passing", "Receiving",
                                                                    "Rushing", "Kicking"};

// The yards of bonus 2 and bonus 3 (levels 3 and 4), when above 0, must lie
// above the yards of the level before.
Verdict CheckBonusYards(const PerformanceTexts& kind, int level, std::string_view typed);

// Distance level checks, as typed into level `level` (1 to 10) of `kind`.
Verdict CheckDistanceFrom(const DistanceTexts& kind, int level, std::string_view typed);
Verdict CheckDistanceTo(const DistanceTexts& kind, int level, std::string_view typed);

// The yards a kind's levels cover, up to the first level whose from-yards
// is 0 or blank.
long DistanceYardsCovered(const DistanceTexts& kind);
// The first kind (0 to 3) whose levels do not cover exactly 100 yards.
std::optional<int> FirstDistanceGap(const std::array<DistanceTexts, 4>& distance);

}  // namespace qrv
