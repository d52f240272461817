// The file layer on a Linux file system: DOS wildcards and case, directory
// search, direct-access records, text lines, closing everything at once.

#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/error_label.h"
#include "platform/open_files.h"
#include "platform/process.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "platform/service_error.h"
#include "platform/text_file.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;

// A fresh current directory for one test.
class Files : public ::testing::Test {
 protected:
  // The folder in use is remembered before anything else changes, so that TearDown can return to
  // it.
  void SetUp() override {
    previous_ = fs::current_path();
    // mkdtemp replaces the six X's inside this string, so after the call pattern itself holds the
    // name of the folder made.
    std::string pattern = (fs::temp_directory_path() / "qrv-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
    fs::current_path(path_);
  }
  // The process leaves the folder before it is removed; otherwise the next test would start in a
  // current directory that no longer exists.
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(path_);
  }
  // The stream is a temporary, closed at the end of the statement, so the bytes can be read by the
  // very next line. Binary mode keeps CR and LF as given, and an existing file is replaced.
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string rather than failing the test.
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path path_;
  fs::path previous_;
};

// A program run to its end: its status, and what it wrote to standard
// output and error, in order; one that cannot start says why, status 127.
TEST(RunProgram, StatusAndOutput) {
  // The shell's read waits for a line or for the end of standard input, so the run can finish only
  // if its input supplies one of them. One line goes to each output stream, and both must arrive
  // in the same string in the order written.
  const ProgramRun run =
      RunProgram("/bin/sh", {"sh", "-c", "read line; echo out; echo err >&2; exit 3"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.output, "out\nerr\n");
  const ProgramRun missing = RunProgram("/nowhere/QRVSTATS", {"QRVSTATS"});
  EXPECT_EQ(missing.status, 127);
  EXPECT_EQ(missing.output, "/nowhere/QRVSTATS: No such file or directory\n");
}

TEST(WildcardMatch, DosPatternsAnyCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // A question mark stands for exactly one character, so QRV?.DAT misses QRV.DAT. The dot in *.NOT
  // must be present, yet *.* takes README, which has none, as DOS does.
  for (const Case c :
       {Case{"*.NOT", "COMMISH.NOT", true}, Case{"*.NOT", "commish.not", true},
        Case{"*.NOT", "COMMISH.NOTE", false}, Case{"*.NOT", "NOT", false},
        Case{"QRV?EAM.DAT", "QRVTEAM.DAT", true}, Case{"QRV?.DAT", "QRV.DAT", false},
        Case{"*.*", "README", true}, Case{"*.*", "A.B", true}, Case{"A*B*C", "AxxBxxC", true},
        Case{"A*B*C", "AxxBxx", false}, Case{"*", "", true}, Case{"", "X", false}}) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
  }
}

TEST_F(Files, FileExistsSkipsDirectories) {
  Write("COMMISH.NOT", "x");
  Write(".hidden", "x");
  fs::create_directory("LEAGUE");
  struct Case {
    const char* spec;
    int result;
  };
  // -1 means found and 0 not found. LEAG* matches nothing but the directory and so counts as not
  // found, while a file whose name starts with a dot is found like any other. A folder that does
  // not exist gives 0, not an exception.
  for (const Case c : {Case{"COMMISH.NOT", -1}, Case{"commish.not", -1}, Case{"*.NOT", -1},
                       Case{"*.TXT", 0}, Case{".HIDDEN", -1}, Case{"LEAGUE", 0}, Case{"LEAG*", 0},
                       Case{"MISSING.DAT", 0}, Case{"nofolder/*.NOT", 0}}) {
    EXPECT_EQ(FileExists(c.spec), c.result) << c.spec;
  }
  // An empty name gives the same 0 as a missing file; the service error tells them apart. The next
  // successful call sets that error back to 0.
  EXPECT_EQ(FileExists(""), 0);
  EXPECT_EQ(LastServiceError(), -1);
  EXPECT_EQ(FileExists("COMMISH.NOT"), -1);
  EXPECT_EQ(LastServiceError(), 0);
}

