/*
 * Checks the way from a scanned image to the exhibit it opens: reading the marker's name, finding
 * the floor or wall behind it, prompting the visitor, and starting a pedestal, a sticker download
 * or a cloud anchor. The first two table tests need no scene; the rest launch the app in a
 * simulated room and work on its shared managers. The fixtures build on one another, adding first
 * the room, then hand-made tracked images, then a scripted content delivery. Time passes by
 * stepping frames, 60 to the second.
 */
#include "ar/ARContentManager.h"
#include "ar/DetectedImageContent.h"
#include "ar/DeviceOrientation.h"
#include "ar/ImageAnchor.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/ImageScanController.h"
#include "ar/MarkerName.h"
#include "catalogue/AddressableManager.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/SpriteAnimation.h"
#include "engine/World.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARRaycastHit.h"
#include "engine/ar/ARTrackedImage.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimGeometry.h"
#include "startup/Launch.h"
#include "support/FakeContentDelivery.h"
#include "support/LaunchFixture.h"
#include "support/TempFolder.h"
#include "ui/ViewManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace velmora {
namespace {

TEST(MarkerNameTest, OnlyExactNamesAreMarkersOfTheExhibition) {
  using Kind = MarkerName::Kind;
  struct Case {
    const char* name;
    Kind kind;
    Monuments monument;
    VerticalWallAnimation animation;
  };
  // Names match whole and by case, so an added suffix or a small first letter gives nothing. The
  // word None is refused too, although it is the name of an enumerator. A form must also suit its
  // subject: Monument07 is a sticker but has no pedestal. A wall marker carries an animation and
  // no monument, and a refused name leaves both at None.
  const Case cases[] = {
      {"Monument23_Pedestal", Kind::Pedestal, Monuments::Monument23, VerticalWallAnimation::None},
      {"Monument22_Pedestal", Kind::Pedestal, Monuments::Monument22, VerticalWallAnimation::None},
      {"Monument23_Pedestal_old", Kind::None, Monuments::None, VerticalWallAnimation::None},
      {"Monument07_Pedestal", Kind::None, Monuments::None, VerticalWallAnimation::None},
      {"Monument07_extra", Kind::None, Monuments::None, VerticalWallAnimation::None},
      {"Monument07", Kind::Sticker, Monuments::Monument07, VerticalWallAnimation::None},
      {"monument07", Kind::None, Monuments::None, VerticalWallAnimation::None},
      {"None", Kind::None, Monuments::None, VerticalWallAnimation::None},
      {"Monument24Canvas", Kind::Wall, Monuments::None, VerticalWallAnimation::Monument24Canvas},
      {"Monument24Canvas_Pedestal", Kind::None, Monuments::None, VerticalWallAnimation::None},
      {"", Kind::None, Monuments::None, VerticalWallAnimation::None},
  };
  for (const Case& c : cases) {
    const MarkerName parsed = MarkerName::Parse(c.name);
    EXPECT_EQ(parsed.kind, c.kind) << c.name;
    EXPECT_EQ(parsed.monument, c.monument) << c.name;
    EXPECT_EQ(parsed.animation, c.animation) << c.name;
  }
}

TEST(DeviceOrientationTest, FaceUpUprightPortraitOrOther) {
  struct Case {
    glm::vec3 euler;
    DeviceOrientation orientation;
  };
  // The angles are pitch, heading and roll in degrees. Heading plays no part: 120 is still face up
  // and 45 still portrait. A pitch of 70 counts as face up but 45 does not, and a roll of 10 is
  // tolerated while 90 and 180 are not.
  const Case cases[] = {
      {{90, 0, 0}, DeviceOrientation::FaceUp},         {{70, 120, 0}, DeviceOrientation::FaceUp},
      {{0, 0, 0}, DeviceOrientation::UprightPortrait}, {{-20, 45, 10}, DeviceOrientation::UprightPortrait},
      {{0, 0, 90}, DeviceOrientation::Other},          {{45, 0, 0}, DeviceOrientation::Other},
      {{0, 0, 180}, DeviceOrientation::Other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeviceOrientationOf(sim::RotationFromEuler(c.euler)), c.orientation)
        << c.euler.x << " " << c.euler.y << " " << c.euler.z;
}

// The main scene in a bare room, a floor and a wall 2 m ahead facing the phone, with the scan view open
// in ImageRecognition mode. The phone looks down at both from 1.6 m.
class ExhibitScanTest : public testing::LaunchFixture {
protected:
  void SetUp() override {
    startup::AppOptions options;
    options.prefs = {{"FinishOnBoard", 1}};
    options.worldData = nlohmann::json::parse(R"({
      "name": "bare", "camera": {"position": [0, 1.6, -0.5], "euler": [50, 0, 0]},
      "surfaces": [
        {"name": "Floor", "kind": "floor", "center": [0, 0, 0], "size": [8, 8], "normal": [0, 1, 0]},
        {"name": "Wall", "kind": "wall", "center": [0, 1, 2], "size": [4, 2], "normal": [0, 0, -1]}]})");
    // The hook is called during SetUp, when the fixture object is complete, so an override in a
    // derived fixture is the one that runs.
    options.beforeScene = [this](engine::World& built) { BeforeScene(built); };
    LaunchWith(std::move(options));
    // A fatal assertion inside a helper only returns from that helper, so a failed launch has to
    // be noticed here before the world is used.
    if (HasFatalFailure())
      return;
    world->Step();
    app().StartARApplication();
    app().OpenImageScan();
    world->StepFrames(90); // both surfaces become planes
    ASSERT_EQ(content().GetNumberOfARPlanes(), 2);
  }
  // May change the world's services before the main scene is built.
  virtual void BeforeScene(engine::World&) {}

  ApplicationManager& app() { return ApplicationManager::instance(); }
  ARContentManager& content() { return ARContentManager::instance(); }
  ImageScanController* scan() { return ViewManager::instance().GetUI_ImageScan(); }
  glm::vec3 PlacementPoint() { return content().PlacementPoint->GetTransform().Position(); }
  // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
  // number does not lose one. For example, 1.5 s gives 90 frames.
  void StepSeconds(double seconds) { world->StepFrames(static_cast<std::int64_t>(seconds * 60.0 + 0.5)); }
};

TEST_F(ExhibitScanTest, FloorBelowTheMarkerCountsOnlyWithin20Centimetres) {
  struct Case {
    float markerHeight; // above the floor; the ray starts 1 m above the marker
    bool found;
  };
  // The search reaches less than 1.2 m. A marker at 0.25 m puts the floor 1.25 m below the ray's
  // start, which is too far; at 0.15 m it is 1.15 m, which is near enough.
  const Case cases[] = {{0.25f, false}, {0.15f, true}, {0.0f, true}};
  for (const Case& c : cases) {
    // Parked far away first, so a position left by an earlier case cannot pass for a new hit.
    content().PlacementPoint->GetTransform().SetPosition({9, 9, 9});
    const glm::quat turned = sim::RotationFromEuler({0, 30, 0});
    EXPECT_EQ(content().FindARPlaneForImageRecognition({0.2f, c.markerHeight, 0.8f}, turned, true), c.found)
        << c.markerHeight;
    if (!c.found) {
      // A miss must leave no plane behind that later placement could take for a result.
      EXPECT_EQ(content()._gcaDetectedPlane.Get(), nullptr);
      continue;
    }
    EXPECT_NEAR(glm::distance(PlacementPoint(), glm::vec3(0.2f, 0.0f, 0.8f)), 0.0f, 1e-4f) << c.markerHeight;
    // Turned like the marker, not like the floor.
    EXPECT_NEAR(glm::dot(content().PlacementPoint->GetTransform().Rotation(), turned), 1.0f, 1e-4f);
  }
}

TEST_F(ExhibitScanTest, SurfaceHitIsTheFirstOfTheKindSoughtWithinReach) {
  std::vector<engine::ARPlane*> planes;
  for (const auto alignment : {platform::PlaneAlignment::Vertical, platform::PlaneAlignment::Horizontal}) {
    platform::PlaneData data;
    data.alignment = alignment;
    engine::ARPlane& plane = world->CreateObject("Plane").AddComponent<engine::ARPlane>();
    plane.Apply(data);
    planes.push_back(&plane);
  }
  // The loop above made the vertical plane first, so index 0 is the wall and index 1 the floor.
  engine::ARPlane* wall = planes[0];
  engine::ARPlane* floor = planes[1];
  const auto hit = [](engine::ARPlane* plane, float distance) {
    engine::ARRaycastHit h;
    h.plane = plane;
    h.distance = distance;
    return h;
  };
  struct Case {
    const char* what;
    std::vector<engine::ARRaycastHit> hits;
    bool isHorizontal;
    int expected; // index of the hit taken, -1 for none
  };
  // List order decides among the hits that qualify. The limit is exclusive: a floor at exactly 1.2
  // m is passed over and the search goes on to the next hit at 1.19 m. A hit of the wrong kind is
  // skipped as well and does not end the search.
  const Case cases[] = {
      {"a wall first is skipped in a horizontal search", {hit(wall, 0.5f), hit(floor, 1.1f)}, true, 1},
      {"a floor 1.25 m down is too far", {hit(floor, 1.25f)}, true, -1},
      {"a floor 1.15 m down is taken", {hit(floor, 1.15f)}, true, 0},
      {"exactly 1.2 m is too far", {hit(floor, 1.2f), hit(floor, 1.19f)}, true, 1},
      {"a vertical search takes the wall behind a floor", {hit(floor, 0.2f), hit(wall, 1.0f)}, false, 1},
      {"a vertical search finds no floor", {hit(floor, 0.2f)}, false, -1},
  };
  for (const Case& c : cases) {
    const engine::ARRaycastHit* taken = DetectedImageContent::FirstSurfaceHit(c.hits, c.isHorizontal);
    // The result points into the case's own vector, so subtracting the start of its data gives the
    // index of the hit that was taken.
    EXPECT_EQ(taken ? static_cast<int>(taken - c.hits.data()) : -1, c.expected) << c.what;
  }
}

// The first marker is at z = 1.99, so its ray starts at 0.99 and meets the wall at z = 2 after
// 1.01 m, within reach. The second is at z = 0.5, so its ray starts at -0.5 and the wall is 2.5 m
// away.
TEST_F(ExhibitScanTest, VerticalSearchLaysThePlacementPointOnTheWallAhead) {
  // From 1 m in front of a marker on the wall, along +z.
  ASSERT_TRUE(content().FindARPlaneForImageRecognition({0.1f, 0.4f, 1.99f}, glm::quat(1, 0, 0, 0), false));
  EXPECT_NEAR(glm::distance(PlacementPoint(), glm::vec3(0.1f, 0.4f, 2.0f)), 0.0f, 1e-3f);
  ASSERT_NE(content()._gcaDetectedPlane.Get(), nullptr);
  EXPECT_TRUE(content()._gcaDetectedPlane->IsVertical());
  // A marker on the floor 1.5 m before the wall has no wall within reach.
  EXPECT_FALSE(content().FindARPlaneForImageRecognition({0.0f, 0.0f, 0.5f}, glm::quat(1, 0, 0, 0), false));
}

TEST_F(ExhibitScanTest, DebugLineShowsTheSearchRayOnlyWhileTheDebugFlagIsOn) {
  content().ToggleImageRecognitionRaycastDebug(false);
  ASSERT_TRUE(content()._debugLineRenderer);
  engine::LineRenderer& line = *content()._debugLineRenderer;
  ASSERT_TRUE(content().FindARPlaneForImageRecognition({0.2f, 0.1f, 0.8f}, glm::quat(1, 0, 0, 0), true));
  EXPECT_FALSE(line.Enabled());
  // The flag is set directly and is taken into account by the next search, which is why the same
  // search is run again.
  content()._debugImageRecognitionRaycast = true;
  ASSERT_TRUE(content().FindARPlaneForImageRecognition({0.2f, 0.1f, 0.8f}, glm::quat(1, 0, 0, 0), true));
  EXPECT_TRUE(line.Enabled());
  // The line has two points, the start of the ray and the hit. With the marker at 0.1 m, it runs
  // from a height of 1.1 m straight down to the floor.
  ASSERT_EQ(line.Points().size(), 2u);
  EXPECT_EQ(line.Points()[0], glm::vec3(0.2f, 1.1f, 0.8f)); // the ray's origin
  EXPECT_NEAR(glm::distance(line.Points()[1], glm::vec3(0.2f, 0.0f, 0.8f)), 0.0f, 1e-4f);
  EXPECT_TRUE(device->LogCapture().Contains("Placement Point: "));
  ImageRecognitionManager::instance().EnableTrackedImageManager(); // a new scan hides it
  EXPECT_FALSE(line.Enabled());
}

TEST_F(ExhibitScanTest, PedestalHintIsDroppedWhenActivatedComesWithinTwoSeconds) {
  ASSERT_NE(scan(), nullptr);
  ASSERT_EQ(scan()->GetCurrentScanState(), ImageScanState::Scanning);
  // This state is not entered at once but put off for about two seconds, so the view still reports
  // Scanning straight afterwards.
  scan()->SetCurrentScanState(ImageScanState::KeepPointedAtPedestal);
  EXPECT_EQ(scan()->GetCurrentScanState(), ImageScanState::Scanning); // not yet
  StepSeconds(1.5);
  scan()->SetCurrentScanState(ImageScanState::Activated);
  EXPECT_EQ(scan()->PromptText(), ImageScanController::MSG_ACTIVATED);
  // This brings the time since the hint was requested to 2.5 s, past the moment it was due. The
  // missing log line shows that it was cancelled and not merely overwritten.
  StepSeconds(1.0);
  EXPECT_EQ(scan()->GetCurrentScanState(), ImageScanState::Activated);
  EXPECT_EQ(CountLogged("Current Image Scan State after delay: KeepPointedAtPedestal"), 0u);
  // Now 2.2 s have passed since Activated, and the view must have gone on to MoveBack with no
  // further call.
  StepSeconds(1.2);
  EXPECT_EQ(scan()->GetCurrentScanState(), ImageScanState::MoveBack);
  EXPECT_EQ(scan()->PromptText(), ImageScanController::MSG_MOVE_BACK);
  EXPECT_FALSE(scan()->_exitButton->Object().ActiveSelf());
  // The searched text is also the beginning of the message for delayed changes, so the count would
  // reveal an immediate repeat as well as one that comes later.
  const std::size_t logged = CountLogged("Current Image Scan State");
  scan()->SetCurrentScanState(ImageScanState::MoveBack); // the same state again: nothing
  StepSeconds(2.5);
  EXPECT_EQ(CountLogged("Current Image Scan State"), logged);
  EXPECT_EQ(scan()->GetCurrentScanState(), ImageScanState::MoveBack);
}

TEST_F(ExhibitScanTest, DownloadProgressShowsPercentHidesAtHundredOrOnActivationAndRestartsTheLogo) {
  ImageScanController* view = scan();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->_downloadProgressText && view->_downloadLogos && view->_downloadPrompt);
  const auto shown = [view] { return view->_downloadProgressText->Object().ActiveSelf(); };
  EXPECT_FALSE(shown());
  // A report of zero already opens the prompt, so the visitor sees the download before any data
  // has arrived.
  view->SetDownloadProgress(Monuments::Monument23, 0);
  EXPECT_TRUE(shown());
  EXPECT_EQ(view->_downloadProgressText->text, "0%");
  EXPECT_NE(view->_downloadPrompt->text.find("Downloading "), std::string::npos);
  EXPECT_TRUE(view->_downloadLogos->IsPlaying());
  EXPECT_EQ(view->_downloadLogos->Loops(), ImageScanController::kLogoLoops);
  world->StepFrames(20);
  // No frame passes between this reading and the one after the next report, so a difference could
  // only come from the report restarting the animation.
  const int frameAt40 = view->_downloadLogos->CurrentIndex();
  view->SetDownloadProgress(Monuments::Monument23, 40);
  EXPECT_EQ(view->_downloadProgressText->text, "40%");
  EXPECT_EQ(view->_downloadLogos->CurrentIndex(), frameAt40); // one loop, not restarted per report
  view->SetDownloadProgress(Monuments::Monument23, 100);
  EXPECT_FALSE(shown());
  // Reaching 100 clears this flag as well as hiding the text; the next report below has to start
  // the logos again, not carry on from the old loop.
  EXPECT_FALSE(view->_isDownloadSpriteLoopStarted);
  world->StepFrames(20);
  view->SetDownloadProgress(Monuments::Monument23, 5);
  EXPECT_TRUE(shown());
  // Read before another frame is stepped, so the animation must stand at its first sprite.
  EXPECT_EQ(view->_downloadLogos->CurrentIndex(), 0); // started again
  // A transfer may end after its last report of 99 %; the exhibit's activation then hides the prompt.
  view->SetDownloadProgress(Monuments::Monument23, 99);
  view->SetCurrentScanState(ImageScanState::Activated);
  EXPECT_FALSE(shown());
}

