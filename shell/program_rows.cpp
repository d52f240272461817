/*
 * Keeps a constant table of the programs' names, hand-off forms and screen texts, which RowOf
 * indexes by kind, so the rows must stand in enum order, as a compile-time check enforces.
 */
#include "shell/program_rows.h"

#include <iterator>

namespace qrv {

namespace {

constexpr ProgramRow kRows[] = {
    {ProgramKind::Utilities,
     "QRVUTL",
     HandOffLines::kLineOne,
     true,
     {.pickListHint = true,
      .newNoteFile = true,
      .abortedEnd = "  [ENTER]",
      .labelEnd = "   [ENTER]",
      .errorWaitsForKey = true}},
    {ProgramKind::Reports,
     "QRVRPT",
     HandOffLines::kLineOne,
     true,
     {.frameKeyLine =
          "               F1=Help                       Esc=Exit                        ",
      .abortedEnd = "  [ENTER]",
      .labelEnd = "  [ENTER]",
      .errorWaitsForKey = true}},
    {ProgramKind::Import, "QRVIMPRT", HandOffLines::kWithImportFile, false, {.labelEnd = " "}},
    {ProgramKind::Main,
     "QRV",
     HandOffLines::kLineOne,
     true,
     {.abortedEnd = "  [ENTER]", .labelEnd = "   [ENTER]", .errorWaitsForKey = true}},
};

// A row stands at the place of its kind.
constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].kind != static_cast<ProgramKind>(i)) return false;
  }
  // The loop alone would pass a table whose last row is gone: three matching rows against Main + 1
  // = 4 fail here. This relies on Main staying the last kind.
  return std::size(kRows) == static_cast<std::size_t>(ProgramKind::Main) + 1;
}
static_assert(InKindOrder());

}  // namespace

const ProgramRow& RowOf(ProgramKind kind) { return kRows[static_cast<std::size_t>(kind)]; }

}  // namespace qrv
