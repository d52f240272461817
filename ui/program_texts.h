#pragma once
// What the toolkit does differently in each program: a few texts and
// switches, given by the running program (its row in shell/program_rows).

#include <string_view>

namespace qrv {

struct ProgramTexts {
  // Written on row 24 with every frame; empty where the program writes its
  // own key line.
  std::string_view frameKeyLine = {};
  // Every pick list tells on row 25 how to choose from it.
  bool pickListHint = false;
  // "(NEW FILE)" heads the note-file list.
  bool newNoteFile = false;
  // What ends the run-time error message: after "detected - program
  // aborted." when no labelled operation was running, after the label
  // otherwise.
  std::string_view abortedEnd = {};
  std::string_view labelEnd = {};
  // The run-time error message waits for a key; otherwise it is shown as
  // any error message is.
  bool errorWaitsForKey = false;
};

}  // namespace qrv
