#include "BustFraming.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace velmora::portraits {
namespace {

// Where a point lands in the picture (-1..1 across and up) and how far in front of the camera it is.
glm::vec3 Project(const CameraPose& pose, const Framing& framing, const glm::vec3& point) {
  const glm::vec3 local = glm::inverse(pose.rotation) * (point - pose.position);
  const float tanV = std::tan(glm::radians(framing.verticalFovDegrees) * 0.5f);
  return {local.x / (local.z * tanV * framing.aspect), local.y / (local.z * tanV), local.z};
}

struct FramingCase {
  std::string name;
  engine::Bounds box;
  Framing framing;
};
void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name; }

class FrameBoxTest : public ::testing::TestWithParam<FramingCase> {};

// Every corner of the box is in the picture, inside the margin, and the box fills it: some corner
// touches the margin (a camera twice as far would pass the first check too).
TEST_P(FrameBoxTest, EveryCornerInsideTheMarginAndOneOnIt) {
  const FramingCase& c = GetParam();
  const CameraPose pose = FrameBox(c.box, c.framing);
  const float limit = 1.0f - c.framing.margin;
  float widest = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 h = c.box.Extents();
    const glm::vec3 point = c.box.center + glm::vec3((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y,
                                                     (corner & 4) ? h.z : -h.z);
    const glm::vec3 seen = Project(pose, c.framing, point);
    ASSERT_GT(seen.z, 0.0f) << "corner " << corner << " is behind the camera";
    EXPECT_LE(std::abs(seen.x), limit + 1e-4f) << "corner " << corner;
    EXPECT_LE(std::abs(seen.y), limit + 1e-4f) << "corner " << corner;
    widest = std::max({widest, std::abs(seen.x), std::abs(seen.y)});
  }
  EXPECT_NEAR(widest, limit, 1e-3f);
}

Framing Turned(float yaw, float pitch, float aspect) {
  Framing framing;
  framing.yawDegrees = yaw;
  framing.pitchDegrees = pitch;
  framing.aspect = aspect;
  return framing;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FrameBoxTest,
    ::testing::Values(
        FramingCase{"Bust", {{0.0f, 2.0f, 0.0f}, {0.7f, 0.8f, 0.5f}}, Framing{}},
        FramingCase{"TallAndThin", {{0.0f, 1.0f, 0.0f}, {0.1f, 2.0f, 0.1f}}, Framing{}},
        FramingCase{"WideGroup", {{0.5f, 1.5f, 1.0f}, {2.0f, 0.6f, 0.7f}}, Framing{}},
        FramingCase{"DeepVillage", {{0.0f, 0.6f, 0.0f}, {2.6f, 1.3f, 2.6f}}, Turned(50, 25, 1.0f)},
        FramingCase{"StraightOnLandscape", {{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, Turned(0, 0, 1.6f)}),
    [](const auto& param) { return param.param.name; });

// The three-quarter view: from the front (-Z), turned towards +X and a little above, looking at the box.
TEST(FrameBox, StandsInFrontToTheRightAndAbove) {
  const engine::Bounds box{{0.0f, 2.0f, 0.0f}, {0.6f, 0.7f, 0.4f}};
  const CameraPose pose = FrameBox(box, Framing{});
  EXPECT_LT(pose.position.z, -0.5f);
  EXPECT_GT(pose.position.x, 0.3f);
  EXPECT_GT(pose.position.y, box.center.y);
  const glm::vec3 seen = Project(pose, Framing{}, box.center);
  EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
  EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
}

// A standing figure 2.4 m tall with its head near the top.
const engine::Bounds kFigure = engine::Bounds::FromMinMax({-0.4f, 0.0f, -0.4f}, {0.4f, 2.4f, 0.4f});
const engine::Bounds kHead = engine::Bounds::FromMinMax({-0.13f, 2.05f, -0.13f}, {0.13f, 2.31f, 0.13f});

TEST(BustBox, HeadAndShouldersNotTheLegs) {
  const engine::Bounds bust = BustBox({kHead}, kFigure);
  EXPECT_TRUE(bust.Contains(kHead.Min()) && bust.Contains(kHead.Max()));
  // Above the head for a hat, down to the chest only.
  EXPECT_GT(bust.Max().y, kHead.Max().y);
  EXPECT_GT(bust.Min().y, kFigure.Min().y + kFigure.size.y * 0.5f);
  EXPECT_LT(bust.Min().y, kHead.Min().y - kHead.size.y);
  // Wider than the head: the shoulders.
  EXPECT_GT(bust.size.x, 2.0f * kHead.size.x);
  EXPECT_LT(bust.size.x, kFigure.size.x * 1.5f);
}

TEST(BustBox, WithoutHeadsTheWholeModel) {
  const engine::Bounds bust = BustBox({}, kFigure);
  EXPECT_EQ(bust.center, kFigure.center);
  EXPECT_EQ(bust.size, kFigure.size);
}

TEST(BustBox, EveryHeadOfAGroup) {
  std::vector<engine::Bounds> heads;
  for (const float x : {-0.6f, 0.0f, 0.6f})
    heads.push_back({kHead.center + glm::vec3(x, 0.0f, 0.0f), kHead.size});
  const engine::Bounds bust = BustBox(heads, kFigure);
  for (const engine::Bounds& head : heads)
    EXPECT_TRUE(bust.Contains(head.Min()) && bust.Contains(head.Max()));
}

// A figure sitting low: the chest allowance stops at the model's base.
TEST(BustBox, NeverBelowTheModel) {
  const engine::Bounds low = engine::Bounds::FromMinMax({-0.1f, 0.05f, -0.1f}, {0.1f, 0.25f, 0.1f});
  const engine::Bounds small = engine::Bounds::FromMinMax({-0.3f, 0.0f, -0.3f}, {0.3f, 0.4f, 0.3f});
  EXPECT_FLOAT_EQ(BustBox({low}, small).Min().y, 0.0f);
}

} // namespace
} // namespace velmora::portraits
