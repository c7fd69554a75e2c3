#include "ar/TwoWayPortal.h"
#include "PortalMonumentFixture.h"

namespace velmora {
namespace {

using testing::Queue;
using testing::RendererOf;

// The village (Monument23) at z = 2 has its doorway at z = 2.5, facing the phone at the origin.
class TwoWayPortalTest : public testing::PortalMonumentFixture {
protected:
  void SetUp() override {
    PortalMonumentFixture::SetUp();
    village = &Spawn(Monuments::Monument23, {0, 0, 2.0f});
    portal = village->GetComponent<TwoWayPortal>();
    ASSERT_NE(portal, nullptr);
    world->Step();
    village->GetTransform().SetLocalScale(glm::vec3(1.0f)); // life size, not the exhibit's arrival size
  }
  bool Active(const char* path) const { return village->FindChild(path)->ActiveSelf(); }
  int StencilComp(const char* path) {
    return RendererOf(*village, path).SharedMaterial()->GetInt("_StencilComp", -1);
  }

  engine::SceneObject* village = nullptr;
  TwoWayPortal* portal = nullptr;
};

TEST_F(TwoWayPortalTest, WalkingThroughTheDoorwayFlipsTheContentInTheSameFrame) {
  Camera({0, 1.4f, 2.45f}, {0, 0, 0});
  world->Step();
  ASSERT_TRUE(portal->isFront);
  EXPECT_TRUE(Active("ContentA"));
  EXPECT_FALSE(Active("ContentB"));
  EXPECT_TRUE(Active("Portal/FrontPlane"));
  EXPECT_FALSE(Active("Portal/BackPlane"));
  EXPECT_EQ(Queue(*village, "TrunkFront"), 1999);
  EXPECT_EQ(StencilComp("TrunkFront"), TwoWayPortal::kCompareGreaterEqual);
  EXPECT_EQ(Queue(*village, "TrunkBack"), 2000);
  EXPECT_EQ(StencilComp("TrunkBack"), TwoWayPortal::kCompareNotEqual);

  Camera({0, 1.4f, 2.55f}, {0, 0, 0}); // one step through the plane
  world->Step();
  EXPECT_FALSE(portal->isFront);
  EXPECT_FALSE(Active("ContentA"));
  EXPECT_TRUE(Active("ContentB"));
  EXPECT_FALSE(Active("Portal/FrontPlane"));
  EXPECT_TRUE(Active("Portal/BackPlane"));
  EXPECT_EQ(Queue(*village, "TrunkBack"), 1999);
  EXPECT_EQ(StencilComp("TrunkBack"), TwoWayPortal::kCompareGreaterEqual);
  EXPECT_EQ(Queue(*village, "TrunkFront"), 2000);
  EXPECT_EQ(StencilComp("TrunkFront"), TwoWayPortal::kCompareNotEqual);

  Camera({0, 1.4f, 2.45f}, {0, 180, 0}); // and back, facing the other way: the position decides
  world->Step();
  EXPECT_TRUE(portal->isFront);
  EXPECT_TRUE(Active("ContentA"));
}

TEST_F(TwoWayPortalTest, TurnedMonumentTurnsItsFrontSide) {
  // Turned half round, the doorway faces +Z: the phone at the origin now looks at its back.
  village->GetTransform().SetEulerAngles({0, 180, 0});
  world->Step();
  EXPECT_FALSE(portal->isFront);
  EXPECT_TRUE(Active("ContentB"));
}

TEST_F(TwoWayPortalTest, APortalWithoutContentOnOneSideNeverToggles) {
  engine::SceneObject& root = world->CreateObject("Doorway");
  engine::SceneObject& frontPlane = world->CreateObject("FrontPlane", &root);
  frontPlane.GetTransform().SetLocalEulerAngles({-90, 0, 0});
  engine::SceneObject& backPlane = world->CreateObject("BackPlane", &root);
  engine::SceneObject& content = world->CreateObject("Content", &root);
  root.GetTransform().SetPosition({0, 0, 2.0f});
  auto& lonely = root.AddComponent<TwoWayPortal>();
  lonely.FrontPortalPlane = &frontPlane;
  lonely.BackPortalPlane = &backPlane;
  lonely.FrontObject.emplace_back(&content);
  world->Step();
  Camera({0, 1.4f, 3.0f}, {0, 180, 0});
  world->StepFrames(2);
  EXPECT_TRUE(lonely.isFront);
  EXPECT_TRUE(content.ActiveSelf());
  EXPECT_TRUE(frontPlane.ActiveSelf());
  EXPECT_TRUE(backPlane.ActiveSelf());
  // The village's own portal, behind the same phone, did turn.
  EXPECT_FALSE(portal->isFront);
}

} // namespace
} // namespace velmora
