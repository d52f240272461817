// Whole files replaced beside the old one, private scratch files, and the
// readers that refuse pipes and devices: what is left on disk after each
// failure, link and pipe. Also files a program holds open for its whole
// run (a save swapped in under the open handle, a file deleted or put back
// by hand refused instead of written into), the record files that refuse
// links, pipes and devices at the open, and what a killed program left.

#include "platform/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/open_files.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "platform/service_error.h"
#include "platform/text_file.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// The names in a folder, hidden ones too: a failed replacement must leave
// no new file behind.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A league folder as the current directory, and beside it a folder that
// stands for the rest of the disk: links point there, and nothing in it
// may change.
class ReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "qrv-replace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    league_ = root_ / "league";
    outside_ = root_ / "outside";
    fs::create_directories(league_);
    fs::create_directories(outside_);
    fs::current_path(league_);
  }
  void TearDown() override {
    SetFileFault(std::nullopt);
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  fs::path root_, league_, outside_, previous_;
};

TEST_F(ReplaceFile, NewBytesReplaceOld) {
  ReplaceFileWith("QRVCNTRL.DAT", "first\r\n");
  EXPECT_EQ(Read("QRVCNTRL.DAT"), "first\r\n");
  Write("qrvbye.dat", std::string(800, 'x'));  // a differently-cased old file is the one replaced
  ::chmod("qrvbye.dat", 0640);
  ReplaceFileWith("QRVBYE.DAT", "new");
  EXPECT_EQ(Read("qrvbye.dat"), "new");
  EXPECT_EQ(Entries(league_), (std::vector<std::string>{"QRVCNTRL.DAT", "qrvbye.dat"}));
  EXPECT_EQ(fs::status("qrvbye.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(OpenFileCount(), 0);
}

TEST_F(ReplaceFile, OldStaysUntilCommit) {
  Write("A.NOT", "old");
  {
    FileReplacement replacement("A.NOT");
    replacement.Write("new ");
    replacement.WriteAt(0, "N");
    EXPECT_EQ(Read("A.NOT"), "old");
    EXPECT_EQ(Read(replacement.temporary()), "New ");
    EXPECT_EQ(fs::path(replacement.temporary()).filename().string().front(), '.');  // hidden
  }
  EXPECT_EQ(Read("A.NOT"), "old");
  EXPECT_EQ(Entries(league_), (std::vector<std::string>{"A.NOT"}));

  FileReplacement replacement("A.NOT");
  replacement.Write("new");
  replacement.Commit();
  EXPECT_EQ(Read("A.NOT"), "new");
  EXPECT_THROW(replacement.Write("late"), RunError);
}

TEST_F(ReplaceFile, RecordsIntoNewFile) {
  Write("QRVWEEK.DAT", "old records");
  FileReplacement replacement("QRVWEEK.DAT");
  RecordFile records = RecordFile::Over(replacement.handle(), replacement.target(), 4);
  records.Write(2, std::string("BBBB"));
  records.Write(1, std::string("AA"));
  std::string record(4, '?');
  EXPECT_TRUE(records.Read(2, record));
  EXPECT_EQ(record, "BBBB");
  replacement.Commit();
  EXPECT_EQ(Read("QRVWEEK.DAT"), std::string("AA\0\0BBBB", 8));
}

// Each fault point of a replacement, over an old file and over none: the
// error number, and the folder exactly as before.
TEST_F(ReplaceFile, AnyFailureKeepsOld) {
  const std::string oldBytes = "the old file\r\n" + std::string(5000, 'o');
  const std::string newBytes(10000, 'n');
  const struct {
    const char* name;
    FileFault fault;
    int number;
  } cases[] = {
      {"disk full at once", {FileFault::Step::kWrite, 0, ENOSPC}, error::kDiskFull},
      {"disk full after 4096 bytes", {FileFault::Step::kWrite, 4096, ENOSPC}, error::kDiskFull},
      {"quota after 1 byte", {FileFault::Step::kWrite, 1, EDQUOT}, error::kDiskFull},
      {"I/O error part-way", {FileFault::Step::kWrite, 7000, EIO}, error::kDeviceIo},
      {"fsync fails", {FileFault::Step::kSync, 0, EIO}, error::kDeviceIo},
      {"rename fails", {FileFault::Step::kRename, 0, ENOSPC}, error::kDiskFull},
  };
  for (const bool oldFileThere : {true, false}) {
    for (const auto& c : cases) {
      if (oldFileThere) Write("QRVCNTRL.DAT", oldBytes);
      const std::vector<std::string> before = Entries(league_);
      try {
        ScopedFileFault fault(c.fault);
        ReplaceFileWith("QRVCNTRL.DAT", newBytes);
        ADD_FAILURE() << c.name << ": no failure";
      } catch (const RunError& e) {
        EXPECT_EQ(e.number(), c.number) << c.name;
        EXPECT_NE(std::string(e.what()).find("QRVCNTRL.DAT"), std::string::npos) << e.what();
      }
      EXPECT_EQ(Entries(league_), before) << c.name;
      if (oldFileThere) {
        EXPECT_EQ(Read("QRVCNTRL.DAT"), oldBytes) << c.name;
      }
      EXPECT_EQ(OpenFileCount(), 0) << c.name;
    }
  }
  ReplaceFileWith("QRVCNTRL.DAT", newBytes);  // the seam is inert once cleared
  EXPECT_EQ(Read("QRVCNTRL.DAT"), newBytes);
}

// Several files as one piece of work: a failure before the renames (a full
// disk on the third file, an fsync of the last) leaves every old file and
// no new one; a rename failing part-way leaves each file whole, old or new.
TEST_F(ReplaceFile, SeveralAllDurableFirst) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"A.HTM", "new a"}, {"B.HTM", "new b"}, {"sub/C.HTM", "new c"}, {"D.HTM", "new d"}};
  fs::create_directory("sub");
  const struct {
    const char* name;
    FileFault fault;
    int oldLeft;  // how many of the files, from the last, stay old
  } cases[] = {
      {"disk full on the third", {FileFault::Step::kWrite, 0, ENOSPC}, 4},
      {"fsync of the last fails", {FileFault::Step::kSync, 0, EIO, 3}, 4},
      {"third rename fails", {FileFault::Step::kRename, 0, EIO, 2}, 2},
  };
  for (const auto& c : cases) {
    for (const auto& [name, bytes] : files) Write(name, "old");
    // Only the third file's writes fail: the first two are written whole.
    FileFault fault = c.fault;
    if (fault.step == FileFault::Step::kWrite) fault.afterBytes = 10;
    const std::vector<std::pair<std::string, std::string>> written =
        fault.step == FileFault::Step::kWrite
            ? std::vector<std::pair<std::string, std::string>>{files[0],
                                                               files[1],
                                                               {"sub/C.HTM", std::string(20, 'c')},
                                                               files[3]}
            : files;
    try {
      ScopedFileFault held(fault);
      ReplaceFilesWith(written);
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const RunError& e) {
      EXPECT_NE(std::string(e.what()).find(".HTM"), std::string::npos) << e.what();
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      const bool old = static_cast<int>(i) >= static_cast<int>(files.size()) - c.oldLeft;
      EXPECT_EQ(Read(files[i].first), old ? "old" : written[i].second) << c.name << " " << i;
    }
    EXPECT_EQ(Entries(league_), (std::vector<std::string>{"A.HTM", "B.HTM", "D.HTM", "sub"}))
        << c.name;
    EXPECT_EQ(Entries(league_ / "sub"), std::vector<std::string>{"C.HTM"}) << c.name;
    EXPECT_EQ(OpenFileCount(), 0) << c.name;
  }
  ReplaceFilesWith(files);
  for (const auto& [name, bytes] : files) EXPECT_EQ(Read(name), bytes) << name;
}

