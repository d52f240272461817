// Owner Maintenance: name, address, phone, fax and a comment for the owner
// of each fantasy team, kept in memory and written on leaving the team
// prompt.

#include "utilities/owners.h"

#include "platform/numeric_text.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/screen_layout.h"
#include "utilities/screens.h"
#include "utilities/team_choice.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

// One row of the entry form. The offset in `text` counts from the start of the owner's block, not
// of the record that holds it.
struct OwnerField {
  int row;
  std::string_view label;
  TextField text;
  std::string_view mask;
  std::string_view helpKey;
  std::string_view prompt;
};

constexpr int kLabelColumn = 19;
constexpr int kFieldColumn = 32;
// The order of the rows is the order of editing, since EditOwner steps through them by index;
// drawing and wrap-around run over the same table.
constexpr OwnerField kFields[] = {
    {10, "Owner Name", OwnerBlock::kOwnerName, "XNNY", "NAME", "Enter owner's name."},
    {12, "Address 1", OwnerBlock::kAddress1, "XNNN", "ADDRESS", "Enter owner's address."},
    {13, "Address 2", OwnerBlock::kAddress2, "XNNN", "ADDRESS", "Enter owner's address."},
    {14, "Address 3", OwnerBlock::kAddress3, "XNNN", "ADDRESS", "Enter owner's address."},
    {16, "Phone Number", OwnerBlock::kPhone, "XNNN", "PHONE", "Enter owner's phone number."},
    {17, "Fax Number", OwnerBlock::kFax, "XNNN", "FAX", "Enter owner's fax number."},
    {19, "Comment", OwnerBlock::kComment, "XNNN", "COMMENT", "Enter any comments."},
};
constexpr int kFieldCount = static_cast<int>(std::size(kFields));

// substr throws when the offset lies beyond the end, so the block must already have its full
// length; EditOwner sees to that first.
std::string FieldText(const std::string& block, const OwnerField& field) {
  return block.substr(static_cast<std::size_t>(field.text.offset),
                      static_cast<std::size_t>(field.text.width));
}

constexpr ScreenLabel kLabels[] = {{8, kLabelColumn, "Team Number"}};

void DrawOwnerScreen(UtilityProgram& program) {
  program.ui.screenName = "OWNER SETUP";
  DrawScreen(
      program.ui,
      {ScreenLayout::Base::Frame, "             Owner  Setup               ",
       "           F1=Help             F10=Save              Esc=Cancel/Exit         ", kLabels});
  for (const OwnerField& field : kFields)
    PrintLabel(program.ui, {field.row, kLabelColumn, field.label});
}

void WriteOwnerRecords(UtilityProgram& program) {
  TeamFileSave save(program.teamFile);  // the four records land together
  for (int r = kFirstOwnerRecord; r < kFirstOwnerRecord + 4; ++r) {
    program.record = OwnerRecordImage(program.league.owners, r);
    WriteRecord(program, r);
  }
  save.Commit();
}

// Edits one owner's block in memory; Esc puts it back as it was.
void EditOwner(UtilityProgram& program, std::string& block) {
  // A short or empty block is padded before anything is cut from it. The copy for Esc is taken
  // afterwards, so a restored block has the full length too.
  block.resize(OwnerBlock::kLength, ' ');
  const std::string kept = block;
  for (const OwnerField& field : kFields) {
    ShowValue(program.ui, field.row, kFieldColumn, FieldText(block, field));
  }
  // The loop has no end test: F10 and Esc are the ways out, and a key not named below asks the
  // same field again.
  for (int i = 0;;) {
    const OwnerField& field = kFields[i];
    std::string value = FieldText(block, field);
    const int key = AskField(
        program.ui,
        {field.row, kFieldColumn, field.text.width, field.mask, field.prompt, field.helpKey},
        value);
    // An accepted value enters the block before the key is acted on, so F10 keeps the field being
    // edited.
    if (AcceptsValue(key)) {
      block.replace(static_cast<std::size_t>(field.text.offset),
                    static_cast<std::size_t>(field.text.width),
                    LeftAligned(value, field.text.width));
    }
    if (key == exit_key::kEnter) {
      i = (i + 1) % kFieldCount;
    } else if (key == exit_key::kF10) {
      return;
    } else if (key == exit_key::kUp) {
      // Adding the count less one steps back without a negative index: field 0 gives (0 + 7 - 1) %
      // 7 = 6, the comment.
      i = (i + kFieldCount - 1) % kFieldCount;
    } else if (key == exit_key::kEsc) {
      // This undoes each field changed since the team was chosen, not just the last one.
      block = kept;
      for (const OwnerField& f : kFields) {
        ShowValue(program.ui, f.row, kFieldColumn, FieldText(block, f));
      }
      return;
    }
  }
}

}  // namespace

TeamImage OwnerRecordImage(const std::array<std::string, kMaxTeams>& owners, int recordNumber) {
  TeamImage image;
  image.fill(' ');
  OwnerRecord record(image, recordNumber);
  // Record 23 gives (23 - 22) * 4 + 1 = 5, so it holds teams 5 to 8. The loop also stops at
  // kMaxTeams, which keeps the index inside the array.
  const int first = (recordNumber - kFirstOwnerRecord) * OwnerRecord::kOwnersPerRecord + 1;
  for (int n = first; n < first + OwnerRecord::kOwnersPerRecord && n <= kMaxTeams; ++n) {
    const OwnerBlock block = record.Owner(n);
    block.Set(TextField{0, OwnerBlock::kLength}, owners[static_cast<std::size_t>(n - 1)]);
  }
  return image;
}

void EditOwners(UtilityProgram& program) {
  DrawOwnerScreen(program);
  for (;;) {
    BlankCells(program.ui, 8, kFieldColumn, 40);
    std::string number = "  ";
    const TeamChoice choice = AskTeamNumber(program, 8, kFieldColumn, number);
    if (choice.kind == TeamChoice::Kind::WindowCancelled) break;
    if (choice.kind == TeamChoice::Kind::Key) {
      // Esc and F10 both write the records here; another key asks for the team again.
      if (choice.key != exit_key::kEsc && choice.key != exit_key::kF10) continue;
      WriteOwnerRecords(program);
      break;
    }
    ShowValue(program.ui, 8, kFieldColumn, number);
    ShowValue(program.ui, 8, 38, TeamName(program, choice.team));
    // Passed by reference, so edits stand in the league state at once and reach the file with
    // WriteOwnerRecords.
    EditOwner(program, program.league.owners[static_cast<std::size_t>(choice.team - 1)]);
  }
  ClearWorkArea(program.ui);
}

}  // namespace qrv
