#include "PortraitScene.h"
#include "Backdrop.h"

#include "engine/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace velmora::portraits {
namespace {

class PortraitSceneTest : public testing::WorldFixture {
protected:
  static std::string Content() { return VELMORA_CONTENT_DIR; }

  bool Has(const PortraitScene& scene, const std::string& name) const {
    return std::any_of(scene.parts.begin(), scene.parts.end(),
                       [&](const ScenePart& part) { return part.name == name; });
  }
};

// A standing monument: its head is found where the model puts it, from the glTF's own vertices.
TEST_F(PortraitSceneTest, FindsTheHeadOfAStatue) {
  PortraitScene scene;
  std::string error;
  ASSERT_TRUE(scene.Load(*world, Content() + "/monuments/Monument01/Monument01.template.json", error))
      << error;
  const auto heads = scene.Heads();
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_NEAR(heads[0].center.y, 2.18f, 0.02f);
  EXPECT_NEAR(heads[0].size.y, 0.26f, 0.02f);
  EXPECT_NEAR(scene.Whole().Min().y, 0.0f, 1e-3f);
  EXPECT_GT(scene.Whole().Max().y, heads[0].Max().y);
}

// A group: each keeper's head ("Keeper2Head") counts.
TEST_F(PortraitSceneTest, FindsEveryHeadOfAGroup) {
  PortraitScene scene;
  std::string error;
  ASSERT_TRUE(scene.Load(*world, Content() + "/bundles/monument24/Monument24.template.json", error)) << error;
  EXPECT_EQ(scene.Heads().size(), 3u);
}

// A portal monument: the doorway planes and the worlds that show only through them are no parts (they
// would pull the framing and the colours away from the figure), while the doorway's frame is.
TEST_F(PortraitSceneTest, LeavesOutWhatShowsOnlyThroughAPortal) {
  PortraitScene scene;
  std::string error;
  ASSERT_TRUE(scene.Load(*world, Content() + "/bundles/monument08/Monument08.template.json", error)) << error;
  EXPECT_TRUE(Has(scene, "PostLeft"));
  EXPECT_TRUE(Has(scene, "Head"));
  for (const char* hidden : {"FrontPlane", "BackPlane", "SunA", "HillA", "MoonB", "SeaB", "MoveGizmo"})
    EXPECT_FALSE(Has(scene, hidden)) << hidden;
}

TEST_F(PortraitSceneTest, AMissingTemplateIsAnError) {
  PortraitScene scene;
  std::string error;
  EXPECT_FALSE(scene.Load(*world, Content() + "/monuments/NoSuch.template.json", error));
  EXPECT_FALSE(error.empty());
}

// Drawn pixels are kept; around them the backdrop runs from its lighter top to its darker bottom, and a
// half-covered pixel is half of each.
TEST(Compose, FigureOverTheGradient) {
  render::RgbaImage cutOut(4, 8, {0, 0, 0, 0});
  cutOut.FillRect(0, 4, 2, 2, {255, 0, 0, 255});
  cutOut.Set(2, 4, {255, 0, 0, 255}); // one of the four samples of pixel (1, 2)
  const Backdrop backdrop = Backdrop::Of({0.2f, 0.4f, 0.6f});
  EXPECT_GT(backdrop.top.b, 0.6f);
  EXPECT_LT(backdrop.bottom.b, 0.6f);
  const render::RgbaImage out = Compose(cutOut, 2, backdrop);
  ASSERT_EQ(out.width, 2);
  ASSERT_EQ(out.height, 4);
  EXPECT_EQ(out.At(0, 2), glm::u8vec4(255, 0, 0, 255));
  const glm::u8vec4 top = out.At(1, 0), bottom = out.At(1, 3), mixed = out.At(1, 2);
  EXPECT_GT(top.b, bottom.b);
  EXPECT_EQ(top.a, 255);
  // A quarter red over what the backdrop shows there (between the rows above and below it).
  EXPECT_GT(mixed.r, out.At(1, 3).r + 40);
  EXPECT_LT(mixed.r, 255 * 0.25 + out.At(1, 1).r);
}

} // namespace
} // namespace velmora::portraits
