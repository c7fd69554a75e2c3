/*
 * Checks how the CameraManager finds its cameras and runs the idle countdown of the cloud-anchor
 * mode. The lookup is tried on a hand-built rig and then in the main scene. The countdown tests
 * open the exhibit, let frames pass at 60 to the second and read idleCountdownTime, which starts
 * at 120 seconds and returns there on expiry, on movement and on loss of focus. Expiry also shows
 * in the log, in closed browse views and in a narration position set back to 0.
 */
#include "core/CameraManager.h"
#include "ar/ARContentManager.h"
#include "core/ApplicationManager.h"
#include "engine/ar/ARCameraManager.h"
#include "engine/render/Camera.h"
#include "platform/sim/SimFocus.h"
#include "support/RoomAppFixture.h"
#include "support/WorldFixture.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using AppMode = ApplicationManager::AppMode;

// A rig of its own: the cameras are found by tag among the children, inactive ones too, the last match
// winning.
class CameraRigTest : public testing::WorldFixture {};

TEST_F(CameraRigTest, CamerasAreFoundByTagAmongTheChildrenInactiveOnesIncluded) {
  world->MakeCurrent();
  engine::SceneObject& rig = world->CreateObject("Rig");
  auto addCamera = [&](const char* name, const char* tag) -> engine::Camera& {
    engine::SceneObject& child = world->CreateObject(name, &rig);
    child.SetTag(tag);
    return child.AddComponent<engine::Camera>();
  };
  addCamera("Old Eye", "MainCamera");
  engine::Camera& eye = addCamera("Eye", "MainCamera");
  // The expected winner is switched off while "Old Eye" stays active, so a search that skipped
  // inactive children would return the wrong camera.
  eye.Object().SetActive(false);
  engine::Camera& overlay = addCamera("Overlay", "UI_Camera");
  addCamera("Spare", "Untagged");
  // Added after the cameras, since the results are read below without a frame in between and the
  // children must already be there.
  CameraManager& cameras = rig.AddComponent<CameraManager>();

  EXPECT_EQ(cameras.GetARCamera(), &eye);
  EXPECT_EQ(cameras.GetUICamera(), &overlay);
  EXPECT_EQ(cameras.cameraManager.Get(), nullptr);
  // All four cameras are counted, including the one whose tag matches neither role.
  EXPECT_TRUE(log->Contains("found 4 cameras"));
}

