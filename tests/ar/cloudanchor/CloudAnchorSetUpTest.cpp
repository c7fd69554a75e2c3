/*
 * Runs the cloud-anchor set-up as a user would meet it: status rows, resolved monuments, the
 * processing question, resets and the resolve menu. Most placement tests follow one path:
 * ResolveMonuments registers ids and shows the AR view, the fake service completes an id at a
 * chosen pose, and StepUntilPlaced runs frames until the content stands. Checks then compare the
 * scene, the content manager's lists and the row labels, which have to agree. Changes are
 * generally followed by a step, since much of the work happens in the frame after the call.
 */
#include "ar/cloudanchor/CloudAnchorSetUpFixture.h"

#include "ar/cloudanchor/CloudAnchorSaveData.h"
#include "ar/cloudanchor/ResolveMenuManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UIRect.h"
#include "platform/Preferences.h"
#include "platform/sim/ar/SimGeometry.h"
#include "ui/ViewManager.h"
#include "ui/YesNoModalViewController.h"

#include <glm/gtc/quaternion.hpp>

#include <filesystem>

namespace velmora::testing {
namespace {

using Modal = YesNoModalViewController::ModalState;

// The quarter turn about y makes a local offset along z come out along world x, so mixing up local
// and world space shows in the result.
const platform::Pose kPlace{{1.0f, 0.9f, 3.0f}, sim::RotationFromEuler({0, 90, 0})};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CloudAnchorSetUpFixture, EnteringTheModeShowsTheHomePage) {
  ASSERT_TRUE(controller()->HomePage);
  EXPECT_TRUE(controller()->HomePage->ActiveInHierarchy());
  EXPECT_FALSE(controller()->ARView->ActiveInHierarchy());
}

TEST_F(CloudAnchorSetUpFixture, AWallRowShowsHostedThenLive) {
  controller()->SwitchToResolveMenu();
  world->Step();
  Gca_Status* row = Row("Monument22Canvas");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Label(), "Monument22Canvas (rescan)");
  using Wall = VerticalWallAnimation;
  // The row's icon is the view's picture of its state, found beside the view template.
  const auto shows = [row](const std::string& icon) {
    // The sprite is a full path, so its ending is compared, and the file must exist as well: a
    // right name with no picture behind it fails.
    const std::string& sprite = row->_statusIcon->sprite;
    return sprite.size() > icon.size() && sprite.ends_with("/icons/" + icon) &&
           std::filesystem::exists(sprite);
  };
  EXPECT_TRUE(shows("anchor_rescan.png")) << row->_statusIcon->sprite;
  // The last two flags are resolved, then hosted. Hosted alone gives "hosted", both give "live".
  // Wall exhibits are named by the second argument, so the monument is None.
  content().OnGCAContentPlaced.Invoke(Monuments::None, Wall::Monument22Canvas, false, true);
  EXPECT_EQ(row->Label(), "Monument22Canvas (hosted)");
  EXPECT_TRUE(shows("anchor_hosted.png")) << row->_statusIcon->sprite;
  // Another exhibit's news and resolved-without-hosted leave it as it is.
  content().OnGCAContentPlaced.Invoke(Monuments::None, Wall::Monument23Canvas, true, true);
  content().OnGCAContentPlaced.Invoke(Monuments::None, Wall::Monument22Canvas, true, false);
  EXPECT_EQ(row->Label(), "Monument22Canvas (hosted)");
  content().OnGCAContentPlaced.Invoke(Monuments::None, Wall::Monument22Canvas, true, true);
  EXPECT_EQ(row->Label(), "Monument22Canvas (live)");
  EXPECT_TRUE(shows("anchor_live.png")) << row->_statusIcon->sprite;
  EXPECT_TRUE(row->resloved);
  // This row got both flags in one event and went straight from rescan to live; Monument24Canvas
  // got no event and keeps its first label.
  EXPECT_EQ(Row("Monument23Canvas")->Label(), "Monument23Canvas (live)");
  EXPECT_EQ(Row("Monument24Canvas")->Label(), "Monument24Canvas (rescan)");
}

