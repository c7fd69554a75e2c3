#pragma once

#include "engine/World.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::testing {

// A fresh world at a fixed 60 fps for every test; its log lines are captured. Nothing leaks between
// tests: the world and everything it owns go with the fixture.
class WorldFixture : public ::testing::Test {
protected:
  WorldFixture() {
    platform::Services services;
    auto capture = std::make_unique<RecordingLog>();
    log = capture.get();
    services.log = std::move(capture);
    world = std::make_unique<engine::World>(std::move(services), engine::WorldConfig{60});
  }

  RecordingLog* log = nullptr;
  std::unique_ptr<engine::World> world;
};

} // namespace velmora::testing
