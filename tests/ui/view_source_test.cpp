#include "ui/view_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "support/plain_line_starts.h"

namespace qrv {
namespace {

using test::PlainLineStarts;

class ScratchFile {
 public:
  explicit ScratchFile(const std::string& bytes) {
    path_ = std::filesystem::temp_directory_path() /
            ("viewsrc_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~ScratchFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// Row starts found going forwards from 0, and going backwards from the last
// row; the two must be the same positions.
struct Rows {
  std::vector<std::uint64_t> forward, backward;
};
Rows WalkRows(ViewText& text) {
  Rows rows;
  for (std::uint64_t p = 0; p < text.Size(); p = text.NextRowStart(p)) rows.forward.push_back(p);
  if (text.Size() > 0) {
    std::uint64_t p = text.RowStartOf(text.Size());
    rows.backward.push_back(p);
    while (p > 0) {
      p = text.PreviousRowStart(p);
      rows.backward.push_back(p);
    }
    std::reverse(rows.backward.begin(), rows.backward.end());
  }
  return rows;
}

std::vector<std::string> RowTexts(ViewText& text, const std::vector<std::uint64_t>& starts) {
  std::vector<std::string> out;
  for (std::uint64_t p : starts) {
    std::string row = text.RowText(p, 0);
    row.erase(row.find_last_not_of(' ') + 1);
    out.push_back(row);
  }
  return out;
}

struct LineCase {
  std::string bytes;
  std::vector<std::string> rows;
};

TEST(ViewTextTest, EndsSplitBothWays) {
  const std::vector<LineCase> cases = {
      {"", {}},
      {"abc", {"abc"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\fb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"x\r\r\ny", {"x", "", "y"}},
      {"x\n\ry", {"x", "", "y"}},
      {"page1\r\n\fpage2", {"page1", "", "page2"}},
  };
  for (const LineCase& c : cases) {
    ScratchFile file(c.bytes);
    ViewSource source;
    ASSERT_EQ(source.OpenFile(file.path()), 0);
    ViewText text(source);
    text.SetLayout(20, 8, false);
    const Rows rows = WalkRows(text);
    EXPECT_EQ(RowTexts(text, rows.forward), c.rows) << testing::PrintToString(c.bytes);
    EXPECT_EQ(rows.backward, rows.forward) << testing::PrintToString(c.bytes);
  }
}

// Lines of every length and every kind of line end, crossing the cache's
// block boundaries many times, in both layouts.
TEST(ViewTextTest, MixedFileBackMatches) {
  std::mt19937 random(7);
  std::string bytes;
  const char* ends[] = {"\r\n", "\n", "\r", "\f", "\r\n\r\n", "\n\n"};
  while (bytes.size() < 5 * ViewSource::kBlockSize) {
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i)
      bytes.push_back(static_cast<char>(i % 7 == 3 ? '\t' : 'a' + random() % 26));
    bytes += ends[random() % 6];
  }
  bytes += "tail without a line end";
  ScratchFile file(bytes);
  ViewSource source;
  ASSERT_EQ(source.OpenFile(file.path()), 0);
  ViewText text(source);
  for (bool wrap : {false, true}) {
    text.SetLayout(37, 8, wrap);
    const Rows rows = WalkRows(text);
    ASSERT_GT(rows.forward.size(), 100u);
    EXPECT_EQ(rows.backward, rows.forward) << "wrap " << wrap;
    // The last byte of a row (its line end included) belongs to that row.
    for (std::size_t i = 0; i + 1 < rows.forward.size(); ++i) {
      ASSERT_EQ(text.RowStartOf(rows.forward[i + 1] - 1), rows.forward[i]) << "wrap " << wrap;
    }
  }
}

// Lines about the buffer's length placed at every kind of distance from its
// edges: shorter, exactly as long, one longer, several buffers long; ending
// on an edge, starting on one; CR LF split by an edge; the file ending on
// an edge or in a long line.
TEST(ViewTextTest, LongLinesBreakAtEdges) {
  constexpr std::size_t kBuffer = ViewText::kLongestLine;
  std::mt19937 random(11);
  auto text = [&](std::size_t n) {
    std::string t(n, 'x');
    for (char& c : t) c = static_cast<char>('a' + random() % 26);
    return t;
  };
  std::vector<std::string> files = {
      text(kBuffer - 1),
      text(kBuffer),
      text(kBuffer + 1),
      text(3 * kBuffer + 17),
      text(2 * kBuffer),
      "ab\r\n" + text(kBuffer - 4) + "\r\n" + text(kBuffer + 1) + "\n" + text(5),
      text(kBuffer - 1) + "\r\n" + text(2 * kBuffer + 3) + "\f\f" + text(kBuffer),
      text(100) + "\n" + text(kBuffer) + "\n" + text(kBuffer + 1) + "\r" + text(4 * kBuffer),
      text(kBuffer) + "\n" + text(kBuffer - 1) + "\n\n" + text(kBuffer + 2) + "\n",
  };
  // And files of such lines at random.
  for (int f = 0; f < 12; ++f) {
    const std::size_t lengths[] = {0,       1,           80,          kBuffer - 2, kBuffer - 1,
                                   kBuffer, kBuffer + 1, kBuffer + 2, 2 * kBuffer, 2 * kBuffer + 1};
    const char* ends[] = {"\r\n", "\n", "\r", "\f"};
    std::string bytes;
    for (int piece = 0; piece < 8; ++piece) {
      bytes += text(random() % 3 == 0 ? random() % (3 * kBuffer) : lengths[random() % 10]);
      if (piece < 7 || random() % 2 == 0) bytes += ends[random() % 4];
    }
    files.push_back(bytes);
  }
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& bytes = files[f];
    ScratchFile file(bytes);
    ViewSource source;
    ASSERT_EQ(source.OpenFile(file.path()), 0);
    ViewText view(source);
    view.SetLayout(76, 8, false);
    const std::vector<std::uint64_t> starts = PlainLineStarts(bytes);
    const Rows rows = WalkRows(view);
    EXPECT_EQ(rows.forward, starts) << "file " << f;
    EXPECT_EQ(rows.backward, starts) << "file " << f;
    for (int k = 0; k < 400; ++k) {
      const std::uint64_t pos = random() % (bytes.size() + 1);
      const auto line = std::upper_bound(starts.begin(), starts.end(), pos) - 1;
      const std::uint64_t next = line + 1 != starts.end() ? *(line + 1) : bytes.size();
      ASSERT_EQ(view.LineStartOf(pos), *line) << "file " << f << " pos " << pos;
      ASSERT_EQ(view.AfterLineEndFrom(pos), next) << "file " << f << " pos " << pos;
    }
    for (const int windowRows : {1, 2, 22}) {
      const std::size_t top = starts.size() > static_cast<std::size_t>(windowRows)
                                  ? starts.size() - static_cast<std::size_t>(windowRows)
                                  : 0;
      EXPECT_EQ(view.LastWindowTop(windowRows), starts[top]) << "file " << f;
    }
    // No row holds more than the buffer.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
      ASSERT_LE(starts[i + 1] - starts[i], kBuffer + 2) << "file " << f;
    }
    // Wrapped, each line fills rows of the width from its own start; up
    // from the end the same rows come back.
    ViewText wrapped(source);
    wrapped.SetLayout(76, 8, true);
    auto isEnd = [&](std::uint64_t pos) {
      return bytes[pos] == '\r' || bytes[pos] == '\n' || bytes[pos] == '\f';
    };
    std::vector<std::uint64_t> rowStarts;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const std::uint64_t next = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
      // The line's text ends before its line end (CR LF counting once).
      std::uint64_t end = next;
      if (end > starts[i] && isEnd(end - 1)) --end;
      if (end > starts[i] && bytes[end] == '\n' && bytes[end - 1] == '\r') --end;
      rowStarts.push_back(starts[i]);
      for (std::uint64_t r = starts[i] + 76; r < end; r += 76) rowStarts.push_back(r);
    }
    std::uint64_t row = wrapped.RowStartOf(bytes.size());
    for (std::size_t i = rowStarts.size(); i-- > 0 && rowStarts.size() - i <= 12;) {
      ASSERT_EQ(row, rowStarts[i]) << "file " << f << " row " << i;
      row = wrapped.PreviousRowStart(row);
    }
    row = 0;
    for (std::size_t i = 0; i < rowStarts.size() && i < 600; ++i) {
      ASSERT_EQ(row, rowStarts[i]) << "file " << f << " row " << i;
      row = wrapped.NextRowStart(row);
    }
  }
}

// The last window of a file without line ends comes from the bytes at its
// end: at most 25 buffers' length back are read, however large the file.
TEST(ViewTextTest, LastWindowFromTheEnd) {
  constexpr std::uint64_t kBuffer = ViewText::kLongestLine;
  const std::uint64_t size = (3ull << 30) + 12345;  // sparse: no disk space is used
  ScratchFile file("");
  ASSERT_EQ(::truncate(file.path().c_str(), static_cast<off_t>(size)), 0);
  const std::uint64_t lastStart = (size - 1) / kBuffer * kBuffer;
  for (const bool wrap : {false, true}) {
    ViewSource source;
    ASSERT_EQ(source.OpenFile(file.path()), 0);
    ViewText view(source);
    view.SetLayout(76, 8, wrap);
    const std::uint64_t top = view.LastWindowTop(22);
    if (wrap) {
      // 22 rows of 76 bytes, up to the end of the last line.
      const std::uint64_t lastRow = lastStart + (size - lastStart - 1) / 76 * 76;
      EXPECT_EQ(top, lastRow - 21 * 76);
    } else {
      EXPECT_EQ(top, lastStart - 21 * kBuffer);
    }
    EXPECT_GE(source.lowestBlockRead(), size - 25 * kBuffer) << "wrap " << wrap;
    EXPECT_LE(source.blockReads(), 25 * kBuffer / ViewSource::kBlockSize * 4) << "wrap " << wrap;
    EXPECT_EQ(view.PreviousRowStart(top), wrap ? top - 76 : top - kBuffer);
  }
}

// A row's text read plainly from the bytes: from its start to its line's
// text end, tabs expanded, from column offset on, width cells.
std::string PlainRowText(const std::string& bytes, std::uint64_t start, std::uint64_t next,
                         int width, int tab, int offset) {
  std::uint64_t end = next;
  auto isEnd = [&](std::uint64_t p) {
    return bytes[p] == '\r' || bytes[p] == '\n' || bytes[p] == '\f';
  };
  if (end > start && isEnd(end - 1)) --end;
  if (end > start && bytes[end] == '\n' && bytes[end - 1] == '\r') --end;
  std::string line;
  const auto enough = static_cast<std::size_t>(offset + width);
  for (std::uint64_t p = start; p < end && line.size() < enough; ++p) {
    if (bytes[p] == '\t') {
      line.append(static_cast<std::size_t>(tab - static_cast<int>(line.size()) % tab), ' ');
    } else {
      line.push_back(bytes[p]);
    }
  }
  line = line.substr(std::min(line.size(), static_cast<std::size_t>(offset)));
  line.resize(static_cast<std::size_t>(width), ' ');
  return line;
}

// Windows drawn after every kind of move, from the rows the view remembers,
// are the windows a plain reading of the bytes gives: files without line
// ends, lines cut at exactly the buffer's length, CR LF split by a cut,
// mixes of CR, LF and CR LF, and windows crossing the cuts.
TEST(ViewTextTest, SteppedMatchesPlain) {
  constexpr std::size_t kBuffer = ViewText::kLongestLine;
  constexpr int kRows = 22;
  std::mt19937 random(5);
  auto text = [&](std::size_t n) {
    std::string t(n, 'x');
    for (char& c : t) c = random() % 9 == 0 ? '\t' : static_cast<char>('a' + random() % 26);
    return t;
  };
  std::string mixed;
  while (mixed.size() < 3 * kBuffer) {
    mixed += text(random() % 3 == 0 ? random() % (2 * kBuffer) : random() % 90);
    const char* ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    mixed += ends[random() % 5];
  }
  const std::vector<std::string> files = {
      text(30 * kBuffer + 1234),
      text(kBuffer) + "\r\n" + text(kBuffer) + "\n" + text(kBuffer - 1) + "\r\n" + text(3 * kBuffer),
      text(kBuffer - 1) + "\r\n" + text(kBuffer * 2 - 2) + "\r\n" + text(25 * kBuffer) + "\r",
      text(40 * kBuffer) + "\r\n" + text(10) + "\r\n",
      mixed,
      "\r",
  };
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& bytes = files[f];
    const std::vector<std::uint64_t> starts = PlainLineStarts(bytes);
    const std::size_t lastTop = starts.size() > kRows ? starts.size() - kRows : 0;
    ScratchFile file(bytes);
    ViewSource source;
    ASSERT_EQ(source.OpenFile(file.path()), 0);
    ViewText view(source);
    view.SetLayout(76, 8, false);
    ASSERT_EQ(view.LastWindowTop(kRows), starts[lastTop]) << "file " << f;
    std::size_t top = 0;  // index into starts
    std::uint64_t at = 0;
    for (int move = 0; move < 80; ++move) {
      const int offset = static_cast<int>(random() % 3) * 40;
      switch (random() % 7) {
        case 0:
          if (top < lastTop) ++top, at = view.NextRowStart(at);
          break;
        case 1:
          top = top > 0 ? top - 1 : 0;
          at = view.PreviousRowStart(at);
          break;
        case 2:
          for (int i = 0; i < kRows && top < lastTop; ++i) ++top, at = view.NextRowStart(at);
          break;
        case 3:
          for (int i = 0; i < kRows; ++i) at = view.PreviousRowStart(at);
          top = top > kRows ? top - kRows : 0;
          break;
        case 4: {
          const std::uint64_t pos = random() % bytes.size();
          top = std::min<std::size_t>(
              lastTop, std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin());
          at = std::min(view.AfterLineEndFrom(pos), view.LastWindowTop(kRows));
          break;
        }
        case 5:
          top = lastTop, at = view.LastWindowTop(kRows);
          break;
        default:
          top = 0, at = 0;
          break;
      }
      ASSERT_EQ(at, starts[top]) << "file " << f << " move " << move;
      std::uint64_t row = at;
      for (std::size_t i = top; i < top + kRows && i < starts.size(); ++i) {
        const std::uint64_t next = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        ASSERT_EQ(row, starts[i]) << "file " << f << " move " << move << " row " << i - top;
        ASSERT_EQ(view.RowText(row, offset), PlainRowText(bytes, row, next, 76, 8, offset))
            << "file " << f << " move " << move << " row " << i - top;
        row = view.NextRowStart(row);
      }
      ASSERT_LE(view.knownRows(), ViewText::kKnownRows);
    }
  }
}

// A window of rows as long as the longest line fits the cache: drawing it a
// second time, even by a view that remembers no rows, reads nothing.
TEST(ViewTextTest, CacheHoldsAWindow) {
  constexpr std::uint64_t kBuffer = ViewText::kLongestLine;
  ScratchFile file("");
  ASSERT_EQ(::truncate(file.path().c_str(), static_cast<off_t>(200 * kBuffer)), 0);
  ViewSource source;
  ASSERT_EQ(source.OpenFile(file.path()), 0);
  auto draw = [&](std::uint64_t top) {
    ViewText view(source);
    view.SetLayout(76, 8, false);
    for (int i = 0; i < 23; ++i) {
      view.RowText(top, 0);
      top = view.NextRowStart(top);
    }
    return top;
  };
  const std::uint64_t top = 100 * kBuffer;
  EXPECT_EQ(draw(top), top + 23 * kBuffer);
  const std::uint64_t reads = source.blockReads(), calls = source.fileReads();
  // Each block once (the row above the window looked at for the first
  // row's line), a row's blocks in one read.
  EXPECT_LE(reads, 24 * kBuffer / ViewSource::kBlockSize + 3);
  EXPECT_LE(calls, 23u + 2u);
  draw(top);
  EXPECT_EQ(source.blockReads(), reads);
  EXPECT_EQ(source.fileReads(), calls);
}

TEST(ViewTextTest, TabStopsAndOffset) {
  ScratchFile file("a\tb\tc\r\n");
  ViewSource source;
  ASSERT_EQ(source.OpenFile(file.path()), 0);
  ViewText text(source);
  text.SetLayout(12, 4, false);
  EXPECT_EQ(text.RowText(0, 0), "a   b   c   ");
  EXPECT_EQ(text.RowText(0, 3), " b   c      ");
  text.SetLayout(12, 8, false);
  EXPECT_EQ(text.RowText(0, 0), "a       b   ");
}

TEST(ViewTextTest, WrapFillsWidthRows) {
  ScratchFile file("abcdefghij\r\nk");
  ViewSource source;
  ASSERT_EQ(source.OpenFile(file.path()), 0);
  ViewText text(source);
  text.SetLayout(4, 8, true);
  const Rows rows = WalkRows(text);
  EXPECT_EQ(RowTexts(text, rows.forward), (std::vector<std::string>{"abcd", "efgh", "ij", "k"}));
  EXPECT_EQ(text.LastWindowTop(2), 8u);
}

TEST(ViewTextTest, AfterLineEndSkips) {
  ScratchFile file("abc\r\ndef\nghi");
  ViewSource source;
  ASSERT_EQ(source.OpenFile(file.path()), 0);
  ViewText text(source);
  EXPECT_EQ(text.AfterLineEndFrom(1), 5u);
  EXPECT_EQ(text.AfterLineEndFrom(3), 5u);  // at the CR
  EXPECT_EQ(text.AfterLineEndFrom(4), 5u);  // at the LF of the pair
  EXPECT_EQ(text.AfterLineEndFrom(9), 12u);
  EXPECT_EQ(text.AfterLineEndFrom(10), 12u);  // no line end left: the end
}

TEST(ViewTextTest, ShrunkFileEndsEarly) {
  // One line over several cache blocks, shorter than the longest line.
  ScratchFile file(std::string(ViewText::kLongestLine - 1, 'x') + "\n");
  static_assert(ViewText::kLongestLine > ViewSource::kBlockSize);
  ViewSource source;
  ASSERT_EQ(source.OpenFile(file.path()), 0);
  std::filesystem::resize_file(file.path(), 10);
  EXPECT_EQ(source.At(9), 'x');
  EXPECT_EQ(source.At(10), -1);
  EXPECT_EQ(source.At(ViewSource::kBlockSize), -1);
  EXPECT_EQ(source.At(source.Size() - 1), -1);
  ViewText text(source);
  text.SetLayout(76, 8, false);
  EXPECT_EQ(text.NextLineStart(0), source.Size());
  EXPECT_EQ(text.RowText(0, 0).substr(0, 11), "xxxxxxxxxx ");
}

TEST(ViewSourceTest, OpenFailureCodes) {
  ViewSource source;
  ScratchFile plain("x");
  EXPECT_EQ(source.OpenFile(std::filesystem::temp_directory_path() / "no_such_view_file"), 258);
  EXPECT_EQ(source.OpenFile(plain.path() / "below_a_file"), 259);
  EXPECT_EQ(source.OpenFile(std::filesystem::temp_directory_path()), 261);
  EXPECT_FALSE(source.IsOpen());
}

// A pipe, a device or a folder opens and stats without an error, so the
// refusal must not come from whatever errno an earlier call left behind.
TEST(ViewSourceTest, NonRegularRefused) {
  const std::filesystem::path pipe =
      std::filesystem::temp_directory_path() / ("viewsrc_pipe_" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    int staleErrno;
  };
  const std::vector<Case> cases = {
      {pipe, 0},
      {pipe, ENOENT},
      {pipe, EMFILE},
      {"/dev/null", 0},
      {"/dev/null", ENOENT},
      {"/dev/zero", EMFILE},
      {std::filesystem::temp_directory_path(), ENOENT},
  };
  for (const Case& c : cases) {
    ViewSource source;
    errno = c.staleErrno;
    EXPECT_EQ(source.OpenFile(c.path), 261) << c.path << " errno before " << c.staleErrno;
    EXPECT_FALSE(source.IsOpen()) << c.path;
  }
  std::filesystem::remove(pipe);
}

TEST(HexDumpTest, SixteenByteRow) {
  ScratchFile file("0123456789ABCDEF");
  ViewSource source;
  ASSERT_EQ(source.OpenFile(file.path()), 0);
  ASSERT_EQ(HexBytesPerRow(76, source.Size()), 16);
  const std::string row = HexRowText(source, 0, 76);
  EXPECT_EQ(row,
            "00000 30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46       "
            "0123456789ABCDEF");
  EXPECT_EQ(HexRowText(source, 16, 76), std::string(76, ' '));
}

TEST(HexDumpTest, PositionDigits) {
  EXPECT_EQ(HexPosition(0), "00000");
  EXPECT_EQ(HexPosition(16), "00010");
  EXPECT_EQ(HexPosition(65536), "10000");
  EXPECT_EQ(HexPosition(0xFFFFFFFFull), "FFFFFFFF");
}

}  // namespace
}  // namespace qrv