TEST_F(CloudAnchorSetUpFixture, ResolvedContentStandsAtTheAnchorWithTheScaleFactor) {
  ResolveMonuments({{"id-7", Monuments::Monument07}});
  ASSERT_TRUE(service->Resolve("id-7", kPlace));
  ASSERT_TRUE(StepUntilPlaced(Monuments::Monument07));
  const std::vector<PlaceableModel*> placed = Models(Monuments::Monument07);
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_EQ(placed.size(), 1u);
  const engine::Transform& transform = placed.front()->Object().GetTransform();
  // At the anchor itself: its world position is not added again as an offset below it.
  ExpectNear(transform.Position(), kPlace.position);
  // A local position of zero together with the anchor's world position shows that the model hangs
  // below the anchor.
  ExpectNear(transform.LocalPosition(), glm::vec3(0.0f));
  // 0.5 is the googleCloudAnchorScaleFactor in the fixture's template.
  ExpectNear(transform.LocalScale(), glm::vec3(0.5f));
  EXPECT_EQ(placed.front()->GetCurrentState(), PlacementState::placed);
  EXPECT_TRUE(controller()->ResolvedAnchors.contains("id-7"));
}

TEST_F(CloudAnchorSetUpFixture, ResolvedContentTakesTheSavedAdjustment) {
  CloudAnchorSaveData saved;
  // The anchor id is the key under which the adjustment is stored, so it must equal the id
  // resolved below, and it must be written before the content is placed.
  saved.data = "id-7";
  saved.Rotation = {0.0f, 30.0f, 0.0f};
  saved.Scale = {1.5f, 1.5f, 1.5f};
  saved.Position = {0.0f, 0.0f, 0.25f};
  saved.Write(*world->Services().preferences);
  ResolveMonuments({{"id-7", Monuments::Monument07}});
  ASSERT_TRUE(service->Resolve("id-7", kPlace));
  ASSERT_TRUE(StepUntilPlaced(
      Monuments::Monument07)); // and past the model's first frame, which sets its own scale otherwise
  const std::vector<PlaceableModel*> placed = Models(Monuments::Monument07);
  ASSERT_EQ(placed.size(), 1u);
  const engine::Transform& transform = placed.front()->Object().GetTransform();
  // The saved scale replaces the template's factor: 1.5 is expected, not 1.5 × 0.5 = 0.75.
  ExpectNear(transform.LocalScale(), saved.Scale);
  ExpectNear(transform.LocalPosition(), saved.Position);
  ExpectNear(transform.LocalEulerAngles(), saved.Rotation, 1e-3f);
  // The saved 0.25 along z is applied in the anchor's turned frame, so in the world it moves the
  // model along x.
  ExpectNear(transform.Position(), kPlace.TransformPoint(saved.Position));
}

TEST_F(CloudAnchorSetUpFixture, SavedAdjustmentRoundTripsThroughThePreferences) {
  CloudAnchorSaveData saved;
  saved.data = "abc";
  // Awkward values on purpose: -359.5 must not be wrapped to 0.5, and 0.1 has no exact binary
  // form, so the text needs enough digits for the exact comparisons below.
  saved.Rotation = {1.25f, -359.5f, 0.1f};
  saved.Scale = {0.3f, 2.0f, 1e-3f};
  saved.Position = {-0.123456f, 7.0f, 0.0f};
  platform::Preferences& prefs = *world->Services().preferences;
  saved.Write(prefs);
  // Each component has its own key, made of the id and a suffix, and a whole number is written
  // without decimals.
  EXPECT_EQ(prefs.GetString("abcCloudScaleY"), "2");
  const std::optional<CloudAnchorSaveData> read = CloudAnchorSaveData::Read(prefs, "abc");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Rotation, saved.Rotation);
  EXPECT_EQ(read->Scale, saved.Scale);
  EXPECT_EQ(read->Position, saved.Position);
  // One value missing or unreadable: no adjustment at all.
  prefs.SetString("abcCloudPosZOffset", "x");
  EXPECT_FALSE(CloudAnchorSaveData::Read(prefs, "abc"));
  EXPECT_FALSE(CloudAnchorSaveData::Read(prefs, "other"));
}

