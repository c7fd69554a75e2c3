#pragma once

#include "engine/World.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"
#include "startup/Launch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace velmora::testing {

// The application's main scene on a fresh simulated device (a new installation in a temporary folder)
// at 60 fps, built from the repository's content. Nothing leaks between tests.
class AppFixture : public ::testing::Test {
protected:
  void SetUp() override { Launch(sim::DeviceConfig{}); }

  // Builds the scene on a device of that configuration; use it again for a later launch. `beforeScene`
  // may change the world's services before the scene is built.
  void Launch(sim::DeviceConfig config, std::function<void(engine::World&)> beforeScene = {}) {
    world.reset();
    startup::AppOptions options;
    options.contentDir = VELMORA_CONTENT_DIR;
    options.device = std::move(config);
    options.beforeScene = std::move(beforeScene);
    std::string error;
    std::optional<startup::Launched> launched = startup::Launch(std::move(options), error);
    ASSERT_TRUE(launched) << error;
    device = std::move(launched->device);
    world = std::move(launched->world);
  }

  void TearDown() override { world.reset(); }

  bool Logged(std::string_view text) const { return device->LogCapture().Contains(text); }
  std::size_t CountLogged(std::string_view text) const {
    std::size_t count = 0;
    for (const auto& line : device->LogCapture().Lines())
      if (line.message.find(text) != std::string::npos)
        ++count;
    return count;
  }

  std::unique_ptr<sim::SimDevice> device;
  std::unique_ptr<engine::World> world;
};

} // namespace velmora::testing
