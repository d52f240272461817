/*
 * Collects a report in memory and submits it to the CUPS scheduler as one job. The first write to
 * the printer reaches the destination, settles the format and builds the job, with a PDF device in
 * front of it when pages must be drawn; later writes go straight to that chain. Finish then
 * connects afresh, creates the job, sends the document in chunks and cancels the job if sending
 * fails. Both stages go through Reach, which loads the library before any other call into it and
 * turns a failure into an error number and a readable cause.
 */
#include "printing/cups_printer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/run_error.h"
#include "printing/pdf_device.h"
#include "printing/print_libraries.h"

namespace qrv {

namespace {

// The connect call takes its limit in milliseconds and the request time-out in seconds, so both of
// these mean half a minute.
constexpr int kConnectMilliseconds = 30000;
constexpr double kRequestSeconds = 30.0;
constexpr std::size_t kChunk = 64 * 1024;

// A unique_ptr never calls its deleter on null, so a failed connect does not get here, nor does a
// run where the library could not be loaded.
struct HttpCloser {
  void operator()(http_t* http) const { Cups().httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct DestFree {
  void operator()(cups_dest_t* dest) const { Cups().cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestFree>;

// An errno of 0, meaning no cause was recorded, counts as a device fault and not as a time-out.
int ConnectionError(int err) {
  return (err == ETIMEDOUT || err == EAGAIN) ? error::kDeviceTimeout : error::kDeviceFault;
}

int RequestError(http_t* http) { return ConnectionError(http ? Cups().httpError(http) : 0); }

// A connection of the device's own to the server libcups is configured for
// (CUPS_SERVER, client.conf), so a stale shared connection never decides.
Connection Connect(int& errorNumber) {
  // Cleared first, so that a failure which sets no errno is not classified by one left over from
  // an earlier call.
  errno = 0;
  Connection http(Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                                      Cups().cupsEncryption(), 1, kConnectMilliseconds, nullptr));
  if (!http) {
    errorNumber = ConnectionError(errno);
    return http;
  }
  // Without a callback to extend the wait, a scheduler that accepts the connection and then falls
  // silent fails the request after the limit.
  Cups().httpSetTimeout(http.get(), kRequestSeconds, nullptr, nullptr);
  errorNumber = 0;
  return http;
}

// What keeps a destination from printing, or "" when it can print: a
// stopped queue holds every job until someone starts it again.
std::string Unready(const cups_dest_t& dest) {
  const std::string queue = dest.name;
  // An option the destination does not report is null and does not count against it; only an
  // explicit false or a stopped state does.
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
  // Splits at the first slash: office/draft gives queue office and instance draft. An empty part
  // is passed on as null, which for the queue asks for the default destination.
  if (const auto slash = name.find('/'); slash != std::string::npos) {
    queue = name.substr(0, slash);
    instance = name.substr(slash + 1);
  }
  Destination dest(Cups().cupsGetNamedDest(http, queue.empty() ? nullptr : queue.c_str(),
                                           instance.empty() ? nullptr : instance.c_str()));
  if (!dest) {
    // Taken from the connection's own error state, so an unknown queue on a healthy connection
    // comes out as a device fault.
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
    // Returning null frees the destination just found, so callers need to test only the pointer
    // and can then read the error number and cause.
    return nullptr;
  }
  errorNumber = 0;
  return dest;
}

// IPP success codes lie below the redirection range, so a job accepted with some attributes
// ignored or substituted still counts as sent.
bool IppSucceeded(ipp_status_t status) { return status < IPP_STATUS_REDIRECTION_OTHER_SITE; }

struct DestInfoFree {
  void operator()(cups_dinfo_t* info) const { Cups().cupsFreeDestInfo(info); }
};

std::vector<std::string> SupportedFormats(http_t* http, cups_dest_t* dest) {
  std::vector<std::string> formats;
  const std::unique_ptr<cups_dinfo_t, DestInfoFree> info(Cups().cupsCopyDestInfo(http, dest));
  // An empty list is not an error here: ChooseCupsFormat answers it with raw.
  if (!info) return formats;
  ipp_attribute_t* supported =
      Cups().cupsFindDestSupported(http, dest, info.get(), "document-format");
  for (int i = 0; i < Cups().ippGetCount(supported); ++i) {
    // The strings belong to the library's data, which is freed on return, so they are copied into
    // the result.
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

// The destination reached over a connection of its own; a null dest, with
// errorNumber and cause set, when the scheduler or the destination is not
// there or cannot print.
struct Contact {
  // Declared before dest so that it is destroyed after it: the destination is freed first and the
  // connection closed last.
  Connection http;
  Destination dest;
};

Contact Reach(const std::string& destination, int& errorNumber, std::string& cause) {
  // Has to come first, because the calls below go through the loaded library's functions.
  if (LoadCups() == nullptr) {
    errorNumber = error::kDeviceFault;
    cause = "printing library not installed (libcups.so.2)";
    return {Connection(), nullptr};
  }
  Contact contact{Connect(errorNumber), nullptr};
  if (!contact.http) {
    cause = errorNumber == error::kDeviceTimeout ? "print scheduler not answering"
                                                 : "print scheduler not running";
    return contact;
  }
  contact.dest = FindDestination(contact.http.get(), destination, errorNumber, cause);
  return contact;
}

// One job's document, submitted whole at Finish.
class CupsJob : public OutputDevice {
 public:
  CupsJob(std::string destination, std::string title, CupsFormat format)
      : destination_(std::move(destination)),
        title_(std::move(title)),
        format_(format),
        document_(format == CupsFormat::kText) {}

  // A text job, like a PDF, leaves the printer's set-up codes out.
  DeviceWrite Write(std::string_view bytes) override {
    // Taking bytes only adds to memory, so this write cannot fail; scheduler errors show up at
    // Finish.
    document_.Add(bytes);
    return {bytes.size(), 0};
  }

  int Finish() override {
    // A repeated Finish after success must not print the report twice, and a report without bytes
    // creates no job. After a failure the flag stays false and the document is kept, so the next
    // call sends the whole of it again.
    if (submitted_ || document_.bytes().empty()) return 0;
    const int errorNumber = Submit();
    submitted_ = errorNumber == 0;
    return errorNumber;
  }
  std::string FailureCause() const override { return cause_; }

 private:
  int Submit() {
    int errorNumber = 0;
    const Contact contact = Reach(destination_, errorNumber, cause_);
    if (!contact.dest) return errorNumber;
    http_t* http = contact.http.get();
    const char* queue = contact.dest->name;
    // Job number 0 means that nothing was created, so there is nothing to cancel in that case.
    const int job = Cups().cupsCreateJob(http, queue, title_.c_str(), 0, nullptr);
    if (job == 0) return Refused(http);
    if (SendDocument(http, queue, job)) return 0;
    // The error is read before Cancel, whose own requests would replace the library's last error
    // and so the cause shown to the user.
    errorNumber = Refused(http);
    Cancel(queue, job);
    return errorNumber;
  }

  int Refused(http_t* http) {
    cause_ = std::string("print scheduler refused the job: ") + Cups().cupsLastErrorString();
    return RequestError(http);
  }

  bool SendDocument(http_t* http, const char* queue, int job) const {
    // The final 1 marks this as the job's last document, so the scheduler does not wait for more.
    if (Cups().cupsStartDocument(http, queue, job, title_.c_str(), MimeType(format_), 1) !=
        HTTP_STATUS_CONTINUE) {
      return false;
    }
    const std::string& document = document_.bytes();
    // A document of 150000 bytes goes out as 65536, 65536 and 18928; the loop stops at the first
    // chunk that is not accepted.
    for (std::size_t at = 0; at < document.size(); at += kChunk) {
      const std::size_t n = std::min(kChunk, document.size() - at);
      if (Cups().cupsWriteRequestData(http, document.data() + at, n) != HTTP_STATUS_CONTINUE) {
        return false;
      }
    }
    // Sending the bytes is not enough: the scheduler's verdict on the document arrives only with
    // this call.
    return IppSucceeded(Cups().cupsFinishDocument(http, queue));
  }

  // The broken request leaves its connection unusable, so the cancel goes
  // over a new one; when that fails too there is nothing more to be done.
  static void Cancel(const char* queue, int job) {
    // The outcome is dropped on purpose, as the caller already holds the error to report.
    int ignored = 0;
    Connection http = Connect(ignored);
    // The last argument purges the job instead of leaving it in the list as cancelled.
    if (http) Cups().cupsCancelJob2(http.get(), queue, job, 1);
  }

  std::string destination_;
  std::string title_;
  CupsFormat format_;
  PdfText document_;
  bool submitted_ = false;
  std::string cause_;
};

// Reaches the destination at the first write, which settles the format, and
// from then on hands the bytes to the job: a PDF job through the PDF device.
class CupsPrinter : public OutputDevice {
 public:
  CupsPrinter(std::string destination, std::string title, std::optional<CupsFormat> format)
      : destination_(std::move(destination)), title_(std::move(title)), format_(format) {}

  DeviceWrite Write(std::string_view bytes) override {
    if (!job_) {
      // Reports zero bytes taken, so the caller can offer the same bytes again, and that write
      // makes a new attempt.
      if (const int errorNumber = StartJob(); errorNumber != 0) return {0, errorNumber};
    }
    return job_->Write(bytes);
  }
  // Without a job no write has succeeded in starting one, so there is nothing to submit.
  int Finish() override { return job_ ? job_->Finish() : 0; }
  // Before the job exists the cause comes from StartJob; afterwards the job chain keeps its own.
  std::string FailureCause() const override { return job_ ? job_->FailureCause() : cause_; }

 private:
  int StartJob() {
    int errorNumber = 0;
    // This connection serves only to check the destination and ask for its formats. It closes on
    // return, and the job makes its own at Finish, so none stays open while the report is written.
    const Contact contact = Reach(destination_, errorNumber, cause_);
    if (!contact.dest) return errorNumber;
    const CupsFormat format =
        format_ ? *format_
                : ChooseCupsFormat(SupportedFormats(contact.http.get(), contact.dest.get()));
    auto job = std::make_unique<CupsJob>(destination_, title_, format);
    if (format != CupsFormat::kPdf) {
      job_ = std::move(job);
      return 0;
    }
    // The PDF device takes ownership of the job and stands in its place, so writes and Finish pass
    // through it.
    job_ = OpenPdfDevice(std::move(job), PdfDocument{title_, ReportPaper(), true}, errorNumber);
    return errorNumber;
  }

  std::string destination_;
  std::string title_;
  std::optional<CupsFormat> format_;
  std::unique_ptr<OutputDevice> job_;
  std::string cause_;
};

}  // namespace

std::unique_ptr<OutputDevice> OpenCupsPrinter(std::string destination, std::string title,
                                              std::optional<CupsFormat> format) {
  return std::make_unique<CupsPrinter>(std::move(destination), std::move(title), format);
}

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
  // Our order decides, not the destination's: text/plain listed before application/pdf still gives
  // PDF.
  for (const Choice& choice : kPreferred) {
    if (std::find(supported.begin(), supported.end(), choice.mimeType) != supported.end()) {
      return choice.format;
    }
  }
  return CupsFormat::kRaw;
}

}  // namespace qrv
