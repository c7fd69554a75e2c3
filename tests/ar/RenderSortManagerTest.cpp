#include "ar/RenderSortManager.h"
#include "PortalMonumentFixture.h"

namespace velmora {
namespace {

using testing::Queue;
using testing::RendererOf;

// The phone stands at (0, 1.4, 0) looking along +Z; portal doorways face it.
class RenderSortManagerTest : public testing::PortalMonumentFixture {
protected:
  RenderSortManager& sorter() { return RenderSortManager::instance(); }
};

// One part of each tag, as the portal templates name them.
struct PartCase {
  const char* path;
  int stencilOffset;    // to 2b
  int frontQueueOffset; // to 2000 + 3b, or -1 for the part's own queue
  int backQueueOffset;  // likewise, seen from behind
};
constexpr PartCase kParts[] = {
    {"Portal/Lantern", 1, 0, 2},   // PortalDecoration
    {"Portal/PostLeft", 1, 2, 0},  // PortalFrame
    {"Portal/Banner", 1, -1, 3},   // PortalDecoration2
    {"ContentA/SunA", 1, 1, -1},   // PortalContentA
    {"ContentB/SeaB", 0, -1, 1},   // PortalContentB
    {"ContentB/MoonB", 0, -1, -1}, // SideB
    {"Coat", 1, -1, -1},           // untagged
};

// `keptQueues`: the queues of the parts before the ordering, for those it leaves alone.
void ExpectSorted(engine::SceneObject& monument, int base, bool front,
                  const std::map<std::string, int>& keptQueues) {
  for (const PartCase& part : kParts) {
    SCOPED_TRACE(std::string(monument.Name()) + " " + part.path);
    EXPECT_EQ(testing::StencilRef(monument, part.path), 2 * base + part.stencilOffset);
    const int offset = front ? part.frontQueueOffset : part.backQueueOffset;
    const int expected = offset < 0 ? keptQueues.at(part.path) : 2000 + 3 * base + offset;
    EXPECT_EQ(testing::Queue(monument, part.path), expected);
  }
}

std::map<std::string, int> AuthoredQueues(engine::SceneObject& monument) {
  std::map<std::string, int> queues;
  for (const PartCase& part : kParts)
    queues[part.path] = testing::Queue(monument, part.path);
  return queues;
}

TEST_F(RenderSortManagerTest, NearerPortalGetsTheHigherBaseStencilAndQueues) {
  engine::SceneObject& far = Spawn(Monuments::Monument09, {0, 1.4f, 3.0f});
  engine::SceneObject& near = Spawn(Monuments::Monument08, {0, 1.4f, 1.0f});
  const auto farQueues = AuthoredQueues(far);
  const auto nearQueues = AuthoredQueues(near);
  world->Step();

  ASSERT_EQ(sorter().MonumentList.size(), 2u);
  EXPECT_FLOAT_EQ(sorter().GetDistanceFromCamera(near), 1.0f);
  EXPECT_EQ(sorter().SortBaseOf(near), 2);
  EXPECT_EQ(sorter().SortBaseOf(far), 1);
  ExpectSorted(near, 2, true, nearQueues); // stencil 4 and 5, queues 2006 to 2008
  ExpectSorted(far, 1, true, farQueues);   // stencil 2 and 3, queues 2003 to 2005

  // The portal surfaces sort by their monument's base; everything else comes after them.
  EXPECT_EQ(RendererOf(near, "Portal/FrontPlane").SortingOrder(), 2);
  EXPECT_EQ(RendererOf(near, "Portal/FrontPlane").RendererPriority(), 1);
  EXPECT_EQ(RendererOf(far, "Portal/FrontPlane").SortingOrder(), 1);
  EXPECT_EQ(RendererOf(near, "Coat").SortingOrder(), 50);
  EXPECT_EQ(RendererOf(near, "Coat").RendererPriority(), 2);
  EXPECT_EQ(RendererOf(far, "ContentB/SeaB").SortingOrder(), 50);

  // Walking past the nearer one swaps the order.
  Camera({0, 1.4f, 4.5f}, {0, 180, 0});
  world->Step();
  EXPECT_EQ(sorter().SortBaseOf(far), 2);
  EXPECT_EQ(sorter().SortBaseOf(near), 1);
}

TEST_F(RenderSortManagerTest, QueuesFollowTheSideThePortalShows) {
  engine::SceneObject& portal = Spawn(Monuments::Monument10, {0, 0, 2.0f});
  world->StepFrames(2);
  // Parts a side leaves alone keep what they were last given.
  const auto fromFront = AuthoredQueues(portal);
  Camera({0, 1.4f, 4.0f}, {0, 180, 0}); // behind the doorway at z = 2.5
  world->StepFrames(2);
  ExpectSorted(portal, 1, false, fromFront);
  EXPECT_EQ(Queue(portal, "ContentA/SunA"), 2004);
}

TEST_F(RenderSortManagerTest, OnlyPortalMonumentsAreSorted) {
  engine::SceneObject& statue = Spawn(Monuments::Monument07, {0, 0, 2.0f});
  engine::SceneObject& village = Spawn(Monuments::Monument23, {0, 0, 4.0f});
  const int villageQueue = Queue(village, "Portal/Lantern");
  world->StepFrames(2);
  EXPECT_TRUE(sorter().MonumentList.empty());
  EXPECT_FALSE(sorter().SortBaseOf(statue).has_value());
  EXPECT_EQ(Queue(village, "Portal/Lantern"), villageQueue);
  EXPECT_EQ(RendererOf(village, "Portal/FrontPlane").SortingOrder(), 0);
}

TEST_F(RenderSortManagerTest, RefreshLeavesSwitchedOffRenderersOff) {
  engine::SceneObject& portal = Spawn(Monuments::Monument11, {0, 0, 2.0f});
  world->Step();
  RendererOf(portal, "Coat").SetEnabled(false);
  sorter().RefreshRenderersOnSortableMonuments();
  EXPECT_FALSE(RendererOf(portal, "Coat").Enabled());
  EXPECT_TRUE(RendererOf(portal, "Head").Enabled());
  EXPECT_TRUE(RendererOf(portal, "Portal/FrontPlane").Enabled());
}

} // namespace
} // namespace velmora
