#pragma once
// How the printing layer reads its settings from the environment (printer
// bindings, paper), passed in so a test can give its own.

#include <functional>
#include <optional>
#include <string>

namespace qrv {

// Reads an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// The process environment (getenv).
std::optional<std::string> ProcessEnvironment(const std::string& name);

}  // namespace qrv
