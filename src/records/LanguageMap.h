#pragma once

#include <optional>
#include <string>

namespace velmora {

// A text by language; only American English is used.
struct LanguageMap {
  std::optional<std::string> enUS; // JSON "en-US"
};

} // namespace velmora