TEST_F(ExhibitScanTest, ScanningPromptFollowsThePlaneInViewElseHowThePhoneIsHeld) {
  ASSERT_NE(scan(), nullptr);
  StepSeconds(2.1); // the adaptive prompt starts 2 s after Scanning
  // From 1.4 m up and pitched 60 degrees down, the view meets the floor about 0.8 m ahead, near z
  // = -2.2 and well inside the 8 m square.
  ar->SetCameraPose({{3.0f, 1.4f, -3.0f}, sim::RotationFromEuler({60, 0, 0})}); // the floor ahead
  world->StepFrames(2);
  EXPECT_EQ(scan()->PromptText(), ImageScanController::MSG_POINT_AT_PEDESTAL);
  // A heading of 180 turns the phone away from the wall and the upward pitch clears the floor.
  // With no plane in view, the way the phone is held decides the prompt.
  ar->SetCameraPose({{3.0f, 1.4f, -3.0f}, sim::RotationFromEuler({-30, 180, 0})}); // up at nothing
  world->StepFrames(2);
  EXPECT_EQ(scan()->PromptText(), ImageScanController::MSG_POINT_AT_CANVAS);        // still upright portrait
  // A roll of 90 is neither face up nor upright portrait, so there is nothing to choose from and
  // the last prompt stays.
  ar->SetCameraPose({{3.0f, 1.4f, -3.0f}, sim::RotationFromEuler({-30, 180, 90})}); // landscape
  world->StepFrames(2);
  EXPECT_EQ(scan()->PromptText(), ImageScanController::MSG_POINT_AT_CANVAS);    // unchanged
  // Pitched up 10 degrees from a height of 1 m, the view meets the wall 1.5 m ahead at about 1.26
  // m, below its 2 m top. The text is the same as before, so this step shows that a wall in view
  // keeps the canvas prompt.
  ar->SetCameraPose({{0.0f, 1.0f, 0.5f}, sim::RotationFromEuler({-10, 0, 0})}); // at the wall
  world->StepFrames(2);
  EXPECT_EQ(scan()->PromptText(), ImageScanController::MSG_POINT_AT_CANVAS);
}

