#pragma once
// Work on several files as one step: new versions of some files and the
// removal of others land together, or none of them does, whenever the
// program is killed or the power fails.
//
// Commit makes every new file complete and durable beside its old one
// (platform/replace_file.h), then writes the step's journal, a small text
// file naming each rename and removal still to do; the journal is itself a
// whole-file replacement, so it is there complete or not at all. Only then
// are the files renamed over their old names and the others removed, in the
// order given, and the journal removed last. A kill before the journal is in
// place changes nothing (the new files are leftovers that the next start
// removes); from the moment it is, FinishFileStep at the next start carries
// out what is left of it. A rename already done shows as its new file gone,
// and a removal already done as its file gone, so finishing twice does no
// harm.
//
// The journal, one entry a line:
//   QRV file step
//   pid 1234 BOOT-ID/START-TIME
//   replace .QRVWEEK.DAT-1234-0-567.tmp QRVWEEK.DAT
//   remove LASTWEEK.DAT
// The program's id with the machine's boot id and the program's start time
// tells whether the program that wrote the journal still runs.

#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/open_files.h"
#include "platform/replace_file.h"

namespace qrv {

class FileStep {
 public:
  // `journal`: the journal's name in the folder of the files.
  explicit FileStep(std::string journal);
  FileStep(const FileStep&) = delete;
  FileStep& operator=(const FileStep&) = delete;

  // The new version of a file, its bytes written. With `open` (a handle the
  // program keeps on the old file) that handle goes on as a handle on the
  // new file, as FileReplacement::CommitOver does; Commit refuses the step
  // before anything is renamed when `open` is no longer the file of that
  // name. Its failures are reported under the error label `label` (the
  // file's name when empty).
  void Replace(FileReplacement replacement, OpenFileHandle* open = nullptr, std::string label = {});
  // A file removed by the step when it exists (looked up without regard to
  // case).
  void Remove(std::string_view name);
  // Carries the step out. A failure before the journal is in place throws
  // and leaves every file as it was; a failure after it throws and leaves
  // the journal for FinishFileStep, which the next start of a program
  // runs. Failures throw RunError naming the file, under its error label
  // (the journal's own failures under the journal's name). A step of one
  // new file and no removal needs no journal: its rename is the step.
  // While a journal is in place (a step of this program that failed after
  // its journal was in, or another program's step under way) every step is
  // refused with RunError 58 before anything is renamed: it would write over
  // what that journal has still to do, or under it.
  void Commit();

 private:
  struct Swap {
    FileReplacement replacement;
    OpenFileHandle* open;
    std::string label;
  };
  std::string journal_;
  std::vector<Swap> swaps_;
  std::vector<std::string> removals_;
};

enum class StepLeft {
  kNone,      // no journal
  kFinished,  // a killed program's step carried out, its journal gone
  kRunning,   // the journal of a program that still runs: left alone
};
// Carries out the step whose journal is `journal` when its program is gone.
// Only what a FileStep writes is acted on: renames of a hidden new file
// (".NAME-...tmp", an ordinary file) over NAME, and removals, both of names
// in `names` (compared without regard to case) in the journal's folder. A
// journal of any other content is refused whole (RunError 54, nothing
// done), as is one that cannot be read; a failing rename or removal throws
// RunError naming the file and leaves the journal for another try.
StepLeft FinishFileStep(const std::string& journal, std::span<const std::string_view> names);

}  // namespace qrv