TEST_F(Files, FindFileKeepsItsOwnState) {
  Write("B.NOT", "x");
  Write("A.NOT", "x");
  Write(".C.NOT", "x");
  fs::create_directory("D.NOT");
  ASSERT_EQ(::mkfifo("F.NOT", 0600), 0);  // no ordinary file: a system entry
  std::int16_t attributes = 0;
  std::string name;
  // The last argument is the mode: 1 starts a search, 2 goes on with it, and any other value, like
  // the 3 below, is answered with 1. A start that matches nothing gives 258.
  EXPECT_EQ(FindFile("*.TXT", attributes, name, 1), 258);
  EXPECT_EQ(FindFile("*.NOT", attributes, name, 3), 1);

  // With no attribute asked for, the dot file, the directory and the pipe are left out, which
  // leaves A.NOT and B.NOT.
  attributes = 0;  // ordinary files only
  ASSERT_EQ(FindFile("*.NOT", attributes, name, 1), 0);
  EXPECT_EQ(name, "A.NOT");
  EXPECT_EQ(FileExists("*.*"), -1);  // other file operations in between
  // This file matches the pattern but appears after the search began. The search still ends after
  // B.NOT with 274, so the matches are those of the moment mode 1 was called.
  Write("E.NOT", "x");
  ASSERT_EQ(FindFile("*.NOT", attributes, name, 2), 0);
  EXPECT_EQ(name, "B.NOT");
  EXPECT_EQ(FindFile("*.NOT", attributes, name, 2), 274);

  std::vector<std::string> all;
  // The attributes go in as a filter and come out as those of the entry found. They are therefore
  // set again after each hit, or the next call would search with the last entry's attributes.
  attributes = file_attr::kAll;
  for (int mode = 1; FindFile("*.NOT", attributes, name, static_cast<std::int16_t>(mode)) == 0;
       mode = 2) {
    all.push_back(name + (attributes & file_attr::kDirectory ? "/" : ""));
    attributes = file_attr::kAll;
  }
  // Names come sorted by byte value, so the dot sorts ahead of the letters. E.NOT is now included
  // because mode 1 started a new search.
  EXPECT_EQ(all,
            (std::vector<std::string>{".C.NOT", "A.NOT", "B.NOT", "D.NOT/", "E.NOT", "F.NOT"}));
}

TEST_F(Files, CurrentDirEndsInSlash) {
  EXPECT_EQ(CurrentDirectory(0), fs::current_path().string() + "/");
  // The root already ends in a slash and must not get a second one.
  fs::current_path("/");
  EXPECT_EQ(CurrentDirectory(0), "/");
  fs::current_path(path_);
  EXPECT_EQ(ChangeDirectory("no-such-dir"), -1);
  EXPECT_EQ(LastServiceError(), service_error::kFileNotFound);
}

TEST_F(Files, LowerCaseCopyIsUsedAsIs) {
  // 834 bytes are exactly one record of the length opened below, so record 1 reads as complete.
  Write("qrvteam.dat", std::string(834, 'L'));
  EXPECT_EQ(ResolveFileName("QRVTEAM.DAT"), "qrvteam.dat");
  EXPECT_TRUE(FilePresent("QRVTEAM.DAT"));
  RecordFile file = RecordFile::Open("QRVTEAM.DAT", 834);
  std::string record(834, '\0');
  EXPECT_TRUE(file.Read(1, record));
  EXPECT_EQ(record, std::string(834, 'L'));
  // Still a single entry in the folder: opening by the upper-case name used the existing file and
  // created no second one beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(path_), fs::directory_iterator()), 1);
  // A name with no match in any case comes back as given, so that a new file can be created under
  // it.
  EXPECT_EQ(ResolveFileName("NEW.DAT"), "NEW.DAT");
}

TEST_F(Files, ShippedFilesLocalFirst) {
  const std::string installed = InstalledDataDirectory() + "/QRVSCHED.DAT";
  // The installed file is needed for the first comparison, so a machine without it skips the test
  // instead of failing.
  if (!fs::exists(installed)) GTEST_SKIP() << "no installed template file";
  EXPECT_EQ(FindShippedFile("QRVSCHED.DAT"), ResolveFileName(installed));
  // The local copy wins even though its name differs in case from the one asked for.
  Write("qrvsched.dat", "local");
  EXPECT_EQ(FindShippedFile("QRVSCHED.DAT"), "qrvsched.dat");
  EXPECT_EQ(FindShippedFile("NOSUCH.HLP"), std::nullopt);
}

// The two deletions differ only in how they treat a missing file: DeleteFile throws,
// DeleteFileIfExists returns false. The latter also finds the name in another case.
TEST_F(Files, DeletingFiles) {
  try {
    DeleteFile("MISSING.DAT");
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kFileNotFound);
  }
  EXPECT_FALSE(DeleteFileIfExists("MISSING.DAT"));
  Write("qrvweek.dat", "x");
  EXPECT_TRUE(DeleteFileIfExists("QRVWEEK.DAT"));
  EXPECT_FALSE(fs::exists("qrvweek.dat"));
}