// Files that already hold their bytes are neither written nor synced (no
// fsync is even tried) and keep their inode; any difference, even in the
// last byte of a file longer than one read, or a link in the name, is
// replaced.
TEST_F(ReplaceFile, SameBytesLeftAlone) {
  const std::string big(70000, 'b');
  const std::string bigEnd = big.substr(0, big.size() - 1) + 'e';
  Write(outside_ / "target", "same");
  const struct {
    const char* name;
    std::function<void()> place;
    std::string bytes;
    bool kept;
  } cases[] = {
      {"SAME.HTM", [] { Write("SAME.HTM", "same"); }, "same", true},
      {"LOCKED.HTM",
       [] {
         Write("LOCKED.HTM", "same");
         ::chmod("LOCKED.HTM", 0444);
       },
       "same", true},
      {"BIG.HTM", [&] { Write("BIG.HTM", big); }, big, true},
      {"BIGEND.HTM", [&] { Write("BIGEND.HTM", big); }, bigEnd, false},
      {"SHORT.HTM", [] { Write("SHORT.HTM", "sam"); }, "same", false},
      {"LONG.HTM", [] { Write("LONG.HTM", "same!"); }, "same", false},
      {"LINK.HTM", [&] { fs::create_symlink(outside_ / "target", "LINK.HTM"); }, "same", false},
      {"NEW.HTM", [] {}, "same", false},
  };
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<ino_t> before;
  for (const auto& c : cases) {
    c.place();
    files.emplace_back(c.name, c.bytes);
    struct stat st {};
    before.push_back(::lstat(c.name, &st) == 0 ? st.st_ino : 0);
  }
  ReplaceFilesWith(files);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    struct stat st {};
    ASSERT_EQ(::lstat(cases[i].name, &st), 0) << cases[i].name;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << cases[i].name;
    EXPECT_EQ(st.st_ino == before[i], cases[i].kept) << cases[i].name;
    EXPECT_EQ(Read(cases[i].name), cases[i].bytes) << cases[i].name;
  }
  EXPECT_EQ(Read(outside_ / "target"), "same");
  ScopedFileFault failingSync({FileFault::Step::kSync, 0, EIO});
  ReplaceFilesWith(files);
  EXPECT_EQ(OpenFileCount(), 0);
}