class CameraManagerTest : public testing::RoomAppFixture {
protected:
  CameraManager& cameras() { return CameraManager::instance(); }
  // Adding 0.5 before the cast rounds to the nearest frame: 119.5 seconds become 7170 frames, and
  // a product slightly below a whole number does not lose one.
  void StepSeconds(double seconds) { world->StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Keeps the current rotation, so only the position can count as movement.
  void PhoneAt(glm::vec3 position) { ar->SetCameraPose({position, ar->DevicePose().rotation}); }
  // The cloud-anchor exhibit, with the biography card open on a monument halfway through its narration.
  void OpenExhibit() {
    // Comes first because the countdown runs only in this mode.
    ApplicationManager::instance().OpenCloudAnchorSetup();
    // The card stays up only while a monument is selected.
    ARContentManager::instance().SetSelectedMonument(Monuments::Monument07);
    ViewManager::instance().LoadBrowseOuterView();
    ViewManager::instance().LoadBrowseView();
    // A value other than 0 makes a later reset visible.
    ARContentManager::instance().MonumentAudioPlaceInBio[Monuments::Monument07] = 12.5f;
    world->Step();
    ASSERT_NE(ViewManager::instance().GetUI_Browse(), nullptr);
  }
};

TEST_F(CameraManagerTest, TheMainSceneGivesTheARAndUICamerasAndAsksForTheWorldFacingOne) {
  world->Step();
  ASSERT_NE(cameras().GetARCamera(), nullptr);
  EXPECT_EQ(cameras().GetARCamera()->Object().Name(), "AR Camera");
  ASSERT_NE(cameras().GetUICamera(), nullptr);
  EXPECT_EQ(cameras().GetUICamera()->Object().Tag(), "UI_Camera");
  EXPECT_EQ(engine::Camera::Main(*world), cameras().GetARCamera()) << "the UI camera draws no scene";
  EXPECT_EQ(ARContentManager::instance()._camera.Get(), cameras().GetARCamera());
  EXPECT_TRUE(Logged("found 2 cameras"));
  EXPECT_TRUE(Logged("Set world facing camera by default"));
  EXPECT_EQ(cameras().cameraManager->RequestedFacingDirection(), engine::CameraFacingDirection::World);
  EXPECT_TRUE(cameras().startCountdown);
  EXPECT_FLOAT_EQ(cameras().idleCountdownTime, 120.0f);
}

TEST_F(CameraManagerTest, OutsideTheCloudAnchorModeTheCountdownNeverRuns) {
  for (const AppMode mode : {AppMode::Gallery, AppMode::ImageRecognition}) {
    SCOPED_TRACE(std::string(ToString(mode)));
    Launch(sim::DeviceConfig{});
    world->Step();
    // Assigned directly, so only the mode differs between the runs and nothing that
    // SetCurrentAppMode does comes into play.
    ApplicationManager::instance().CurrentAppMode = mode;
    ARContentManager::instance().MonumentAudioPlaceInBio[Monuments::Monument07] = 12.5f;
    // Ten seconds past the limit, so a running countdown would have expired.
    StepSeconds(130);
    EXPECT_FLOAT_EQ(cameras().idleCountdownTime, 120.0f);
    EXPECT_FALSE(Logged("Idle For Too Long!!!"));
    EXPECT_FLOAT_EQ(ARContentManager::instance().MonumentAudioPlaceInBio[Monuments::Monument07], 12.5f);
  }
}

TEST_F(CameraManagerTest, TwoMinutesWithoutMovementCloseTheCardResetNarrationsAndCountAgain) {
  world->Step();
  OpenExhibit();
  // Half a second short of the limit, so the card must still be open.
  StepSeconds(119.5);
  EXPECT_FALSE(Logged("Idle For Too Long!!!"));
  EXPECT_NE(ViewManager::instance().GetUI_Browse(), nullptr);

  // Brings the total to about 120.5 seconds: the countdown expires once and has then run for about
  // half a second, which is why the value below is only required to exceed 119.
  StepSeconds(1);
  EXPECT_EQ(CountLogged("Idle For Too Long!!!"), 1u);
  EXPECT_EQ(ViewManager::instance().GetUI_Browse(), nullptr);
  EXPECT_EQ(ViewManager::instance().GetUI_BrowseOuter(), nullptr);
  EXPECT_FLOAT_EQ(ARContentManager::instance().MonumentAudioPlaceInBio[Monuments::Monument07], 0.0f);
  EXPECT_GT(cameras().idleCountdownTime, 119.0f) << "counts again from the start";

  // Another full period reaches about 240.5 seconds, enough for a second expiry but not a third.
  StepSeconds(120);
  EXPECT_EQ(CountLogged("Idle For Too Long!!!"), 2u);
}

// The phone stands at the origin so that a step along X is exactly the distance asked for.
TEST_F(CameraManagerTest, OnlyMovementOfMoreThanOneCentimetreRestartsTheCountdown) {
  struct Case {
    float step;
    bool restarts;
  };
  // The first two cases sit on either side of the limit: a step of 0.01 does not restart the
  // countdown, while 0.0101 does.
  for (const Case& c : {Case{0.01f, false}, Case{0.0101f, true}, Case{0.005f, false}, Case{0.5f, true}}) {
    SCOPED_TRACE(c.step);
    Launch(sim::DeviceConfig{});
    // Set before the first frame, so that the jump to the origin is over by the time the countdown
    // is measured.
    PhoneAt({0, 0, 0});
    world->Step();
    OpenExhibit();
    StepSeconds(10);
    const float before = cameras().idleCountdownTime;
    // Ten seconds leave about 110, which proves that the countdown is running; otherwise a value
    // of 120 after the step would say nothing.
    ASSERT_LT(before, 111.0f);
    PhoneAt({c.step, 0, 0});
    world->Step();
    // A restart by movement leaves the full 120 at the end of the frame. Without one the frame
    // takes its usual 1/60 second, for example from 110 to about 109.98.
    if (c.restarts)
      EXPECT_FLOAT_EQ(cameras().idleCountdownTime, 120.0f);
    else
      EXPECT_NEAR(cameras().idleCountdownTime, before - 1.0f / 60.0f, 1e-4f);
  }
}

TEST_F(CameraManagerTest, LosingFocusRestartsTheCountdown) {
  world->Step();
  OpenExhibit();
  // Leaves about 60 seconds, far enough from 120 to tell a restart from a countdown that simply
  // ran on.
  StepSeconds(60);
  device->Focus().Queue(false);
  world->Step();
  EXPECT_TRUE(Logged("Lost Focus. Restarting..."));
  // Unlike a restart by movement, this one comes before the frame is subtracted, so about 119.98
  // is left.
  EXPECT_NEAR(cameras().idleCountdownTime, 120.0f - 1.0f / 60.0f, 1e-4f)
      << "restarted, then this frame counted";
}

} // namespace
} // namespace velmora
