#include "platform/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/open_files.h"
#include "platform/pdf_device.h"
#include "platform/print_libraries.h"
#include "platform/printer_errors.h"
#include "platform/run_error.h"
#include "platform/whole_file_device.h"

namespace qrv {

bool IsPrinterCondition(int errorNumber) {
  return errorNumber == error::kDeviceTimeout || errorNumber == error::kDeviceFault ||
         errorNumber == error::kOutOfPaper;
}

namespace {

// The result is a view into the argument and lives no longer than it does. For "  PRN " first is 2
// and last is 4, so three characters remain; text of blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// LPT1, LPT2 or LPT3 for a DOS printer name (PRN is LPT1), else "".
std::string DosPrinterName(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  std::string upper;
  for (char c : name) upper += AsciiUpper(c);
  if (upper == "PRN") return "LPT1";
  if (upper == "LPT1" || upper == "LPT2" || upper == "LPT3") return upper;
  return "";
}

// A name that cannot leave the league folder. A NUL byte would end the
// name the system opens before the name that was checked.
bool IsLeagueFileName(std::string_view name) {
  return !name.empty() &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// The kind is kNull only as a filler. OpenPrinterTarget must look at errorNumber before the kind,
// or a refused name would open a NullDevice and silently drop the report.
PrinterTarget Refused() { return {PrinterKind::kNull, "", error::kBadFileName}; }

PrinterTarget TargetFromBinding(std::string_view binding) {
  struct Prefix {
    std::string_view text;
    PrinterKind kind;
    bool needsPath;
  };
  static constexpr std::array<Prefix, 5> kPrefixes{{
      {"cups:", PrinterKind::kCups, false},
      {"cups-pdf:", PrinterKind::kCupsPdf, false},
      {"dev:", PrinterKind::kDevice, true},
      {"file:", PrinterKind::kFile, true},
      {"pdf:", PrinterKind::kPdfFile, true},
  }};
  if (binding == "null") return {PrinterKind::kNull, "", 0};
  if (binding.find('\0') != std::string_view::npos) return Refused();
  for (const Prefix& prefix : kPrefixes) {
    if (!binding.starts_with(prefix.text)) continue;
    const std::string_view path = binding.substr(prefix.text.size());
    if (prefix.needsPath && path.empty()) return Refused();
    return {prefix.kind, std::string(path), 0};
  }
  return Refused();
}

// Writes until everything is out or an error stops it, and returns the count already taken so that
// a caller can go on from there. With 5000 bytes, if 4096 are taken and the next write fails with
// ENOSPC, the result is 4096 plus the mapped error. The mapping is passed in because printers
// report printer conditions and report files report disk errors.
DeviceWrite WriteAll(int fd, std::string_view bytes, int (*errorFromErrno)(int)) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      // A signal arrived before any byte was taken, so the same remainder is tried again.
      continue;
    } else {
      // A write that takes nothing and reports nothing would loop forever.
      return {done, n < 0 ? errorFromErrno(errno) : error::kDeviceFault};
    }
  }
  return {done, 0};
}

// Changes only the one flag and keeps the others. On false, errno still holds the cause for the
// caller to map.
bool ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

class NullDevice : public OutputDevice {
 public:
  // Claims the full length, so a caller that counts bytes sees a complete write.
  DeviceWrite Write(std::string_view bytes) override { return {bytes.size(), 0}; }
  int Finish() override { return 0; }
};

