/*
 * Checks the pinch and twist arithmetic first, then the gestures that carry it across frames.
 * Tables give finger positions before and now with the expected ratio or angle. The gesture tests
 * build a touch frame, pass it to Update and compare the value for that frame with the total since
 * the start. Frames form a chain, because the deltas of one are taken from the positions of the
 * one before.
 */
#include "engine/input/GestureMath.h"
#include "engine/input/PinchGesture.h"
#include "engine/input/TwistGesture.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <cmath>
#include <vector>

namespace velmora::engine {
namespace {

using Phase = TouchPhase;

TEST(GestureMath, PinchRatioIsSpreadNowOverSpreadBefore) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> before, now;
    float ratio;
  };
  // The first case goes from 300 apart to 600, giving 2, and the second from 400 to 200, giving
  // 0.5. With three fingers every distance between them doubles, so the ratio is again 2. A
  // starting spread of zero has no meaningful ratio and yields the neutral 1.
  const Case cases[] = {
      {"apart to double", {{400, 1000}, {700, 1000}}, {{250, 1000}, {850, 1000}}, 2.0f},
      {"together to half", {{0, 0}, {0, 400}}, {{0, 100}, {0, 300}}, 0.5f},
      {"moved, not spread", {{0, 0}, {100, 0}}, {{500, 500}, {600, 500}}, 1.0f},
      {"turned, not spread", {{0, 0}, {100, 0}}, {{50, -50}, {50, 50}}, 1.0f},
      {"one finger fixed", {{0, 0}, {300, 400}}, {{0, 0}, {600, 800}}, 2.0f},
      {"three fingers spread", {{0, 0}, {100, 0}, {50, 100}}, {{-50, -50}, {150, -50}, {50, 150}}, 2.0f},
      {"fingers started together", {{10, 10}, {10, 10}}, {{0, 0}, {100, 0}}, 1.0f}, // no division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(gesture::PinchRatio(c.before, c.now), c.ratio, 1e-5f);
  }
}

TEST(GestureMath, TwistIsSignedDegreesAnticlockwisePositive) {
  struct Case {
    const char* name;
    glm::vec2 aBefore, bBefore, aNow, bNow;
    float degrees;
  };
  // The angle is that of the line from a to b. Across the ±180 line it goes from about 179.43 to
  // -179.43 degrees; the plain difference of -358.85 has to be wrapped by 360 to give the true
  // turn of 1.15. A half turn could carry either sign, and the table settles on plus. Fingers on
  // one spot form no line, so their turn is 0.
  const Case cases[] = {
      {"quarter turn anticlockwise", {-100, 0}, {100, 0}, {0, -100}, {0, 100}, 90.0f},
      {"quarter turn clockwise", {-100, 0}, {100, 0}, {0, 100}, {0, -100}, -90.0f},
      {"small turn",
       {0, 0},
       {100, 0},
       {0, 0},
       {100 * std::cos(glm::radians(5.0f)), 100 * std::sin(glm::radians(5.0f))},
       5.0f},
      {"across the ±180 line",
       {0, 0},
       {-100, 1},
       {0, 0},
       {-100, -1},
       2 * glm::degrees(std::atan2(1.0f, 100.0f))},
      {"half turn counts as +180", {-100, 0}, {100, 0}, {100, 0}, {-100, 0}, 180.0f},
      {"pure spread does not turn", {0, 0}, {100, 100}, {-50, -50}, {150, 150}, 0.0f},
      {"pure move does not turn", {0, 0}, {0, 100}, {300, 300}, {300, 400}, 0.0f},
      {"fingers on one spot", {5, 5}, {5, 5}, {0, 0}, {0, 10}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(gesture::TwistDegrees(c.aBefore, c.bBefore, c.aNow, c.bNow), c.degrees, 1e-3f);
  }
}

// Two fingers on a horizontal line through the centre, `distance` apart, turned by `degrees`.
std::vector<Touch> TwoFingers(float distance, float degrees, Phase phase,
                              const std::vector<Touch>& previous) {
  // The fingers sit at equal and opposite offsets, so their midpoint stays here at any distance or
  // angle. A distance of 300 at 0 degrees gives (390, 1200) and (690, 1200).
  const glm::vec2 centre{540, 1200};
  const glm::vec2 offset =
      glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))) * (distance / 2);
  std::vector<Touch> touches{{0, centre - offset, {}, phase}, {1, centre + offset, {}, phase}};
  // For any phase but Began, previous must hold both fingers in the same order. A Began frame does
  // not read it, so an empty list will do.
  if (phase != Phase::Began)
    for (std::size_t i = 0; i < touches.size(); ++i)
      touches[i].delta = touches[i].position - previous[i].position;
  return touches;
}