// The kernel's own limit on a file's size stands for a disk that fills up
// part-way: no seam involved.
TEST_F(ReplaceFile, MidWriteFailKeepsOld) {
  Write("COMMISH.NOT", "kept\r\n");
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int number = 0;
  try {
    ReplaceFileWith("COMMISH.NOT", std::string(10000, 'x'));
  } catch (const RunError& e) {
    number = e.number();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(number, error::kDeviceIo);  // EFBIG
  EXPECT_EQ(Read("COMMISH.NOT"), "kept\r\n");
  EXPECT_EQ(Entries(league_), (std::vector<std::string>{"COMMISH.NOT"}));
}

// A pipe is held open for reading and writing by the test itself, so that
// an open that forgot about pipes cannot wait for the other end; what
// reached the pipe is then read back without waiting.
class HeldPipe {
 public:
  explicit HeldPipe(const fs::path& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    EXPECT_GE(fd_, 0);
  }
  ~HeldPipe() { ::close(fd_); }
  HeldPipe(const HeldPipe&) = delete;
  HeldPipe& operator=(const HeldPipe&) = delete;
  // Bytes written into the pipe so far.
  std::string Drain() const {
    std::string got;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    return got;
  }

 private:
  int fd_ = -1;
};

TEST_F(ReplaceFile, LinkOrPipeIsReplaced) {
  Write(outside_ / "target", "outside bytes");
  const struct {
    const char* name;
    std::function<void()> place;
  } cases[] = {
      {"link to a file", [&] { fs::create_symlink(outside_ / "target", "QRVBYE.DAT"); }},
      {"dangling link", [&] { fs::create_symlink(outside_ / "missing", "QRVBYE.DAT"); }},
      {"link to a folder", [&] { fs::create_directory_symlink(outside_, "QRVBYE.DAT"); }},
  };
  for (const auto& c : cases) {
    c.place();
    ReplaceFileWith("QRVBYE.DAT", "league bytes");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("QRVBYE.DAT"))) << c.name;
    EXPECT_EQ(Read("QRVBYE.DAT"), "league bytes") << c.name;
    EXPECT_EQ(Entries(outside_), (std::vector<std::string>{"target"})) << c.name;
    EXPECT_EQ(Read(outside_ / "target"), "outside bytes") << c.name;
    fs::remove("QRVBYE.DAT");
  }

  HeldPipe pipe("QRVCNTRL.DAT");
  ReplaceFileWith("QRVCNTRL.DAT", "hand-off");
  EXPECT_EQ(pipe.Drain(), "");
  EXPECT_EQ(Read("QRVCNTRL.DAT"), "hand-off");

  fs::create_directory("FOLDER.NOT");
  try {
    ReplaceFileWith("FOLDER.NOT", "x");
    ADD_FAILURE() << "a folder was replaced";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kBadFileMode);
  }
  EXPECT_TRUE(fs::is_directory("FOLDER.NOT"));
}

