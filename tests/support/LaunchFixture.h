#pragma once

#include "engine/World.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/ar/SimARProvider.h"
#include "startup/Launch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::testing {

// A test that starts the application through the one start-up path, from the repository's content, on a
// fresh simulated device (a new installation in a temporary folder). Nothing leaks between tests.
class LaunchFixture : public ::testing::Test {
protected:
  void TearDown() override { world.reset(); }

  // Starts anew with these options (the content folder is the repository's); fails the test when the
  // application cannot start. Use it again for a later launch.
  void LaunchWith(startup::AppOptions options) {
    world.reset();
    options.contentDir = VELMORA_CONTENT_DIR;
    std::string error;
    std::optional<startup::Launched> launched = startup::Launch(std::move(options), error);
    ASSERT_TRUE(launched) << error;
    device = std::move(launched->device);
    world = std::move(launched->world);
    ar = launched->ar;
  }

  bool Logged(std::string_view text) const { return CountLogged(text) > 0; }
  std::size_t CountLogged(std::string_view text) const {
    std::size_t count = 0;
    for (const auto& line : device->LogCapture().Lines())
      if (line.message.find(text) != std::string::npos)
        ++count;
    return count;
  }

  std::unique_ptr<sim::SimDevice> device;
  std::unique_ptr<engine::World> world; // after the device: it goes first
  sim::SimARProvider* ar = nullptr;     // the world's AR provider, when the launch had a room
};

} // namespace velmora::testing