TEST_F(Files, RecordsPastEndReadAsNul) {
  RecordFile file = RecordFile::Open("R.DAT", 10);
  // Records count from 1, so record 3 of 10 bytes starts at offset (3 - 1) * 10 = 20 and the file
  // grows to 30 bytes. The two records skipped read as NULs.
  file.Write(3, std::string("0123456789"));
  EXPECT_EQ(fs::file_size("R.DAT"), 30u);
  EXPECT_EQ(Read("R.DAT"), std::string(20, '\0') + "0123456789");
  // Filled with question marks so that a read past the end must be seen to overwrite the whole
  // buffer, not just return false.
  std::string record(10, '?');
  EXPECT_FALSE(file.Read(4, record));
  EXPECT_EQ(record, std::string(10, '\0'));
  EXPECT_TRUE(file.Read(3, record));
  EXPECT_EQ(record, "0123456789");
  EXPECT_EQ(file.RecordCount(), 3);
  file.Write(1, std::string("ab"));  // a short image is padded, never read beyond
  EXPECT_EQ(Read("R.DAT").substr(0, 10), std::string("ab") + std::string(8, '\0'));
  // The argument is the number of records kept, here one of 10 bytes.
  file.Truncate(1);
  EXPECT_EQ(fs::file_size("R.DAT"), 10u);
  EXPECT_THROW(file.Read(0, record), RunError);
  file.Close();
  EXPECT_THROW(file.Read(1, record), RunError);

  // Five bytes of a ten-byte record: Read returns false as it does past the end, but the bytes
  // that exist are delivered, with NULs after them.
  Write("T.DAT", "12345");  // a torn last record
  RecordFile torn = RecordFile::Open("T.DAT", 10);
  EXPECT_FALSE(torn.Read(1, record));
  EXPECT_EQ(record, std::string("12345") + std::string(5, '\0'));
  // Unlike Open, Create empties a file that already exists.
  RecordFile fresh = RecordFile::Create("T.DAT", 10);
  EXPECT_EQ(fresh.RecordCount(), 0);
}

TEST_F(Files, WritesCrLfReadsEither) {
  // LF ends a line with or without a CR before it, whereas a CR alone stays in the text. The empty
  // line is kept, and the last line counts although nothing ends it.
  Write("IN.TXT", "one\r\ntwo\nthree\rstill three\r\n\r\nlast");
  TextReader reader = TextReader::Open("in.txt");
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\rstill three", "", "last"}));
  Write("EMPTY.TXT", "");
  EXPECT_TRUE(ReadAllLines("EMPTY.TXT").empty());

  TextWriter writer = TextWriter::Open("OUT.TXT");
  writer.WriteLine("a");
  writer.WriteLine("");
  writer.Close();
  TextWriter more = TextWriter::Open("OUT.TXT", TextWriter::Mode::Append);
  more.WriteLine("b");
  more.Close();
  EXPECT_EQ(Read("OUT.TXT"), "a\r\n\r\nb\r\n");
  try {
    TextReader::Open("MISSING.TXT");
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kFileNotFound);
  }
  // Linux lets a directory be opened for reading, so the reader cannot count on the open call
  // itself to fail here.
  fs::create_directory("DIR.TXT");
  EXPECT_THROW(TextReader::Open("DIR.TXT"), RunError);
}

TEST_F(Files, PipeOrDeviceRefusedAtOnce) {
  ASSERT_EQ(::mkfifo("PIPE.NOT", 0600), 0);
  // Holding the pipe open here keeps a reader that forgot about pipes from
  // hanging this test: it would open and fail the check below instead.
  const int held = ::open("PIPE.NOT", O_RDWR | O_NONBLOCK);
  // Opened for both reading and writing, a pipe on Linux does not wait for another program at its
  // far end.
  ASSERT_GE(held, 0);
  // Compared again at the end, to show that a refused open leaves no entry among the open files.
  const int openBefore = OpenFileCount();
  for (const char* path : {"PIPE.NOT", "/dev/zero"}) {
    try {
      TextReader::Open(path);
      ADD_FAILURE() << path;
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::kBadFileMode) << path;
    }
  }
  EXPECT_EQ(OpenFileCount(), openBefore);
  ::close(held);
}

