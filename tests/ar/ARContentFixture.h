#pragma once

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimGeometry.h"
#include "startup/Launch.h"
#include "support/LaunchFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace velmora::testing {

// The main scene on a fresh simulated device in the living room of the content (an 8 m floor around the
// origin, a table top 0.75 m high at z = 1.6 m, walls 4 m away), started up to the home view in Gallery
// mode. The phone starts at (0, 1.4, 0) looking along +Z.
class ARContentFixture : public LaunchFixture {
protected:
  using AppState = ApplicationManager::AppState;
  using AppMode = ApplicationManager::AppMode;

  void SetUp() override {
    startup::AppOptions options;
    options.prefs = {{"FinishOnBoard", 1}};
    options.worldFile = std::filesystem::path(VELMORA_CONTENT_DIR) / "worlds/living-room.json";
    LaunchWith(std::move(options));
    if (HasFatalFailure())
      return;
    world->Step();
    app().StartARApplication();
    app().SetCurrentAppMode(AppMode::Gallery);
    app().OpenHome();
    world->Step();
  }

  ApplicationManager& app() { return ApplicationManager::instance(); }
  ARContentManager& content() { return ARContentManager::instance(); }

  void Camera(glm::vec3 position, glm::vec3 euler) {
    ar->SetCameraPose({position, sim::RotationFromEuler(euler)});
  }

  // Steps until the condition holds; false after `frames` frames.
  bool StepUntil(const std::function<bool()>& condition, int frames = 300) {
    for (int i = 0; i < frames; ++i) {
      if (condition())
        return true;
      world->Step();
    }
    return condition();
  }
  void StepSeconds(double seconds) { world->StepFrames(static_cast<std::int64_t>(seconds * 60.0 + 0.5)); }

  // Opens placement of the monument and waits until its indicator stands visible on a plane.
  bool PlaceIndicator(Monuments monument) {
    content().SetSelectedMonument(monument);
    app().OpenPlacementMode();
    return StepUntil([this] { return content().IsIndicatorWithinARPlane(); });
  }
  // Places the monument on the floor ahead and lets the spin and what follows it run out.
  bool PlaceOnFloor(Monuments monument) {
    Camera({0, 1.4f, 0}, {45, 0, 0});
    if (!PlaceIndicator(monument))
      return false;
    app().ConfirmModelPlacement();
    StepSeconds(4.5);
    return true;
  }

  int CountPlaced() const { return static_cast<int>(world->FindObjectsOfType<PlaceableModel>(true).size()); }
};

} // namespace velmora::testing