// Markers reported by hand, so each activation rule is seen without walking the phone to it.
class MarkerActivationTest : public ExhibitScanTest {
protected:
  // Builds a tracked image as a world object and fills it through Apply. Each call takes a new id,
  // so two markers of the same name are separate images to the code under test. The world owns the
  // object; callers get a reference only.
  const engine::ARTrackedImage& Marker(const std::string& name, glm::vec3 position) {
    platform::TrackedImageData data;
    data.id = nextId_++;
    data.referenceImage.name = name;
    data.pose.position = position;
    data.trackingState = platform::TrackingState::Tracking;
    engine::ARTrackedImage& image = world->CreateObject(name).AddComponent<engine::ARTrackedImage>();
    image.Apply(data);
    return image;
  }
  ImageRecognitionManager& markers() { return ImageRecognitionManager::instance(); }
  std::size_t Anchors() const { return world->FindObjectsOfType<ImageAnchor>(true).size(); }

private:
  platform::TrackableId nextId_ = 9000;
};

TEST_F(MarkerActivationTest, PedestalActivatesItsMonumentOnceAndSuffixedNamesNothing) {
  // A name that does not parse must be dropped before any anchor is made.
  markers().SpawnTrackedImageAnchor(Marker("Monument23_Pedestal_old", {0, 0.9f, 1}));
  EXPECT_EQ(Anchors(), 0u);
  markers().SpawnTrackedImageAnchor(Marker("Monument23_Pedestal", {0, 0.9f, 1}));
  EXPECT_EQ(Anchors(), 1u);
  EXPECT_EQ(content().spawnedMonuments, std::vector<Monuments>{Monuments::Monument23});
  ASSERT_TRUE(markers()._spawnedMonumentAnchorsForScannedImages.contains(Monuments::Monument23));
  EXPECT_EQ(scan()->GetCurrentScanState(), ImageScanState::Detected);
  // This image has a new id but the same monument, so the guard against a second activation must
  // go by monument and not by image.
  markers().SpawnTrackedImageAnchor(Marker("Monument23_Pedestal", {0, 0.9f, 1}));
  EXPECT_EQ(Anchors(), 1u); // consumed until content is reset
  // Destroying the content takes the anchor with it; the count is read a frame later so that the
  // removal has taken effect.
  content().DestroyAllPlaceableModels();
  world->Step();
  EXPECT_EQ(Anchors(), 0u);
}

