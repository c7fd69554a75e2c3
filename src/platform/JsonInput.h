#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// How much of an outside document is read: text longer than maxBytes or nested deeper than maxDepth is
// refused before it is parsed, so neither memory nor the stack of the recursive copies of a parsed value
// depends on what a user or a server sends.
struct JsonLimits {
  std::size_t maxBytes = 1 << 20;
  int maxDepth = 256;
  bool allowComments = false;
};

// Parses JSON that came from outside the program. Every failure (a syntax error, a number out of the range
// of a double, text too long or too deep) returns nullopt and a sentence in `error` ("JSON syntax error at
// line 1, column 6: ..."); nothing throws.
std::optional<nlohmann::json> ParseJsonInput(std::string_view text, const JsonLimits& limits,
                                             std::string& error);

// Reads and parses a whole file; `error` is prefixed by nothing, so callers name the file as they do for
// their other errors. A path that is not a regular file is refused with what it is.
std::optional<nlohmann::json> ReadJsonInput(const std::filesystem::path& file, const JsonLimits& limits,
                                            std::string& error);

// The deepest nesting of arrays and objects in `text`, counted without parsing; stops counting past `stopAt`.
int JsonNestingDepth(std::string_view text, bool allowComments, int stopAt);

} // namespace velmora::platform
