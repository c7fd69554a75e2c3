/*
 * Draws small 3D scenes through the real renderer and checks the colours that reach the screen.
 * The fixture's constructor gives the renderer a lit room that stands in for the camera picture,
 * then adds an AR camera whose background and occlusion components the tests switch between
 * captures. A typical test places models, projects a world point to a pixel, captures a frame and
 * compares the mean colour there with the value Lit computes. The read-back test works below that
 * level and clears a render target with plain GL calls.
 */
#include "RenderFixture.h"

#include "engine/ar/ARCameraBackground.h"
#include "engine/ar/AROcclusionManager.h"
#include "engine/ar/ARPlane.h"
#include "engine/render/RenderGlobals.h"
#include "platform/render/GlApi.h"
#include "platform/render/RoomScene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace velmora::testing {
namespace {

using render::RoomPart;

constexpr glm::vec3 kFloor{0.6f, 0.45f, 0.3f};
constexpr glm::vec3 kWall{0.3f, 0.35f, 0.6f};

// Computes the expected colour on the CPU: half the light is constant, half follows the angle to a
// fixed light direction. A floor normal (0,1,0) gives a factor of about 0.93, so kFloor becomes
// roughly (0.56, 0.42, 0.28). A face towards -Z gets about 0.70. Normals turned away from the
// light stop at 0.5, because the dot product is clamped at 0.
glm::vec3 Lit(glm::vec3 colour, glm::vec3 normal) {
  const float diffuse =
      std::max(glm::dot(glm::normalize(normal), glm::normalize(glm::vec3(0.35f, 1.0f, -0.45f))), 0.0f);
  return colour * (0.5f + 0.5f * diffuse);
}

// The tolerance applies to each channel separately and includes its limit, so one channel that is
// too far off fails the match even when the others are exact.
MATCHER_P2(NearColour, expected, tolerance, "") {
  return glm::all(glm::lessThanEqual(glm::abs(arg - expected), glm::vec3(tolerance)));
}

// GoogleTest builds a new fixture for each test, so a component switched off in one test is back
// in its starting state for the next.
class RenderSceneTest : public RenderFixture {
protected:
  RenderSceneTest() {
    render::RoomScene room;
    RoomPart floor;
    floor.size = {12.0f, 12.0f, 0.0f};
    floor.colour = kFloor;
    room.parts.push_back(floor);
    RoomPart wall;
    // Turning by -90 degrees about X carries the +Y normal to -Z, which makes the wall face the
    // viewer. That is why the tests light it with the normal {0, 0, -1}.
    wall.pose = glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, 8)) *
                glm::mat4_cast(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    wall.size = {20.0f, 4.0f, 0.0f};
    wall.colour = kWall;
    room.parts.push_back(wall);
    // The renderer can be null here, and GoogleTest's ASSERT macros cannot be used in a
    // constructor. The null case is skipped, and each test asserts the renderer before drawing.
    if (renderer)
      renderer->Frames().SetRoom(room);
    // The camera picture shows while the background is on; occlusion starts off.
    engine::SceneObject& arCamera = world->CreateObject("AR Camera");
    background = &arCamera.AddComponent<engine::ARCameraBackground>();
    occlusion = &arCamera.AddComponent<engine::AROcclusionManager>();
    occlusion->SetEnabled(false);
  }

  // A detected plane lying on the floor, drawn by its mesh renderer.
  void MakeFloorPlane(const glm::vec3& centre, float half) {
    engine::SceneObject& object = world->CreateObject("Plane");
    platform::PlaneData data;
    data.id = 1;
    data.center.position = centre;
    // Corners are offsets from the centre, so half = 1 around z = 2.5 gives a square reaching from
    // z = 1.5 to 3.5.
    data.boundary = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
    data.extents = {half, half};
    object.AddComponent<engine::ARPlane>().Apply(data);
    object.AddComponent<engine::MeshRenderer>();
  }

  engine::ARCameraBackground* background = nullptr;
  engine::AROcclusionManager* occlusion = nullptr;

  std::filesystem::path Model() const { return Content() / "bundles/monument08/Monument08.gltf"; }
};

