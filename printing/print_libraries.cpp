#include "printing/print_libraries.h"

#include <dlfcn.h>

#include <cstddef>
#include <iterator>
#include <mutex>

namespace qrv {

namespace {

// By their sonames: the run-time names every distribution installs
// (the names without a version belong to the development packages).
constexpr const char* kCupsLibraries[] = {"libcups.so.2"};
constexpr const char* kPdfLibraries[] = {"libcairo.so.2", "libfontconfig.so.1", "libfreetype.so.6"};

// Finds a call in the libraries; they stay loaded for the rest of the run.
template <typename Call>
bool Bind(Call& call, const char* name, void* const* libraries, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (void* symbol = ::dlsym(libraries[i], name)) {
      call = reinterpret_cast<Call>(symbol);
      return true;
    }
  }
  return false;
}

template <std::size_t N>
bool Open(const char* const (&names)[N], void* (&handles)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (handles[i] == nullptr) handles[i] = ::dlopen(names[i], RTLD_NOW | RTLD_GLOBAL);
    if (handles[i] == nullptr) return false;
  }
  return true;
}

// Every call of a table found in the family's libraries.
#define QRV_BIND(name) ok = Bind(calls.name, #name, handles, count) && ok;

bool BindAll(CupsCalls& calls, void* const* handles, std::size_t count) {
  bool ok = true;
  QRV_CUPS_CALLS(QRV_BIND)
  return ok;
}

bool BindAll(PdfCalls& calls, void* const* handles, std::size_t count) {
  bool ok = true;
  QRV_PDF_CALLS(QRV_BIND)
  return ok;
}

#undef QRV_BIND

std::mutex loading;

// A family's table, filled once; nothing while its libraries are missing.
template <typename Calls, std::size_t N>
class Family {
 public:
  explicit Family(const char* const (&names)[N]) : names_(names) {}

  const Calls* Load() {
    std::lock_guard lock(loading);
    if (loaded_) return &calls_;
    if (!Open(names_, handles_)) return nullptr;
    Calls bound;
    if (!BindAll(bound, handles_, N)) return nullptr;
    calls_ = bound;
    loaded_ = true;
    return &calls_;
  }
  const Calls& calls() const { return calls_; }

 private:
  const char* const (&names_)[N];
  void* handles_[N] = {};
  Calls calls_;
  bool loaded_ = false;
};

Family<CupsCalls, std::size(kCupsLibraries)> cups(kCupsLibraries);
Family<PdfCalls, std::size(kPdfLibraries)> pdf(kPdfLibraries);

}  // namespace

const CupsCalls* LoadCups() { return cups.Load(); }
const PdfCalls* LoadPdf() { return pdf.Load(); }

const CupsCalls& Cups() { return cups.calls(); }
const PdfCalls& Pdf() { return pdf.calls(); }

}  // namespace qrv
