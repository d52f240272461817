/*
 * Downloads one asset with libcurl into a .part file beside the cached copy and renames it into
 * place once it has been read through as gzip. FetchToCache drives the work: it loads the
 * validators saved last time, lets Transfer make the request, then decides by the status whether
 * the cached copy stays, is replaced or serves as a fallback. Transfer's static callbacks reach
 * its descriptor, byte count and validators through the self pointer and leave flags that Run
 * turns into a reason text. A Transfer serves one Run, as its failure flags and start time are set
 * only at construction.
 */
#include "stats/season_fetch.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "nflverse/input_source.h"
#include "nflverse/release_files.h"
#include "nflverse/stats_error.h"
#include "stats/output_file.h"

namespace qrv::stats {

namespace {

// The base address when QRV_NFLVERSE_URL is unset or empty; FetchToCache appends a slash and the
// asset.
constexpr char kReleases[] = "https://github.com/nflverse/nflverse-data/releases/download";

// An unset variable comes back as an empty string, because building a std::string from a null
// pointer is undefined; callers thus treat unset and empty alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// What the server said of the copy it sent, kept beside the cached file to
// ask next time whether it changed.
struct Validators {
  // Kept as the server wrote it, quotes included, since it goes back unchanged in If-None-Match.
  std::string etag;
  std::string lastModified;
};

// Reads the two lines in the order FetchToCache writes them, ETag first. A missing file leaves
// both fields empty, so Run sends no condition and the server answers with the whole file.
Validators ReadValidators(const std::string& path) {
  std::ifstream in(path);
  Validators v;
  std::getline(in, v.etag);
  std::getline(in, v.lastModified);
  return v;
}

// "2025-10-06 14:05 UTC", the time the cached copy was written.
std::string DateOf(const std::string& path) {
  // The rename in ReplaceWith keeps the modification time of the download, and a 304 leaves the
  // file alone, so this is the date of the last download and not of the last check.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "unknown date";
  std::tm utc{};
  ::gmtime_r(&st.st_mtime, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

// Decimal units: 42,500 bytes give "42.5 kB", and from 100,000 bytes on the text is in MB, so
// 100,000 gives "0.1 MB".
std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  if (bytes < 100'000)
    std::snprintf(text, sizeof text, "%.1f kB", static_cast<double>(bytes) / 1e3);
  else
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

// One transfer: the body into the download file, the validators from the
// headers of the last response (a redirect's own are dropped), a progress
// line on a terminal.
class Transfer {
 public:
  // Settings and stream are held by reference and must outlive the Transfer.
  Transfer(const FetchSettings& settings, std::string name, std::ostream& err, bool terminal)
      : settings_(settings), name_(std::move(name)), err_(err), terminal_(terminal) {}
  // Closes the descriptor on the paths where Run left early, by an exception or a failed transfer;
  // after a full run fd_ is already -1.
  ~Transfer() {
    ClearProgress();
    if (fd_ >= 0) ::close(fd_);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // The response's status, or 0 with `reason` set when none came whole.
  long Run(const std::string& url, const std::string& partPath, const Validators& known) {
    // O_TRUNC drops what an interrupted run left behind, and O_NOFOLLOW makes the open fail if the
    // .part name is a symbolic link.
    fd_ = ::open(partPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) throw StatsError("cannot write " + partPath + ": " + std::strerror(errno));
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw StatsError("cannot start a download (libcurl)");
    CURL* c = curl.get();
    curl_slist* headers = nullptr;
    if (!known.etag.empty())
      headers = curl_slist_append(headers, ("If-None-Match: " + known.etag).c_str());
    if (!known.lastModified.empty())
      headers = curl_slist_append(headers, ("If-Modified-Since: " + known.lastModified).c_str());
    // libcurl does not copy the header list, so it has to live until curl_easy_perform has
    // returned.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers,
                                                                           curl_slist_free_all);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 8L);
    // The releases answer with a redirect to their storage: never from
    // https down to anything else.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // The first address may be plain http, as the base can be set from the environment; only
    // redirects are held to https.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, settings_.connectSeconds);
    // Less than one byte a second over stallSeconds ends the transfer. No limit is set on the
    // total time, so a slow but moving download may finish.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, settings_.stallSeconds);
    // Stops a file whose announced size is over the limit; OnBody counts the bytes as well, for
    // answers that announce none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.sizeLimit));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "QRVSTATS");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, terminal_ ? 0L : 1L);
    const CURLcode result = curl_easy_perform(c);
    ClearProgress();
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // The object's own flags come first: when a callback stops the transfer, libcurl itself knows
    // only that writing failed, not that the size limit or a full disk was the cause.
    if (result != CURLE_OK) {
      reason_ = tooLarge_ || result == CURLE_FILESIZE_EXCEEDED
                    ? "the file is larger than " + Megabytes(settings_.sizeLimit)
                : writeError_ != 0
                    ? std::string("cannot write ") + partPath + ": " + std::strerror(writeError_)
                : error[0] != '\0' ? std::string(error)
                                   : std::string(curl_easy_strerror(result));
      return 0;
    }
    // The data must be on disk before FetchToCache renames the file, or a crash could leave the
    // final name on incomplete contents.
    if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
      fd_ = -1;
      reason_ = "cannot write " + partPath + ": " + std::strerror(errno);
      return 0;
    }
    fd_ = -1;
    // An HTTP error such as 404 is no failure to libcurl here, so it is returned as a status, with
    // the error page in the .part file; the caller must look at the status before using the body.
    return status;
  }

  const std::string& reason() const { return reason_; }
  const Validators& validators() const { return received_; }
  std::uint64_t size() const { return size_; }

 private:
  // Returning any count other than the one received makes libcurl abort the transfer, which is how
  // the size limit and write errors stop it.
  static std::size_t OnBody(char* data, std::size_t one, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const std::size_t size = one * count;
    t->size_ += size;
    if (t->size_ > t->settings_.sizeLimit) {
      t->tooLarge_ = true;
      return 0;
    }
    // write may take only part of the block, so the loop goes on from what was stored; a call
    // interrupted by a signal is repeated.
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::write(t->fd_, data + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        t->writeError_ = errno;
        return 0;
      }
      done += static_cast<std::size_t>(n);
    }
    return size;
  }

  // libcurl calls this once for each header line, including those of the redirects it follows.
  static std::size_t OnHeader(char* data, std::size_t one, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::string line(data, one * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.starts_with("HTTP/")) {
      // A new response (after a redirect): what came before was not the file.
      t->received_ = {};
      t->size_ = 0;
      if (::ftruncate(t->fd_, 0) != 0 || ::lseek(t->fd_, 0, SEEK_SET) != 0) return 0;
    }
    // Header names are compared without regard to case, as HTTP/2 sends them in lower case. For a
    // line 'etag: "abc"' the five characters of the name are cut, then the leading space, leaving
    // '"abc"'.
    auto value = [&line](const char* name) -> std::optional<std::string> {
      const std::size_t length = std::strlen(name);
      if (line.size() <= length || strncasecmp(line.c_str(), name, length) != 0)
        return std::nullopt;
      std::string v = line.substr(length);
      v.erase(0, v.find_first_not_of(' '));
      return v;
    };
    if (auto etag = value("ETag:")) t->received_.etag = *etag;
    if (auto modified = value("Last-Modified:")) t->received_.lastModified = *modified;
    return one * count;
  }

  // "QRVSTATS: fetching play_by_play_2025.csv.gz  42%  8.1 MB of 19.0 MB  3.2 MB/s"
  static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(self);
    // The total is zero until the server has announced a size; there is no percentage to show
    // then. A result other than 0 would abort the download.
    if (total <= 0) return 0;
    const auto percent = static_cast<int>(100 * now / total);
    // libcurl calls this far more often than the figure changes, so the line is redrawn only for a
    // new whole percent.
    if (percent == t->shown_) return 0;
    t->shown_ = percent;
    const auto elapsed = std::chrono::steady_clock::now() - t->start_;
    const double wall = std::chrono::duration<double>(elapsed).count();
    const std::string rate =
        wall > 0 ? Megabytes(static_cast<std::uint64_t>(static_cast<double>(now) / wall)) + "/s"
                 : "";
    const std::string text = "QRVSTATS: fetching " + t->name_ + "  " + std::to_string(percent) +
                             "%  " + Megabytes(static_cast<std::uint64_t>(now)) + " of " +
                             Megabytes(static_cast<std::uint64_t>(total)) + "  " + rate;
    // Spaces cover the tail of a longer earlier line: after 70 characters, a text of 66 is
    // followed by four spaces.
    t->err_ << '\r' << text
            << std::string(t->width_ > text.size() ? t->width_ - text.size() : 0, ' ')
            << std::flush;
    t->width_ = text.size();
    return 0;
  }

