#include "EditingFixture.h"
#include "ar/DragMove.h"
#include "ar/EditGizmo.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

TEST(PlaceableModelDragLimitTest, LimitIsTheRoundedDistanceTimesEightWithFourUpClose) {
  struct Case {
    float distance;
    float limit;
  };
  // Halves round to even: 0.5 and 2.5 go down, 1.5 and 3.5 go up.
  const Case cases[] = {{2.5f, 16.0f}, {3.5f, 32.0f}, {0.4f, 4.0f},  {0.0f, 4.0f},  {0.5f, 4.0f},
                        {1.5f, 16.0f}, {1.0f, 8.0f},  {2.6f, 24.0f}, {10.2f, 80.0f}};
  for (const Case& c : cases)
    EXPECT_EQ(DragLimitPixels(c.distance), c.limit) << "at " << c.distance << " m";
}

TEST(PlaceableModelDragLimitTest, EachComponentIsClampedWithItsSign) {
  EXPECT_EQ(ClampDrag({100.0f, -100.0f}, 16.0f), glm::vec2(16.0f, -16.0f));
  EXPECT_EQ(ClampDrag({-3.0f, 40.0f}, 4.0f), glm::vec2(-3.0f, 4.0f));
  EXPECT_EQ(FlatDirection({0.0f, 1.0f, 0.0f}), glm::vec3(0.0f));
  EXPECT_EQ(FlatDirection({3.0f, 5.0f, 4.0f}), glm::vec3(0.6f, 0.0f, 0.8f));
}

class PlaceableModelDragTest : public testing::EditingFixture {
protected:
  void SetUp() override {
    EditingFixture::SetUp();
    // A look at the whole floor from above, so the detected plane reaches well around the monument.
    content().TogglePlaneDetection(true);
    Camera({0, 4.0f, 1.4f}, {90, 0, 0});
    StepSeconds(1.0);
  }

  // Begins a touch on the monument from the placing pose, then films it from `distance` metres behind
  // it, level, so that screen right is world +X.
  glm::vec2 GrabFrom(float distance) {
    Camera({0, 1.6f, -3.0f}, {5, 0, 0});
    world->Step();
    const auto point = TapPointOn(*model);
    EXPECT_TRUE(point);
    Touch(point.value_or(glm::vec2(540, 1200)), Phase::Began);
    EXPECT_TRUE(model->isTouched);
    Camera(model->GetTransform().Position() + glm::vec3(0, 0, -distance), {0, 0, 0});
    Touch({}); // the finger rests while the camera gets there
    EXPECT_NEAR(content().GetCameraDistance(), distance, 1e-3f);
    return point.value_or(glm::vec2(540, 1200));
  }
};

TEST_F(PlaceableModelDragTest, OneFrameOfDragMovesByTheLimitOfTheCameraDistance) {
  OpenForEditing(*model);
  const struct {
    float distance;
    float limit;
  } cases[] = {{2.5f, 16.0f}, {3.5f, 32.0f}, {0.4f, 4.0f}};
  for (const auto& c : cases) {
    const glm::vec2 start = GrabFrom(c.distance);
    const glm::vec3 before = model->GetTransform().Position();
    Touch(start + glm::vec2(100, -100), Phase::Moved);
    const glm::vec3 moved = model->GetTransform().Position() - before;
    // change × frame time × 0.1: right by +limit, forward by −limit.
    EXPECT_NEAR(moved.x, c.limit / 60.0f * 0.1f, 1e-5f) << "at " << c.distance << " m";
    EXPECT_NEAR(moved.z, -c.limit / 60.0f * 0.1f, 1e-5f) << "at " << c.distance << " m";
    EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
    EXPECT_TRUE(model->GetModelIsBeingMovedViaTouch());
    Touch(start + glm::vec2(100, -100), Phase::Ended);
  }
}

TEST_F(PlaceableModelDragTest, WithTheHandlesOnADragStartedOnTheMonumentMovesItOnce) {
  ViewManager::instance().ToggleVisualEditor();
  OpenForEditing(*model);
  ASSERT_TRUE(model->moveGizmo->Object().ActiveInHierarchy());
  const glm::vec2 start = GrabFrom(2.5f);
  ASSERT_TRUE(model->moveGizmo->isTouched) << "a touch of the monument grabs its move handle";
  const glm::vec3 before = model->GetTransform().Position();
  Touch(start + glm::vec2(100, -100), Phase::Moved);
  const glm::vec3 moved = model->GetTransform().Position() - before;
  EXPECT_NEAR(moved.x, 16.0f / 60.0f * 0.1f, 1e-5f);
  EXPECT_NEAR(moved.z, -16.0f / 60.0f * 0.1f, 1e-5f);
}

TEST_F(PlaceableModelDragTest, ADragOffTheFloorNeitherMovesNorCountsTowardsTheHaptic) {
  OpenForEditing(*model);
  const glm::vec2 start = GrabFrom(2.0f);
  world->Step();
  // Beyond the room's floor: no plane under the monument.
  const glm::vec3 outside(40.0f, 0.0f, 40.0f);
  model->GetTransform().SetPosition(outside);
  const std::size_t pulses = Haptics().size();
  for (int frame = 1; frame <= 5; ++frame)
    Touch(start + glm::vec2(30.0f * frame, 0), Phase::Moved);
  EXPECT_EQ(model->GetTransform().Position(), outside);
  EXPECT_EQ(model->totalDistance, 0.0f);
  EXPECT_EQ(Haptics().size(), pulses);
  EXPECT_FALSE(Logged("Distance Travelled = "));
}

TEST_F(PlaceableModelDragTest, EveryFiftyPixelsOfTravelPulsesStrongerWhenSpacedOut) {
  OpenForEditing(*model);
  const glm::vec2 start = GrabFrom(2.0f);
  const std::size_t first = Haptics().size();
  // 30 px a frame: a pulse on the 2nd and the 4th frame. The first comes long after the clock's start
  // (heavy), the second 2 frames later (soft).
  for (int frame = 1; frame <= 4; ++frame)
    Touch(start + glm::vec2(30.0f * frame, 0), Phase::Moved);
  ASSERT_EQ(Haptics().size(), first + 2);
  EXPECT_EQ(Haptics()[first], platform::HapticPattern::Heavy);
  EXPECT_EQ(Haptics()[first + 1], platform::HapticPattern::Soft);
  EXPECT_EQ(model->totalDistance, 0.0f);
  EXPECT_TRUE(Logged("Distance Travelled = 60"));
}

} // namespace
} // namespace velmora
