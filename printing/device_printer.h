#pragma once
// Printers that take the bytes at once: a device node (dev:PATH), and a
// file standing in for the printer (file:PATH or a file name), which is
// written whole unless it names a character device (/dev/full, a serial
// line), written in place as a node is. A write failure says how many
// bytes went out and is a printer condition (printer_errors.h) the user can
// put right, after which the rest follows.

#include <memory>
#include <string>

#include "printing/output_device.h"

namespace qrv {

// A character device node. One that is missing or not ready is asked about
// again at each write (a USB printer switched off has no node); one that is
// no printer (a regular file, a pipe) is refused with 54. nullptr with
// errorNumber set when refused.
std::unique_ptr<OutputDevice> OpenDevicePrinter(const std::string& path, int& errorNumber);

// A file standing in for the printer, replaced as a directory entry, so a
// hard link of its name to a file elsewhere never takes the report there.
// A symbolic link is refused (70), a pipe or a folder too (54).
std::unique_ptr<OutputDevice> OpenPrinterFile(const std::string& path, int& errorNumber);

}  // namespace qrv
