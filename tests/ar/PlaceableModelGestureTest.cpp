#include "EditingFixture.h"
#include "ar/PinchScale.h"
#include "ar/TwistRotate.h"
#include "engine/physics/Ray.h"

#include <glm/gtc/quaternion.hpp>

namespace velmora {
namespace {

class PlaceableModelGestureTest : public testing::EditingFixture {
protected:
  void SetUp() override {
    EditingFixture::SetUp();
    OpenForEditing(*model);
  }

  // Two fingers put down `spread` pixels apart around a free point, then moved to `to` pixels apart.
  void Pinch(float spread, float to) {
    const glm::vec2 centre(540, 1500);
    Touch({{1, centre - glm::vec2(spread / 2, 0), Phase::Began},
           {2, centre + glm::vec2(spread / 2, 0), Phase::Began}});
    Touch(
        {{1, centre - glm::vec2(to / 2, 0), Phase::Moved}, {2, centre + glm::vec2(to / 2, 0), Phase::Moved}});
  }
  // Ends the given fingers in one frame, so that the next gesture starts with none of them down.
  void Lift(std::vector<int> fingers) {
    std::vector<sim::ScriptedTouch> frame;
    for (int finger : fingers)
      frame.push_back({finger, glm::vec2(540, 1500), Phase::Ended});
    Touch(frame);
  }
  float Yaw() const { return model->GetTransform().EulerAngles().y; }
};

TEST_F(PlaceableModelGestureTest, APinchScalesByTheFingersRatio) {
  // From a scale of 1 the result equals the ratio itself: 220 / 200 = 1.1.
  model->GetTransform().SetLocalScale(glm::vec3(1.0f));
  Pinch(200, 220);
  EXPECT_NEAR(model->GetTransform().LocalScale().x, 1.1f, 1e-4f);
  EXPECT_TRUE(model->pinchScale->IsBeingEdited);
  EXPECT_NEAR(model->pinchScale->pinchScaleDelta, 1.1f, 1e-4f);
}

TEST_F(PlaceableModelGestureTest, APinchLeavingTheScaleRangeChangesNothingThatFrame) {
  const struct {
    float scale;
    float from;
    float to;
  } cases[] = {{8.5f, 200, 220}, {0.105f, 220, 200}};
  // The steps would lead to 8.5 × 1.1 = 9.35 and 0.105 × 200 / 220, about 0.095. Both are refused
  // whole: the scale keeps its old value and is not clamped to the limit.
  for (const auto& c : cases) {
    model->GetTransform().SetLocalScale(glm::vec3(c.scale));
    const glm::vec3 position = model->GetTransform().Position();
    Pinch(c.from, c.to);
    EXPECT_EQ(model->GetTransform().LocalScale(), glm::vec3(c.scale));
    EXPECT_FALSE(model->pinchScale->IsBeingEdited);
    // A refused step does not pull the monument towards the fingers either.
    EXPECT_NEAR(glm::distance(model->GetTransform().Position(), position), 0.0f, 1e-5f);
    Lift({1, 2});
  }
}

TEST_F(PlaceableModelGestureTest, APinchStartedOnTheMonumentGrowsItAboutTheFloorPointUnderTheFingers) {
  // The first finger goes down on the monument, as a user's does; the second 200 px to its right.
  const auto on = TapPointOn(*model, glm::vec2(200, 0)); // the second finger goes down there
  ASSERT_TRUE(on);
  const glm::vec2 centre = *on + glm::vec2(100, 0);
  model->GetTransform().SetLocalScale(glm::vec3(1.0f));
  const glm::vec3 before = model->GetTransform().Position();
  const engine::Ray ray = ARCamera().ScreenPointToRay(centre);
  const glm::vec3 pivot = ray.GetPoint((before.y - ray.origin.y) / ray.direction.y);

  Touch({{1, centre - glm::vec2(100, 0), Phase::Began}, {2, centre + glm::vec2(100, 0), Phase::Began}});
  Touch({{1, centre - glm::vec2(150, 0), Phase::Moved}, {2, centre + glm::vec2(150, 0), Phase::Moved}});
  for (int frame = 0; frame < 120; ++frame) // the pivot movement eases in while the fingers rest
    Touch({{1, centre - glm::vec2(150, 0), Phase::Stationary},
           {2, centre + glm::vec2(150, 0), Phase::Stationary}});

  const glm::vec3 after = model->GetTransform().Position();
  EXPECT_NEAR(model->GetTransform().LocalScale().x, 1.5f, 1e-4f);
  // It stays on its floor (not pushed through it), and the first finger's movement is no drag.
  EXPECT_NEAR(after.y, before.y, 1e-4f);
  const glm::vec3 expected = pivot + (before - pivot) * 1.5f;
  EXPECT_NEAR(after.x, expected.x, 1e-3f);
  EXPECT_NEAR(after.z, expected.z, 1e-3f);
  Lift({1, 2});
}

TEST_F(PlaceableModelGestureTest, TwoFingersTwistTheMonumentButThreeDoNot) {
  const float before = Yaw();
  const glm::vec2 c(540, 1500);
  // 70.71 is 100 / √2, so the fingers stay 200 px apart while they turn, and the pinch ratio stays
  // at 1.
  Touch({{1, c + glm::vec2(-100, 0), Phase::Began}, {2, c + glm::vec2(100, 0), Phase::Began}});
  // The line between the fingers turns 45 degrees anticlockwise.
  Touch(
      {{1, c + glm::vec2(-70.71f, -70.71f), Phase::Moved}, {2, c + glm::vec2(70.71f, 70.71f), Phase::Moved}});
  EXPECT_TRUE(model->twistRotate->IsBeingEdited);
  EXPECT_NEAR(model->twistRotate->twistRotateDelta, 45.0f, 0.01f);
  // Adding 360 before the remainder handles a turn through zero: from 350 to 35 gives -315 + 360 =
  // 45.
  EXPECT_NEAR(std::fmod(Yaw() - before + 360.0f, 360.0f), 45.0f, 0.01f);
  Lift({1, 2});

  const float settled = Yaw();
  // The same turn again, with a third finger resting on the screen.
  Touch({{1, c + glm::vec2(-100, 0), Phase::Began},
         {2, c + glm::vec2(100, 0), Phase::Began},
         {3, c + glm::vec2(0, 200), Phase::Began}});
  Touch({{1, c + glm::vec2(-70.71f, -70.71f), Phase::Moved},
         {2, c + glm::vec2(70.71f, 70.71f), Phase::Moved},
         {3, c + glm::vec2(0, 200), Phase::Stationary}});
  EXPECT_FALSE(model->twistRotate->IsBeingEdited);
  EXPECT_NEAR(Yaw(), settled, 1e-3f);
}

TEST_F(PlaceableModelGestureTest, GesturesStopWhenTheMonumentIsPlacedAgain) {
  model->SetPlaced();
  EXPECT_FALSE(model->pinchScale->Enabled());
  EXPECT_FALSE(model->twistRotate->Enabled());
  // In edit selection a touch of the monument would open it for editing and switch the gestures on
  // again.
  app().SetSelectMode(SelectMode::Learn);
  model->GetTransform().SetLocalScale(glm::vec3(1.0f));
  // With the gestures enabled this would give a scale of 1.2.
  Pinch(200, 240);
  EXPECT_EQ(model->GetTransform().LocalScale(), glm::vec3(1.0f));
}

} // namespace
} // namespace velmora
