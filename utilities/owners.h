#pragma once
// The owner records 22 to 25 as the Owner screen writes them: four owner
// blocks of 190 characters each, in team order, the rest of each record
// blank.

#include <array>
#include <string>

#include "data/teamfile.h"

namespace qrv {

// Record 22 + (n - 1) div 4 from the 16 owner blocks (index n - 1 for the
// owner of team n); blocks of another length are cut or padded with blanks.
TeamImage OwnerRecordImage(const std::array<std::string, kMaxTeams>& owners, int recordNumber);

}  // namespace qrv