TEST(PinchGesture, FollowsALinearPinchFromStartToEnd) {
  PinchGesture pinch;
  std::vector<Touch> frame = TwoFingers(300, 0, Phase::Began, {});
  pinch.Update(frame);
  EXPECT_TRUE(pinch.Began());
  EXPECT_FLOAT_EQ(pinch.ScaleFromStart(), 1.0f);
  float product = 1.0f;
  for (int i = 1; i <= 30; ++i) {
    // The lifting frame moves the fingers too, from 590 to 600 apart, and that last step must
    // count towards the total.
    frame = TwoFingers(300 + 10.0f * i, 0, i == 30 ? Phase::Ended : Phase::Moved, frame);
    pinch.Update(frame);
    // Equal steps of 10 give shrinking ratios, from 310/300 = 1.033 down to 600/590 = 1.017.
    // Multiplied together, the inner distances cancel and leave 600/300 = 2.
    EXPECT_NEAR(pinch.FrameRatio(), (300 + 10.0f * i) / (300 + 10.0f * (i - 1)), 1e-5f);
    product *= pinch.FrameRatio();
  }
  EXPECT_NEAR(pinch.ScaleFromStart(), 2.0f, 1e-5f);
  EXPECT_NEAR(product, 2.0f, 1e-4f); // the frame ratios compose to the whole pinch
  EXPECT_EQ(pinch.Centre(), glm::vec2(540, 1200));

  pinch.Update({}); // fingers gone
  EXPECT_TRUE(pinch.Ended());
  EXPECT_FALSE(pinch.Active());
  // Without fingers the ratio falls back to 1, so a caller multiplying by it changes nothing.
  EXPECT_FLOAT_EQ(pinch.FrameRatio(), 1.0f);
}

TEST(PinchGesture, OneFingerIsNoPinchAndANewFingerRestartsIt) {
  PinchGesture pinch;
  pinch.Update(std::vector<Touch>{{0, {100, 100}, {}, Phase::Began}});
  EXPECT_FALSE(pinch.Active());
  std::vector<Touch> two{{0, {100, 100}, {}, Phase::Stationary}, {1, {300, 100}, {}, Phase::Began}};
  pinch.Update(two);
  EXPECT_TRUE(pinch.Began());
  // Finger 1 moves in the very frame in which finger 2 joins, stretching its distance to finger 0
  // from 200 to 400. The restart keeps that out of the frame ratio.
  std::vector<Touch> three{{0, {100, 100}, {}, Phase::Stationary},
                           {1, {500, 100}, {200, 0}, Phase::Moved},
                           {2, {300, 300}, {}, Phase::Began}};
  pinch.Update(three);
  EXPECT_TRUE(pinch.Began()) << "a joining finger starts afresh instead of jumping";
  EXPECT_FLOAT_EQ(pinch.FrameRatio(), 1.0f);
  EXPECT_EQ(pinch.FingerCount(), 3);
}

TEST(TwistGesture, AddsUpTheTurnOfTwoFingers) {
  TwistGesture twist;
  std::vector<Touch> frame = TwoFingers(400, 0, Phase::Began, {});
  twist.Update(frame);
  EXPECT_TRUE(twist.Began());
  for (int i = 1; i <= 30; ++i) {
    frame = TwoFingers(400, 1.5f * i, Phase::Moved, frame);
    twist.Update(frame);
    EXPECT_NEAR(twist.FrameDegrees(), 1.5f, 1e-3f);
  }
  // Thirty frames of 1.5 degrees add up to 45.
  EXPECT_NEAR(twist.TotalDegrees(), 45.0f, 1e-2f);

  // The copy keeps the two fingers' Moved phases and deltas, so the added third finger is what
  // ends the twist.
  std::vector<Touch> three = frame;
  three.push_back({2, {100, 100}, {}, Phase::Began});
  twist.Update(three);
  EXPECT_FALSE(twist.Active()) << "three fingers do not twist";
  EXPECT_TRUE(twist.Ended());
  EXPECT_FLOAT_EQ(twist.FrameDegrees(), 0.0f);
}

} // namespace
} // namespace velmora::engine