// The known scene: floor, a placed monument, a ghost monument, a portal with content behind it, a button.
TEST_F(RenderSceneTest, KnownSceneHasTheExpectedColourInEveryRegion) {
  ASSERT_TRUE(renderer);
  MakeModel("Placed", Model(), "Pedestal", Coloured({0.9f, 0.1f, 0.1f, 1.0f}), {-1.5f, 0.25f, 4.0f});
  auto ghost = Coloured({0.1f, 0.2f, 0.95f, 1.0f});
  ghost->SetFloat("_Transparency", 0.5f);
  MakeModel("Ghost", Model(), "Pedestal", ghost, {1.5f, 0.25f, 4.0f});
  // Queue 1990 puts the portal before the content at 2001. The stencil value 1 must already be in
  // place when the content is compared with it, otherwise the content would be missing inside the
  // portal too.
  auto portal = Coloured({1, 1, 1, 1}, "Unlit/PortalPlane", 1990);
  portal->SetInt("_StencilRef", 1);
  // The portal mesh lies in its XZ plane; its object stands it up, as the monument templates do.
  MakeModel("Portal", Model(), "PortalPlane", portal, {0.0f, 1.05f, 4.0f})
      .GetTransform()
      .SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto seen = Coloured({0.1f, 0.8f, 0.2f, 1.0f}, "Velmora/MaskedContent", 2001);
  seen->SetInt("_StencilRef", 1);
  seen->SetInt("_StencilComp", 3); // equal
  MakeModel("ContentA", Model(), "HillA", seen, {0.0f, 0.45f, 5.0f});
  auto hidden = Coloured({1.0f, 1.0f, 0.0f, 1.0f}, "Velmora/MaskedContent", 2001);
  // The portal marks its pixels with 1, so an equal test against 2 finds no match there and this
  // mesh stays unseen.
  hidden->SetInt("_StencilRef", 2);
  hidden->SetInt("_StencilComp", 3);
  MakeModel("ContentB", Model(), "SunA", hidden, {0.0f, 1.2f, 4.5f});
  MakeButtonImage({160.0f, 290.0f}, {60.0f, 30.0f}, {1.0f, 0.85f, 0.1f, 1.0f});

  const render::RgbaImage frame = Capture();
  const glm::vec3 floor = Lit(kFloor, {0, 1, 0});
  const glm::vec3 red = Lit({0.9f, 0.1f, 0.1f}, {0, 0, -1});
  EXPECT_THAT(Mean(frame, Project({0.0f, 0.0f, 2.0f})), NearColour(floor, 0.06f)) << "floor";
  EXPECT_THAT(Mean(frame, Project({-1.5f, 0.25f, 3.6f})), NearColour(red, 0.08f)) << "placed monument";
  // Half the ghost's blue over what lies behind it (the floor).
  const glm::vec3 ghostSeen = Mean(frame, Project({1.5f, 0.25f, 3.6f}));
  // The lit floor has a blue of about 0.28, so the limit is about 0.40. An even mix with the
  // ghost's front face, whose lit blue is about 0.66, gives about 0.47.
  EXPECT_GT(ghostSeen.b, floor.b + 0.12f) << "the ghost shows";
  // The ghost's own red is 0.1 at most under full light, so a red above 0.12 has to come from the
  // floor behind it.
  EXPECT_GT(ghostSeen.r, 0.12f) << "the floor shows through the ghost";
  EXPECT_LT(ghostSeen.b, 0.75f) << "the ghost is not solid";
  // Portal content inside the portal, nothing of it outside, and no content of another stencil value.
  const glm::vec3 inside = Mean(frame, Project({0.0f, 0.45f, 3.8f}));
  EXPECT_GT(inside.g, inside.r + 0.3f) << "content seen through the portal";
  EXPECT_THAT(Mean(frame, Project({0.95f, 0.2f, 5.0f}), 1), NearColour(floor, 0.06f))
      << "content outside the portal";
  const glm::vec3 sun = Mean(frame, Project({0.0f, 1.2f, 4.5f}), 1);
  EXPECT_FALSE(sun.r > 0.8f && sun.g > 0.8f && sun.b < 0.3f) << "masked content of another reference value";
  // UI y counts from the bottom and picture rows from the top, hence row 30 for a button centred
  // at 290. Its colour is compared without Lit, since UI is not shaded.
  EXPECT_THAT(Mean(frame, {160, 320 - 290}), NearColour(glm::vec3(1.0f, 0.85f, 0.1f), 0.03f)) << "button";
}

