/*
 * Holds one choice of decompression library for the whole process and builds inflaters by it.
 * UseInflater changes the choice for inflaters made afterwards; those already made keep their
 * library.
 */
#include "nflverse/inflater.h"

#include <atomic>

#include "nflverse/input_source.h"

#if !defined(QRV_HAVE_ISAL) && !defined(QRV_HAVE_ZLIB)
#error "the nflverse readers need ISA-L or zlib to inflate the .csv.gz files"
#endif

namespace qrv::stats {

namespace {

std::atomic<InflaterKind>& Chosen() {
  // The list has at least one entry, since a build with neither library stops at the #error above.
  static std::atomic<InflaterKind> kind{BuiltInflaters().front()};
  return kind;
}

}  // namespace

std::vector<InflaterKind> BuiltInflaters() {
  return {
#ifdef QRV_HAVE_ISAL
      InflaterKind::kIsal,
#endif
#ifdef QRV_HAVE_ZLIB
      InflaterKind::kZlib,
#endif
  };
}

void UseInflater(InflaterKind kind) { Chosen() = kind; }

std::unique_ptr<Inflater> MakeInflater() {
#if defined(QRV_HAVE_ISAL) && defined(QRV_HAVE_ZLIB)
  return Chosen() == InflaterKind::kIsal ? MakeIsalInflater() : MakeZlibInflater();
#elif defined(QRV_HAVE_ISAL)
  return MakeIsalInflater();
#else
  return MakeZlibInflater();
#endif
}

}  // namespace qrv::stats
