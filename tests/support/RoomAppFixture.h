#pragma once

#include "engine/World.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/ar/SimArProvider.h"
#include "startup/Launch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velmora::testing {

// The whole main scene on a fresh simulated device that films the living room, so the AR session, its
// camera request and the AR camera are there. Launch again for another device configuration.
class RoomAppFixture : public ::testing::Test {
protected:
  void SetUp() override { Launch(sim::DeviceConfig{}); }
  void TearDown() override { world.reset(); }

  void Launch(sim::DeviceConfig config) {
    world.reset();
    startup::AppOptions options;
    options.contentDir = VELMORA_CONTENT_DIR;
    options.device = std::move(config);
    options.worldFile = std::filesystem::path(VELMORA_CONTENT_DIR) / "worlds/living-room.json";
    std::string error;
    std::optional<startup::Launched> launched = startup::Launch(std::move(options), error);
    ASSERT_TRUE(launched) << error;
    device = std::move(launched->device);
    world = std::move(launched->world);
    ar = launched->ar;
  }

  std::size_t CountLogged(std::string_view text) const {
    std::size_t count = 0;
    for (const auto& line : device->LogCapture().Lines())
      if (line.message.find(text) != std::string::npos)
        ++count;
    return count;
  }
  bool Logged(std::string_view text) const { return CountLogged(text) > 0; }

  std::unique_ptr<sim::SimDevice> device;
  std::unique_ptr<engine::World> world;
  sim::SimArProvider* ar = nullptr;
};

} // namespace velmora::testing
