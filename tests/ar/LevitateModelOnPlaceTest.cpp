/*
 * Checks that a monument stays on its floor until it is placed, then rises to the lift height and
 * bobs there, and that going back to editing neither stops nor restarts the motion. The fixture
 * spawns the monument, fetches its model and steps once; the tests then change the model's state,
 * step the world and read the local height or the captured log.
 */
#include "ar/LevitateModelOnPlace.h"
#include "PortalMonumentFixture.h"

#include <algorithm>

namespace velmora {
namespace {

class LevitateModelOnPlaceTest : public testing::PortalMonumentFixture {
protected:
  void SetUp() override {
    PortalMonumentFixture::SetUp();
    monument = &Spawn(Monuments::Monument04, {0, 0, 2.0f});
    model = monument->GetComponent<PlaceableModel>();
    ASSERT_NE(monument->GetComponent<LevitateModelOnPlace>(), nullptr);
    world->Step();
  }
  float Height() const { return monument->GetTransform().LocalPosition().y; }
  // The lowest and highest local heights over the next seconds.
  std::pair<float, float> RangeOver(double seconds) {
    float low = Height(), high = Height();
    // 8.5 s makes 510 steps. The height before the first step counts too, so a call made while the
    // monument is on the floor returns a low of 0.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      world->Step();
      low = std::min(low, Height());
      high = std::max(high, Height());
    }
    return {low, high};
  }

  engine::SceneObject* monument = nullptr;
  PlaceableModel* model = nullptr;
};

TEST_F(LevitateModelOnPlaceTest, RisesOncePlacedThenBobsEvenWhileEdited) {
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Height(), 0.0f) << "nothing moves before the monument is placed";
  EXPECT_FALSE(Logged("Start levitating model"));

  model->SetPlaced();
  StepSeconds(3.0 + 2.0 / 60.0);
  EXPECT_TRUE(Logged("Start levitating model"));
  EXPECT_NEAR(Height(), LevitateModelOnPlace::kLiftHeight, 1e-3f);

  const auto [low, high] = RangeOver(8.5);
  EXPECT_NEAR(low, 0.004f, 1e-4f);
  EXPECT_NEAR(high, 0.02f, 1e-4f);

  model->SetMovable();
  const auto [editLow, editHigh] = RangeOver(8.5);
  EXPECT_NEAR(editLow, 0.004f, 1e-4f);
  EXPECT_NEAR(editHigh, 0.02f, 1e-4f);
}

TEST_F(LevitateModelOnPlaceTest, StartsOnlyOncePerMonument) {
  model->SetPlaced();
  StepSeconds(1.0);
  model->SetMovable();
  world->Step();
  // Placing again after an edit must not log a second start.
  model->SetPlaced();
  StepSeconds(1.0);
  int starts = 0;
  for (const auto& line : device->LogCapture().Lines())
    starts += line.message == "Start levitating model" ? 1 : 0;
  EXPECT_EQ(starts, 1);
}

} // namespace
} // namespace velmora
