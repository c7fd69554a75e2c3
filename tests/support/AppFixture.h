#pragma once

#include "support/LaunchFixture.h"

#include <functional>

namespace velmora::testing {

// The application's main scene on a fresh simulated device at 60 fps, in no room.
class AppFixture : public LaunchFixture {
protected:
  void SetUp() override { Launch(sim::DeviceConfig{}); }

  // Builds the scene on a device of that configuration; use it again for a later launch. `beforeScene`
  // may change the world's services before the scene is built.
  void Launch(sim::DeviceConfig config, std::function<void(engine::World&)> beforeScene = {}) {
    startup::AppOptions options;
    options.device = std::move(config);
    options.beforeScene = std::move(beforeScene);
    LaunchWith(std::move(options));
  }
};

} // namespace velmora::testing