TEST_F(ReplaceFile, TextWriterAndAppend) {
  Write("OUT.TXT", "old\r\n");
  {
    TextWriter dropped = TextWriter::Open("OUT.TXT");
    dropped.WriteLine("never closed");
  }
  EXPECT_EQ(Read("OUT.TXT"), "old\r\n");
  TextWriter writer = TextWriter::Open("OUT.TXT");
  writer.WriteLine("a");
  EXPECT_EQ(Read("OUT.TXT"), "old\r\n");
  writer.Close();
  EXPECT_EQ(Read("OUT.TXT"), "a\r\n");
  {
    ScopedFileFault full({FileFault::Step::kWrite, 2, ENOSPC});
    TextWriter failing = TextWriter::Open("OUT.TXT");
    EXPECT_THROW(failing.WriteLine("bcd"), RunError);
  }
  EXPECT_EQ(Read("OUT.TXT"), "a\r\n");
  EXPECT_EQ(Entries(league_), (std::vector<std::string>{"OUT.TXT"}));

  Write(outside_ / "target", "outside bytes");
  fs::create_symlink(outside_ / "target", "LINK.TXT");
  fs::create_symlink(outside_ / "missing", "DANGLE.TXT");
  HeldPipe pipe("PIPE.TXT");
  for (const char* name : {"LINK.TXT", "DANGLE.TXT", "PIPE.TXT", "/dev/null"}) {
    try {
      TextWriter::Open(name, TextWriter::Mode::Append);
      ADD_FAILURE() << name << " was opened";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::kBadFileMode) << name;
    }
  }
  EXPECT_EQ(pipe.Drain(), "");
  EXPECT_EQ(Entries(outside_), (std::vector<std::string>{"target"}));
  EXPECT_EQ(Read(outside_ / "target"), "outside bytes");
  EXPECT_EQ(OpenFileCount(), 0);
}

TEST_F(ReplaceFile, ReadersRefusePipes) {
  HeldPipe pipe("PIPE.DAT");
  const struct {
    const char* name;
    std::function<void(const char*)> read;
  } readers[] = {
      {"ordinary file", [](const char* p) { OpenOrdinaryFileForReading(p); }},
      {"records", [](const char* p) { RecordFile::OpenForReading(p, 40); }},
      {"text", [](const char* p) { TextReader::Open(p); }},
  };
  for (const auto& reader : readers) {
    for (const char* path : {"PIPE.DAT", "/dev/zero"}) {
      try {
        reader.read(path);
        ADD_FAILURE() << reader.name << " read " << path;
      } catch (const RunError& e) {
        EXPECT_EQ(e.number(), error::kBadFileMode) << reader.name << " " << path;
      }
    }
  }
  for (const char* path : {"PIPE.DAT", "/dev/zero"}) {
    EXPECT_EQ(OpenFile(0, path), -1) << path;
    EXPECT_EQ(LastServiceError(), service_error::kAccessDenied) << path;
  }
  EXPECT_EQ(OpenFileCount(), 0);
}

TEST_F(ReplaceFile, ShippedMustBeOrdinary) {
  // A pipe named like the schedule templates in the league folder is
  // passed over for the installed file.
  HeldPipe pipe("QRVSCHED.DAT");
  const std::optional<std::string> found = FindShippedFile("QRVSCHED.DAT");
  ASSERT_TRUE(found.has_value());
  EXPECT_NE(*found, "QRVSCHED.DAT");
  EXPECT_TRUE(fs::is_regular_file(*found));
}

TEST_F(ReplaceFile, ScratchPrivateRemoved) {
  {
    ScratchFile scratch;
    ASSERT_TRUE(scratch.Create("QRVHELP"));
    ASSERT_TRUE(scratch.Write("topic\r\n"));
    ASSERT_TRUE(scratch.Close());
    EXPECT_EQ(Read("QRVHELP"), "topic\r\n");
    EXPECT_EQ(fs::status("QRVHELP").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status("QRVHELP")));

  Write("QRVHELP", "left by a killed run");
  {
    ScratchFile scratch;
    ASSERT_TRUE(scratch.Create("QRVHELP"));
    ASSERT_TRUE(scratch.Write("fresh"));
    EXPECT_EQ(Read("QRVHELP"), "fresh");
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status("QRVHELP")));

  {
    // Something else took the name while the file was in use: it stays.
    ScratchFile scratch;
    ASSERT_TRUE(scratch.Create("QRVHELP"));
    fs::remove("QRVHELP");
    Write("QRVHELP", "someone else's");
  }
  EXPECT_EQ(Read("QRVHELP"), "someone else's");
}