TEST_F(RenderSceneTest, MaterialChangesShowInTheNextFrame) {
  ASSERT_TRUE(renderer);
  auto material = Coloured({0.9f, 0.1f, 0.1f, 1.0f});
  MakeModel("Monument", Model(), "Pedestal", material, {0.0f, 0.25f, 3.0f});
  const glm::ivec2 at = Project({0.0f, 0.25f, 2.6f});
  const glm::vec3 solid = Mean(Capture(), at);
  // The property works as opacity: 0 leaves just the floor at this pixel, and 1 brings the full
  // colour back. The same material object stays attached throughout, so the renderer has to read
  // its current values for each frame.
  material->SetFloat("_Transparency", 0.0f);
  EXPECT_THAT(Mean(Capture(), at), NearColour(Lit(kFloor, {0, 1, 0}), 0.06f))
      << "transparency 0 is invisible";
  material->SetFloat("_Transparency", 1.0f);
  material->SetColor("_Color", {0.1f, 0.9f, 0.1f, 1.0f});
  const glm::vec3 green = Mean(Capture(), at);
  // Lit red is about (0.63, 0.07, 0.07) on the front face, a gap of 0.56 that clears the 0.4
  // limit. The green material gives the same gap the other way round.
  EXPECT_GT(solid.r, solid.g + 0.4f);
  EXPECT_GT(green.g, green.r + 0.4f);
}

TEST_F(RenderSceneTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  ASSERT_TRUE(renderer);
  engine::SceneObject& a =
      MakeModel("A", Model(), "Pedestal", Coloured({0.9f, 0.1f, 0.1f, 1}), {0.0f, 0.25f, 3.0f});
  const glm::ivec2 at = Project({0.0f, 0.25f, 2.6f});
  const glm::vec3 floor = Lit(kFloor, {0, 1, 0});
  a.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  EXPECT_THAT(Mean(Capture(), at), NearColour(floor, 0.06f));
  // The renderer is switched on again first, so that the second capture depends on the inactive
  // object alone.
  a.GetComponent<engine::MeshRenderer>()->SetEnabled(true);
  a.SetActive(false);
  EXPECT_THAT(Mean(Capture(), at), NearColour(floor, 0.06f));
}

TEST_F(RenderSceneTest, LaterQueueDrawsOverAnEarlierOneWhenBothAreTransparent) {
  ASSERT_TRUE(renderer);
  // Two ghosts at the same place: the higher queue is blended last, so its colour dominates.
  auto blue = Coloured({0.0f, 0.0f, 1.0f, 0.8f}, "Velmora/Figure", 3001);
  auto red = Coloured({1.0f, 0.0f, 0.0f, 0.8f}, "Velmora/Figure", 3000);
  MakeModel("Blue", Model(), "Pedestal", blue, {0.0f, 0.25f, 3.0f});
  MakeModel("Red", Model(), "Pedestal", red, {0.0f, 0.25f, 3.0f});
  const glm::vec3 seen = Mean(Capture(), Project({0.0f, 0.25f, 2.6f}));
  EXPECT_GT(seen.b, seen.r);
}

TEST_F(RenderSceneTest, ReadBackIsOpaqueAndAddressedFromTheTop) {
  ASSERT_TRUE(renderer);
  std::string error;
  auto target = render::RenderTarget::Create({8, 6}, error);
  ASSERT_TRUE(target) << error;
  target->Bind();
  // GL rows count from the bottom: the lower two rows blue, the rest red, both see-through.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 8, 2);
  glClearColor(0.0f, 0.0f, 1.0f, 0.2f);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(0, 2, 8, 4);
  glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  // Starts with the wrong size and a filler colour, so Read has to resize the picture and
  // overwrite its contents.
  render::RgbaImage picture(1, 1, {9, 9, 9, 9});
  target->Read(picture);
  ASSERT_EQ(picture.width, 8);
  ASSERT_EQ(picture.height, 6);
  EXPECT_EQ(picture.At(3, 0), glm::u8vec4(255, 0, 0, 255)) << "the top row";
  EXPECT_EQ(picture.At(3, 5), glm::u8vec4(0, 0, 255, 255)) << "the bottom row";
  // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits just the
  // alpha bytes. The clears wrote 0.2 and 0.0, yet Read must return 255.
  for (std::size_t i = 3; i < picture.pixels.size(); i += 4)
    ASSERT_EQ(picture.pixels[i], 255) << "a phone's screen has no transparency";
}

