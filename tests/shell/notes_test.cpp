/*
 * Checks how notes are listed, loaded, edited and saved, working on real files in a scratch
 * directory. The first tests call the list, load and save functions directly. The later ones play
 * scripted keys into a console and compare the screen rows and the bytes left on disk. A loaded
 * note is 100 editor lines plus, when the file holds more, an open handle and the offset from
 * which the save copies the remainder. The scratch directory has to exist before any relative file
 * name is used, and UIINIT has to succeed before an editor function runs. A script that runs out
 * of keys throws ScriptExhausted, which many tests use on purpose to stop at a screen and read it.
 */
#include "shell/notes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/error_label.h"
#include "platform/file_writes.h"
#include "platform/run_error.h"
#include "platform/text_file.h"
#include "support/scratch_dir.h"
#include "ui/ui_fixture.h"
#include "ui/ui_modules.h"

namespace qrv {
namespace {

using test::Fixture;
using test::Script;
using test::Trimmed;

// The new-file entry belongs to the Utilities texts and is there even with no notes on disk;
// Reports then gets an empty list. The files are written out of order, with a .TXT among them, so
// that both the sorting and the extension filter show.
TEST(NoteList, SortedNewFileInUtilities) {
  test::ScratchDir dir;
  EXPECT_EQ(NoteFileList(TextsOf(ProgramKind::Utilities)),
            (std::vector<std::string>{"(NEW FILE)"}));
  EXPECT_TRUE(NoteFileList(TextsOf(ProgramKind::Reports)).empty());
  dir.WriteFile("DRAFT.NOT", "");
  dir.WriteFile("BYLAWS.NOT", "");
  dir.WriteFile("SCORES.TXT", "");
  EXPECT_EQ(NoteFileList(TextsOf(ProgramKind::Utilities)),
            (std::vector<std::string>{"(NEW FILE)", "BYLAWS.NOT", "DRAFT.NOT"}));
  EXPECT_EQ(NoteFileList(TextsOf(ProgramKind::Reports)),
            (std::vector<std::string>{"BYLAWS.NOT", "DRAFT.NOT"}));
}

TEST(NoteList, StopsAtAHundredEntries) {
  test::ScratchDir dir;
  // Starting at 1000 keeps every name at four digits (N1000 to N1104), so plain string order
  // matches the order of creation.
  for (int i = 0; i < 105; ++i) {
    std::string name = "N";
    name += std::to_string(1000 + i) + ".NOT";
    dir.WriteFile(name, "");
  }
  const auto utilities = NoteFileList(TextsOf(ProgramKind::Utilities));
  // The limit counts the new-file entry too: Utilities shows that entry and 99 of the 105 files,
  // Reports shows 100 files.
  ASSERT_EQ(utilities.size(), 100u);
  EXPECT_EQ(utilities.front(), "(NEW FILE)");
  // The whole list can be tested as sorted because '(' comes before the letters in ASCII, so the
  // new-file entry fits at the front.
  EXPECT_TRUE(std::is_sorted(utilities.begin(), utilities.end()));
  EXPECT_EQ(NoteFileList(TextsOf(ProgramKind::Reports)).size(), 100u);
}

TEST(NoteLines, Loads100OfAnyLineEnd) {
  test::ScratchDir dir;
  // CR LF has to count as one line end, or an empty line would appear after "one". The last line
  // has no end at all and still has to be returned.
  dir.WriteFile("A.NOT", "one\r\ntwo\nthree\rfour");
  EXPECT_EQ(LoadNoteLines("A.NOT"), (std::vector<std::string>{"one", "two", "three", "four"}));
  std::string many;
  for (int i = 1; i <= 120; ++i) many += "line " + std::to_string(i) + "\r\n";
  dir.WriteFile("B.NOT", many);
  const auto lines = LoadNoteLines("B.NOT");
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.back(), "line 100");
  EXPECT_THROW(LoadNoteLines("MISSING.NOT"), RunError);
}

TEST(NoteLines, DeviceRefusedLongLineCut) {
  test::ScratchDir dir;
  // Anything but an ordinary file is refused before it is read: a pipe
  // would wait for a writer and a device might never end. (A device that
  // ends at once keeps this test from hanging should the check be lost.)
  try {
    LoadNoteLines("/dev/null");
    ADD_FAILURE() << "the device was read";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kBadFileMode);
  }

