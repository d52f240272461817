#pragma once
// The seven full-screen forms of the utilities program, held as compressed
// form blocks (see screen_form.h) and shown with ShowForm. Each screen then
// writes its current values into the form's blank cells.

#include <cstdint>
#include <span>

namespace qrv {

enum class UtilityForm {
  ScheduleMaintenance = 1,
  DistanceScoring,
  BasicScoring,
  PerformanceScoring,
  LeagueOptions,
  DefensiveScoring,
  TwoPointConversion,
};

// The stored block of a form; built once, on first use, from the layouts in
// utility_forms.cpp.
std::span<const std::uint8_t> StoredForm(UtilityForm form);

}  // namespace qrv
