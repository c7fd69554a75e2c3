/*
 * Loads simulated worlds from shipped content and from JSON built in place, then checks surface
 * geometry, error text and the link between markers and surfaces. FromFile and FromJson both give
 * a result that tests false on failure and put the reason in a string passed by the caller. The
 * tests therefore assert a loaded world before they dereference it, and print that string when the
 * assertion fails.
 */
#include "platform/sim/ar/SimWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace velmora::sim {
namespace {

using nlohmann::json;
using platform::PlaneAlignment;

const std::filesystem::path kWorlds = std::filesystem::path(VELMORA_CONTENT_DIR) / "worlds";

TEST(SimWorldTest, AuthoredWorldsLoadWithTheirSurfacesAndMarkers) {
  for (const char* file : {"living-room.json", "exhibition-hall.json"}) {
    SCOPED_TRACE(file);
    std::string error;
    const auto world = SimWorld::FromFile(kWorlds / file, error);
    ASSERT_TRUE(world) << error;
    EXPECT_FALSE(world->Surfaces().empty());
    EXPECT_FALSE(world->Markers().empty());
    for (const SimSurface& surface : world->Surfaces()) {
      // The frame's +Y is the authored normal, whatever the orientation.
      EXPECT_NEAR(glm::dot(surface.FramePose().Up(), surface.normal), 1.0f, 1e-5f) << surface.name;
      // The dot product is the corner's offset along the normal, so zero at each corner means the
      // quad lies flat in the plane through its center.
      for (const glm::vec3& corner : surface.Corners())
        EXPECT_NEAR(glm::dot(corner - surface.center, surface.normal), 0.0f, 1e-5f) << surface.name;
    }
  }
}

TEST(SimWorldTest, KindsGiveAlignmentAndSizeFollowsTheFrame) {
  std::string error;
  const auto world = SimWorld::FromFile(kWorlds / "exhibition-hall.json", error);
  ASSERT_TRUE(world) << error;
  EXPECT_EQ(world->FindSurface("Floor")->Alignment(), PlaneAlignment::Horizontal);
  EXPECT_EQ(world->FindSurface("Pedestal23")->Alignment(), PlaneAlignment::Horizontal);
  EXPECT_EQ(world->FindSurface("StickerTable")->Alignment(), PlaneAlignment::Horizontal);
  EXPECT_EQ(world->FindSurface("WallLeft")->Alignment(), PlaneAlignment::Vertical);
  EXPECT_EQ(world->FindSurface("Canvas23")->Alignment(), PlaneAlignment::Vertical);

  // The sticker table is 1.0 wide (x) and 1.6 deep (z); the left wall 12 long (along z) and 3.5 high.
  auto span = [](const SimSurface& s) {
    // Starting inverted lets the first corner replace both bounds. The result is the axis-aligned
    // extent whatever the corner order: corners at x = 2 and x = 3 give 1.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& c : s.Corners()) {
      low = glm::min(low, c);
      high = glm::max(high, c);
    }
    return high - low;
  };
  const glm::vec3 table = span(*world->FindSurface("StickerTable"));
  EXPECT_NEAR(table.x, 1.0f, 1e-5f);
  EXPECT_NEAR(table.z, 1.6f, 1e-5f);
  const glm::vec3 wall = span(*world->FindSurface("WallLeft"));
  EXPECT_NEAR(wall.z, 12.0f, 1e-4f);
  EXPECT_NEAR(wall.y, 3.5f, 1e-5f);

  // A canvas marker's printed face looks into the room, as its wall does.
  const SimMarker* canvasMarker = world->FindMarker("Monument23Canvas");
  ASSERT_NE(canvasMarker, nullptr);
  EXPECT_NEAR(glm::dot(canvasMarker->MarkerPose().Up(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f);
}

TEST(SimWorldTest, MalformedWorldsNameTheField) {
  const json floor = {{"name", "Floor"}, {"kind", "floor"}, {"center", {0, 0, 0}}, {"size", {4, 4}}};
  struct Case {
    json world;
    std::string where;
  };
  // The JSON library turns a brace list of pairs that start with a string into an object and other
  // lists into an array, so the extra brace level around a surface is what makes a list of
  // surfaces.
  const std::vector<Case> cases = {
      {json::array(), "world"},
      {{{"surfaces", {{{"name", "F"}, {"center", {0, 0, 0}}, {"size", {1, 1}}}}}}, "surfaces[0].kind"},
      {{{"surfaces", {{{"name", "F"}, {"kind", "ceiling"}, {"center", {0, 0, 0}}, {"size", {1, 1}}}}}},
       "surfaces[0].kind"},
      {{{"surfaces", {floor, {{"name", "W"}, {"kind", "wall"}, {"center", {0, 1, 0}}, {"size", {1, 1}}}}}},
       "surfaces[1].normal"}, // a wall facing up
      {{{"surfaces", {{{"name", "F"}, {"kind", "floor"}, {"center", {0, 0}}, {"size", {1, 1}}}}}},
       "surfaces[0].center"},
      {{{"surfaces", {{{"name", "F"}, {"kind", "floor"}, {"center", {0, 0, 0}}, {"size", {0, 1}}}}}},
       "surfaces[0].size"},
      {{{"surfaces", {floor}}, {"markers", {{{"name", "M"}, {"surface", "Table"}, {"center", {0, 0, 0}}}}}},
       "markers[0].surface"},
      {{{"markers", {{{"name", 3}, {"center", {0, 0, 0}}}}}}, "markers[0].name"},
      {{{"camera", {{"position", "here"}}}}, "camera.position"},
      {{{"boxes", json::object()}}, "boxes"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SimWorld::FromJson(c.world, error)) << c.world.dump();
    // rfind limited to position 0 is a prefix test: the message must open with the field path, and
    // a mention further on does not count.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << "error: " << error << " for " << c.world.dump();
  }
}

TEST(SimWorldTest, BrokenFileReportsWhere) {
  const auto path = std::filesystem::temp_directory_path() / "velmora-simworld-broken.json";
  std::ofstream(path) << "{\n \"surfaces\": [ }";
  std::string error;
  EXPECT_FALSE(SimWorld::FromFile(path, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  std::filesystem::remove(path);
  EXPECT_FALSE(SimWorld::FromFile(path, error));
}

TEST(SimWorldTest, MovingASurfaceCarriesItsMarkers) {
  std::string error;
  auto world = SimWorld::FromFile(kWorlds / "living-room.json", error);
  ASSERT_TRUE(world) << error;
  // Copied before the move, since the marker itself is about to change.
  const glm::vec3 marker = world->FindMarker("Monument05")->center;
  // MoveSurface takes the new center, not an offset, hence the old center plus 0.5 along x.
  ASSERT_TRUE(world->MoveSurface("TableTop", world->FindSurface("TableTop")->center + glm::vec3(0.5f, 0, 0)));
  EXPECT_NEAR(world->FindMarker("Monument05")->center.x, marker.x + 0.5f, 1e-6f);
  EXPECT_FALSE(world->MoveSurface("Nowhere", {}));
}

} // namespace
} // namespace velmora::sim
