#pragma once

#include "platform/CloudAnchors.h"
#include "platform/Permissions.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace velmora::sim {

// How the simulated cloud answers the application's sign-in: "ok", "cancelled" or "error".
enum class SignInAnswer { Ok, Cancelled, Error };

// How the simulated cloud-anchor service answers one kind of request: as the service would ("ok"), never
// ("timeout": no answer until the request is cancelled), or always with one error state (its name,
// "ErrorNotAuthorized" ...).
struct CloudAnchorAnswer {
  enum class Kind { Ok, Timeout, Fail };
  Kind kind = Kind::Ok;
  platform::CloudAnchorState error = platform::CloudAnchorState::ErrorInternal; // when Fail
};

// What the simulated device is: the scenario's "device" block plus where its storage lives.
struct DeviceConfig {
  int screenWidth = 1080;
  int screenHeight = 2400;
  float dpi = 420.0f;
  int fps = 60;
  float fov = 60.0f; // vertical field of view of the camera, degrees
  std::chrono::system_clock::time_point utc =
      std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10};
  bool network = true;
  std::string version = "1.0.0";
  std::string packageName = "com.velmora.app";
  std::string platform = "Android"; // what the learning records name as the platform
  std::string xrDevice;             // the loaded head-mounted XR device; empty: none
  bool cloudAvailable = true;       // the answer of the cloud services' dependency check
  SignInAnswer signIn = SignInAnswer::Ok;
  CloudAnchorAnswer hostAnswer;    // "cloud_anchors": {"host": ...}
  CloudAnchorAnswer resolveAnswer; // "cloud_anchors": {"resolve": ...}
  // The network of virtual time: a transfer of N bytes takes latency + N * 8 / (mbps * 10^6) seconds.
  double networkLatencyMs = 40.0;
  double networkMbps = 20.0;
  std::uint64_t seed = 1;   // of the device's random generator
  bool markerNoise = false; // tracked markers jitter by a few millimetres, as on a phone
  // What the microphone hears: a sound file (WAV, Ogg, FLAC; relative to the content folder), or empty
  // for a 440 Hz tone.
  std::filesystem::path microphoneFile;
  bool galleryWritable = true; // false: every gallery save fails, as on a full or broken store
  std::map<std::string, platform::PermissionState, std::less<>> permissions = {
      {std::string(platform::CameraPermission), platform::PermissionState::Granted},
      {std::string(platform::MicrophonePermission), platform::PermissionState::ShouldAsk}};
  // Empty: a fresh temporary folder (a new installation) that is removed afterwards.
  std::filesystem::path folder;
};

// Applies a scenario's "device" object over `config`: fields it leaves out keep their values, and its
// "permissions" entries are set one by one over the default ones. On a wrong type, a bad value or an
// unknown field returns false with a message naming the field (e.g. "device.fps: ...") and leaves
// `config` unchanged.
bool ParseDeviceConfig(const nlohmann::json& device, DeviceConfig& config, std::string& error);

} // namespace velmora::sim