TEST_F(CloudAnchorSetUpFixture, AMonumentAlreadyPlacedIsNotPlacedTwice) {
  // Two anchors may stand for the same monument; the one that resolves first places it.
  ResolveMonuments({{"first", Monuments::Monument07}, {"second", Monuments::Monument07}});
  ASSERT_TRUE(service->Resolve("first", kPlace));
  ASSERT_TRUE(StepUntilPlaced(Monuments::Monument07));
  // The second request is still waiting although the monument already stands, so its completion
  // does reach the application.
  ASSERT_TRUE(service->Resolve("second", {{-1.0f, 0.9f, 2.0f}, {}}));
  // One second of frames gives a wrong second copy time to appear.
  world->StepFrames(60);
  EXPECT_EQ(Models(Monuments::Monument07).size(), 1u);
  // The list is a vector and could hold the monument twice even with a single model in the scene,
  // so it is counted separately.
  EXPECT_EQ(std::count(content().CloudAnchorReslovedMonumentList.begin(),
                       content().CloudAnchorReslovedMonumentList.end(), Monuments::Monument07),
            1);
}

TEST_F(CloudAnchorSetUpFixture, ResettingOneRowLeavesTheOthers) {
  ResolveMonuments({{"a", Monuments::Monument07}, {"b", Monuments::Monument12}});
  ASSERT_TRUE(service->Resolve("a", kPlace));
  ASSERT_TRUE(service->Resolve("b", {{-1.0f, 0.9f, 2.0f}, {}}));
  ASSERT_TRUE(StepUntilPlaced(Monuments::Monument07));
  ASSERT_TRUE(StepUntilPlaced(Monuments::Monument12));
  ASSERT_EQ(Models(Monuments::Monument07).size(), 1u);
  ASSERT_EQ(Models(Monuments::Monument12).size(), 1u);
  EXPECT_EQ(Row("Monument07")->Label(), "Monument07 (live)");

  // Resetting has to undo the model, the spawned record, the resolved list and the label together.
  // A leftover spawned record would make StepUntilPlaced report the monument as placed at once.
  Row("Monument07")->ResetContent();
  world->Step();
  EXPECT_TRUE(Models(Monuments::Monument07).empty());
  EXPECT_FALSE(content()._spawnedCloudAnchoredMonuments.contains(Monuments::Monument07));
  EXPECT_EQ(content().CloudAnchorReslovedMonumentList, std::vector<Monuments>{Monuments::Monument12});
  EXPECT_EQ(Models(Monuments::Monument12).size(), 1u);
  EXPECT_TRUE(content()._spawnedCloudAnchoredMonuments.contains(Monuments::Monument12));
  EXPECT_EQ(Row("Monument07")->Label(), "Monument07 (rescan)");
  EXPECT_EQ(Row("Monument12")->Label(), "Monument12 (live)");
}

TEST_F(CloudAnchorSetUpFixture, ProcessingTimerAsksAfterThirtySecondsAndItsButtonsAct) {
  controller()->Mode = Mode::Resolving;
  controller()->SwitchToARView();
  world->Step();
  view()->StartProcessingTimer();
  // 1794 frames, just under the limit; the 18 that follow bring the count to 30.2 s.
  StepSeconds(29.9);
  EXPECT_EQ(ViewManager::instance().GetUI_YesNoModal(), nullptr);
  StepSeconds(0.3);
  YesNoModalViewController* modal = ViewManager::instance().GetUI_YesNoModal();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(ViewManager::instance().modalState, Modal::ProcessingGCA);
  world->Step(); // the modal wires its buttons on its first frame

  // No: the count starts again, and asks again 30 s later.
  modal->ButtonNo->onClick.Invoke();
  world->Step();
  EXPECT_TRUE(view()->_isProcessing);
  // The step after the click has already added a frame, about 0.017 s, so the time is compared
  // with a small bound and not with zero.
  EXPECT_LT(view()->_processingTime, 0.1);
  StepSeconds(30.2);
  // Looked up again, as the second question need not be the same object as the one just answered.
  modal = ViewManager::instance().GetUI_YesNoModal();
  ASSERT_NE(modal, nullptr);
  world->Step();

  // Yes: the attempt is cancelled, and hosting resumes 2 s later.
  modal->ButtonYes->onClick.Invoke();
  world->Step();
  EXPECT_EQ(controller()->Mode, Mode::Cancelled);
  EXPECT_FALSE(view()->_isProcessing);
  EXPECT_TRUE(Logged("GCA process Cancelled"));
  // Cancelled is a passing state: the mode changes by itself once this delay is over, and the
  // extra 0.1 s steps past the edge.
  StepSeconds(ARViewManager::kSwitchDelay + 0.1);
  EXPECT_EQ(controller()->Mode, Mode::Hosting);
}

