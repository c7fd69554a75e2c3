/*
 * Pins the easing curves from three sides: exact values at chosen points, the rules that hold for
 * every curve (start at 0, end at 1, clamped input, no jumps), and which curves may leave the
 * range from 0 to 1. The general tests run over a list built from the enum itself, so a curve
 * placed before the last enumerator is covered without editing them. Names are checked by a round
 * trip through the same list.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace velmora::engine {
namespace {

// Relies on the enumerators running from 0 without gaps and on Spring being the last one. A curve
// added after Spring would be left out of every test that uses this list.
std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i)
    all.push_back(static_cast<Ease>(i));
  return all;
}

struct KnownPoint {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesHitTheirKnownValues) {
  const float pi = std::numbers::pi_v<float>;
  // The in-out forms run the in curve at double speed and half height: InOutQuad at 0.25 is 0.5 *
  // 0.5^2 = 0.125. The out forms mirror the in forms, so OutQuad at 0.5 is 1 - 0.25 = 0.75, and
  // InBounce at 0.5 is 1 - 0.765625 = 0.234375.
  const KnownPoint points[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(pi / 4.0f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(pi / 4.0f))},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 1.0f - 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.25f, 0.5f * (1.0f - std::sqrt(0.75f))},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::Spring, 0.2f, 1.0f},
      {Ease::Spring, 0.4f, 1.0f + std::pow(0.6f, 2.2f)},
  };
  for (const KnownPoint& p : points)
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumpAtItsMiddle) {
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    // Progress outside [0, 1] is clamped, so a late frame never runs past the end.
    EXPECT_NEAR(Evaluate(ease, 1.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, -0.5f), 0.0f, 1e-6f);
    // The two halves of the in-out forms meet, and no curve jumps at its end (the circular ones are
    // steep there, hence the close points).
    EXPECT_NEAR(Evaluate(ease, 0.499999f), Evaluate(ease, 0.500001f), 0.01f);
    EXPECT_NEAR(Evaluate(ease, 0.999999f), 1.0f, 0.01f);
    EXPECT_NEAR(Evaluate(ease, 0.000001f), 0.0f, 0.01f);
  }
}

TEST(EaseTest, OvershootingCurvesLeaveTheRangeAndTheOthersStayInIt) {
  // Samples 1001 evenly spaced points. The margin of 1e-4 keeps float rounding at the ends from
  // counting as an overshoot.
  const auto overshoots = [](Ease ease) {
    for (int i = 0; i <= 1000; ++i) {
      const float v = Evaluate(ease, static_cast<float>(i) / 1000.0f);
      if (v < -1e-4f || v > 1.0f + 1e-4f)
        return true;
    }
    return false;
  };
  // The bounce curves are absent on purpose: they rebound inside the range. A new overshooting
  // curve has to be listed here.
  const std::vector<Ease> expected = {Ease::InBack,     Ease::OutBack,      Ease::InOutBack, Ease::InElastic,
                                      Ease::OutElastic, Ease::InOutElastic, Ease::Spring};
  for (Ease ease : AllEases()) {
    const bool shouldOvershoot = std::find(expected.begin(), expected.end(), ease) != expected.end();
    EXPECT_EQ(overshoots(ease), shouldOvershoot) << EaseName(ease);
  }
}

TEST(EaseTest, NamesReadBackToTheirCurveAndUnknownNamesGiveNothing) {
  for (Ease ease : AllEases()) {
    const auto back = EaseFromName(EaseName(ease));
    ASSERT_TRUE(back.has_value()) << EaseName(ease);
    EXPECT_EQ(*back, ease);
  }
  EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
  // The lookup is case-sensitive, and an unknown name gives an empty optional instead of a default
  // curve.
  EXPECT_FALSE(EaseFromName("inoutsine").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
}

} // namespace
} // namespace velmora::engine