// A FIFO without a reader (or a socket) answers ENXIO, as an absent device
// does, but it is no printer at all.
int OpenFailure(const std::string& path, int err) {
  // The errno value comes in as a parameter because the lstat here may overwrite the global one.
  struct stat st {};
  if (err == ENXIO && ::lstat(path.c_str(), &st) == 0 &&
      (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    return error::kBadFileMode;
  }
  return PrinterOpenErrorFromErrno(err);
}

// A device node, opened again after every failure: a printer unplugged and
// plugged in again is a new node (a USB printer's node goes with it), and
// the descriptor of the old one fails for good. A node that is not there
// is a printer the user can switch on or plug in.
class DeviceNodePrinter : public OutputDevice {
 public:
  explicit DeviceNodePrinter(std::string path) : path_(std::move(path)) {}

  // 0; a printer condition, after which the next write opens it again; or
  // the error that refuses the node.
  int Open() {
    const int errorNumber = OpenNode();
    if (errorNumber != 0 && handle_) handle_->Close();
    if (errorNumber != 0) handle_.reset();
    return errorNumber;
  }

  DeviceWrite Write(std::string_view bytes) override {
    if (!handle_) {
      if (const int errorNumber = Open(); errorNumber != 0) return {0, errorNumber};
    }
    const DeviceWrite result = WriteAll(handle_->fd(), bytes, PrinterErrorFromErrno);
    if (!result.ok()) {
      cause_ = PrinterConditionCause(result.errorNumber, path_, false);
      handle_->Close();
      handle_.reset();
    }
    return result;
  }
  int Finish() override { return 0; }
  std::string FailureCause() const override { return cause_; }

 private:
  // O_NONBLOCK keeps the open itself from waiting (a serial line for its
  // carrier, a FIFO for a reader); the writes block again, and a dead
  // parallel printer is made to fail them by LPABORT.
  int OpenNode() {
    handle_ = TryOpenRegisteredFile(path_, O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (!handle_) {
      const int err = errno;
      cause_ = (err == ENOENT ? "device missing: " : "device not ready: ") + path_;
      return err == ENOENT ? error::kDeviceFault : OpenFailure(path_, err);
    }
    struct stat st {};
    if (::fstat(handle_->fd(), &st) != 0 || !S_ISCHR(st.st_mode)) return error::kBadFileMode;
    if (::ioctl(handle_->fd(), LPABORT, 1) != 0 && errno != ENOTTY && errno != EINVAL) {
      cause_ = "device not ready: " + path_;
      return PrinterOpenErrorFromErrno(errno);
    }
    if (!ClearNonBlocking(handle_->fd())) return PrinterOpenErrorFromErrno(errno);
    return 0;
  }

  std::string path_;
  std::shared_ptr<OpenFileHandle> handle_;
  std::string cause_;
};

// A node that cannot be a printer is refused at once; one that is missing
// or not ready is asked about at the first write.
std::unique_ptr<OutputDevice> OpenDeviceNode(const std::string& path, int& errorNumber) {
  auto device = std::make_unique<DeviceNodePrinter>(path);
  errorNumber = device->Open();
  if (IsPrinterCondition(errorNumber)) errorNumber = 0;
  if (errorNumber != 0) return nullptr;
  return device;
}

// --- CUPS ---------------------------------------------------------------

constexpr int kConnectMilliseconds = 30000;
// The same half minute as the connection limit, but httpSetTimeout takes seconds where
// httpConnect2 takes milliseconds.
constexpr double kRequestSeconds = 30.0;
// Document bytes go to the scheduler in pieces of at most this size.
constexpr std::size_t kChunk = 64 * 1024;

struct HttpCloser {
  void operator()(http_t* http) const { Cups().httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct DestFree {
  void operator()(cups_dest_t* dest) const { Cups().cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestFree>;

// Zero, meaning that no socket error was recorded, also ends up as a device fault, so a failure is
// never reported as success.
int ConnectionError(int err) {
  return (err == ETIMEDOUT || err == EAGAIN) ? error::kDeviceTimeout : error::kDeviceFault;
}

int RequestError(http_t* http) { return ConnectionError(http ? Cups().httpError(http) : 0); }

// A connection of the device's own to the server libcups is configured for
// (CUPS_SERVER, client.conf), so a stale shared connection never decides.
Connection Connect(int& errorNumber) {
  errno = 0;
  Connection http(Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                                      Cups().cupsEncryption(), 1, kConnectMilliseconds, nullptr));
  if (!http) {
    errorNumber = ConnectionError(errno);
    return http;
  }
  Cups().httpSetTimeout(http.get(), kRequestSeconds, nullptr, nullptr);
  errorNumber = 0;
  return http;
}

// What keeps a destination from printing, or "" when it can print: a
// stopped queue holds every job until someone starts it again.
std::string Unready(const cups_dest_t& dest) {
  const std::string queue = dest.name;
  const char* accepting =
      Cups().cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
  if (accepting && std::string_view(accepting) == "false") {
    return "printer queue " + queue + " not accepting jobs";
  }
  const char* state = Cups().cupsGetOption("printer-state", dest.num_options, dest.options);
  if (state && std::atoi(state) == IPP_PSTATE_STOPPED) return "printer queue " + queue + " stopped";
  return "";
}

// The destination named (NAME or NAME/INSTANCE, "" for the default), when
// the scheduler knows it and it can print; otherwise the cause says why.
Destination FindDestination(http_t* http, const std::string& name, int& errorNumber,
                            std::string& cause) {
  std::string queue = name;
  std::string instance;
  if (const auto slash = name.find('/'); slash != std::string::npos) {
    queue = name.substr(0, slash);
    instance = name.substr(slash + 1);
  }
  Destination dest(Cups().cupsGetNamedDest(http, queue.empty() ? nullptr : queue.c_str(),
                                           instance.empty() ? nullptr : instance.c_str()));
  if (!dest) {
    errorNumber = RequestError(http);
    if (Cups().cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
      cause = "print scheduler not answering";
    } else {
      cause = name.empty() ? "no default printer queue" : "no such printer queue: " + name;
    }
    return dest;
  }
  cause = Unready(*dest);
  if (!cause.empty()) {
    errorNumber = error::kDeviceFault;
    return nullptr;
  }
  errorNumber = 0;
  return dest;
}

// IPP numbers its successful statuses below the redirections, so a success with ignored or
// substituted attributes counts as well.
bool IppSucceeded(ipp_status_t status) { return status < IPP_STATUS_REDIRECTION_OTHER_SITE; }

struct DestInfoFree {
  void operator()(cups_dinfo_t* info) const { Cups().cupsFreeDestInfo(info); }
};

std::vector<std::string> SupportedFormats(http_t* http, cups_dest_t* dest) {
  std::vector<std::string> formats;
  const std::unique_ptr<cups_dinfo_t, DestInfoFree> info(Cups().cupsCopyDestInfo(http, dest));
  if (!info) return formats;
  ipp_attribute_t* supported =
      Cups().cupsFindDestSupported(http, dest, info.get(), "document-format");
  for (int i = 0; i < Cups().ippGetCount(supported); ++i) {
    if (const char* format = Cups().ippGetString(supported, i, nullptr))
      formats.emplace_back(format);
  }
  return formats;
}

const char* MimeType(CupsFormat format) {
  switch (format) {
    case CupsFormat::kPdf:
      return CUPS_FORMAT_PDF;
    case CupsFormat::kText:
      return CUPS_FORMAT_TEXT;
    case CupsFormat::kRaw:
      break;
  }
  return CUPS_FORMAT_RAW;
}

class CupsDevice : public OutputDevice {
 public:
  // Without a format, the destination's own list decides at the first
  // write.
  CupsDevice(std::string destination, std::string title, std::optional<CupsFormat> format)
      : destination_(std::move(destination)), title_(std::move(title)), format_(format) {}

  DeviceWrite Write(std::string_view bytes) override {
    if (!reachable_) {
      // Nothing is stored before the contact succeeds, so a caller may repeat the same write
      // without doubling its bytes. The flag stays false after a failure, and the retry asks the
      // scheduler again.
      if (const int errorNumber = Reach(); errorNumber != 0) return {0, errorNumber};
      reachable_ = true;
    }
    // Both forms are kept because pdfText_ needs the boundaries between writes to tell set-up
    // codes from report lines, and buffer_ no longer has them.
    buffer_.append(bytes);
    pdfText_.Add(bytes);
    return {bytes.size(), 0};
  }

  int Finish() override {
    if (buffer_.empty()) return 0;
    const int errorNumber = Submit();
    if (errorNumber == 0) buffer_.clear();
    return errorNumber;
  }
  std::string FailureCause() const override { return cause_; }

 private:
  struct Contact {
    Connection http;
    Destination dest;  // null, with errorNumber set, when either is not there
  };
  Contact Reach(int& errorNumber) {
    if (LoadCups() == nullptr) {
      errorNumber = error::kDeviceFault;
      cause_ = "printing library not installed (libcups.so.2)";
      return {Connection(), nullptr};
    }
    Contact contact{Connect(errorNumber), nullptr};
    if (!contact.http) {
      cause_ = errorNumber == error::kDeviceTimeout ? "print scheduler not answering"
                                                    : "print scheduler not running";
      return contact;
    }
    contact.dest = FindDestination(contact.http.get(), destination_, errorNumber, cause_);
    return contact;
  }

  // The first contact also settles the format.
  int Reach() {
    int errorNumber = 0;
    const Contact contact = Reach(errorNumber);
    if (!contact.dest) return errorNumber;
    // Settled once and then kept, so a retry cannot switch formats halfway through a report.
    if (!format_) {
      format_ = ChooseCupsFormat(SupportedFormats(contact.http.get(), contact.dest.get()));
    }
    // The font is checked while no byte has been taken yet, so a missing one shows at the first
    // Write and not after the whole report.
    return *format_ == CupsFormat::kPdf ? PdfFontAvailable() : 0;
  }

  // The job's document, drawn once however often it is submitted. Only
  // the printer itself is sent its set-up codes.
  const std::string& Document() {
    // The result refers to a member, so no Write may happen while it is being sent.
    if (*format_ == CupsFormat::kRaw) return buffer_;
    if (*format_ == CupsFormat::kText) return pdfText_.bytes();
    if (pdf_.empty()) {
      int ignored = 0;
      pdf_ = RenderReportPdf(pdfText_.bytes(), PdfDocument{title_, ReportPaper(), true}, ignored);
    }
    return pdf_;
  }

  int Submit() {
    int errorNumber = 0;
    const Contact contact = Reach(errorNumber);
    if (!contact.dest) return errorNumber;
    http_t* http = contact.http.get();
    cups_dest_t* dest = contact.dest.get();
    const std::string& document = Document();
    // A PDF is never empty: cairo failed to draw it.
    if (document.empty() && *format_ == CupsFormat::kPdf) return error::kOutOfMemory;
    const int job = Cups().cupsCreateJob(http, dest->name, title_.c_str(), 0, nullptr);
    if (job == 0) return Refused(http);
    if (SendDocument(http, dest->name, job, document)) return 0;
    errorNumber = Refused(http);
    Cancel(dest->name, job);
    return errorNumber;
  }

  int Refused(http_t* http) {
    cause_ = std::string("print scheduler refused the job: ") + Cups().cupsLastErrorString();
    return RequestError(http);
  }

  bool SendDocument(http_t* http, const char* queue, int job, const std::string& document) const {
    if (Cups().cupsStartDocument(http, queue, job, title_.c_str(), MimeType(*format_), 1) !=
        HTTP_STATUS_CONTINUE) {
      return false;
    }
    for (std::size_t at = 0; at < document.size(); at += kChunk) {
      const std::size_t n = std::min(kChunk, document.size() - at);
      if (Cups().cupsWriteRequestData(http, document.data() + at, n) != HTTP_STATUS_CONTINUE) {
        return false;
      }
    }
    return IppSucceeded(Cups().cupsFinishDocument(http, queue));
  }

  // The broken request leaves its connection unusable, so the cancel goes
  // over a new one; when that fails too there is nothing more to be done.
  static void Cancel(const char* queue, int job) {
    int ignored = 0;
    Connection http = Connect(ignored);
    if (http) Cups().cupsCancelJob2(http.get(), queue, job, 1);
  }

  std::string destination_;
  std::string title_;
  std::optional<CupsFormat> format_;
  std::string buffer_;
  PdfText pdfText_{true};
  std::string pdf_;
  bool reachable_ = false;
  std::string cause_;
};

// The file a report name stands for in the league folder; nullopt, with
// errorNumber 52, when the name would leave it.
std::optional<std::string> ReportFileName(std::string_view path, int& errorNumber) {
  // Blanks are trimmed before the check, so a name of blanks alone counts as empty and is refused.
  const std::string_view name = TrimBlanks(path);
  if (!IsLeagueFileName(name)) {
    errorNumber = error::kBadFileName;
    return std::nullopt;
  }
  return ResolveFileName(name);
}

std::unique_ptr<OutputDevice> OpenPdfFile(const std::string& name, std::string_view title,
                                          bool forPrinter, int& errorNumber) {
  std::unique_ptr<OutputDevice> file = OpenWholeFile(name, ErrorNumberFromErrno, errorNumber);
  if (!file) return nullptr;
  return OpenPdfDevice(std::move(file), PdfDocument{std::string(title), ReportPaper(), forPrinter},
                       errorNumber);
}

// A file standing in for the printer is written whole, as a report file is,
// so that a second link of its name (a hard link made to a file elsewhere)
// never takes the report there; its write failures are printer conditions,
// as the printer's would be. A character device (/dev/full, a serial line)
// is written in place. A symbolic link, a pipe or a folder is refused.
std::unique_ptr<OutputDevice> OpenPrinterFile(const std::string& path, int& errorNumber) {
  struct stat st {};
  const bool present = ::lstat(path.c_str(), &st) == 0;
  if (!present && errno != ENOENT) {
    errorNumber = PrinterOpenErrorFromErrno(errno);
    return nullptr;
  }
  if (!present || S_ISREG(st.st_mode)) {
    return OpenWholeFile(path, PrinterErrorFromErrno, errorNumber);
  }
  if (S_ISCHR(st.st_mode)) return OpenDeviceNode(path, errorNumber);
  errorNumber = S_ISLNK(st.st_mode) ? error::kPermissionDenied : error::kBadFileMode;
  return nullptr;
}

}  // namespace

PrinterTarget ResolvePrinterTarget(std::string_view deviceName,
                                   const EnvironmentLookup& environment) {
  const std::string_view name = TrimBlanks(deviceName);
  const std::string dosName = DosPrinterName(name);
  if (!dosName.empty()) {
    const std::optional<std::string> binding = environment("QRV_" + dosName);
    // An empty variable counts as unset, so both lead to the default CUPS destination instead of a
    // refused binding.
    if (!binding || binding->empty()) return {PrinterKind::kCups, "", 0};
    return TargetFromBinding(*binding);
  }
  // Names such as LPT4 are not DOS printer names here and arrive at this point as ordinary files.
  if (!IsLeagueFileName(name)) return Refused();
  return {PrinterKind::kFile, ResolveFileName(name), 0};
}

std::unique_ptr<OutputDevice> OpenPrinterTarget(const PrinterTarget& target,
                                                std::string_view jobTitle, int& errorNumber) {
  if (target.errorNumber != 0) {
    errorNumber = target.errorNumber;
    return nullptr;
  }
  switch (target.kind) {
    case PrinterKind::kCups:
      errorNumber = 0;
      return std::make_unique<CupsDevice>(target.path, std::string(jobTitle), std::nullopt);
    case PrinterKind::kCupsPdf:
      // This kind is certain to need the font, so it is checked at opening. For kCups the format
      // is still unknown, and the check waits for the first Write.
      errorNumber = PdfFontAvailable();
      if (errorNumber != 0) return nullptr;
      return std::make_unique<CupsDevice>(target.path, std::string(jobTitle), CupsFormat::kPdf);
    case PrinterKind::kDevice:
      return OpenDeviceNode(target.path, errorNumber);
    case PrinterKind::kFile:
      return OpenPrinterFile(target.path, errorNumber);
    case PrinterKind::kPdfFile:
      // Passing true leaves out the printer's set-up codes; OpenReportPdf passes false, since its
      // report is not meant for a printer.
      return OpenPdfFile(target.path, jobTitle, true, errorNumber);
    case PrinterKind::kNull:
      break;
  }
  errorNumber = 0;
  return std::make_unique<NullDevice>();
}

std::unique_ptr<OutputDevice> OpenPrinter(std::string_view deviceName, std::string_view jobTitle,
                                          int& errorNumber) {
  return OpenPrinterTarget(ResolvePrinterTarget(deviceName), jobTitle, errorNumber);
}

std::unique_ptr<OutputDevice> OpenReportFile(std::string_view path, int& errorNumber) {
  const std::optional<std::string> name = ReportFileName(path, errorNumber);
  return name ? OpenWholeFile(*name, ErrorNumberFromErrno, errorNumber) : nullptr;
}

std::unique_ptr<OutputDevice> OpenReportPdf(std::string_view path, std::string_view jobTitle,
                                            int& errorNumber) {
  const std::optional<std::string> name = ReportFileName(path, errorNumber);
  return name ? OpenPdfFile(*name, jobTitle, false, errorNumber) : nullptr;
}

// The order of kPreferred decides, not that of the destination's list: one that offers text/plain
// and then application/pdf gets PDF. Types are compared as whole strings.
CupsFormat ChooseCupsFormat(const std::vector<std::string>& supported) {
  struct Choice {
    std::string_view mimeType;
    CupsFormat format;
  };
  static constexpr std::array<Choice, 3> kPreferred{{
      {CUPS_FORMAT_RAW, CupsFormat::kRaw},
      {CUPS_FORMAT_PDF, CupsFormat::kPdf},
      {CUPS_FORMAT_TEXT, CupsFormat::kText},
  }};
  for (const Choice& choice : kPreferred) {
    if (std::find(supported.begin(), supported.end(), choice.mimeType) != supported.end()) {
      return choice.format;
    }
  }
  return CupsFormat::kRaw;
}

}  // namespace qrv
