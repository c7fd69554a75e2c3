#pragma once

#include "support/LaunchFixture.h"

namespace velmora::testing {

// The whole main scene on a fresh simulated device that films the living room, so the AR session, its
// camera request and the AR camera are there. Launch again for another device configuration.
class RoomAppFixture : public LaunchFixture {
protected:
  void SetUp() override { Launch(sim::DeviceConfig{}); }

  void Launch(sim::DeviceConfig config) {
    startup::AppOptions options;
    options.device = std::move(config);
    options.worldFile = std::filesystem::path(VELMORA_CONTENT_DIR) / "worlds/living-room.json";
    LaunchWith(std::move(options));
  }
};

} // namespace velmora::testing
