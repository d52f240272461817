#pragma once
// The league's work on several files at once (Restore Previous Week, Clear
// File for New Season, a new scoring method with the week files it ends, a
// roster change with its log entries), each carried out as one step
// (platform/file_step.h) whose journal is QRVSTEP.DAT: after a kill or a
// power cut the league is as it was before the step or as it is after it,
// never half-way.

#include "platform/file_step.h"

namespace qrv {

inline constexpr char kStepJournalName[] = "QRVSTEP.DAT";

// The season's files Clear File deletes, in the order it deletes them.
inline constexpr const char* kSeasonFiles[] = {"QRVWEEK.DAT", "QRVWEEK.BKP",  "QRVTEAM.BKP",
                                               "QRVLOG.DAT",  "LASTWEEK.DAT", "QRVBYE.DAT"};

// A step of the league's files in the current folder.
inline FileStep LeagueStep() { return FileStep(kStepJournalName); }

// Run first by every program that opens the league: finishes the step a
// killed program left, then removes the new files of saves that a kill cut
// short (a step's new files among them once its journal is gone). false,
// with the reason on standard error after `program`'s name, when the
// journal cannot be carried out: the folder is then left as it is, the new
// files the journal names included, for another start to finish.
bool TidyLeagueFolder(const char* program);

}  // namespace qrv
