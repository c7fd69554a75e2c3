#pragma once

#include "records/Extension.h"

#include <optional>
#include <string>

namespace velmora {

// A score is written only when all four numbers are set: a store reads a missing min or max as 0.
struct Score {
  std::optional<double> scaled;
  std::optional<double> raw;
  std::optional<double> min;
  std::optional<double> max;

  bool Complete() const { return scaled && raw && min && max; }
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
