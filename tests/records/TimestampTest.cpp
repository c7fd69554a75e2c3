/*
 * Pins the text that FormatTimestamp gives for fixed times, then shows that Serialize reads the
 * clock anew on each call, by placing two serialisations between two clock readings and comparing
 * the strings.
 */
#include "records/Timestamp.h"

#include "records/Statement.h"
#include "records/StatementJson.h"

#include "StatementText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>

namespace velmora {
namespace {

using nlohmann::ordered_json;
using ::testing::MatchesRegex;
using testing::TimestampPattern;
using testing::WithoutTimestamp;

TEST(TimestampTest, FormatsUtcWithSevenFractionalDigits) {
  using namespace std::chrono;
  // Digits past the seventh are cut, not rounded: 123456789 ns gives .1234567, and 999999999 ns
  // stays .9999999 instead of carrying into the year 2000. The 1969 row covers a negative count
  // from the epoch.
  const struct {
    sys_time<nanoseconds> time;
    const char* expected;
  } cases[] = {
      {sys_days{2024y / March / 5} + 7h + 8min + 9s + 123456789ns, "2024-03-05T07:08:09.1234567Z"},
      {sys_days{1999y / December / 31} + 23h + 59min + 59s + 999999999ns, "1999-12-31T23:59:59.9999999Z"},
      {sys_days{2000y / January / 1}, "2000-01-01T00:00:00.0000000Z"},
      {sys_days{1969y / July / 20} + 20h + 17min + 100ns, "1969-07-20T20:17:00.0000001Z"},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(FormatTimestamp(time_point_cast<system_clock::duration>(entry.time)), entry.expected);
  }
}

TEST(TimestampTest, EachSerialisationStampsItsOwnTime) {
  Statement<Agent, Activity> statement;
  statement.actor = Agent{"Ada", "mailto:ada@example.org", std::nullopt, std::nullopt};
  const std::string before = FormatTimestamp(std::chrono::system_clock::now());
  // The pauses let the clock move on, so that the strict comparisons below cannot meet equal
  // stamps.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::string first = ordered_json::parse(statement.Serialize())["timestamp"];
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::string second = ordered_json::parse(statement.Serialize())["timestamp"];
  const std::string after = FormatTimestamp(std::chrono::system_clock::now());

  EXPECT_THAT(first, MatchesRegex(TimestampPattern));
  EXPECT_THAT(second, MatchesRegex(TimestampPattern));
  EXPECT_NE(first, second);
  // The fixed-width format sorts like the time it names: both lie between the clock readings around them.
  EXPECT_LT(before, first);
  EXPECT_LT(first, second);
  // No pause comes before the last reading, so equality is allowed.
  EXPECT_LE(second, after);
  // Serialize also leaves its latest stamp in the statement.
  EXPECT_EQ(statement.timestamp, second);
}

} // namespace
} // namespace velmora
