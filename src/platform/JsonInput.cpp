/*
 * Turns outside JSON into parsed values, checking the limits before the parser runs. ReadJsonInput
 * gathers a file's bytes and hands them to ParseJsonInput, which tests the size, then the nesting
 * through a linear scan, and only then parses. Each failing stage writes `error` and returns
 * nullopt; on success `error` keeps what the caller passed in.
 */
#include "platform/JsonInput.h"

#include "platform/JsonSyntaxError.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velmora::platform {

int JsonNestingDepth(std::string_view text, bool allowComments, int stopAt) {
  int depth = 0;
  int deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets inside a string are text, not nesting: "[[" in quotes adds no depth.
    if (c == '"') {
      // Skip the string, escapes included; an unterminated one is the parser's to report.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\')
          ++i;
    } else if (allowComments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n')
        ++i;
    } else if (allowComments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const auto end = text.find("*/", i + 2);
      // Lands on the closing '/', which the loop's ++i then steps over; an unterminated comment
      // ends the scan.
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) {
        deepest = depth;
        // Depth grows by one at a time, so an early return is stopAt + 1: with 256 it gives 257,
        // enough for the caller's comparison.
        if (deepest > stopAt)
          return deepest;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closers must not take depth below zero, or later openers would be undercounted:
      // "]][[" still counts 2.
      --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseJsonInput(std::string_view text, const JsonLimits& limits,
                                             std::string& error) {
  if (text.size() > limits.maxBytes) {
    error = "too large: " + std::to_string(text.size()) + " bytes, at most " +
            std::to_string(limits.maxBytes) + " are read";
    return std::nullopt;
  }
  if (JsonNestingDepth(text, limits.allowComments, limits.maxDepth) > limits.maxDepth) {
    error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, limits.allowComments);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers too large for a double both end here, said the same way.
    error = DescribeJsonSyntaxError(e);
    return std::nullopt;
  }
}

std::optional<nlohmann::json> ReadJsonInput(const std::filesystem::path& file, const JsonLimits& limits,
                                            std::string& error) {
  std::error_code code;
  const auto status = std::filesystem::status(file, code);
  if (std::filesystem::is_directory(status)) {
    error = "is a folder, not a file";
    return std::nullopt;
  }
  // A missing path passes this test and is reported by the failed open below.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = "is not a regular file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  // Read in pieces, so an oversized file is refused without reading all of it and a small one costs only
  // its own size.
  std::string text;
  std::array<char, 64 * 1024> piece;
  // The last, short read fails but still leaves bytes in gcount: 70000 bytes arrive as 65536, then
  // 4464, then 0 ends the loop.
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > limits.maxBytes) {
      error = "too large: more than " + std::to_string(limits.maxBytes) + " bytes";
      return std::nullopt;
    }
  }
  return ParseJsonInput(text, limits, error);
}

} // namespace velmora::platform
