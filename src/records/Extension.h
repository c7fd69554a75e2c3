#pragma once

#include "records/Location.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct VRSubsystems {
  bool running = false; // an XR display subsystem is running
};

struct VRSettings {
  std::optional<std::string> loadedDeviceName; // empty when no XR device is loaded
};

struct PlatformSettings {
  std::optional<std::string> platform; // the platform the application runs on
};

// Device metadata of a statement. Each member is written under its IRI as the JSON name.
struct Extension {
  // The IRIs name the documentation page of what each member describes.
  static constexpr std::string_view VrSubsystemIri = "https://velmora.app/docs/platform/xr-display-subsystem";
  static constexpr std::string_view VrSettingsIri = "https://velmora.app/docs/platform/xr-settings";
  static constexpr std::string_view PlatformSettingsIri =
      "https://velmora.app/docs/platform/application-platform";
  static constexpr std::string_view LocationIri = "https://velmora.app/docs/platform/ip-geolocation";

  std::optional<VRSubsystems> vrSubsystemMetadata;
  std::optional<VRSettings> vrSettingsMetadata;
  std::optional<PlatformSettings> platformSettingsMetadata;
  std::optional<Location> location;
};

} // namespace velmora
