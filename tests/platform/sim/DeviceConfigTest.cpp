/*
 * Checks how a JSON device description becomes a DeviceConfig and how UTC time strings become time
 * points. ParseDeviceConfig is given a full description, an empty one and a table of bad ones; it
 * fills the config it is handed, or returns false with a message that starts with the path of the
 * field at fault. Expected times come from the Utc helper, which uses calendar types and not the
 * parser, so ParseUtc is compared with an independent result.
 */
#include "platform/sim/DeviceConfig.h"

#include "platform/sim/UtcTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velmora::sim {
namespace {

using platform::PermissionState;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Goes through sys_days, which counts days in UTC, so the time zone of the machine running the
// tests has no effect. Seconds and fractions are added by the caller, as in Utc(2024, 2, 29, 23,
// 59) + 59s.
std::chrono::system_clock::time_point Utc(int y, unsigned m, unsigned d, int hour, int minute = 0) {
  return std::chrono::sys_days{std::chrono::year{y} / m / d} + std::chrono::hours{hour} +
         std::chrono::minutes{minute};
}

TEST(DeviceConfigTest, ParsesEveryFieldAndKeepsWhatIsLeftOut) {
  DeviceConfig config;
  std::string error;
  auto device = nlohmann::json::parse(R"({
    "screen": [720, 1600], "dpi": 320.5, "fps": 30, "fov": 55, "utc": "2027-01-02T03:04:00Z",
    "network": false, "version": "1.2.0", "cloud": "unavailable", "platform": "Quest", "xr_device": "Quest 3",
    "sign_in": "cancelled", "cloud_anchors": {"host": "ErrorNotAuthorized", "resolve": "timeout"},
    "network_latency_ms": 120, "network_mbps": 2.5, "seed": 77,
    "permissions": { "android.permission.CAMERA": "should-ask", "android.permission.WRITE_EXTERNAL_STORAGE": "denied" } })");
  ASSERT_TRUE(ParseDeviceConfig(device, config, error)) << error;
  EXPECT_EQ(config.screenWidth, 720);
  EXPECT_EQ(config.screenHeight, 1600);
  EXPECT_FLOAT_EQ(config.dpi, 320.5f);
  EXPECT_EQ(config.fps, 30);
  EXPECT_FLOAT_EQ(config.fov, 55.0f);
  EXPECT_EQ(config.utc, Utc(2027, 1, 2, 3, 4));
  EXPECT_FALSE(config.network);
  EXPECT_EQ(config.version, "1.2.0");
  EXPECT_FALSE(config.cloudAvailable);
  EXPECT_EQ(config.platform, "Quest");
  EXPECT_EQ(config.xrDevice, "Quest 3");
  EXPECT_EQ(config.signIn, SignInAnswer::Cancelled);
  // An error state's name gives the kind Fail together with that error, while "timeout" is a kind
  // of its own, so the two answers are checked differently.
  EXPECT_EQ(config.hostAnswer.kind, CloudAnchorAnswer::Kind::Fail);
  EXPECT_EQ(config.hostAnswer.error, platform::CloudAnchorState::ErrorNotAuthorized);
  EXPECT_EQ(config.resolveAnswer.kind, CloudAnchorAnswer::Kind::Timeout);
  EXPECT_DOUBLE_EQ(config.networkLatencyMs, 120.0);
  EXPECT_DOUBLE_EQ(config.networkMbps, 2.5);
  EXPECT_EQ(config.seed, 77u);
  EXPECT_EQ(config.permissions.at("android.permission.CAMERA"), PermissionState::ShouldAsk);
  EXPECT_EQ(config.permissions.at("android.permission.WRITE_EXTERNAL_STORAGE"), PermissionState::Denied);
  // Permissions not mentioned keep their defaults.
  EXPECT_EQ(config.permissions.at("android.permission.RECORD_AUDIO"), PermissionState::ShouldAsk);

  // A new object is needed because the first config now holds parsed values. An empty description
  // is valid, and the values below are the defaults that other tests build on, such as the 1080 x
  // 2400 screen.
  DeviceConfig defaults;
  ASSERT_TRUE(ParseDeviceConfig(nlohmann::json::object(), defaults, error));
  EXPECT_EQ(defaults.screenWidth, 1080);
  EXPECT_EQ(defaults.screenHeight, 2400);
  EXPECT_EQ(defaults.fps, 60);
  EXPECT_EQ(defaults.utc, Utc(2026, 12, 23, 10));
  EXPECT_TRUE(defaults.network);
  EXPECT_TRUE(defaults.cloudAvailable);
  EXPECT_EQ(defaults.signIn, SignInAnswer::Ok);
  EXPECT_EQ(defaults.hostAnswer.kind, CloudAnchorAnswer::Kind::Ok);
  EXPECT_EQ(defaults.resolveAnswer.kind, CloudAnchorAnswer::Kind::Ok);
  EXPECT_EQ(defaults.platform, "Android");
  EXPECT_EQ(defaults.xrDevice, "") << "no XR device";
  EXPECT_DOUBLE_EQ(defaults.networkLatencyMs, 40.0);
  EXPECT_DOUBLE_EQ(defaults.networkMbps, 20.0);
  EXPECT_EQ(defaults.seed, 1u);
  EXPECT_EQ(defaults.permissions.at("android.permission.CAMERA"), PermissionState::Granted);
}