TEST_F(ReplaceFile, TakenScratchLeftAlone) {
  Write(outside_ / "target", "outside bytes");
  const struct {
    const char* name;
    std::function<void()> place;
  } cases[] = {
      {"link to a file", [&] { fs::create_symlink(outside_ / "target", "QRVHELP"); }},
      {"dangling link", [&] { fs::create_symlink(outside_ / "missing", "QRVHELP"); }},
      {"folder", [] { fs::create_directory("QRVHELP"); }},
  };
  for (const auto& c : cases) {
    c.place();
    const auto kind = fs::symlink_status("QRVHELP").type();
    {
      ScratchFile scratch;
      EXPECT_FALSE(scratch.Create("QRVHELP")) << c.name;
      EXPECT_EQ(LastServiceError(), service_error::kAccessDenied) << c.name;
      EXPECT_FALSE(scratch.Write("never")) << c.name;
    }
    EXPECT_EQ(fs::symlink_status("QRVHELP").type(), kind) << c.name;
    EXPECT_EQ(Entries(outside_), (std::vector<std::string>{"target"})) << c.name;
    EXPECT_EQ(Read(outside_ / "target"), "outside bytes") << c.name;
    fs::remove("QRVHELP");
  }
  HeldPipe pipe("QRVHELP");
  {
    ScratchFile scratch;
    EXPECT_FALSE(scratch.Create("QRVHELP"));
  }
  EXPECT_EQ(pipe.Drain(), "");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status("QRVHELP")));
  EXPECT_EQ(OpenFileCount(), 0);
}

TEST_F(ReplaceFile, ScratchFailReported) {
  ScopedFileFault full({FileFault::Step::kWrite, 4096, ENOSPC});
  ScratchFile scratch;
  ASSERT_TRUE(scratch.Create("QRVHELP"));
  EXPECT_TRUE(scratch.Write(std::string(4096, 'x')));
  EXPECT_FALSE(scratch.Write("y"));
  EXPECT_NE(LastServiceError(), 0);
}

// ---- files held open for the whole run, and what a killed program left --

