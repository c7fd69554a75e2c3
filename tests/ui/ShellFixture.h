#pragma once

#include "audio/AudioManager.h"
#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "platform/sim/SimTouches.h"
#include "support/AppFixture.h"
#include "ui/ViewManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmora::testing {

// The application past its splash, started into the AR application (home, navigation and utilities
// bars live), with helpers to press buttons and read the sounds played.
class ShellFixture : public AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    world->Step();
    ApplicationManager::instance().StartARApplication();
    Frames(2);
  }

  void Frames(int count) { world->StepFrames(count); }
  ApplicationManager& App() { return ApplicationManager::instance(); }
  ViewManager& Views() { return ViewManager::instance(); }

  // What a finished tap does to a button: nothing unless it is active and interactable.
  static void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->Press();
  }
  // A touch that begins at `pixel` in the next frame and ends in the frame after.
  void Touch(glm::vec2 pixel) {
    device->Touches().QueueFrame({{0, pixel, platform::TouchPhase::Began}});
    device->Touches().QueueFrame({{0, pixel, platform::TouchPhase::Ended}});
    Frames(2);
  }

  const std::vector<std::string>& Sounds() { return AudioManager::instance().PlayedSFX(); }
  std::size_t CountSound(const std::string& name) {
    return static_cast<std::size_t>(std::count(Sounds().begin(), Sounds().end(), name));
  }

  // Home in that mode and Learn select mode, a frame later.
  void HomeIn(ApplicationManager::AppMode mode) {
    App().SetCurrentAppMode(mode);
    App().SetSelectMode(ApplicationManager::SelectMode::Learn);
    App().OpenHome();
    Frames(2);
  }
};

} // namespace velmora::testing
