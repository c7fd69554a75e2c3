/*
 * Reads device settings from a JSON object into a DeviceConfig and refuses whatever it does not
 * know or cannot fit. ParseDeviceConfig looks up each field in the table from Readers; the reader
 * found there checks the value, stores it in a working copy or says what it expected. Messages
 * gain context on the way out, as each caller puts the field's name in front. The caller's config
 * is replaced only after every field has been read, and fields absent from the JSON keep the
 * values it came with.
 */
#include "platform/sim/DeviceConfig.h"

#include "platform/sim/UtcTime.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>

namespace velmora::sim {
namespace {

using nlohmann::json;

// Reads one field into the config being built; false with `error` set when the value does not fit.
using FieldReader = std::function<bool(const json& value, DeviceConfig& config, std::string& error)>;

// Ends an error message with the offending value as compact JSON. Invalid UTF-8 is replaced rather
// than left to throw, so a bad string still ends in a message instead of an exception.
std::string Found(const json& value) {
  return ", found " + value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The range is checked on the JSON value, before the conversion to int could wrap it: 4294967297
// is refused instead of turning into 1. A number written with a fraction, such as 60.0, is no
// integer here and is refused too.
bool ReadPositiveInt(const json& value, int& out, std::string& error) {
  if (!value.is_number_integer() || value < 1 || value > std::numeric_limits<int>::max()) {
    error = "expected a positive integer" + Found(value);
    return false;
  }
  out = value.get<int>();
  return true;
}

// Both ends are excluded: with a `max` of 180, 179.5 passes and 180 does not. The negated
// comparison also refuses NaN, for which every ordering test is false. The message prints `max` as
// an int, so it should be a whole number.
bool ReadPositiveNumber(const json& value, float max, float& out, std::string& error) {
  if (!value.is_number() || !(value.get<double>() > 0.0) || value.get<double>() >= max) {
    error = "expected a number above 0 and below " + std::to_string(static_cast<int>(max)) + Found(value);
    return false;
  }
  out = value.get<float>();
  return true;
}

// Accepts an empty string; a field that needs some text has to check for that itself, as
// "platform" does.
bool ReadString(const json& value, std::string& out, std::string& error) {
  if (!value.is_string()) {
    error = "expected a string" + Found(value);
    return false;
  }
  out = value.get<std::string>();
  return true;
}

// "ok", "timeout" or the name of an error state.
bool ReadCloudAnchorAnswer(const json& value, CloudAnchorAnswer& out, std::string& error) {
  using platform::CloudAnchorState;
  // Grows by one name per turn of the loop, so if nothing matches, the message lists every
  // accepted state.
  std::string expected = "expected \"ok\", \"timeout\" or an error state (";
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  // Every state but Success, in declaration order.
  constexpr int first = static_cast<int>(CloudAnchorState::ErrorInternal);
  // Relies on the error states having consecutive values from ErrorInternal to ErrorTimeout; a
  // state declared outside that range would be neither accepted nor listed.
  for (int i = first; i <= static_cast<int>(CloudAnchorState::ErrorTimeout); ++i) {
    const auto state = static_cast<CloudAnchorState>(i);
    if (value.is_string() && text == platform::ToString(state)) {
      out = {CloudAnchorAnswer::Kind::Fail, state};
      return true;
    }
    expected += (i > first ? ", " : "") + std::string(platform::ToString(state));
  }
  // A JSON value equals a literal only if it is a string with the same text, so other types fall
  // through to the error.
  if (value == "ok" || value == "timeout") {
    out = {value == "ok" ? CloudAnchorAnswer::Kind::Ok : CloudAnchorAnswer::Kind::Timeout};
    return true;
  }
  error = expected + ")" + Found(value);
  return false;
}

// "host" and "resolve" are both optional, and one that is left out keeps its present answer. On an
// error the other may already be stored, which is why `config` has to be a copy the caller can
// throw away.
bool ReadCloudAnchorAnswers(const json& value, DeviceConfig& config, std::string& error) {
  if (!value.is_object()) {
    error = "expected an object {\"host\": ..., \"resolve\": ...}" + Found(value);
    return false;
  }
  for (const auto& [request, answer] : value.items()) {
    CloudAnchorAnswer* slot = request == "host"      ? &config.hostAnswer
                              : request == "resolve" ? &config.resolveAnswer
                                                     : nullptr;
    if (!slot) {
      error = "unknown field \"" + request + "\" (host or resolve)";
      return false;
    }
    std::string wrong;
    if (!ReadCloudAnchorAnswer(answer, *slot, wrong)) {
      // The request's name goes in front, so the full message starts like "device.cloud_anchors:
      // host: expected".
      error = request + ": " + wrong;
      return false;
    }
  }
  return true;
}

// The table of accepted fields, built on the first call and shared afterwards. A new field needs
// only an entry here. Readers may store part of a value before failing, since they write to the
// working copy of ParseDeviceConfig.
const std::map<std::string, FieldReader, std::less<>>& Readers() {
  static const std::map<std::string, FieldReader, std::less<>> readers = {
      {"screen",
       [](const json& v, DeviceConfig& c, std::string& e) {
         if (!v.is_array() || v.size() != 2) {
           e = "expected [width, height] in pixels" + Found(v);
           return false;
         }
         // Stops at the first bad number: [1080, 0] stores the width, then fails with "expected a
         // positive integer, found 0".
         return ReadPositiveInt(v[0], c.screenWidth, e) && ReadPositiveInt(v[1], c.screenHeight, e);
       }},
      {"dpi",
       [](const json& v, DeviceConfig& c, std::string& e) { return ReadPositiveNumber(v, 10000, c.dpi, e); }},
      {"fps", [](const json& v, DeviceConfig& c, std::string& e) { return ReadPositiveInt(v, c.fps, e); }},
      {"fov",
       [](const json& v, DeviceConfig& c, std::string& e) { return ReadPositiveNumber(v, 180, c.fov, e); }},
      {"utc",
       [](const json& v, DeviceConfig& c, std::string& e) {
         auto time = v.is_string() ? ParseUtc(v.get<std::string>()) : std::nullopt;
         if (!time) {
           e = "expected a UTC time like \"2026-12-23T10:00:00Z\"" + Found(v);
           return false;
         }
         c.utc = *time;
         return true;
       }},
      {"network",
       [](const json& v, DeviceConfig& c, std::string& e) {
         if (!v.is_boolean()) {
           e = "expected true or false" + Found(v);
           return false;
         }
         c.network = v.get<bool>();
         return true;
       }},
      {"marker_noise",
       [](const json& v, DeviceConfig& c, std::string& e) {
         if (!v.is_boolean()) {
           e = "expected true or false" + Found(v);
           return false;
         }
         c.markerNoise = v.get<bool>();
         return true;
       }},
      {"version", [](const json& v, DeviceConfig& c, std::string& e) { return ReadString(v, c.version, e); }},
      {"platform",
       [](const json& v, DeviceConfig& c, std::string& e) {
         if (!ReadString(v, c.platform, e))
           return false;
         // ReadString accepts an empty name and has already stored it, so it is turned away here.
         if (!c.platform.empty())
           return true;
         e = "expected the platform's name";
         return false;
       }},
      {"xr_device",
       [](const json& v, DeviceConfig& c, std::string& e) { return ReadString(v, c.xrDevice, e); }},
      {"microphone",
       [](const json& v, DeviceConfig& c, std::string& e) {
         std::string file;
         if (!ReadString(v, file, e))
           return false;
         // Stored without opening the file, so a wrong path goes unnoticed at this point.
         c.microphoneFile = file;
         return true;
       }},
      {"gallery",
       [](const json& v, DeviceConfig& c, std::string& e) {
         // Comparing the JSON value directly also refuses numbers, booleans and null, as none of
         // them equals a string.
         if (v != "writable" && v != "unwritable") {
           e = "expected \"writable\" or \"unwritable\"" + Found(v);
           return false;
         }
         c.galleryWritable = v == "writable";
         return true;
       }},
      {"cloud",
       [](const json& v, DeviceConfig& c, std::string& e) {
         if (v != "available" && v != "unavailable") {
           e = "expected \"available\" or \"unavailable\"" + Found(v);
           return false;
         }
         c.cloudAvailable = v == "available";
         return true;
       }},
      {"sign_in",
       [](const json& v, DeviceConfig& c, std::string& e) {
         static const std::map<std::string, SignInAnswer, std::less<>> answers = {
             {"ok", SignInAnswer::Ok},
             {"cancelled", SignInAnswer::Cancelled},
             {"error", SignInAnswer::Error}};
         // A value that is not a string ends in the same error as an unknown word. The match is
         // exact, so "OK" is refused.
         auto it = v.is_string() ? answers.find(v.get<std::string>()) : answers.end();
         if (it == answers.end()) {
           e = "expected \"ok\", \"cancelled\" or \"error\"" + Found(v);
           return false;
         }
         c.signIn = it->second;
         return true;
       }},
      {"cloud_anchors", ReadCloudAnchorAnswers},
      {"network_latency_ms",
       [](const json& v, DeviceConfig& c, std::string& e) {
         // Unlike ReadPositiveNumber, this takes both ends: 0 and 60000 are valid.
         if (!v.is_number() || !(v.get<double>() >= 0.0) || v.get<double>() > 60000.0) {
           e = "expected milliseconds from 0 to 60000" + Found(v);
           return false;
         }
         c.networkLatencyMs = v.get<double>();
         return true;
       }},
      {"network_mbps",
       [](const json& v, DeviceConfig& c, std::string& e) {
         // Here 0 is refused while the upper limit itself is accepted.
         if (!v.is_number() || !(v.get<double>() > 0.0) || v.get<double>() > 1e6) {
           e = "expected megabits per second above 0, at most 1000000" + Found(v);
           return false;
         }
         c.networkMbps = v.get<double>();
         return true;
       }},
      {"seed",
       [](const json& v, DeviceConfig& c, std::string& e) {
         // The JSON parser stores whole numbers without a minus sign as unsigned, so the full
         // 64-bit range passes while -1 and 1.0 do not. A value built in code from a signed int is
         // refused even when it is positive.
         if (!v.is_number_unsigned()) {
           e = "expected a whole number from 0" + Found(v);
           return false;
         }
         c.seed = v.get<std::uint64_t>();
         return true;
       }},
      {"permissions",
       [](const json& v, DeviceConfig& c, std::string& e) {
         if (!v.is_object()) {
           e = "expected an object of permission name -> state" + Found(v);
           return false;
         }
         // Merges into the permissions already there: a listed name is added or overwritten, the
         // others stay. Names are not checked, only their states.
         for (const auto& [name, state] : v.items()) {
           auto parsed =
               state.is_string() ? platform::ParsePermissionState(state.get<std::string>()) : std::nullopt;
           if (!parsed) {
             e = "\"" + name + "\": expected \"granted\", \"denied\" or \"should-ask\"" + Found(state);
             return false;
           }
           c.permissions[name] = *parsed;
         }
         return true;
       }},
  };
  return readers;
}

} // namespace

// All or nothing: on failure `config` is untouched and `error` names the field, as in "device.fps:
// expected a positive integer, found 0".
bool ParseDeviceConfig(const json& device, DeviceConfig& config, std::string& error) {
  if (!device.is_object()) {
    error = "device: expected an object" + Found(device);
    return false;
  }
  DeviceConfig parsed = config;
  // The library's default object type keeps its keys sorted, so among several bad fields the
  // alphabetically first is reported, "dpi" before "screen", whatever their order in the text.
  for (const auto& [field, value] : device.items()) {
    auto reader = Readers().find(field);
    if (reader == Readers().end()) {
      error = "device: unknown field \"" + field + "\"";
      return false;
    }
    std::string fieldError;
    if (!reader->second(value, parsed, fieldError)) {
      error = "device." + field + ": " + fieldError;
      return false;
    }
  }
  config = std::move(parsed);
  return true;
}

} // namespace velmora::sim