TEST_F(RenderSceneTest, BrokenModelIsLoggedOnceAndDrawnAsPlaceholder) {
  ASSERT_TRUE(renderer);
  MakeModel("Broken", Content() / "no-such-model.gltf", "Body", Coloured({0.2f, 0.2f, 0.2f, 1}),
            {0.0f, 0.25f, 3.0f});
  MakeModel("NoMesh", Model(), "NoSuchMesh", Coloured({0.2f, 0.2f, 0.2f, 1}), {1.0f, 0.25f, 3.0f});
  Capture();
  // The second capture meets the same two failures again, a missing file and a missing mesh name
  // in a good file. The counts of 1 below show that neither is reported per frame.
  const render::RgbaImage frame = Capture();
  EXPECT_EQ(log->Count("no-such-model.gltf"), 1u);
  EXPECT_EQ(log->Count("NoSuchMesh"), 1u);
  EXPECT_THAT(Mean(frame, Project({0.0f, 0.25f, 2.85f}), 1), NearColour(glm::vec3(1, 0, 1), 0.05f));
  EXPECT_THAT(Mean(frame, Project({1.0f, 0.25f, 2.85f}), 1), NearColour(glm::vec3(1, 0, 1), 0.05f));
}

TEST_F(RenderSceneTest, CameraPictureShowsOnlyWhileTheBackgroundIsOn) {
  ASSERT_TRUE(renderer);
  MakeModel("Monument", Model(), "Pedestal", Coloured({0.9f, 0.1f, 0.1f, 1}), {0.0f, 0.25f, 3.0f});
  const glm::ivec2 floorAt = Project({-1.0f, 0.0f, 2.0f});
  const glm::ivec2 monumentAt = Project({0.0f, 0.25f, 2.6f});
  const glm::vec3 red = Lit({0.9f, 0.1f, 0.1f}, {0, 0, -1});
  EXPECT_THAT(Mean(Capture(), floorAt), NearColour(Lit(kFloor, {0, 1, 0}), 0.06f));

  background->SetEnabled(false);
  render::RgbaImage frame = Capture();
  EXPECT_THAT(Mean(frame, floorAt), NearColour(glm::vec3(0.0f), 0.02f)) << "no picture behind the content";
  EXPECT_THAT(Mean(frame, monumentAt), NearColour(red, 0.08f)) << "AR content still drawn";

  background->SetEnabled(true);
  // The background component itself is enabled again by now, so the black result comes from the
  // inactive object.
  background->Object().SetActive(false); // an inactive camera object shows no picture either
  EXPECT_THAT(Mean(Capture(), floorAt), NearColour(glm::vec3(0.0f), 0.02f));
}

TEST_F(RenderSceneTest, OcclusionHidesContentBehindTheRoomAndKeepsContentOnIt) {
  ASSERT_TRUE(renderer);
  // A plane lying exactly on the floor looks the same with occlusion on: no pixel of it loses to the
  // floor's depth (which, unpushed, made a good part of it flicker).
  MakeFloorPlane({0.0f, 0.0f, 2.5f}, 1.0f);
  // Taken with occlusion off, as the reference for an exact comparison: a single differing pixel
  // in the next frame fails the test.
  const render::RgbaImage free = Capture();
  EXPECT_GT(Mean(free, Project({0.0f, 0.0f, 2.5f}), 6).b, Lit(kFloor, {0, 1, 0}).b + 0.06f)
      << "the plane shows";
  occlusion->SetEnabled(true);
  const render::RgbaImage occluded = Capture();
  int changed = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x)
      changed += occluded.At(x, y) != free.At(x, y) ? 1 : 0;
  EXPECT_EQ(changed, 0) << "pixels of the plane hidden by the floor";

  // Behind the wall (at z = 8): drawn over the picture without occlusion, hidden by the wall with it.
  MakeModel("Behind", Model(), "Pedestal", Coloured({0.9f, 0.1f, 0.1f, 1}), {0.0f, 0.25f, 9.0f});
  const glm::ivec2 behindAt = Project({0.0f, 0.25f, 8.6f});
  EXPECT_THAT(Mean(Capture(), behindAt, 1), NearColour(Lit(kWall, {0, 0, -1}), 0.06f))
      << "the wall hides what is behind it";
  occlusion->SetEnabled(false);
  const glm::vec3 overPicture = Mean(Capture(), behindAt, 1);
  EXPECT_GT(overPicture.r, overPicture.b + 0.4f) << "without occlusion the content is drawn over the wall";

  // Occlusion without the picture: the room still hides what is behind it, the screen stays dark.
  occlusion->SetEnabled(true);
  background->SetEnabled(false);
  // Black rules out both mistakes: the wall's colour would mean that the picture was still drawn,
  // and red would mean that the room's depth went away together with the picture.
  EXPECT_THAT(Mean(Capture(), behindAt, 1), NearColour(glm::vec3(0.0f), 0.02f));
}

} // namespace
} // namespace velmora::testing
