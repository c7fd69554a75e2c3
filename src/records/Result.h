#pragma once

#include "records/Extension.h"

#include <optional>
#include <string>

namespace velmora {

struct Score {
  double scaled = 0.0;
  double raw = 0.0;
  double min = 0.0;
  double max = 0.0;
};

struct Result {
  std::optional<Score> score;
  bool success = false;
  bool completion = false;
  std::optional<std::string> response;
  std::optional<std::string> duration;
  std::optional<Extension> extensions;
};

} // namespace velmora