  // The excess of an overlong line is thrown away up to its line end. Were it handed on as further
  // lines, "next" would not be the second of two.
  dir.WriteFile("LONG.NOT", std::string(1'000'000, 'x') + "\r\nnext");
  const auto lines = LoadNoteLines("LONG.NOT");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(TextReader::kLongestLine, 'x'));
  EXPECT_EQ(lines[1], "next");
}

// The two rules differ on trailing lines made of spaces: DropEmpty stops at "   " and keeps it,
// while DropBlank removes it as well. Empty lines between text survive, and a note of nothing but
// empty lines becomes a file of zero bytes.
TEST(NoteLines, SaveDropsTrailingLines) {
  test::ScratchDir dir;
  struct Case {
    std::vector<std::string> lines;
    TrailingLines rule;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {{"Dues $20", "", "Paid: all", "", ""},
       TrailingLines::DropEmpty,
       "Dues $20\r\n\r\nPaid: all\r\n"},
      {{"Dues $20", "   "}, TrailingLines::DropEmpty, "Dues $20\r\n   \r\n"},
      {{"Dues $20", "   ", ""}, TrailingLines::DropBlank, "Dues $20\r\n"},
      {{"", "", ""}, TrailingLines::DropEmpty, ""},
  };
  for (const Case& c : cases) {
    SaveNoteLines("OUT.NOT", c.lines, c.rule);
    EXPECT_EQ(dir.ReadFile("OUT.NOT"), c.bytes);
  }
  std::vector<std::string> tooMany(120, "x");
  SaveNoteLines("OUT.NOT", tooMany, TrailingLines::DropEmpty);
  // Each saved line takes 3 bytes ("x", CR, LF), so 300 bytes mean that 100 of the 120 lines were
  // written.
  EXPECT_EQ(dir.ReadFile("OUT.NOT").size(), 300u);
}

std::string NumberedLines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

