#pragma once
// Which of sixteen bytes equal a given one, as the bits of a number (bit i
// for byte i): the CSV scanners find commas, quotes and line ends so, many
// bytes at a time, on x86-64 by SSE2 and elsewhere a byte at a time.

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qrv::stats {

inline constexpr std::size_t kMaskWidth = 16;

// `bytes` must hold kMaskWidth bytes.
inline unsigned ByteMask(const char* bytes, char wanted) {
#if defined(__SSE2__)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(wanted))));
#else
  unsigned mask = 0;
  for (std::size_t i = 0; i < kMaskWidth; ++i) mask |= (bytes[i] == wanted ? 1u : 0u) << i;
  return mask;
#endif
}

}  // namespace qrv::stats
