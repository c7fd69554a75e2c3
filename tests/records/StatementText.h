#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace velmora::testing {

// The statement timestamp: UTC, seven fractional digits, "Z".
inline constexpr const char* TimestampPattern =
    "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{7}Z";

// Parses a serialised statement, checks and removes its timestamp, and returns the rest as JSON text
// in the order it was written.
inline std::string WithoutTimestamp(const std::string& text) {
  auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!json.is_object()) {
    ADD_FAILURE() << "not a JSON object: " << text;
    return {};
  }
  EXPECT_TRUE(json.contains("timestamp"));
  EXPECT_THAT(json.value("timestamp", ""), ::testing::MatchesRegex(TimestampPattern));
  json.erase("timestamp");
  return json.dump();
}

} // namespace velmora::testing