// What the editor holds of a note and where the rest of the file begins:
// as many lines as it shows in 100 rows of 70 columns, never the part of a
// line, and nothing kept back when only lines a save drops follow.
TEST(NoteText, HoldsWhatFitsKeepsRest) {
  const std::string words(200, 'w');
  std::string wordy;
  for (int i = 0; i < 40; ++i) wordy += "word ";
  // Leaves three rows free, which three empty or blank lines fill exactly. When text follows them
  // they must go with the rest: held in the editor, they would be its trailing lines and the save
  // would drop them from the middle of the file.
  const std::string head97 = NumberedLines(1, 97);
  const struct {
    const char* name;
    std::string bytes;
    TrailingLines rule;
    // Counts up to the last line that is not empty; the padding after it is left out.
    std::size_t held;
    // Line number in the file, counted from 1, of the first line not held; 0 when nothing is kept
    // back.
    int firstKept;
    std::string lastHeld;
    std::string keptBytes;  // from keptFrom to the end
  } cases[] = {
      {"120 lines, line 3 of 200 characters (3 rows)",
       NumberedLines(1, 2) + wordy + "\r\n" + NumberedLines(4, 120), TrailingLines::DropEmpty, 98,
       99, "Line 98", NumberedLines(99, 120)},
      {"120 short lines", NumberedLines(1, 120), TrailingLines::DropEmpty, 100, 101, "Line 100",
       NumberedLines(101, 120)},
      {"100 lines then only empty ones", NumberedLines(1, 100) + "\r\n\n\r",
       TrailingLines::DropEmpty, 100, 0, "Line 100", ""},
      {"100 lines then blank ones, where blanks count", NumberedLines(1, 100) + "  \r\n",
       TrailingLines::DropEmpty, 100, 101, "Line 100", "  \r\n"},
      {"100 lines then blank ones, where blanks are dropped", NumberedLines(1, 100) + "  \r\n",
       TrailingLines::DropBlank, 100, 0, "Line 100", ""},
      {"empty lines before the rest stay with it", head97 + "\r\n\r\n\r\n" + NumberedLines(1, 5),
       TrailingLines::DropEmpty, 97, 98, "Line 97", "\r\n\r\n\r\n" + NumberedLines(1, 5)},
      {"blank lines before the rest stay with it in the reports",
       head97 + " \r\n  \r\n\r\n" + NumberedLines(1, 5), TrailingLines::DropBlank, 97, 98,
       "Line 97", " \r\n  \r\n\r\n" + NumberedLines(1, 5)},
      {"a line longer than the whole editor, with LF ends",
       "a\nb\n" + std::string(1'000'000, 'x') + "\nc\n", TrailingLines::DropEmpty, 2, 3, "b",
       std::string(1'000'000, 'x') + "\nc\n"},
      {"a first line longer than the editor, without a line end",
       words + words + words + words + std::string(7000, 'y'), TrailingLines::DropEmpty, 0, 1, "",
       words + words + words + words + std::string(7000, 'y')},
      {"lone CR line ends", "one\rtwo\r" + std::string(8000, 'z') + "\rthree",
       TrailingLines::DropEmpty, 2, 3, "two", std::string(8000, 'z') + "\rthree"},
  };
  for (const auto& c : cases) {
    test::ScratchDir dir;
    dir.WriteFile("A.NOT", c.bytes);
    const NoteText note = LoadNote("A.NOT", c.rule);
    ASSERT_EQ(note.lines.size(), 100u) << c.name;
    // Despite its name this counts the empty entries at the end, searching backwards for the last
    // line with text. With two lines held it is 98, and 100 - 98 gives the 2 compared below.
    const auto held =
        static_cast<std::size_t>(std::find_if(note.lines.rbegin(), note.lines.rend(),
                                              [](const std::string& l) { return !l.empty(); }) -
                                 note.lines.rbegin());
    EXPECT_EQ(100 - held, c.held) << c.name;
    EXPECT_EQ(note.firstKept, c.firstKept) << c.name;
    // With nothing held, c.held - 1 would wrap around to a huge unsigned index.
    if (c.held > 0) {
      EXPECT_EQ(note.lines[c.held - 1], c.lastHeld) << c.name;
    }
    // keptFrom is a byte offset into the source file, so the file has to stay open for the save to
    // copy from there. Neither is checked when nothing was kept back.
    if (c.firstKept != 0) {
      EXPECT_EQ(c.bytes.substr(static_cast<std::size_t>(note.keptFrom)), c.keptBytes) << c.name;
      EXPECT_TRUE(note.file && note.file->open()) << c.name;
    }
    // Saved as it was read, the file comes back with the lines held ended
    // by CR LF and the rest as it was.
    SaveNote("B.NOT", note, c.rule);
    std::string expected;
    for (std::size_t i = 0; i < c.held; ++i) expected += note.lines[i] + "\r\n";
    EXPECT_EQ(dir.ReadFile("B.NOT"), expected + c.keptBytes) << c.name;
  }
}

// A note without line ends is read no further than the editor could hold:
// the reading stops within the first chunk, not at the end of a gigabyte.
TEST(NoteText, NoLineEndsReadsWhatFits) {
  test::ScratchDir dir;
  dir.WriteFile("HUGE.NOT", "");
  // Growing an empty file this way fills it with zero bytes, none of which is a line end, and
  // gives a gigabyte without writing one.
  ASSERT_EQ(::truncate("HUGE.NOT", off_t{1} << 30), 0);
  const NoteText note = LoadNote("HUGE.NOT", TrailingLines::DropEmpty);
  EXPECT_EQ(note.firstKept, 1);
  EXPECT_EQ(note.keptFrom, 0u);
  ASSERT_TRUE(note.file);
  // Seeking by 0 from the current position moves nothing and returns how far the descriptor has
  // been read.
  EXPECT_LE(::lseek(note.file->fd(), 0, SEEK_CUR), 64 * 1024);
}

