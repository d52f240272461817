#include "platform/file_step.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/error_label.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/text_file.h"

namespace qrv {

namespace {

constexpr std::string_view kHeader = "QRV file step";
constexpr std::string_view kPid = "pid ";
constexpr std::string_view kReplace = "replace ";
constexpr std::string_view kRemove = "remove ";

struct Rename {
  std::string from;  // the new file's name
  std::string to;
};

struct Plan {
  pid_t pid = 0;
  std::string stamp;  // ProcessStamp of the program, when known
  std::vector<Rename> renames;
  std::vector<std::string> removals;
};

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseName(const std::string& path) { return path.substr(FolderOf(path).size()); }

// The program as this boot of the machine knows it: the boot's id and the
// process's start time, which a later process given the same id (after a
// power cut, say) does not share. Empty where /proc does not tell.
std::string ProcessStamp(pid_t pid) {
  std::ifstream boot("/proc/sys/kernel/random/boot_id");
  std::string bootId;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(boot, bootId) || !std::getline(stat, line)) return {};
  const auto name = line.rfind(')');
  if (name == std::string::npos) return {};
  // Past the name: the state (field 3), ..., the start time (field 22).
  std::istringstream fields(line.substr(name + 1));
  std::string field;
  for (int n = 3; n <= 22; ++n) {
    if (!(fields >> field)) return {};
  }
  const std::string stamp = bootId + "/" + field;
  return stamp.find_first_of(" \t") == std::string::npos ? stamp : std::string();
}

// Whether the program that wrote the journal still runs, and may still be
// carrying its step out.
bool StillRuns(const Plan& plan) {
  if (!ProgramRuns(plan.pid)) return false;
  return plan.stamp.empty() || ProcessStamp(plan.pid) == plan.stamp;
}

std::string JournalText(const Plan& plan) {
  std::string text = std::string(kHeader) + "\n" + std::string(kPid) + std::to_string(plan.pid) +
                     (plan.stamp.empty() ? "" : " " + plan.stamp) + "\n";
  for (const Rename& r : plan.renames) text += std::string(kReplace) + r.from + " " + r.to + "\n";
  for (const std::string& name : plan.removals) text += std::string(kRemove) + name + "\n";
  return text;
}

[[noreturn]] void Fail(const std::string& name, const std::string& step, int err) {
  throw RunError(ErrorNumberFromErrno(err), name + ": " + step + ": " + std::strerror(err));
}

// The new file goes over the old name, unless that was done before the
// program was stopped (the new file is gone then).
void RenameIfThere(const std::string& folder, const Rename& r) {
  const std::string from = folder + r.from;
  const std::string to = folder + r.to;
  if (const int err = InjectedFailure(FileFault::Step::kRename); err != 0) Fail(to, "rename", err);
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    Fail(to, "rename", errno);
  }
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(to, "rename", errno);
}

// `open` goes on as a handle on the new file: the descriptor number stays,
// so every copy of the handle reaches it.
void MoveHandle(const OpenFileHandle& newFile, const OpenFileHandle& open,
                const std::string& name) {
  int moved;
  do {
    moved = ::dup3(newFile.fd(), open.fd(), O_CLOEXEC);
  } while (moved < 0 && errno == EINTR);
  if (moved < 0) Fail(name, "replaced, but cannot be opened again", errno);
}

void RemoveIfThere(const std::string& path) {
  if (const int err = InjectedFailure(FileFault::Step::kUnlink); err != 0)
    Fail(path, "remove", err);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail(path, "remove", errno);
}

// The renames and removals done made durable before the journal that
// names them goes.
void CarryOutRemovalsAndEnd(const std::string& journal, const Plan& plan) {
  const std::string folder = FolderOf(journal);
  for (const std::string& name : plan.removals) {
    ErrorLabelScope label(name);
    RemoveIfThere(folder + name);
  }
  ErrorLabelScope label(BaseName(journal));
  SyncFolderOf(journal);
  RemoveIfThere(journal);
  SyncFolderOf(journal);
}

// --- Reading a journal back.

bool Listed(std::string_view name, std::span<const std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [name](std::string_view n) { return SameIgnoringCase(n, name); });
}

// What FileReplacement names the new file of `target`: ".TARGET-" and
// ".tmp" around its own numbers.
bool NewFileOf(std::string_view from, std::string_view target) {
  // Built by appends: g++ 12 warns falsely (-Wrestrict) on "." + string
  // here once FinishFileStep inlines it in a Release build.
  std::string front(".");
  front.append(target).push_back('-');
  return from.size() > front.size() + 4 && from.starts_with(front) && from.ends_with(".tmp") &&
         from.find('/') == std::string_view::npos;
}