// A process id that has certainly ended: a child that exited and was
// waited for.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A child that has ended but is not yet waited for: a zombie, as a killed
// program is until its parent (a terminal, tmux) takes note.
class Zombie {
 public:
  Zombie() : pid_(::fork()) {
    if (pid_ == 0) ::_exit(0);
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);  // ended, kept
  }
  ~Zombie() { ::waitpid(pid_, nullptr, 0); }
  Zombie(const Zombie&) = delete;
  Zombie& operator=(const Zombie&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

TEST_F(ReplaceFile, RecordsRefuseNonFiles) {
  Write(outside_ / "target", "outside bytes");
  const struct {
    const char* name;
    std::function<void()> place;
  } hostile[] = {
      {"link to a file", [&] { fs::create_symlink(outside_ / "target", "QRVTEAM.DAT"); }},
      {"dangling link", [&] { fs::create_symlink(outside_ / "missing", "QRVTEAM.DAT"); }},
      // Nobody else holds the pipe: an open that waited for its other end
      // would hang the test here.
      {"pipe", [] { ASSERT_EQ(::mkfifo("QRVTEAM.DAT", 0600), 0); }},
      {"link to a device", [] { fs::create_symlink("/dev/zero", "QRVTEAM.DAT"); }},
  };
  const struct {
    const char* name;
    std::function<RecordFile(const char*)> open;
  } opens[] = {
      {"Open", [](const char* p) { return RecordFile::Open(p, 834); }},
      {"Create", [](const char* p) { return RecordFile::Create(p, 834); }},
  };
  for (const auto& open : opens) {
    for (const auto& h : hostile) {
      const std::string where = std::string(open.name) + ", " + h.name;
      h.place();
      try {
        open.open("QRVTEAM.DAT");
        ADD_FAILURE() << where << ": opened";
      } catch (const RunError& e) {
        EXPECT_EQ(e.number(), error::kBadFileMode) << where;
      }
      EXPECT_EQ(Entries(outside_), std::vector<std::string>{"target"}) << where;
      EXPECT_EQ(Read(outside_ / "target"), "outside bytes") << where;
      EXPECT_EQ(OpenFileCount(), 0) << where;
      fs::remove("QRVTEAM.DAT");
    }
    for (const char* device : {"/dev/null", "/dev/zero"}) {
      EXPECT_THROW(open.open(device), RunError) << open.name << " " << device;
    }
  }
  // An ordinary file, or none, opens as ever.
  Write("QRVTEAM.DAT", "team");
  EXPECT_EQ(RecordFile::Open("QRVTEAM.DAT", 834).RecordCount(), 1);
  EXPECT_EQ(RecordFile::Open("QRVWEEK.DAT", 80).RecordCount(), 0);
}

TEST_F(ReplaceFile, CommitMovesHolders) {
  Write("QRVTEAM.DAT", "old records!");
  const RecordFile held = RecordFile::Open("QRVTEAM.DAT", 4);
  const RecordFile copy = held;  // another holder of the same file
  const int fd = held.handle()->fd();
  FileReplacement replacement("QRVTEAM.DAT");
  replacement.Write("new records and more");
  replacement.CommitOver(*held.handle());

  EXPECT_EQ(Read("QRVTEAM.DAT"), "new records and more");
  EXPECT_EQ(copy.ReadAll(), "new records and more");
  EXPECT_EQ(held.handle()->fd(), fd);
  EXPECT_EQ(held.Size(), 20);
  RecordFile writer = copy;
  writer.Write(1, std::string("NEW "));
  EXPECT_EQ(Read("QRVTEAM.DAT"), "NEW records and more");
  EXPECT_EQ(Entries(league_), std::vector<std::string>{"QRVTEAM.DAT"});
  EXPECT_EQ(OpenFileCount(), 1);  // the held file, nothing more
}

// What became of the file the program holds, and what the folder holds
// afterwards under its name.
TEST_F(ReplaceFile, HeldFileGoneStaysGone) {
  Write(outside_ / "target", "outside bytes");
  const struct {
    const char* name;
    std::function<void()> change;
    const char* leftUnderTheName;  // nullptr: nothing
  } cases[] = {
      {"deleted", [] { fs::remove("QRVTEAM.DAT"); }, nullptr},
      {"replaced by a copy put in its place",
       [] {
         Write("COPY.DAT", "the user's copy");
         fs::rename("COPY.DAT", "QRVTEAM.DAT");
       },
       "the user's copy"},
      {"deleted and written anew",
       [] {
         fs::remove("QRVTEAM.DAT");
         Write("QRVTEAM.DAT", "written anew");
       },
       "written anew"},
      {"replaced by a link to itself elsewhere",
       [&] {
         fs::rename("QRVTEAM.DAT", outside_ / "moved");
         fs::create_symlink(outside_ / "moved", "QRVTEAM.DAT");
       },
       "held bytes"},
  };
  for (const auto& c : cases) {
    Write("QRVTEAM.DAT", "held bytes");
    const RecordFile held = RecordFile::Open("QRVTEAM.DAT", 4);
    c.change();
    FileReplacement replacement("QRVTEAM.DAT");
    replacement.Write("the program's save");
    try {
      replacement.CommitOver(*held.handle());
      ADD_FAILURE() << c.name << ": saved";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::kFileNotFound) << c.name;
      EXPECT_NE(std::string(e.what()).find("QRVTEAM.DAT"), std::string::npos) << e.what();
    }
    if (c.leftUnderTheName) {
      EXPECT_EQ(Read("QRVTEAM.DAT"), c.leftUnderTheName) << c.name;
      EXPECT_EQ(Entries(league_), std::vector<std::string>{"QRVTEAM.DAT"}) << c.name;
    } else {
      EXPECT_EQ(Entries(league_), std::vector<std::string>{}) << c.name;
    }
    EXPECT_EQ(held.ReadAll(), "held bytes") << c.name;
    EXPECT_THROW(CheckStillNamedBy(*held.handle(), "QRVTEAM.DAT"), RunError) << c.name;
    fs::remove("QRVTEAM.DAT");
    fs::remove(outside_ / "moved");
  }
  Write("QRVTEAM.DAT", "held bytes");
  const RecordFile held = RecordFile::Open("QRVTEAM.DAT", 4);
  EXPECT_NO_THROW(CheckStillNamedBy(*held.handle(), "QRVTEAM.DAT"));
}

