#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/datetime.h"

namespace rr {

// The program's command line, checked.
struct AppOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
  std::string dataDir;  // empty: the default data folder
  std::optional<DateTime> now;
  std::vector<std::pair<std::string, std::string>> settings;  // --set key=value, in order
  std::string script;
  std::string screenshot;
  std::string lang;
  std::string frameLog;
};

// Nothing, with *error saying what is wrong, for an unknown option, a missing value or a value
// that does not parse. args excludes the program name.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string* error);

const char* UsageText();

}  // namespace rr