TEST_F(Files, OverlongLineCutRestSkipped) {
  const std::size_t longest = TextReader::kLongestLine;
  const std::string cut(longest, 'x');
  // The cases sit on both sides of the limit. A line of exactly the longest length loses nothing,
  // one character more loses that character, and in each case the following line must start at its
  // own first character rather than at the cut-off rest.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {std::string(longest + 50000, 'x') + "\r\nnext\r\n", {cut, "next"}},
      {std::string(longest, 'x') + "\r\nnext", {cut, "next"}},
      {std::string(longest + 1, 'x') + "\nnext", {cut, "next"}},
      {std::string(3'000'000, 'x'), {cut}},  // no line end at all
      {"a\r\n" + std::string(200'000, 'y') + "\r\nb\r\n", {"a", std::string(longest, 'y'), "b"}},
  };
  for (const auto& c : cases) {
    Write("LONG.TXT", c.text);
    TextReader reader = TextReader::Open("LONG.TXT");
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.text.size();
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST_F(Files, CloseAllClosesEveryOwner) {
  // The count covers the whole process, so files left open by anything earlier must go before
  // three can be expected.
  CloseAllFiles();
  RecordFile records = RecordFile::Open("R.DAT", 10);
  Write("IN.TXT", "x\r\n");
  TextReader reader = TextReader::Open("IN.TXT");
  TextWriter writer = TextWriter::Open("OUT.TXT");
  EXPECT_EQ(OpenFileCount(), 3);
  CloseAllFiles();
  EXPECT_EQ(OpenFileCount(), 0);
  EXPECT_FALSE(records.IsOpen());
  EXPECT_FALSE(reader.IsOpen());
  std::string line;
  // A reader closed from outside behaves as if at the end of its file, while the writer and the
  // record file throw.
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_THROW(writer.WriteLine("late"), RunError);
  std::string record(10, '\0');
  EXPECT_THROW(records.Read(1, record), RunError);
  // A file opened afterwards may reuse the descriptor number; the old
  // owners must not touch it.
  RecordFile next = RecordFile::Open("NEXT.DAT", 4);
  records.Close();
  reader.Close();
  next.Write(1, std::string("ok!!"));
  EXPECT_EQ(Read("NEXT.DAT"), "ok!!");
}

TEST_F(Files, ViewerHandleServices) {
  Write("V.TXT", "0123456789");
  const std::int16_t handle = OpenFile(0, "v.txt");
  ASSERT_GT(handle, 0);
  EXPECT_EQ(FileSize(handle), 10);
  // The position comes first and the handle second; 0 reports success. Reading four bytes from
  // offset 4 then gives 4567.
  EXPECT_EQ(SeekFile(4, handle), 0);
  char buffer[4];
  EXPECT_EQ(ReadFileBytes(handle, buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "4567");
  // Asking for the size must not move the position: it stands at 8, so the next read gets the last
  // two bytes and the one after it 0.
  EXPECT_EQ(FileSize(handle), 10);
  EXPECT_EQ(ReadFileBytes(handle, buffer), 2);
  EXPECT_EQ(ReadFileBytes(handle, buffer), 0);
  EXPECT_EQ(CloseFile(handle), 0);
  // A handle is dead after its first close, and a second close reports a bad handle.
  EXPECT_EQ(CloseFile(handle), -1);
  EXPECT_EQ(LastServiceError(), service_error::kBadHandle);
  // Handle 0 is refused, although as a descriptor it would be standard input.
  EXPECT_EQ(ReadFileBytes(0, buffer), -1);
  EXPECT_EQ(LastServiceError(), 6);
  EXPECT_EQ(OpenFile(0, "MISSING.TXT"), -1);
  EXPECT_EQ(LastServiceError(), service_error::kFileNotFound);
  fs::create_directory("SUB");
  EXPECT_EQ(OpenFile(0, "SUB"), -1);
}

TEST(ErrorLabel, RestoredButKeptOnError) {
  // The label is shared by the whole process, so the test clears it before and after.
  SetErrorLabel("");
  {
    ErrorLabelScope outer("QRVTEAM.BKP");
    {
      ErrorLabelScope inner("VORTANE");
      EXPECT_EQ(ErrorLabel(), "VORTANE");
    }
    EXPECT_EQ(ErrorLabel(), "QRVTEAM.BKP");
  }
  EXPECT_EQ(ErrorLabel(), "");
  // Both scopes are destroyed while the exception travels, before the handler runs. Neither puts
  // its old label back, so the handler can still name what was being worked on when the error
  // arose.
  try {
    ErrorLabelScope outer("QRVWEEK.DAT");
    ErrorLabelScope inner("VORTANE");
    throw RunError(error::kDiskFull, "full");
  } catch (const RunError&) {
    EXPECT_EQ(ErrorLabel(), "VORTANE");
  }
  SetErrorLabel("");
}

TEST(ExecProgram, MissingReturnsError) {
  // A failed start comes back as the error number itself, not as -1 or an exception.
  EXPECT_EQ(ExecProgram("/no/such/program", {"x"}), ENOENT);
  EXPECT_FALSE(RunningProgramDirectory().empty());
  EXPECT_EQ(RunningProgramDirectory().back(), '/');
}

}  // namespace
}  // namespace qrv
