#pragma once
// The scratch files the viewers show from, in the league folder. Their
// names are the league's own (data/league_files.h): no report or setting
// may be written under them.

namespace qrv {

// The file a report for the screen is written to and shown from. It has an
// extension so that it can never be a program installed in the folder.
inline constexpr char kReportScratchName[] = "QRVRPT.TMP";
// The file a help text is copied to on its way to the viewer.
inline constexpr char kHelpScratchName[] = "QRVHELP";

}  // namespace qrv
