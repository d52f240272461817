// The league's own names, refused by every writer that takes a name from
// the user or a setting.

#include "data/league_files.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

TEST(LeagueOwnName, FilesProgramsNotes) {
  const struct {
    const char* name;
    const char* role;
  } cases[] = {
      {"QRVTEAM.DAT", "the team file"},
      {"qrvteam.dat", "the team file"},
      {"QRVTEAM.BKP", "the team file's backup"},
      {"QrvWeek.Dat", "the week detail file"},
      {"QRVWEEK.BKP", "the week detail file's backup"},
      {"QRVBYE.DAT", "the bye-week file"},
      {"QRVLOG.DAT", "the transaction log"},
      {"LASTWEEK.DAT", "the last-week file"},
      {"QRVCNTRL.DAT", "the hand-off file"},
      {"QRVSCHED.DAT", "the schedule templates"},
      {"qrvstep.dat", "the step journal"},
      {"QRV.HLP", "a help file"},
      {"qrvdraft.hlp", "a help file"},
      {"COMMISH.NOT", "a note file"},
      {"trades.not", "a note file"},
      {"QRVRPT.TMP", "the report viewer's scratch file"},
      {"QRVHELP", "the help viewer's scratch file"},
      {"qrvpool.dat", "the player pool's roster path"},
      {"qrvpages.dat", "the league pages' folder note"},
      {"QRV", "a program"},
      {"qrv", "a program"},
      {"QRVUTL", "a program"},
      {"QrvRpt", "a program"},
      {"QRVIMPRT", "a program"},
      {"qrvstats", "a program"},
      // The last part of a path decides.
      {"/srv/league/QRVTEAM.DAT", "the team file"},
      {"./QRVIMPRT", "a program"},
      {"league/COMMISH.NOT", "a note file"},
      // Blanks around a name are not part of the file opened.
      {" QRVTEAM.DAT", "the team file"},
      {"QRV \t", "a program"},
      {"league/ lastweek.dat ", "the last-week file"},
      {"QRVTEAM.DAT\r", "the team file"},  // as the printer name is trimmed
      {"   ", ""},
      // Names near them are no league file.
      {"QRVTEAM.TXT", ""},
      {"QRVTEAM", ""},
      {"QRVTEAM.DAT.OLD", ""},
      {"QRVRPT.TXT", ""},
      {"QRV2", ""},
      {"XQRV", ""},
      {"NOTES.NOTE", ""},
      {"COMMISH.NOT/", ""},
      {"QRVTEAM.DAT/OUT.TXT", ""},
      {"WEEK1.TXT", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeagueOwnNameRole(c.name), c.role) << c.name;
    EXPECT_EQ(IsLeagueOwnName(c.name), *c.role != '\0') << c.name;
  }
}

}  // namespace
}  // namespace qrv