  void ClearProgress() {
    if (width_ == 0) return;
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
  }

  const FetchSettings& settings_;
  std::string name_;
  std::ostream& err_;
  bool terminal_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  bool tooLarge_ = false;
  int writeError_ = 0;
  std::string reason_;
  Validators received_;
  // Starts at -1 so that 0% counts as a change and is drawn.
  int shown_ = -1;
  // Length of the progress line now on the terminal, 0 when there is none to erase.
  std::size_t width_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A download is used only when its gzip data reads to the end: a cut or
// damaged file is refused by the same reader the conversion uses.
std::string GzipFault(const std::string& path) {
  try {
    unsigned char magic[2] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(magic), 2);
    // Checks the two gzip signature bytes first, so that an error page sent with status 200 is
    // refused by a clear message.
    if (in.gcount() != 2 || magic[0] != 0x1f || magic[1] != 0x8b) return "it is not gzip data";
    const std::unique_ptr<io::ByteSourceBase> source = OpenInput(path);
    std::vector<char> buffer(1 << 16);
    // The contents are thrown away; reading to the end is what brings out damage, which arrives as
    // a StatsError and becomes the returned reason.
    while (source->read(buffer.data(), static_cast<int>(buffer.size())) > 0) {
    }
    return "";
  } catch (const StatsError& failure) {
    return failure.what();
  }
}

// Both names lie in the same folder, so the rename swaps the file in one step and a reader sees
// either the old copy or the new. Syncing the folder makes the rename itself last through a crash;
// failing to open the folder is not treated as an error.
void ReplaceWith(const std::string& part, const std::string& path) {
  if (::rename(part.c_str(), path.c_str()) != 0)
    throw StatsError("cannot write " + path + ": " + std::strerror(errno));
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

FetchSettings SettingsFromEnvironment() {
  FetchSettings settings;
  settings.baseUrl = Environment("QRV_NFLVERSE_URL");
  if (settings.baseUrl.empty()) settings.baseUrl = kReleases;
  while (!settings.baseUrl.empty() && settings.baseUrl.back() == '/') settings.baseUrl.pop_back();
  settings.cacheDir = CacheFolderFromEnvironment();
  return settings;
}

std::string FetchToCache(const FetchSettings& settings, const std::string& asset, std::ostream& err,
                         bool terminal) {
  if (settings.cacheDir.empty())
    throw StatsError("no cache folder: neither XDG_CACHE_HOME nor HOME is set");
  std::error_code ec;
  std::filesystem::create_directories(settings.cacheDir, ec);
  if (ec)
    throw StatsError("cannot make the cache folder " + settings.cacheDir + ": " + ec.message());

  const std::string path = CachedCopyPath(settings.cacheDir, asset);
  // Counts on CachedCopyPath giving the folder, one separator and then the name.
  const std::string name = path.substr(settings.cacheDir.size() + 1);
  const std::string part = path + ".part";
  const std::string validatorsPath = path + ".etag";
  const std::string url = settings.baseUrl + "/" + asset;
  // A lookup error also yields false, so the file then counts as not cached.
  const bool cached = std::filesystem::is_regular_file(path, ec);

  Transfer transfer(settings, name, err, terminal);
  const long status =
      transfer.Run(url, part, cached ? ReadValidators(validatorsPath) : Validators{});
  std::string reason = transfer.reason();
  if (status == 304 && cached) {
    ::unlink(part.c_str());
    err << "QRVSTATS: " << name << " is unchanged since " << DateOf(path) << '\n';
    return path;
  }
  if (status == 200) {
    reason = GzipFault(part);
    if (reason.empty()) {
      // The validators are written after the rename. If the run stops in between, the old ones
      // stand beside the new file and at worst cause another full download; the other order could
      // pair new validators with old data.
      ReplaceWith(part, path);
      const Validators& v = transfer.validators();
      WriteWholeFile(validatorsPath, v.etag + "\n" + v.lastModified + "\n");
      err << "QRVSTATS: fetched " << name << " (" << Megabytes(transfer.size()) << ")\n";
      return path;
    }
    reason = "the download does not check: " + reason;
  } else if (status != 0) {
    reason = "the server answered " + std::to_string(status);
  }
  ::unlink(part.c_str());
  // From here the download has failed and its .part file is gone; an existing cached copy is still
  // untouched, so the failure becomes a message instead of an exception.
  if (!cached) throw StatsError("cannot fetch " + url + ": " + reason);
  err << "QRVSTATS: cannot fetch " << url << ": " << reason << "; using the copy of "
      << DateOf(path) << " in " << settings.cacheDir << '\n';
  return path;
}

}  // namespace qrv::stats