TEST_F(CloudAnchorSetUpFixture, NoModalOnceTheSetUpIsSaved) {
  controller()->SwitchToARView();
  world->Step();
  view()->SaveAndExit();
  EXPECT_EQ(controller()->Mode, Mode::Learn);
  // Started after saving, when the mode is Learn, and run for 31 s, past the point where the
  // question would otherwise appear.
  view()->StartProcessingTimer();
  StepSeconds(31);
  EXPECT_EQ(ViewManager::instance().GetUI_YesNoModal(), nullptr);
}

TEST_F(CloudAnchorSetUpFixture, ResetAllEmptiesEveryListAndEndsInHosting) {
  ResolveMonuments({{"a", Monuments::Monument07}});
  ASSERT_TRUE(service->Resolve("a", kPlace));
  ASSERT_TRUE(StepUntilPlaced(Monuments::Monument07));
  content().ResetGCAContent();
  world->Step();
  EXPECT_EQ(controller()->Mode, Mode::Hosting);
  EXPECT_TRUE(Models(Monuments::Monument07).empty());
  // The id-to-monument map goes too, so an id has to be registered again before it can place
  // anything.
  EXPECT_TRUE(content()._cloudAnchoredMonumentToSpawn.empty());
  EXPECT_TRUE(content().CloudAnchorReslovedMonumentList.empty());
  EXPECT_EQ(Row("Monument07")->Label(), "Monument07 (rescan)");
  EXPECT_TRUE(Logged("GCA mode Reset"));
}

TEST_F(CloudAnchorSetUpFixture, TheResolveMenuListsEveryStoredAnchorNewestFirstInAListThatScrolls) {
  // Taken from the controller's own clock, so the records' ages fit the time it uses itself.
  const auto now = controller()->NowUtc();
  // Saved oldest first: id-0 is 12 minutes old and id-11 one minute, so the menu must turn the
  // order round, and entry i shows id-(11 - i).
  for (int i = 0; i < 12; ++i)
    controller()->SaveCloudAnchorHistory(
        {"Monument07", "id-" + std::to_string(i),
         CloudAnchorHistory::SerializeTime(now - std::chrono::minutes(12 - i))});
  controller()->SwitchToResolveMenu();
  world->StepFrames(2);
  ResolveMenuManager* menu = controller()->GetResolveMenuManager();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->History.size(), 12u);
  const auto entry = [menu](int i) {
    return menu->Object().FindDescendant("HistoryEntry" + std::to_string(i));
  };
  for (int i = 0; i < 12; ++i) {
    ASSERT_NE(entry(i), nullptr) << i;
    EXPECT_TRUE(entry(i)->ActiveSelf()) << i;
    EXPECT_EQ(menu->History[static_cast<std::size_t>(i)].Id, "id-" + std::to_string(11 - i));
  }
  // The menu holds more entry objects than there are records; the spare ones are hidden, not
  // absent.
  EXPECT_FALSE(entry(12)->ActiveSelf());
  // The list shows its top; the oldest entry lies below the list until it is scrolled to the end.
  auto* list = menu->Object().FindDescendant("HistoryList")->GetComponent<engine::ScrollArea>();
  ASSERT_NE(list, nullptr);
  const engine::Rect2D viewport = list->Viewport()->ScreenRect();
  // An entry counts as visible when its centre lies inside the viewport, so one cut off at the
  // edge is still decided clearly.
  const auto visible = [&](int i) {
    return viewport.Contains(entry(i)->GetComponent<engine::UIRect>()->ScreenRect().Centre());
  };
  EXPECT_TRUE(visible(0));
  EXPECT_FALSE(visible(11));
  // Zero is the bottom of the list, where the oldest entry is.
  list->SetVerticalNormalizedPosition(0.0f);
  world->Step();
  EXPECT_TRUE(visible(11));
  EXPECT_FALSE(visible(0));
}

} // namespace
} // namespace velmora::testing
