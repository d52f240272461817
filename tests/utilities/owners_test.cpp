// Owner Maintenance through key scripts: what reaches records 22 to 25 and
// when.

#include "utilities/owners.h"

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"
#include "utilities/screens.h"

namespace qrv {
namespace {

using test::League;
using test::MaintenanceFixture;

// A record holds four teams, so record 23 has teams 5 to 8, which are owners[4] to owners[7]. Four
// blocks take 4 * 190 = 760 bytes and leave 74 blanks.
TEST(OwnerRecords, FourBlocksOf190) {
  std::array<std::string, kMaxTeams> owners;
  owners[4] = "Fifth";                // record 23, first block
  owners[7] = std::string(200, 'x');  // cut at 190
  const TeamImage image = OwnerRecordImage(owners, 23);
  const std::string bytes(image.begin(), image.end());
  EXPECT_EQ(bytes.substr(0, 190), "Fifth" + std::string(185, ' '));
  EXPECT_EQ(bytes.substr(190, 380), std::string(380, ' '));
  EXPECT_EQ(bytes.substr(570, 190), std::string(190, 'x'));
  EXPECT_EQ(bytes.substr(760), std::string(74, ' '));
}

TEST(OwnerScreen, F10ThenEscWrites) {
  MaintenanceFixture f(League(6, 14).Owner(1, "Pat Owner", "555-1234").Owner(9, "Kept Owner"));
  // Four Enters pass the fields before the phone number. F10 ends the editing and Esc then leaves
  // the screen with the change written.
  f.Run(EditOwners, "1<Enter><Enter><Enter><Enter><Enter>555-9999<F10><Esc>");
  std::string expected = f.BuiltRecord(22);
  expected.replace(120, 20, "555-9999" + std::string(12, ' '));
  EXPECT_EQ(f.FileRecord(22), expected);
  // Owner 9 lies beyond the six teams of this league, yet the save must keep that record.
  for (int r = 23; r <= 25; ++r) EXPECT_EQ(f.FileRecord(r), f.BuiltRecord(r)) << r;
}

TEST(OwnerScreen, EscInTeamWindowNoWrite) {
  MaintenanceFixture f(League(6, 14).Owner(1, "Pat Owner"));
  // Here Enter after F10 opens the team window, and Esc inside it leaves without saving Joe.
  f.Run(EditOwners, "1<Enter>Joe<F10><Enter><Esc>");
  EXPECT_EQ(f.FileRecord(22), f.BuiltRecord(22));
}

TEST(OwnerScreen, EscUndoesFieldEdits) {
  MaintenanceFixture f(League(6, 14).Owner(2, "Pat Owner", "555-1234"));
  f.RunUntilWaiting(EditOwners, "2<Enter>Joe<Enter>Main Street<Enter><Esc>");
  EXPECT_EQ(f.Text(10, 32, 9), "Pat Owner");
  EXPECT_EQ(f.Text(12, 32, 11), std::string(11, ' '));
  EXPECT_TRUE(f.CursorAt(8, 32));  // the team prompt again
  // Runs the screen again without reloading the league, so edits that had survived Esc in memory
  // could still reach the file.
  f.Run(EditOwners, "<F10>");
  EXPECT_EQ(f.FileRecord(22), f.BuiltRecord(22));
}

}  // namespace
}  // namespace qrv