TEST_F(MarkerActivationTest, StickerDoesNothingWhileItsMonumentDownloadsOrPlacementIsOpen) {
  using AppState = ApplicationManager::AppState;
  // Marked by hand as if a download were running, so a scan of the same sticker must leave the app
  // in Scan.
  AddressableManager::instance().DownloadingAssetsDictionary[Monuments::Monument07] = true;
  markers().SpawnTrackedImageAnchor(Marker("Monument07", {0, 0, 1}));
  EXPECT_EQ(app().CurrentAppState, AppState::Scan);
  // With the download mark cleared, the open placement is the one obstacle left for the next scan.
  AddressableManager::instance().DownloadingAssetsDictionary[Monuments::Monument07] = false;
  app().SetCurrentAppState(AppState::Placement);
  markers().SpawnTrackedImageAnchor(Marker("Monument07", {0, 0, 1}));
  EXPECT_EQ(app().CurrentAppState, AppState::Placement);
  // The captured log keeps earlier lines, so this absence has to be checked before the scan that
  // is allowed to go ahead writes the line.
  EXPECT_FALSE(device->LogCapture().Contains("Attempting to download asset bundle: Monument07"));
  app().SetCurrentAppState(AppState::Scan);
  markers().SpawnTrackedImageAnchor(Marker("Monument07", {0, 0, 1}));
  // Now it goes ahead (and, with no content to be had here, says so).
  EXPECT_TRUE(device->LogCapture().Contains("Attempting to download asset bundle: Monument07"));
  EXPECT_EQ(Anchors(), 0u); // a sticker opens placement; it has no anchor
}

