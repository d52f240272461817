/*
 * Loads the CUPS and PDF drawing libraries at run time and looks up their functions by name. Each
 * loader works under one lock, fills a local table of calls and publishes it only when complete;
 * later calls return that same table. Cups() and Pdf() take no lock and check nothing, so the
 * matching loader must have succeeded first.
 */
#include "platform/print_libraries.h"

#include <dlfcn.h>

#include <initializer_list>
#include <mutex>

namespace qrv {

namespace {

// By their sonames: the run-time names every distribution installs
// (the names without a version belong to the development packages).
constexpr const char* kCupsLibraries[] = {"libcups.so.2"};
// QRV_BIND_ANY indexes three handles, so a change in the number of entries must be matched there.
constexpr const char* kPdfLibraries[] = {"libcairo.so.2", "libfontconfig.so.1", "libfreetype.so.6"};

// Finds a call in the libraries; they stay loaded for the rest of the run.
template <typename Call>
bool Bind(Call& call, const char* name, std::initializer_list<void*> libraries) {
  for (void* library : libraries) {
    if (void* symbol = ::dlsym(library, name)) {
      // dlsym carries no type, so Call must match the function's real signature.
      call = reinterpret_cast<Call>(symbol);
      return true;
    }
  }
  return false;
}

template <std::size_t N>
bool Open(const char* const (&names)[N], void* (&handles)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    // Handles opened earlier are kept, so a retry after a failure resumes at the missing library.
    if (handles[i] == nullptr) handles[i] = ::dlopen(names[i], RTLD_NOW | RTLD_GLOBAL);
    if (handles[i] == nullptr) return false;
  }
  return true;
}

std::mutex loading;
CupsCalls cupsCalls;
PdfCalls pdfCalls;
bool cupsLoaded = false;
bool pdfLoaded = false;

}  // namespace

// Bind stands left of && so that it runs even after an earlier miss; one miss keeps ok false.
#define QRV_BIND(name) ok = Bind(calls.name, #name, {handles[0]}) && ok;
#define QRV_BIND_ANY(name) ok = Bind(calls.name, #name, {handles[0], handles[1], handles[2]}) && ok;

const CupsCalls* LoadCups() {
  std::lock_guard lock(loading);
  if (cupsLoaded) return &cupsCalls;
  static void* handles[std::size(kCupsLibraries)] = {};
  if (!Open(kCupsLibraries, handles)) return nullptr;
  CupsCalls calls;
  bool ok = true;
  QRV_CUPS_CALLS(QRV_BIND)
  if (!ok) return nullptr;
  cupsCalls = calls;
  cupsLoaded = true;
  return &cupsCalls;
}

const PdfCalls* LoadPdf() {
  std::lock_guard lock(loading);
  if (pdfLoaded) return &pdfCalls;
  static void* handles[std::size(kPdfLibraries)] = {};
  if (!Open(kPdfLibraries, handles)) return nullptr;
  PdfCalls calls;
  bool ok = true;
  QRV_PDF_CALLS(QRV_BIND_ANY)
  if (!ok) return nullptr;
  pdfCalls = calls;
  pdfLoaded = true;
  return &pdfCalls;
}

#undef QRV_BIND
#undef QRV_BIND_ANY

const CupsCalls& Cups() { return cupsCalls; }
const PdfCalls& Pdf() { return pdfCalls; }

}  // namespace qrv