// Gives each test its own directory and an initialised screen. The directory is declared before
// the console fixture, so it is built first and removed last.
class Notes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UIINIT(f.console, f.session.context));
    // Stands in for the help screen and notes which key was current when it was called, so a test
    // can tell which topic F1 asked for.
    f.session.helpViewer = [this](UiSession& session) {
      helpKeys.push_back(session.helpKey);
      return std::string();
    };
    // The scripts expect typed characters to push text along, not to replace it.
    // StartsInInsertMode does without this class because it checks the mode the editor sets by
    // itself.
    f.console.SetInsertMode(true);
  }
  test::ScratchDir dir;
  Fixture f;
  std::vector<std::string> helpKeys;
};

TEST_F(Notes, EditsFileAndSavesOnF10) {
  dir.WriteFile("LEAGUE.NOT", "Dues are $20\r\nDraft: Aug 30\r\n");
  f.screen().Write(12, 30, "the field's screen", 0x0F);
  const ScreenBuffer before = f.screen();
  Script(f.console, "<Down><Enter><End>.<Down><End><Enter>Trades close week 10<F10>");
  NotesFunction(f.session);
  // Whatever the editor drew over must be put back. Row 25 is the message line and is checked
  // separately, as it has to end up blank.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(f.Row(row), before.RowText(row)) << row;
  EXPECT_EQ(dir.ReadFile("LEAGUE.NOT"),
            "Dues are $20.\r\nDraft: Aug 30\r\nTrades close week 10\r\n");
  EXPECT_EQ(Trimmed(f.Row(25)), "");
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
}

// Esc is tried at three depths: in the editor after a change, at the prompt for a new file's name,
// and in the file list.
TEST_F(Notes, EscAnywhereChangesNoFile) {
  dir.WriteFile("LEAGUE.NOT", "Dues are $20\r\n");
  Script(f.console, "<Down><Enter>changed<Esc>");
  NotesFunction(f.session);
  Script(f.console, "<Enter>new text<F10><Esc>");
  NotesFunction(f.session);
  Script(f.console, "<Esc>");
  NotesFunction(f.session);
  EXPECT_EQ(dir.ReadFile("LEAGUE.NOT"), "Dues are $20\r\n");
  EXPECT_EQ(NoteFileList(TextsOf(ProgramKind::Reports)), (std::vector<std::string>{"LEAGUE.NOT"}));
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
}

TEST_F(Notes, NewNameAskedUntilUsable) {
  dir.WriteFile("LEAGUE.NOT", "x\r\n");
  // AB.C is refused, LEAGUE exists, ab is taken as AB.NOT.
  Script(f.console, "<Enter>Week 1 winners<F10>ab.c<Enter><Enter>league<Enter><Enter>ab<Enter>");
  NotesFunction(f.session);
  EXPECT_EQ(dir.ReadFile("AB.NOT"), "Week 1 winners\r\n");
  EXPECT_EQ(dir.ReadFile("LEAGUE.NOT"), "x\r\n");
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
  // One beep at least for each of the two refused names.
  EXPECT_GE(f.console.beeps(), 2);
}

TEST_F(Notes, NewNameTakenLiterally) {
  dir.WriteFile("ABC.NOT", "x\r\n");
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"A*", "Illegal file name - enter again.   [ENTER]"},
      {"A?C", "Illegal file name - enter again.   [ENTER]"},
      {"*", "Illegal file name - enter again.   [ENTER]"},
      {"A B", "Illegal file name - enter again.   [ENTER]"},
      {"A/B", "Illegal file name - enter again.   [ENTER]"},
      {" AB", "Illegal file name - enter again.   [ENTER]"},
      {"abc", "File already exists - enter a different name!   [ENTER]"},
  };
  // Each script ends at the refusal, so the next wait for a key throws and the message is still on
  // row 25 to be read. "*" and "A?C" would match ABC.NOT if they were taken as patterns, and "abc"
  // has to clash with it in spite of its case.
  for (const auto& c : cases) {
    Script(f.console, std::string("<Enter>text<F10>") + c.typed + "<Enter>");
    EXPECT_THROW(NotesFunction(f.session), ScriptExhausted) << c.typed;
    EXPECT_EQ(Trimmed(f.Row(25)), c.message) << c.typed;
  }
  EXPECT_EQ(NoteFileList(TextsOf(ProgramKind::Reports)), (std::vector<std::string>{"ABC.NOT"}));
  EXPECT_EQ(dir.ReadFile("ABC.NOT"), "x\r\n");
}