TEST(DeviceConfigTest, BadFieldsAreNamedAndLeaveTheConfigUnchanged) {
  // The expected text is searched for inside the message, so a row may give the full wording or
  // just the field's path.
  struct Case {
    const char* json;
    const char* expected;
  };
  // Several rows sit on a limit: a dpi of 0, a field of view of 180 and a bandwidth of 0 are
  // refused, and 59.9 frames per second is an error and not rounded to 60. 30 February fails as a
  // date, and an offset of +01:00 fails because times must be given in UTC. "Success" is refused
  // as an anchor answer, since apart from "ok" and "timeout" only error states are accepted.
  const Case cases[] = {
      {R"({"screen": [1080, 2400], "scren": [1, 2]})", "device: unknown field \"scren\""},
      {R"({"screen": [1080]})", "device.screen: expected [width, height]"},
      {R"({"screen": [1080, -5]})", "device.screen: expected a positive integer, found -5"},
      {R"({"fps": "60"})", "device.fps: expected a positive integer, found \"60\""},
      {R"({"fps": 0})", "device.fps"},
      {R"({"fps": 59.9})", "device.fps"},
      {R"({"dpi": 0})", "device.dpi"},
      {R"({"fov": 180})", "device.fov"},
      {R"({"utc": "2026-02-30T10:00:00Z"})", "device.utc"},
      {R"({"utc": "2026-12-23T10:00:00+01:00"})", "device.utc"},
      {R"({"utc": 1767000000})", "device.utc"},
      {R"({"network": "yes"})", "device.network: expected true or false"},
      {R"({"version": 1})", "device.version: expected a string"},
      {R"({"cloud": "maybe"})", "device.cloud"},
      {R"({"sign_in": "failed"})", "device.sign_in"},
      {R"({"sign_in": true})", "device.sign_in"},
      {R"({"platform": ""})", "device.platform: expected the platform's name"},
      {R"({"xr_device": true})", "device.xr_device: expected a string"},
      {R"({"permissions": ["android.permission.CAMERA"]})", "device.permissions: expected an object"},
      {R"({"permissions": {"android.permission.CAMERA": "yes"}})",
       "device.permissions: \"android.permission.CAMERA\": expected \"granted\", \"denied\" or "
       "\"should-ask\""},
      {R"({"network_latency_ms": -1})", "device.network_latency_ms: expected milliseconds"},
      {R"({"network_mbps": 0})", "device.network_mbps: expected megabits per second above 0"},
      {R"({"seed": -3})", "device.seed: expected a whole number"},
      {R"({"seed": 1.5})", "device.seed"},
      {R"([1080, 2400])", "device: expected an object"},
      {R"({"cloud_anchors": "timeout"})", "device.cloud_anchors: expected an object"},
      {R"({"cloud_anchors": {"hots": "ok"}})",
       "device.cloud_anchors: unknown field \"hots\" (host or resolve)"},
      {R"({"cloud_anchors": {"host": "ErrorNotAuthorised"}})",
       "device.cloud_anchors: host: expected \"ok\", \"timeout\" or an error state (ErrorInternal, "
       "ErrorNotAuthorized, ErrorResourceExhausted, ErrorHostingDatastoreProcessing, "
       "ErrorHostingServiceUnavailable, ErrorResolvingServiceUnavailable, ErrorCloudIdNotFound, "
       "ErrorTimeout), "
       "found \"ErrorNotAuthorised\""},
      {R"({"cloud_anchors": {"resolve": "Success"}})", "device.cloud_anchors: resolve: expected"},
      {R"({"cloud_anchors": {"resolve": 3}})", "device.cloud_anchors: resolve: expected"},
  };
  for (const auto& c : cases) {
    // The rows share the same checks, so the trace adds the JSON to a failure to show which row it
    // came from.
    SCOPED_TRACE(c.json);
    DeviceConfig config;
    // Declared inside the loop, so a message left by an earlier row cannot satisfy a later one.
    std::string error;
    EXPECT_FALSE(ParseDeviceConfig(nlohmann::json::parse(c.json), config, error));
    EXPECT_THAT(error, HasSubstr(c.expected));
    // Width and frame rate stand for the whole config here. For the row with "fps": 0, for
    // example, the rate must still read 60.
    EXPECT_EQ(config.screenWidth, 1080);
    EXPECT_EQ(config.fps, 60);
  }
}

TEST(UtcTimeTest, ParsesUtcWithOptionalFraction) {
  // The system clock counts from this instant, so the parsed value must equal a zero time point.
  EXPECT_EQ(ParseUtc("1970-01-01T00:00:00Z"), std::chrono::system_clock::time_point{});
  // 2024 is a leap year, so 29 February is accepted and the seconds are kept.
  EXPECT_EQ(ParseUtc("2024-02-29T23:59:59Z"), Utc(2024, 2, 29, 23, 59) + 59s);
  // The digits after the dot are a decimal fraction: .25 is 250 ms and not 25.
  EXPECT_EQ(ParseUtc("2026-12-23T10:00:00.25Z"), Utc(2026, 12, 23, 10) + 250ms);
  // Each string breaks one rule: a space in place of the T, no Z at the end, hour 24, month 13, a
  // dot without digits, and text after the Z.
  for (const char* bad : {"2026-12-23 10:00:00Z", "2026-12-23T10:00:00", "2026-12-23T24:00:00Z",
                          "2026-13-01T10:00:00Z", "2026-12-23T10:00:00.Z", "2026-12-23T10:00:00Zjunk"}) {
    EXPECT_FALSE(ParseUtc(bad)) << bad;
  }
}

} // namespace
} // namespace velmora::sim
