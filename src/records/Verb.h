/*
 * Pairs a verb's id with its display text, both optional.
 */
#pragma once

#include "records/LanguageMap.h"

#include <optional>
#include <string>

namespace velmora {

struct Verb {
  std::optional<std::string> id;
  std::optional<LanguageMap> display;
};

} // namespace velmora
