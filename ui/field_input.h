#pragma once
// Every value a user types goes through InputField: the field is overtyped
// in the edit colour, checked against its four-character edit mask, and the
// key that ended the input tells the screen where to go next.
//
// A screen describes each field as one line of data and runs a loop:
//
//   constexpr FieldSpec kTeams{6, 30, 2, "9YYY", "Enter number of teams", "TEAMS"};
//   int key = EditField(session, kTeams, teamsText);
//
// Edit mask: position 1 the type ("9" digits and ".", "N" also "-", "A"
// letters, anything else any character from blank to "z"); 2 "Y" capitals;
// 3 "Y" right-align; 4 "Y" an all-blank result is refused.

#include <string>
#include <string_view>

#include "ui/ui_session.h"

namespace qrv {

// The keys that end a field, as InputField reports them.
namespace exit_key {
inline constexpr int kEnter = 13;  // Enter or Tab
inline constexpr int kF10 = -10;
inline constexpr int kEsc = 27;
inline constexpr int kUp = 72;  // Up or Shift+Tab
inline constexpr int kDown = 80;
inline constexpr int kPgUp = 73;
inline constexpr int kPgDn = 81;
inline constexpr int kF5 = -5;
// F2 .. F9 are -2 .. -9.
constexpr int FunctionKey(int n) { return -n; }
}  // namespace exit_key

struct FieldRequest {
  int row = 1;  // where the field starts
  int column = 1;
  std::string fieldText;  // in: the value, its length the width; out: the value typed
  std::string editMask = "XNNN";
  std::string prompt;   // shown on row 25 while editing; empty leaves row 25 alone
  std::string helpKey;  // F1 help topic
  int exitKey = 0;      // out
  // A typed character that fills the field ends it as Enter does: a field
  // of one letter among many, answered a key each.
  bool exitWhenFull = false;
};

// Edits one field; returns the exit key (also left in request.exitKey).
// Only Enter, Tab and F10 hand back typed text; every other ending key puts
// the entry value back on the screen and into fieldText.
int InputField(UiSession& session, FieldRequest& request);
// InputField with F5: runs session.notesHook and goes back into the same
// field with the same request. The screens use this one.
int InputFieldWithNotes(UiSession& session, FieldRequest& request);

// The mask flags as InputField reads them; a short mask counts as "N".
struct EditMask {
  char type = 'X';
  bool capitals = false;
  bool rightAlign = false;
  bool blankRefused = false;
  static EditMask Read(std::string_view mask);
  // Whether a typed character is accepted (after the capitals rule).
  bool Accepts(char c) const;
};
// The check of a finished field: the value to hand back (right-aligned when
// asked), or false when the mask refuses it.
bool ValidateFieldText(const EditMask& mask, std::string& text);

// One field of a screen's table.
struct FieldSpec {
  int row;
  int column;
  int width;
  std::string_view mask;
  std::string_view prompt;
  std::string_view helpKey;
  bool exitWhenFull = false;  // as FieldRequest's
};
// A request for the field with its current value (cut or padded with blanks
// to the field's width).
FieldRequest MakeFieldRequest(const FieldSpec& field, std::string_view value);
// Edits the field with F5 for notes; `value` gets the result (the entry
// value again unless the field ended with Enter, Tab or F10). Returns the
// exit key.
int EditField(UiSession& session, const FieldSpec& field, std::string& value);

// The text a field shows, cut or padded to its width.
std::string FieldText(std::string_view value, int width);

}  // namespace qrv
