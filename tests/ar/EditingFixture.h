#pragma once

#include "ARContentFixture.h"
#include "ar/PlaceableModel.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRaycaster.h"
#include "platform/sim/SimHaptics.h"
#include "platform/sim/SimTouches.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace velmora::testing {

// A monument placed on the floor of the living room, and one finger to touch it with.
class EditingFixture : public ARContentFixture {
protected:
  using SelectMode = ApplicationManager::SelectMode;
  using Phase = platform::TouchPhase;

  void SetUp() override {
    ARContentFixture::SetUp();
    ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
    model = content().GetMonument(Monuments::Monument01);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->IsPlaced());
  }

  engine::Camera& ARCamera() const { return *engine::Camera::Main(*world); }
  glm::vec2 Screen() const { return world->GetInput().ScreenSize(); }

  // Plays one frame in which the fingers are where the script says.
  void Touch(std::vector<sim::ScriptedTouch> fingers) {
    device->Touches().QueueFrame(std::move(fingers));
    world->Step();
  }
  void Touch(glm::vec2 position, Phase phase, int finger = 0) { Touch({{finger, position, phase}}); }

  // A screen point whose ray meets the monument's own collider and that no interface element covers,
  // nor the point `secondFinger` away from it (where a second finger of a gesture goes down).
  std::optional<glm::vec2> TapPointOn(const PlaceableModel& target,
                                      glm::vec2 secondFinger = glm::vec2(0.0f)) const {
    const engine::Camera& camera = ARCamera();
    for (float y = Screen().y - 160.0f; y > 180.0f; y -= 20.0f)
      for (float x = 160.0f; x < Screen().x - 160.0f; x += 20.0f) {
        const glm::vec2 point(x, y);
        if (engine::UIRaycaster::IsPointerOverUI(*world, point) ||
            engine::UIRaycaster::IsPointerOverUI(*world, point + secondFinger))
          continue;
        const auto hit = engine::Physics::Raycast(*world, camera.ScreenPointToRay(point), 1000.0f);
        if (hit && std::any_of(target._colliders.begin(), target._colliders.end(),
                               [&](const auto& own) { return own.Get() == hit->collider; }))
          return point;
      }
    return std::nullopt;
  }

  // A full tap (down and up) on the monument.
  void Tap(const PlaceableModel& target) {
    const auto point = TapPointOn(target);
    ASSERT_TRUE(point) << "the monument is not in view";
    Touch(*point, Phase::Began);
    Touch(*point, Phase::Ended);
  }

  // Opens the monument for editing the way a user does: Edit select mode, then a tap on it.
  void OpenForEditing(PlaceableModel& target) {
    app().SetSelectMode(SelectMode::Edit);
    Tap(target);
    ASSERT_EQ(app().CurrentAppState, AppState::ModelEdit);
    ASSERT_TRUE(target.IsEditable());
  }

  const std::vector<platform::HapticPattern>& Haptics() const { return device->Haptics().Played(); }

  PlaceableModel* model = nullptr;
};

} // namespace velmora::testing