// Sync ahead of Commit: Commit syncs again only what was written since.
TEST_F(ReplaceFile, CommitSyncsOnlyNew) {
  const struct {
    const char* name;
    std::function<void(FileReplacement&)> afterSync;
    bool commitSyncs;
  } cases[] = {
      {"nothing", [](FileReplacement&) {}, false},
      {"appended", [](FileReplacement& r) { r.Write("more"); }, true},
      {"a record written through the handle",
       [](FileReplacement& r) {
         RecordFile::Over(r.handle(), r.target(), 4).Write(1, std::string("XXXX"));
       },
       true},
      {"cut", [](FileReplacement& r) { RecordFile::Over(r.handle(), r.target(), 4).Truncate(1); },
       true},
  };
  for (const auto& c : cases) {
    Write("A.DAT", "old");
    FileReplacement replacement("A.DAT");
    replacement.Write("new bytes");
    // The fault lets one fsync through: Sync's.
    ScopedFileFault fault({FileFault::Step::kSync, 0, EIO, 1});
    replacement.Sync();
    c.afterSync(replacement);
    if (c.commitSyncs) {
      EXPECT_THROW(replacement.Commit(), RunError) << c.name;
      EXPECT_EQ(Read("A.DAT"), "old") << c.name;
    } else {
      EXPECT_NO_THROW(replacement.Commit()) << c.name;
      EXPECT_EQ(Read("A.DAT"), "new bytes") << c.name;
    }
    EXPECT_EQ(Entries(league_), std::vector<std::string>{"A.DAT"}) << c.name;
  }
}

TEST_F(ReplaceFile, FaultWaitsForLaterStep) {
  Write("A.DAT", "a");
  Write("B.DAT", "b");
  ScopedFileFault fault({FileFault::Step::kRename, 0, EIO, 1});
  ReplaceFileWith("A.DAT", "new a");
  EXPECT_THROW(ReplaceFileWith("B.DAT", "new b"), RunError);
  EXPECT_EQ(Read("A.DAT"), "new a");
  EXPECT_EQ(Read("B.DAT"), "b");
}

TEST_F(ReplaceFile, ClearsDeadProgramsOnly) {
  Write(outside_ / "target", "outside bytes");
  const std::string ended = std::to_string(EndedProcess());
  const Zombie zombie;
  const std::string killed = std::to_string(zombie.pid());
  const std::string running = std::to_string(::getppid());
  const std::string self = std::to_string(::getpid());
  const struct {
    std::string name;
    bool cleared;
  } files[] = {
      {".QRVWEEK.DAT-" + ended + "-0-123456.tmp", true},
      {".QRVWEEK.DAT-" + killed + "-0-7.tmp", true},
      {".QRVTEAM.DAT-" + ended + "-17-4.tmp", true},
      {".COMMISH.NOT-" + ended + "-3-0.tmp", true},
      // This program has started afresh: whatever it left before is stale.
      {".QRVTEAM.DAT-" + self + "-2-99.tmp", true},
      // Another program may be in the middle of its save.
      {".QRVWEEK.DAT-" + running + "-0-1.tmp", false},
      // Not the pattern FileReplacement makes.
      {"QRVWEEK.DAT-" + ended + "-0-1.tmp", false},
      {".QRVWEEK.DAT-" + ended + "-0-1.TMP", false},
      {".QRVWEEK.DAT-" + ended + "-0.tmp", false},
      {".QRVWEEK.DAT-" + ended + "-0-1234567.tmp", false},
      {".QRVWEEK.DAT-" + ended + "-x-1.tmp", false},
      {".-" + ended + "-0-1.tmp", false},
      {".QRVWEEK.DAT-" + ended + "-0-1.tmp.old", false},
      {"QRVWEEK.DAT", false},
      {".hidden", false},
  };
  for (const auto& f : files) Write(f.name, "bytes");
  // Entries of the pattern that are no ordinary file stay, and so does
  // what a link points to.
  const std::string link = ".QRVBYE.DAT-" + ended + "-1-1.tmp";
  const std::string folder = ".QRVLOG.DAT-" + ended + "-1-1.tmp";
  fs::create_symlink(outside_ / "target", link);
  fs::create_directory(folder);
  Write(outside_ / (".QRVWEEK.DAT-" + ended + "-5-5.tmp"), "elsewhere");

  int expected = 0;
  for (const auto& f : files) expected += f.cleared ? 1 : 0;
  EXPECT_EQ(RemoveLeftoverReplacements(), expected);
  for (const auto& f : files) EXPECT_EQ(fs::exists(f.name), !f.cleared) << f.name;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Read(outside_ / "target"), "outside bytes");
  EXPECT_TRUE(fs::exists(outside_ / (".QRVWEEK.DAT-" + ended + "-5-5.tmp")));
  EXPECT_EQ(RemoveLeftoverReplacements(), 0);
}

