// The journal of a roster change (QRVCHNG.DAT) as any bytes. The start of
// QRV reads it to finish a change, so a journal that is not whole must be
// refused, never half taken; one that is read must hold only records of
// their kinds' lengths at numbers from 1, and write back to bytes that read
// as the same change.

#include "data/league_change.h"

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"

using namespace qrv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<LeagueChange> change = ReadJournal(bytes);
  if (!change) return 0;
  QRV_CHECK(bytes.ends_with("END\n"));
  for (const auto& [n, image] : change->teamRecords) QRV_CHECK(n >= 1);
  for (const auto& [n, record] : change->logRecords) QRV_CHECK(n >= 1);
  // Each record takes its kind, five digits and its bytes.
  const std::size_t least = change->teamRecords.size() * (6 + kTeamRecordLength) +
                            change->logRecords.size() * (6 + kTransactionRecordLength);
  QRV_CHECK(bytes.size() >= least);
  const std::string written = JournalBytes(*change);
  const std::optional<LeagueChange> again = ReadJournal(written);
  QRV_CHECK(again.has_value());
  QRV_CHECK(JournalBytes(*again) == written);
  return 0;
}