// A scanned sticker of a downloadable monument, its bundle fetched from a scripted content delivery whose
// template loads can be held back until after their clips: the download flag then drops with the clip.
class ScannedDownloadTest : public MarkerActivationTest {
protected:
  static constexpr Monuments kSticker = Monuments::Monument07;
  static constexpr const char* kLabel = "monument07";

  // The fake goes in before the scene is built, so the scene starts with it in place. The plain
  // pointer is taken before the move, because the world's services own the object afterwards; it
  // may be used only while the world lives.
  void BeforeScene(engine::World& built) override {
    auto fake = std::make_unique<testing::FakeContentDelivery>(built.Dispatcher(), folder_.Path());
    delivery = fake.get();
    built.Services().contentDelivery = std::move(fake);
  }
  // Scans the sticker and ends its transfer; the clip and, unless held back, the template then load.
  void ScanAndDownload() {
    markers().SpawnTrackedImageAnchor(Marker("Monument07", {0, 0, 1}));
    ASSERT_EQ(app().CurrentAppState, ApplicationManager::AppState::StickerScan);
    // The download must be under way before its transfer can be ended, hence the frame and the
    // check. The three frames after the transfer let the loads that are not held back finish.
    world->Step();
    ASSERT_TRUE(AddressableManager::instance().IsMonumentDownloading(kSticker));
    delivery->EndTransfer(kLabel, true);
    world->StepFrames(3);
  }