// A program that writes one file outside the league folder clears only
// what was left of that file's replacements there.
TEST_F(ReplaceFile, ClearsOneTargetsOnly) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string mine[] = {".WEEK5.TXT-" + ended + "-0-1.tmp",
                              ".week5.txt-" + ended + "-3-9.tmp"};
  const std::string others[] = {".WEEK6.TXT-" + ended + "-0-1.tmp",
                                ".WEEK5.TXT.OLD-" + ended + "-0-1.tmp",
                                ".QRVTEAM.DAT-" + ended + "-0-1.tmp"};
  for (const std::string& name : mine) Write(name, "bytes");
  for (const std::string& name : others) Write(name, "bytes");
  EXPECT_EQ(RemoveLeftoverReplacements(".", "Week5.Txt"), 2);
  for (const std::string& name : mine) EXPECT_FALSE(fs::exists(name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(name)) << name;
}

TEST_F(ReplaceFile, KilledMidWriteKeepsOld) {
  Write("QRVWEEK.DAT", "last week");
  for (const int signal : {SIGKILL, SIGTERM}) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::signal(SIGTERM, SIG_DFL);
      FileReplacement replacement("QRVWEEK.DAT");
      replacement.Write(std::string(5000, 'n'));
      ::raise(signal);
      ::_exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Read("QRVWEEK.DAT"), "last week");
    ASSERT_EQ(Entries(league_).size(), 2u) << signal;
    EXPECT_EQ(RemoveLeftoverReplacements(), 1) << signal;
    EXPECT_EQ(Entries(league_), std::vector<std::string>{"QRVWEEK.DAT"}) << signal;
  }
}

TEST(FileHold, ParsesItsText) {
  struct Case {
    const char* text;
    bool valid;
    FileFault::Step step;
    std::int64_t afterBytes;
    int passes;
  };
  const Case cases[] = {
      {"write:1234:/tmp/held", true, FileFault::Step::kWrite, 1234, 0},
      {"sync:0:held", true, FileFault::Step::kSync, 0, 0},
      {"rename:1:a:b", true, FileFault::Step::kRename, 0, 1},
      {"write:12x:held", false, {}, 0, 0},
      {"write:-1:held", false, {}, 0, 0},
      {"rename:99999999999:held", false, {}, 0, 0},
      {"unlink:2:held", true, FileFault::Step::kUnlink, 0, 2},
      {"close:0:held", false, {}, 0, 0},
      {"sync:0:", false, {}, 0, 0},
      {"sync:0", false, {}, 0, 0},
      {"", false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<FileHold> hold = ParseFileHold(c.text);
    ASSERT_EQ(hold.has_value(), c.valid) << c.text;
    if (!hold) continue;
    const FileFault* fault = &hold->at;
    EXPECT_EQ(fault->step, c.step) << c.text;
    EXPECT_EQ(fault->afterBytes, c.afterBytes) << c.text;
    EXPECT_EQ(fault->passes, c.passes) << c.text;
  }
  EXPECT_EQ(ParseFileHold("rename:1:a:b")->marker, "a:b");
}

// A program held at a chosen byte of its new file has written exactly that
// much, says so through the marker, and a kill there leaves the old file.
TEST_F(ReplaceFile, HoldStopsAtChosenByte) {
  Write("QRVWEEK.DAT", "last week");
  const std::string marker = (outside_ / "held").string();
  const pid_t child = ::fork();
  if (child == 0) {
    SetFileHold(*ParseFileHold("write:3000:" + marker));
    FileReplacement replacement("QRVWEEK.DAT");
    replacement.Write(std::string(5000, 'n'));
    ::_exit(1);  // not reached: the hold ends only by a signal
  }
  // The child's moment is its own; this waits for it, however long it takes.
  for (int tries = 0; tries < 600000 && !fs::exists(marker); ++tries) ::usleep(100);
  ASSERT_TRUE(fs::exists(marker));
  std::vector<std::string> names = Entries(league_);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(fs::file_size(league_ / names.front()), 3000u);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read("QRVWEEK.DAT"), "last week");
}

}  // namespace
}  // namespace qrv
