#include "ar/ARContentFixture.h"
#include "ar/PortalMonumentFixture.h"
#include "ar/TwoWayPortal.h"
#include "engine/Template.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/ViewCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace velmora {
namespace {

// A portal monument on the living-room floor, photographed from in front of its doorway and from behind
// it. Through the doorway each side shows its own world: the sun and hill in front, the moon and sea
// behind; outside the doorway neither shows.
class PortalRenderTest : public testing::ARContentFixture {
protected:
  static constexpr glm::ivec2 kSize{360, 640};
  static constexpr glm::vec3 kMonument{0.0f, 0.0f, 2.0f};

  void SetUp() override {
    ARContentFixture::SetUp();
    std::string error;
    renderer = render::HeadlessRenderer::Create(kSize, nullptr, error);
    ASSERT_TRUE(renderer) << "no headless renderer: " << error;
    const engine::Template source = engine::Template::FromFile(
        std::string(VELMORA_CONTENT_DIR) + "/bundles/" + bundle + ".template.json", &error);
    ASSERT_TRUE(error.empty()) << error;
    monument = source.Instantiate(*world);
    monument->GetTransform().SetPosition(kMonument);
    world->Step();
    model = monument->GetComponent<PlaceableModel>();
    model->GetTransform().SetLocalScale(glm::vec3(1.0f));
    model->SetPlaced();
    model->SetTransparent(false);
    portal = monument->GetComponent<TwoWayPortal>();
  }
  void TearDown() override {
    if (HasFailure() || std::getenv("VELMORA_KEEP_FRAMES"))
      for (const auto& [name, image] : frames) {
        const auto file = std::filesystem::temp_directory_path() / ("velmora-portal-" + name + ".png");
        std::string error;
        if (render::WritePng(file, image, error))
          std::cerr << "frame written to " << file << "\n";
      }
    renderer.reset();
    ARContentFixture::TearDown();
  }

  // Moves the phone and lets the portal and the sorter see it.
  render::RgbaImage ShootFrom(const std::string& name, glm::vec3 position, glm::vec3 euler) {
    Camera(position, euler);
    world->StepFrames(70); // the placed monument fades to opaque over a second
    render::FrameOptions options;
    options.ui = false;
    frames.emplace_back(name, renderer->Capture(*world, options));
    view = render::ViewCamera::Resolve(*world, kSize, std::nullopt);
    return frames.back().second;
  }
  // Where a point of the monument (local to it) lands in the last picture.
  glm::ivec2 Project(const glm::vec3& local) const {
    const glm::vec4 clip = view.projection * view.view * glm::vec4(kMonument + local, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kSize.x),
            static_cast<int>((0.5f - ndc.y * 0.5f) * kSize.y)};
  }
  static glm::vec3 Mean(const render::RgbaImage& image, glm::ivec2 at, int r = 2) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = at.y - r; y <= at.y + r; ++y)
      for (int x = at.x - r; x <= at.x + r; ++x, ++n)
        sum += glm::vec3(image.At(x, y)) / 255.0f;
    return sum / static_cast<float>(n);
  }

  // The village by default: a portal the render sorter leaves as authored.
  std::string bundle = "monument23/Monument23";
  std::unique_ptr<render::HeadlessRenderer> renderer;
  engine::SceneObject* monument = nullptr;
  PlaceableModel* model = nullptr;
  TwoWayPortal* portal = nullptr;
  render::ViewCamera view;
  std::vector<std::pair<std::string, render::RgbaImage>> frames;
};

bool Sun(const glm::vec3& c) { return c.r > 0.6f && c.g > 0.35f && c.b < 0.25f; }
bool Hill(const glm::vec3& c) { return c.g > c.r + 0.2f && c.b > c.r + 0.15f; }
bool Sea(const glm::vec3& c) { return c.b > c.r + 0.12f && c.b > c.g + 0.05f && c.r < 0.3f; }
// The shaded moon is a neutral grey, darker than the room's bluish grey backdrop (about 0.62, 0.64, 0.66).
bool Moon(const glm::vec3& c) {
  return c.r > 0.3f && c.r < 0.56f && std::abs(c.r - c.b) < 0.03f && std::abs(c.r - c.g) < 0.03f;
}

