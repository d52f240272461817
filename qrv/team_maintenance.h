#pragma once
// Team Maintenance: a team's name and its roster of up to 22 players, each
// change of the roster written to the transaction log with the roster.

namespace qrv {

struct MainProgram;

void TeamMaintenance(MainProgram& program);

}  // namespace qrv