// A check that follows links would find no file behind this one and let the name through. The save
// must neither create anything at the target nor replace the link.
TEST_F(Notes, DanglingLinkCountsAsTaken) {
  const std::filesystem::path outside = dir.path() / "elsewhere";
  std::filesystem::create_symlink(outside / "NEW.NOT", "NEW.NOT");
  Script(f.console, "<Enter>text<F10>new<Enter>");
  EXPECT_THROW(NotesFunction(f.session), ScriptExhausted);
  EXPECT_EQ(Trimmed(f.Row(25)), "File already exists - enter a different name!   [ENTER]");
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_TRUE(std::filesystem::is_symlink("NEW.NOT"));
}

TEST_F(Notes, FailedSaveToldTextKept) {
  UseProgram(f.session, ProgramKind::Reports);
  std::string old;
  // Each line is at most 68 characters, so the 100 lines fill the editor's 100 rows exactly and
  // leave one column for the "!" typed later. The file comes to 6892 bytes, more than the 4096
  // given to the fault.
  for (int i = 1; i <= 100; ++i) old += "Rule " + std::to_string(i) + std::string(60, '.') + "\r\n";
  dir.WriteFile("COMMISH.NOT", old);
  ScopedFileFault full({FileFault::Step::kWrite, 4096, ENOSPC});
  // F10 fails; Enter takes the message away and the editor is back.
  Script(f.console, "<End>!<F10>");
  EXPECT_THROW(EditCommissionerNotes(f.session), ScriptExhausted);
  EXPECT_EQ(Trimmed(f.Row(25)), "Basic error 61 in COMMISH.NOT  [ENTER]");
  // The same edit is repeated with one more key each time, since the exception ended the previous
  // run and its text is gone. This run shows the edited text after the message; the next one
  // leaves by Esc.
  Script(f.console, "<End>!<F10><Enter>");
  EXPECT_THROW(EditCommissionerNotes(f.session), ScriptExhausted);
  EXPECT_EQ(f.Row(6).substr(4, 67), "Rule 1" + std::string(60, '.') + "!");
  EXPECT_EQ(Trimmed(f.Row(25)), "Enter notes.   [Esc] to abort,  [F10] to save.");
  Script(f.console, "<End>!<F10><Enter><Esc>");
  EditCommissionerNotes(f.session);
  EXPECT_EQ(dir.ReadFile("COMMISH.NOT"), old);
  // The note is the one entry in the directory, so the failed saves left no partial or temporary
  // file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_EQ(ErrorLabel(), "");
}

// The commissioner's 120-line note with a long line 3: the editor used to
// open it with lines run together ("...word Line 4", "Line 5 Line 6") and
// F10 saved them so. Now the user is told, each line stays a line, and the
// lines the editor cannot hold are saved as they were.
TEST_F(Notes, LongNoteToldAndRestKept) {
  std::string wordy;
  for (int i = 0; i < 40; ++i) wordy += "word ";
  const std::string rest = NumberedLines(99, 120);
  dir.WriteFile("LEAGUE.NOT", NumberedLines(1, 2) + wordy + "\r\n" + NumberedLines(4, 98) + rest);
  const std::string before = dir.ReadFile("LEAGUE.NOT");

  // The message comes up before any editing, and the script stops there to read it.
  Script(f.console, "<Down><Enter>");
  EXPECT_THROW(NotesFunction(f.session), ScriptExhausted);
  EXPECT_EQ(Trimmed(f.Row(25)),
            "Lines from 99 on do not fit in the editor and are kept as they are.  [ENTER]");

  Script(f.console, "<Down><Enter><Enter>");
  EXPECT_THROW(NotesFunction(f.session), ScriptExhausted);
  const struct {
    int row;
    std::string text;
  } rows[] = {{8, wordy.substr(0, 70)},
              {9, wordy.substr(70, 70)},
              {10, wordy.substr(140, 60)},
              {11, "Line 4"},
              {12, "Line 5"},
              {13, "Line 6"}};
  for (const auto& r : rows) {
    std::string shown = f.Row(r.row).substr(4, 71);
    // Screen rows are padded with spaces and the pieces of the long line end in one, so both sides
    // are trimmed before they are compared.
    shown.erase(shown.find_last_not_of(' ') + 1);
    std::string wanted = r.text;
    wanted.erase(wanted.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, wanted) << "row " << r.row;
  }

  Script(f.console, "<Down><Enter><Enter><Esc>");
  NotesFunction(f.session);
  EXPECT_EQ(dir.ReadFile("LEAGUE.NOT"), before);

  // F10: line 3 is handed back as the three lines shown, every other line
  // as it was, lines 99 to 120 after them.
  Script(f.console, "<Down><Enter><Enter><Down><End>!<F10>");
  NotesFunction(f.session);
  EXPECT_EQ(dir.ReadFile("LEAGUE.NOT"), "Line 1\r\nLine 2!\r\n" + wordy.substr(0, 70) + "\r\n" +
                                            wordy.substr(70, 70) + "\r\n" + wordy.substr(140) +
                                            "\r\n" + NumberedLines(4, 98) + rest);
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
}