std::string Text(const glm::vec3& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Points of the village's portal worlds, local to the monument.
constexpr glm::vec3 kSunCentre{0.2f, 1.7f, 2.0f};
constexpr glm::vec3 kHillFoot{-0.6f, 0.05f, 2.4f};
constexpr glm::vec3 kMoonCentre{-0.2f, 1.8f, -1.2f};
constexpr glm::vec3 kSeaTop{0.35f, 0.1f, -0.9f};

TEST_F(PortalRenderTest, FrontAndBackShowTheirOwnWorldThroughTheDoorway) {
  const render::RgbaImage front = ShootFrom("front", {0.0f, 1.3f, 0.0f}, {0, 0, 0});
  ASSERT_TRUE(portal->IsFront());
  const glm::ivec2 sunFront = Project(kSunCentre);
  const glm::ivec2 seaFront = Project(kSeaTop);
  EXPECT_TRUE(Sun(Mean(front, sunFront))) << Text(Mean(front, sunFront));
  EXPECT_FALSE(Sea(Mean(front, seaFront))) << Text(Mean(front, seaFront));
  // Crouching, the foot of the hill shows under the oak's canopy.
  const render::RgbaImage low = ShootFrom("front-low", {0.0f, 0.9f, 0.0f}, {0, 0, 0});
  EXPECT_TRUE(Hill(Mean(low, Project(kHillFoot)))) << Text(Mean(low, Project(kHillFoot)));

  const render::RgbaImage back = ShootFrom("back", {0.0f, 1.3f, 5.5f}, {0, 180, 0});
  ASSERT_FALSE(portal->IsFront());
  const glm::ivec2 moonBack = Project(kMoonCentre);
  const glm::ivec2 seaBack = Project(kSeaTop);
  EXPECT_TRUE(Moon(Mean(back, moonBack))) << Text(Mean(back, moonBack));
  EXPECT_TRUE(Sea(Mean(back, seaBack))) << Text(Mean(back, seaBack));
  // The front world is gone from behind, even where the sun would stand in the doorway.
  const glm::ivec2 sunBack = Project(kSunCentre);
  EXPECT_FALSE(Sun(Mean(back, sunBack))) << Text(Mean(back, sunBack));
  // And the two pictures differ in the doorway: the sun's pixels in front are no sun from behind.
  EXPECT_FALSE(Sun(Mean(back, sunFront))) << Text(Mean(back, sunFront));
}

TEST_F(PortalRenderTest, ContentSeenPastTheDoorwayIsMasked) {
  // Looking at the sun past the right post: the line of sight crosses the portal plane outside the
  // doorway, so the sun is not drawn there, though it is in view and its side is shown.
  const render::RgbaImage oblique =
      ShootFrom("oblique", kMonument + glm::vec3(2.0f, 1.7f, -3.0f), {0, -19.8f, 0});
  ASSERT_TRUE(portal->IsFront());
  const glm::ivec2 sun = Project(kSunCentre);
  ASSERT_GT(sun.x, 0);
  ASSERT_LT(sun.x, kSize.x);
  EXPECT_FALSE(Sun(Mean(oblique, sun))) << Text(Mean(oblique, sun));
  // The same sun, seen through the doorway from straight ahead, is drawn.
  const render::RgbaImage ahead = ShootFrom("ahead", kMonument + glm::vec3(0.2f, 1.7f, -3.0f), {0, 0, 0});
  EXPECT_TRUE(Sun(Mean(ahead, Project(kSunCentre)))) << Text(Mean(ahead, Project(kSunCentre)));
}

// A portal statue: the render sorter rewrites its stencil references every frame, and the back plane and
// back content must still match.
class SortedPortalRenderTest : public PortalRenderTest {
protected:
  void SetUp() override {
    bundle = "monument08/Monument08";
    PortalRenderTest::SetUp();
  }
};

TEST_F(SortedPortalRenderTest, BackContentShowsThroughTheDoorwayUnderTheSorter) {
  const glm::vec3 seaBesideThePedestal{0.6f, 0.1f, -0.65f};
  const render::RgbaImage back = ShootFrom("sorted-back", {0.0f, 1.3f, 5.5f}, {0, 180, 0});
  ASSERT_FALSE(portal->IsFront());
  EXPECT_EQ(testing::StencilRef(*monument, "Portal/BackPlane"), 2);
  EXPECT_EQ(testing::StencilRef(*monument, "ContentB/SeaB"), 2);
  EXPECT_TRUE(Sea(Mean(back, Project(seaBesideThePedestal))))
      << Text(Mean(back, Project(seaBesideThePedestal)));
}

} // namespace
} // namespace velmora
