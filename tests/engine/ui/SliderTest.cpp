/*
 * Drives a slider with a range of 0 to 10 in two ways, by direct calls and by simulated touches,
 * and checks the value that results. The fixture lays the slider out and records each change
 * notification in changes, which the first test compares with a list it works out itself.
 */
#include "engine/ui/Slider.h"
#include "UIFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::engine {
namespace {

using testing::UIFixture;

class SliderTest : public UIFixture {
protected:
  SliderTest() {
    MakeEventSystem();
    slider.minValue = 0.0f;
    slider.maxValue = 10.0f;
    slider.onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
  }
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& object = MakeImage("Slider", canvas, {540, 1200}, {1000, 50}); // x from 40 to 1040
  Slider& slider = object.AddComponent<Slider>();
  std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndAnnouncedOnlyWhenTheyChange) {
  struct Case {
    float set;
    bool wholeNumbers;
    float value;
  };
  const Case cases[] = {{2.5f, false, 2.5f},
                        {2.5f, false, 2.5f},
                        {-3.0f, false, 0.0f},
                        {42.0f, false, 10.0f},
                        {6.6f, true, 7.0f}};
  // Starting from 0, the list becomes 2.5, 0, 10, 7: the repeated 2.5 adds nothing.
  std::vector<float> expectedChanges;
  float previous = slider.Value();
  for (const Case& c : cases) {
    slider.wholeNumbers = c.wholeNumbers;
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.value);
    if (c.value != previous)
      expectedChanges.push_back(c.value);
    previous = c.value;
  }
  EXPECT_EQ(changes, expectedChanges);
  // wholeNumbers is still on from the last case, so the test uses a value that rounding leaves
  // alone.
  slider.SetValueWithoutNotify(1.0f);
  EXPECT_EQ(changes.size(), expectedChanges.size());
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.1f);
}

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheRectangle) {
  Frame({At({290, 1200}, TouchPhase::Began)}); // a quarter of the way
  EXPECT_NEAR(slider.Value(), 2.5f, 1e-4f);
  Frame({At({1200, 1200}, TouchPhase::Moved, {910, 0})}); // beyond the end: clamped
  EXPECT_NEAR(slider.Value(), 10.0f, 1e-4f);
  Frame({At({1200, 1200}, TouchPhase::Ended)});

  slider.direction = Slider::Direction::RightToLeft;
  Frame({At({290, 1200}, TouchPhase::Began)});
  // 290 lies 250 pixels into the 1000 pixel track; measured from the right that leaves 0.75 of it,
  // so 7.5.
  EXPECT_NEAR(slider.Value(), 7.5f, 1e-4f);
  Frame({At({290, 1200}, TouchPhase::Ended)});

  slider.SetInteractable(false);
  // The press is at the middle, which would give 5, so an unchanged 7.5 shows that it was ignored.
  Frame({At({540, 1200}, TouchPhase::Began)});
  EXPECT_NEAR(slider.Value(), 7.5f, 1e-4f) << "a non-interactable slider ignores the finger";
}

} // namespace
} // namespace velmora::engine