std::optional<pid_t> PidOf(std::string_view text) {
  if (text.empty() || text.size() > 10 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const long pid = std::stol(std::string(text));
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// A step names a few files; a journal of more lines is none of ours.
constexpr std::size_t kMostLines = 64;

std::vector<std::string> JournalLines(const std::string& journal) {
  TextReader reader = TextReader::Open(journal);
  std::vector<std::string> lines;
  std::string line;
  while (lines.size() <= kMostLines && reader.ReadLine(line)) lines.push_back(line);
  reader.Close();
  return lines;
}

std::optional<Plan> ParseJournal(const std::vector<std::string>& lines,
                                 std::span<const std::string_view> names) {
  if (lines.size() > kMostLines) return std::nullopt;
  if (lines.size() < 2 || lines[0] != kHeader || !lines[1].starts_with(kPid)) return std::nullopt;
  Plan plan;
  const std::string_view owner = std::string_view(lines[1]).substr(kPid.size());
  const auto blank = owner.find(' ');
  const std::optional<pid_t> pid = PidOf(owner.substr(0, blank));
  if (!pid) return std::nullopt;
  plan.pid = *pid;
  if (blank != std::string_view::npos) plan.stamp = owner.substr(blank + 1);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.starts_with(kReplace)) {
      const std::string_view rest = line.substr(kReplace.size());
      const auto blank = rest.find(' ');
      if (blank == std::string_view::npos) return std::nullopt;
      const std::string_view from = rest.substr(0, blank);
      const std::string_view to = rest.substr(blank + 1);
      if (!Listed(to, names) || !NewFileOf(from, to)) return std::nullopt;
      plan.renames.push_back({std::string(from), std::string(to)});
    } else if (line.starts_with(kRemove)) {
      const std::string_view name = line.substr(kRemove.size());
      if (!Listed(name, names)) return std::nullopt;
      plan.removals.emplace_back(name);
    } else {
      return std::nullopt;
    }
  }
  return plan;
}

}  // namespace

FileStep::FileStep(std::string journal) : journal_(std::move(journal)) {}

void FileStep::Replace(FileReplacement replacement, OpenFileHandle* open, std::string label) {
  if (label.empty()) label = BaseName(replacement.target());
  swaps_.push_back({std::move(replacement), open, std::move(label)});
}

void FileStep::Remove(std::string_view name) { removals_.push_back(ResolveFileName(name)); }

void FileStep::Commit() {
  if (FilePresent(journal_)) {
    ErrorLabelScope label(BaseName(journal_));
    throw RunError(error::kFileAlreadyExists, BaseName(journal_) + ": unfinished step - restart");
  }
  // One file alone is swapped in by its rename: no journal needed.
  if (swaps_.size() == 1 && removals_.empty()) {
    Swap& swap = swaps_.front();
    ErrorLabelScope label(swap.label);
    if (swap.open) {
      swap.replacement.CommitOver(*swap.open);
    } else {
      swap.replacement.Commit();
    }
    return;
  }
  Plan plan{::getpid(), ProcessStamp(::getpid()), {}, {}};
  for (Swap& swap : swaps_) {
    ErrorLabelScope label(swap.label);
    swap.replacement.Sync();
    if (swap.open) CheckStillNamedBy(*swap.open, swap.replacement.target());
    plan.renames.push_back(
        {BaseName(swap.replacement.temporary()), BaseName(swap.replacement.target())});
  }
  for (const std::string& name : removals_) plan.removals.push_back(BaseName(name));
  {
    ErrorLabelScope label(BaseName(journal_));
    ReplaceFileWith(journal_, JournalText(plan));
  }

  // The journal is in place: from here a kill is finished by the next
  // start, and so is a failure, by the start that follows the run-time
  // error.
  std::vector<std::shared_ptr<OpenFileHandle>> newFiles;
  for (Swap& swap : swaps_) newFiles.push_back(swap.replacement.Release());
  const std::string folder = FolderOf(journal_);
  for (std::size_t i = 0; i < swaps_.size(); ++i) {
    ErrorLabelScope label(swaps_[i].label);
    RenameIfThere(folder, plan.renames[i]);
    if (OpenFileHandle* open = swaps_[i].open)
      MoveHandle(*newFiles[i], *open, folder + plan.renames[i].to);
    newFiles[i]->Close();
  }
  CarryOutRemovalsAndEnd(journal_, plan);
}

StepLeft FinishFileStep(const std::string& name, std::span<const std::string_view> names) {
  if (!FilePresent(name)) return StepLeft::kNone;
  const std::string journal = ResolveFileName(name);
  const std::optional<Plan> plan = ParseJournal(JournalLines(journal), names);
  if (!plan) {
    throw RunError(error::kBadFileMode,
                   journal + ": not a step this system wrote; nothing was done with it");
  }
  if (StillRuns(*plan)) return StepLeft::kRunning;
  const std::string folder = FolderOf(journal);
  // Only new files FileReplacement made go in, never a link or a pipe of
  // such a name.
  for (const Rename& r : plan->renames) {
    struct stat st {};
    const std::string from = folder + r.from;
    if (::lstat(from.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      throw RunError(error::kBadFileMode, from + ": is not an ordinary file; nothing was done");
    }
  }
  for (const Rename& r : plan->renames) RenameIfThere(folder, r);
  CarryOutRemovalsAndEnd(journal, *plan);
  return StepLeft::kFinished;
}

}  // namespace qrv
