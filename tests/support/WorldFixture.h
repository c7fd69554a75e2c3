#pragma once

#include "CapturingLog.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::testing {

// A fresh world at a fixed 60 fps for every test; its log lines are captured. Nothing leaks between
// tests: the world and everything it owns go with the fixture.
class WorldFixture : public ::testing::Test {
protected:
  WorldFixture() {
    platform::Services services;
    auto capture = std::make_unique<CapturingLog>();
    log = capture.get();
    services.log = std::move(capture);
    world = std::make_unique<engine::World>(std::move(services), engine::WorldConfig{60});
  }

  CapturingLog* log = nullptr;
  std::unique_ptr<engine::World> world;
};

} // namespace velmora::testing
