#pragma once
// Everything QRVSTATS refuses (a missing or damaged file, a column the data
// lacks, a week without plays) travels as one exception whose text is the
// message the commissioner reads; main prints it and writes nothing.

#include <stdexcept>
#include <string>

namespace qrv::stats {

class StatsError : public std::runtime_error {
 public:
  explicit StatsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qrv::stats