TEST_F(Notes, F1HelpThenSameText) {
  // A key of the caller's own is set beforehand: help has to open on "NOTES", and "TEAMS" has to
  // be back once the function returns.
  f.session.helpKey = "TEAMS";
  Script(f.console, "<Enter>Rule one<F1><End> and two<F10>rules<Enter>");
  NotesFunction(f.session);
  EXPECT_EQ(helpKeys, (std::vector<std::string>{"NOTES"}));
  EXPECT_EQ(dir.ReadFile("RULES.NOT"), "Rule one and two\r\n");
  EXPECT_EQ(f.session.helpKey, "TEAMS");
}

// Back from help, typing goes on where the cursor was.
TEST_F(Notes, F1KeepsTheCursor) {
  // Two steps left from the end of "second" put the cursor between "seco" and "nd", which is where
  // the X has to land after help closes.
  Script(f.console, "<Enter>first<Enter>second<Left><Left><F1>X<F10>rules<Enter>");
  NotesFunction(f.session);
  EXPECT_EQ(helpKeys, (std::vector<std::string>{"NOTES"}));
  EXPECT_EQ(dir.ReadFile("RULES.NOT"), "first\r\nsecoXnd\r\n");
}

// A terminal has no Insert lock: the editor starts inserting, and says so.
TEST(NotesEditor, StartsInInsertMode) {
  test::ScratchDir dir;
  dir.WriteFile("LEAGUE.NOT", "Dues $20\r\n");
  Fixture f;
  ASSERT_TRUE(UIINIT(f.console, f.session.context));
  // Five steps right lead to column 6, before the "$". Typing "are " moves the text along and
  // leaves the cursor in column 10, as the status row has to report.
  Script(f.console, "<Down><Enter><Right><Right><Right><Right><Right>are ");
  EXPECT_THROW(NotesFunction(f.session), ScriptExhausted);
  EXPECT_EQ(f.Row(6).substr(4, 13), "Dues are $20 ");
  EXPECT_NE(f.Row(23).find(" Row 1 Col 10 Insert "), std::string::npos) << f.Row(23);
}

TEST_F(Notes, CommishNotesMadeAndTrimmed) {
  UseProgram(f.session, ProgramKind::Reports);
  Script(f.console, "<Esc>");
  EditCommissionerNotes(f.session);
  // Opening the notes creates the file even when the user leaves at once.
  EXPECT_EQ(dir.ReadFile("COMMISH.NOT"), "");
  // The empty line and the line of three spaces at the end are both dropped, so saving from here
  // follows the DropBlank rule.
  Script(f.console, "Playoffs start week 14<Enter><Enter>   <F10>");
  EditCommissionerNotes(f.session);
  EXPECT_EQ(dir.ReadFile("COMMISH.NOT"), "Playoffs start week 14\r\n");
}

}  // namespace
}  // namespace qrv
