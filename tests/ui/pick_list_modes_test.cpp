/*
 * Checks ShowPickList, which chooses colours, frame, hints and closing keys by mode, and the short
 * labels under which long note names are listed. Some tests script a list to its end and read the
 * result; others let the keys run out, so that the list stays on the screen to be looked at. The
 * helpViewer and shellRunner hooks of the session stand in for help and the shell, and record what
 * the list had set up when it called them.
 */
#include "ui/pick_list_modes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "shell/notes.h"
#include "support/scratch_dir.h"
#include "ui_fixture.h"

namespace qrv {
namespace {

using test::Fixture;
using test::Script;
using test::Trimmed;

// The number and dash take five characters, "01 - ", so the stem starts at position 6, the hot
// position of the team list.
std::vector<std::string> Items(int n, const std::string& stem) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) {
    std::string text{static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
    text += " - ";
    text += stem;
    text.resize(25, ' ');
    items.push_back(text);
  }
  return items;
}

// Opens the list with no keys to answer, so it is left open on the screen.
void OpenAndLeaveOpen(Fixture& f, PickMode mode, const std::vector<std::string>& items) {
  // The first key read throws, so the list never gets to close, and the caller can inspect the
  // screen as it was drawn.
  EXPECT_THROW(ShowPickList(f.session, mode, items), ScriptExhausted);
}

// Only the flag "N" gives a mode its own colours; "Y" and the empty flag both give 7, 7, 15 and
// 112.
TEST(PickList, ColoursIfFlagIsExactlyN) {
  struct Case {
    const char* flag;
    PickMode mode;
    int frame, normal, hot, bar;
  };
  const Case cases[] = {
      {"N", PickMode::UtilityMenu, 144, 158, 159, 160},
      {"N", PickMode::NflTeamList, 79, 79, 78, 30},
      {"N", PickMode::TeamList, 176, 177, 188, 207},
      {"N", PickMode::NotesFileList, 160, 160, 164, 143},
      {"Y", PickMode::TeamList, 7, 7, 15, 112},
      {"", PickMode::UtilityMenu, 7, 7, 15, 112},  // neither: monochrome lists
  };
  for (const Case& c : cases) {
    const PickColours colours = PickListColours(PickListModeOf(c.mode), c.flag);
    EXPECT_EQ(colours.frame, c.frame);
    EXPECT_EQ(colours.normal, c.normal);
    EXPECT_EQ(colours.hot, c.hot);
    EXPECT_EQ(colours.bar, c.bar);
  }
  // And on the screen: the team list in colour.
  Fixture f;
  OpenAndLeaveOpen(f, PickMode::TeamList, Items(4, "Team"));
  EXPECT_EQ(f.Attr(6, 18), 176);
  EXPECT_EQ(f.Attr(7, 20), 207);  // the bar on item 1, hot letter under it
  EXPECT_EQ(f.Attr(8, 20), 177);
  EXPECT_EQ(f.Attr(8, 25), 188);  // hot position 6: the first letter of the name
}

TEST(PickList, BoxesOfTheModes) {
  {
    Fixture f;
    OpenAndLeaveOpen(f, PickMode::TeamList, Items(10, "Team"));
    EXPECT_EQ(f.screen().At(6, 18).ch, 0xDA);
    EXPECT_EQ(f.screen().At(17, 48).ch, 0xD9);  // one row per team: bottom 10 + 7
    EXPECT_EQ(f.screen().Text(16, 20, 25), Items(10, "Team")[9]);
  }
  // The box keeps its size, but its frame turns from single to double at the 29th team, one more
  // than the 28 that two columns of 14 hold. The note list below does so at the 12th file.
  for (auto [count, corner] : {std::pair{28, 0xDA}, std::pair{29, 0xC9}}) {
    Fixture f;
    OpenAndLeaveOpen(f, PickMode::NflTeamList, Items(count, "NFL"));
    EXPECT_EQ(f.screen().At(6, 10).ch, corner) << count;
    EXPECT_EQ(f.screen().At(21, 70).ch, corner == 0xDA ? 0xD9 : 0xBC);
  }
  for (auto [count, corner] : {std::pair{11, 0xDA}, std::pair{12, 0xC9}}) {
    Fixture f;
    std::vector<std::string> names(static_cast<std::size_t>(count), "A.NOT");
    OpenAndLeaveOpen(f, PickMode::NotesFileList, names);
    EXPECT_EQ(f.screen().At(7, 35).ch, corner) << count;
  }
}

TEST(PickList, HintsOnRow25) {
  {
    Fixture f;  // utilities, a list: the highlight hint in the label colour
    OpenAndLeaveOpen(f, PickMode::NflTeamList, Items(3, "NFL"));
    EXPECT_EQ(Trimmed(f.Row(25)), kPickListHint);
    EXPECT_EQ(f.Attr(25, 1), 0x0E);
  }
  {
    Fixture f;  // a menu: the menu hint in the prompt colour, cursor hidden
    OpenAndLeaveOpen(f, PickMode::UtilityMenu, Items(9, "Menu"));
    EXPECT_EQ(Trimmed(f.Row(25)),
              "Use \x19\x18 to highlight selection or press first letter, then press [ENTER]");
    EXPECT_EQ(f.Attr(25, 1), 0x0A);
    EXPECT_FALSE(f.screen().cursorVisible);
    // A menu also leaves its hint and its name in the session, not just on the screen.
    EXPECT_EQ(f.session.prompt, kMenuHint);
    EXPECT_EQ(f.session.screenName, "UTILITY MENU");
  }
  {
    Fixture f(false, ProgramKind::Reports);  // reports lists leave row 25 alone
    f.screen().Write(25, 1, "Enter team number", 0x0A);
    OpenAndLeaveOpen(f, PickMode::TeamList, Items(3, "Team"));
    EXPECT_EQ(Trimmed(f.Row(25)), "Enter team number");
  }
}

// Help sends this list back to item 1, but the shell keeps its place: 3, help, 1, Down to 2,
// shell, Down to 3. While the list is up the help key is its own and Num Lock is off; both are put
// back afterwards, and row 25 is cleared.
TEST(PickList, HelpAndShellReopenTheList) {
  Fixture f;
  f.session.screenName = "OWNER SETUP";
  f.session.helpKey = "NAME";
  std::vector<std::string> helpKeys;
  // Starts true, so the check below also fails if the viewer never runs.
  bool numLockDuringList = true;
  f.session.helpViewer = [&](UiSession& s) {
    helpKeys.push_back(s.screenName + "/" + s.helpKey);
    numLockDuringList = s.console.NumLock();
    return std::string();
  };
  int shells = 0;
  f.session.shellRunner = [&](UiSession&) { ++shells; };
  f.console.SetNumLock(true);
  Script(f.console, "<Down><Down><F1><Down><AltX><Down><Enter>");
  const PickListResult result = ShowPickList(f.session, PickMode::TeamList, Items(5, "Team"));
  EXPECT_EQ(helpKeys, std::vector<std::string>{"OWNER SETUP/OWNER TABLE"});
  EXPECT_EQ(shells, 1);
  EXPECT_EQ(result.selection, 3);  // help sent it back to 1, then two Downs
  EXPECT_EQ(result.asciiKey, 13);
  EXPECT_FALSE(numLockDuringList);
  EXPECT_TRUE(f.console.NumLock());
  EXPECT_EQ(f.session.helpKey, "NAME");
  EXPECT_EQ(Trimmed(f.Row(25)), "");
}

// Unlike the team list, the utility menu keeps its place over help: it opens on 4, goes to 5,
// shows help and goes on to 6, where F5 closes it.
TEST(PickList, SelectionKeptF5InUtility) {
  Fixture f;
  f.session.helpViewer = [](UiSession&) { return std::string(); };
  Script(f.console, "<Down><F1><Down><F5>");
  PickListResult result = ShowPickList(f.session, PickMode::UtilityMenu, Items(9, "Menu"), 4);
  EXPECT_EQ(result.selection, 6);
  EXPECT_EQ(result.extKey, 63);
  EXPECT_FALSE(f.console.NumLock());  // was off, stays off

  // F5 does not close the note list, so the Esc after it is what ends the call.
  Script(f.console, "<F5><Esc>");
  result = ShowPickList(f.session, PickMode::NotesFileList, {"(NEW FILE)", "A.NOT"});
  EXPECT_TRUE(result.Cancelled());
  EXPECT_EQ(result.selection, 1);
}

// Names of up to 12 characters stay as they are. A longer one is cut before its last dot to make
// room for a tilde and a number: "LONGNAME2024.NOT" keeps 6 letters, 6 + 2 + 4 = 12. Numbers
// already used by a real name are passed over, even when that name comes later in the list, so the
// third case starts at 2.
TEST(NoteLabels, LongNamesShortAndApart) {
  struct Case {
    std::vector<std::string> names, labels;
  };
  const Case cases[] = {
      {{"(NEW FILE)", "COMMISH.NOT", "ABCDEFGH.NOT"},
       {"(NEW FILE)", "COMMISH.NOT", "ABCDEFGH.NOT"}},
      {{"LONGNAME2024.NOT"}, {"LONGNA~1.NOT"}},
      {{"ABCDEFGHI.NOT", "LONGNAME2024.NOT", "LONGNAME2025.NOT", "LONGNA~1.NOT"},
       {"ABCDEF~1.NOT", "LONGNA~2.NOT", "LONGNA~3.NOT", "LONGNA~1.NOT"}},
      {{"Draft Night 2024.NOT", "a.b.c.d.e.f.NOT"}, {"Draft ~1.NOT", "a.b.c.~1.NOT"}},
      {{"NOEXTENSIONATALL"}, {"NOEXTENSIO~1"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> labels = NoteFileLabels(c.names);
    EXPECT_EQ(labels, c.labels) << c.names.front();
    for (const std::string& label : labels) EXPECT_LE(label.size(), 12u) << label;
  }
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("LONGNAME20" + std::to_string(10 + i) + ".NOT");
  const std::vector<std::string> labels = NoteFileLabels(many);
  EXPECT_EQ(labels[9], "LONGN~10.NOT");  // room made for the wider number
  // A set drops duplicates, so equal sizes mean that no two files share a label.
  EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), many.size());
}

TEST(PickList, NoteListShowsShortNames) {
  Fixture f;
  const std::vector<std::string> names = {"(NEW FILE)", "A.NOT", "LONGNAME2024.NOT",
                                          "LONGNAME2025.NOT"};
  f.screen().Fill(1, 1, 25, 80, {'.', 0x07});
  const ScreenBuffer before = f.screen();
  // Three Downs put the bar on item 4, on row 11, and then the keys run out.
  Script(f.console, "<Down><Down><Down>");
  EXPECT_THROW(ShowPickList(f.session, PickMode::NotesFileList, names), ScriptExhausted);
  EXPECT_EQ(f.screen().Text(10, 37, 12), "LONGNA~1.NOT");
  EXPECT_EQ(f.screen().Text(11, 37, 12), "LONGNA~2.NOT");
  EXPECT_EQ(f.Attr(11, 48), 143);  // the bar, within L = 12
  // Column 49 is the blank after the label, 50 the frame and 51 the untouched background.
  EXPECT_EQ(f.screen().Text(11, 49, 3), std::string(" \xB3.", 3));
  for (int row = 7; row <= 18; ++row) EXPECT_EQ(f.screen().At(row, 51), before.At(row, 51)) << row;

  // The answer is a position in the list, not a label, so the caller can look up the full name
  // with it.
  Fixture g;
  Script(g.console, "<Down><Down><Down><Enter>");
  EXPECT_EQ(ShowPickList(g.session, PickMode::NotesFileList, names).selection, 4);
}

// The first entry is the one for a new file, so one Down reaches the first note. The notes are
// listed by name, not in the order written here, and the full file name must come back although
// the list showed "LONGNA~1.NOT".
TEST(ChooseNote, ShortLabelOpensItsFile) {
  test::ScratchDir dir;
  dir.WriteFile("LONGNAME2024.NOT", "");
  dir.WriteFile("LONGNAME2025.NOT", "");
  dir.WriteFile("COMMISH.NOT", "");
  const std::pair<const char*, const char*> cases[] = {
      {"<Down><Enter>", "COMMISH.NOT"},
      {"<Down><Down><Enter>", "LONGNAME2024.NOT"},
      {"<Down><Down><Down><Enter>", "LONGNAME2025.NOT"},
  };
  for (const auto& [keys, file] : cases) {
    Fixture f;
    Script(f.console, keys);
    EXPECT_EQ(ChooseNoteFile(f.session), std::optional<std::string>(file)) << keys;
  }
}

}  // namespace
}  // namespace qrv