  testing::TempFolder folder_;
  testing::FakeContentDelivery* delivery = nullptr;
};

TEST_F(ScannedDownloadTest, StickerWaitsForATemplateThatLoadsAfterItsClip) {
  // Held back, the template is still loading when the clip clears the download flag. A scan that
  // watched that flag alone would report missing content here.
  delivery->slowTemplates.insert(kLabel);
  ScanAndDownload();
  AddressableManager& downloads = AddressableManager::instance();
  EXPECT_FALSE(downloads.IsMonumentDownloading(kSticker)) << "the clip ended the download";
  EXPECT_TRUE(downloads.IsTemplateLoading(kSticker));
  // Half a second without the template must neither open placement nor report a failure.
  world->StepFrames(30);
  EXPECT_EQ(app().CurrentAppState, ApplicationManager::AppState::StickerScan) << "still waiting";
  EXPECT_NE(scan()->GetCurrentScanState(), ImageScanState::ContentUnavailable);
  delivery->FinishSlowTemplates();
  world->StepFrames(3);
  EXPECT_FALSE(downloads.IsTemplateLoading(kSticker));
  EXPECT_EQ(app().CurrentAppState, ApplicationManager::AppState::Placement);
  // Once placement opens, the fetch for this sticker must be closed too.
  EXPECT_FALSE(markers().IsFetchingContent(kSticker));
}

// However the download ends without a template, the visitor hears so as soon as it has ended: neither
// after a grace for a template that already failed nor never for a download whose loads all failed.
TEST_F(ScannedDownloadTest, StickerWhoseTemplateFailsIsReportedAsSoonAsTheDownloadEnds) {
  struct Case {
    const char* what;
    bool clipLoads;
  };
  // In the first case the clip's success clears the download flag while the template is still
  // pending. In the second no load succeeds, so the end of the download has to be recognised from
  // the failures alone.
  const Case cases[] = {{"the clip loads, then the template fails", true},
                        {"the template and the clip both fail", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one world, so the script is rebuilt for each: the bundle is no longer
    // cached and has to be transferred again, and the template is both held back and set to fail
    // on release.
    delivery->cached.erase(kLabel);
    delivery->slowTemplates = {kLabel};
    delivery->brokenTemplates = {kLabel};
    delivery->missingClips.clear();
    if (!c.clipLoads)
      delivery->missingClips.insert(kLabel);
    // A clip kept from the first case would hide the missing clip of the second. The app must also
    // be back in Scan, or the sticker would be ignored.
    AddressableManager::instance().AudioDictionary.erase(kSticker);
    app().SetCurrentAppState(ApplicationManager::AppState::Scan);
    ScanAndDownload();
    // While the template is pending its failure is not yet known, so the app must keep waiting.
    EXPECT_TRUE(AddressableManager::instance().IsTemplateLoading(kSticker));
    EXPECT_EQ(app().CurrentAppState, ApplicationManager::AppState::StickerScan);
    delivery->FinishSlowTemplates();
    // The report has to come within three frames of the template's failure, not after the grace
    // period has run out.
    world->StepFrames(3);
    EXPECT_FALSE(AddressableManager::instance().IsMonumentDownloading(kSticker));
    EXPECT_EQ(scan()->GetCurrentScanState(), ImageScanState::ContentUnavailable);
    EXPECT_EQ(app().CurrentAppState, ApplicationManager::AppState::Scan);
    EXPECT_FALSE(markers().IsFetchingContent(kSticker)) << "scanning the sticker again fetches again";
  }
}

// A template load that never ends holds the visitor for a bounded time only.
TEST_F(ScannedDownloadTest, TemplateThatNeverArrivesIsWaitedForABoundedTime) {
  delivery->slowTemplates.insert(kLabel);
  ScanAndDownload();
  // Three frames have already passed in the helper, so this stops 7 frames short of the limit
  // counted from the end of the transfer. The next 20 end 13 frames past it, which leaves some
  // slack on both sides.
  world->StepFrames(ImageRecognitionManager::kTemplateGraceFrames - 10);
  EXPECT_NE(scan()->GetCurrentScanState(), ImageScanState::ContentUnavailable);
  world->StepFrames(20);
  EXPECT_EQ(scan()->GetCurrentScanState(), ImageScanState::ContentUnavailable);
}

TEST_F(MarkerActivationTest, CloudAnchorModeKeepsOneAnchorThatStickersMoveAndPedestalsIgnore) {
  app().SetCurrentAppMode(ApplicationManager::AppMode::GoogleCloudAnchor);
  // In this mode a pedestal marker makes no anchor at all, although the same marker activates its
  // monument in the default mode.
  markers().SpawnTrackedImageAnchor(Marker("Monument23_Pedestal", {0, 0.9f, 1}));
  EXPECT_EQ(Anchors(), 0u);
  markers().SpawnTrackedImageAnchor(Marker("Monument07", {0, 0, 1}));
  ASSERT_TRUE(markers()._GCA_imageAnchor);
  // The address is kept to show that the second sticker moves this very object instead of
  // replacing it with a new one.
  engine::SceneObject* anchor = markers()._GCA_imageAnchor.Get();
  EXPECT_EQ(anchor->GetComponent<ImageAnchor>()->_monumentToSpawn, Monuments::Monument07);
  markers().SpawnTrackedImageAnchor(Marker("Monument12", {1, 0, 2}));
  EXPECT_EQ(Anchors(), 1u);
  EXPECT_EQ(markers()._GCA_imageAnchor.Get(), anchor);
  EXPECT_EQ(anchor->GetTransform().Position(), glm::vec3(1, 0, 2));
  // Listing the monument as resolved makes its sticker count as done, so the anchor must keep the
  // position that the Monument12 sticker gave it.
  content().CloudAnchorReslovedMonumentList.push_back(Monuments::Monument15);
  markers().SpawnTrackedImageAnchor(Marker("Monument15", {2, 0, 2}));
  EXPECT_EQ(anchor->GetTransform().Position(), glm::vec3(1, 0, 2)); // resolved already: not moved
}

} // namespace
} // namespace velmora
