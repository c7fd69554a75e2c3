/*
 * Drives placement through the running app on the simulated device: aim the camera, open
 * placement, wait for the indicator, confirm, then let time pass. The tests check the indicator's
 * size, pose and visibility, then the anchor, the spin, the stored counts and the prompt or home
 * view that follows. Time advances only when frames are stepped, 60 to the second, so the waits
 * around the roughly four-second spin are exact frame counts. A monument has to be selected and a
 * plane found before an indicator can be confirmed.
 */
#include "ARContentFixture.h"

#include "ar/PlacementScale.h"
#include "catalogue/MonumentData.h"
#include "core/AppServices.h"
#include "core/PreferenceKeys.h"
#include "engine/ar/ARAnchor.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "events/APIManager.h"
#include "events/PromptModalController.h"
#include "platform/Preferences.h"
#include "ui/ViewManager.h"

#include <cmath>

namespace velmora {
namespace {

using testing::ARContentFixture;

// The expected values lie on straight lines between (0, 0.1), (0.5, 0.15), (1, 0.3) and (3, 1),
// and stay at 1 from there on. For example 2 m is halfway from 1 m to 3 m, which gives 0.3 + 0.5 *
// 0.7 = 0.65.
TEST(PlacementScaleTest, FollowsTheDistanceBands) {
  struct Case {
    float distance;
    float scale;
  };
  const Case cases[] = {{0.0f, 0.1f}, {0.25f, 0.125f}, {0.5f, 0.15f}, {0.75f, 0.225f},
                        {1.0f, 0.3f}, {2.0f, 0.65f},   {3.0f, 1.0f},  {7.5f, 1.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(PlacementScaleForDistance(c.distance), c.scale, 1e-5f) << c.distance;
}

class ARContentPlacementTest : public ARContentFixture {
protected:
  // Looked up anew on each call, because confirming a placement clears the manager's indicator.
  // Null when there is no indicator.
  PlaceableModel* Indicator() {
    engine::SceneObject* indicator = content().GetPlacementMonumentPrefab();
    return indicator ? indicator->GetComponent<PlaceableModel>() : nullptr;
  }
};

TEST_F(ARContentPlacementTest, IndicatorSizeFollowsItsDistanceFromTheCamera) {
  // Looking straight down from height d puts the indicator d metres away. Highest first, so the floor
  // is known widely before the camera comes close.
  struct Case {
    float distance;
    float scale;
  };
  const Case cases[] = {{4.5f, 1.0f}, {3.0f, 1.0f}, {2.0f, 0.65f}, {0.75f, 0.225f}, {0.25f, 0.125f}};
  Camera({0, cases[0].distance, 0}, {90, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  for (const Case& c : cases) {
    // The camera also moves sideways from where the indicator was first placed, so the x check
    // shows that the indicator follows the view instead of staying at the origin.
    Camera({0.2f, c.distance, 0.3f}, {90, 0, 0});
    world->StepFrames(2);
    ASSERT_NE(Indicator(), nullptr);
    const engine::Transform& pose = Indicator()->Object().GetTransform();
    EXPECT_NEAR(pose.Position().x, 0.2f, 1e-3f) << c.distance;
    EXPECT_NEAR(pose.Position().y, 0.0f, 1e-3f) << c.distance;
    EXPECT_NEAR(pose.LocalScale().x, c.scale, 1e-3f) << c.distance;
    EXPECT_NEAR(pose.LocalScale().z, c.scale, 1e-3f) << c.distance;
  }
}

TEST_F(ARContentPlacementTest, IndicatorFacesTheWayTheCameraLooks) {
  // The pitch of 50 degrees brings the floor under the screen centre, about 1.4 / tan 50° = 1.17 m
  // ahead. The yaw of 30 degrees is what the indicator has to take over.
  Camera({0, 1.4f, 0}, {50, 30, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  world->StepFrames(2);
  EXPECT_NEAR(Indicator()->Object().GetTransform().EulerAngles().y, 30.0f, 0.05f);
}

TEST_F(ARContentPlacementTest, WallOnlyViewShowsTheIndicatorWhereItStood) {
  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  world->StepFrames(2);
  const glm::vec3 onFloor = Indicator()->Object().GetTransform().Position();
  // A view 45 degrees down from 1.4 m meets the floor 1.4 m ahead, since tan 45° is 1.
  EXPECT_NEAR(onFloor.z, 1.4f, 0.01f);

  Camera({0, 1.4f, 0}, {0, 0, 0}); // the front wall only
  // Waits until a wall is a known plane. Otherwise the indicator might stay put merely because
  // nothing had been detected yet, and the test would not show that walls are passed over.
  ASSERT_TRUE(StepUntil([this] {
    for (engine::ARPlane* plane : content().PlaneManager->trackables())
      if (plane->IsVertical())
        return true;
    return false;
  }));
  world->StepFrames(2);
  EXPECT_EQ(Indicator()->GetCurrentState(), PlacementState::placingVisible);
  EXPECT_LT(glm::distance(Indicator()->Object().GetTransform().Position(), onFloor), 1e-4f);
}

TEST_F(ARContentPlacementTest, NoPlaneUnderTheScreenCentreHidesTheIndicatorAndItsColliders) {
  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  Camera({0, 1.4f, 0}, {-80, 0, 0}); // the ceiling: nothing to hit
  world->StepFrames(2);
  EXPECT_EQ(Indicator()->GetCurrentState(), PlacementState::placingInvisible);
  EXPECT_FALSE(content().IsIndicatorWithinARPlane());
  // Colliders left enabled could still be hit while the indicator cannot be seen.
  for (engine::Collider* collider : Indicator()->TouchColliders())
    EXPECT_FALSE(collider->Enabled());
}

TEST_F(ARContentPlacementTest, NothingSpawnsWithoutASelectionOrATemplate) {
  app().OpenPlacementMode();
  world->StepFrames(3);
  EXPECT_EQ(content().GetPlacementMonumentPrefab(), nullptr);
  EXPECT_TRUE(Logged("attempting to spawn none"));

  // Placement is still open, so the next frames try this selection too. Without a template the
  // indicator stays null and no object is created.
  content().SetSelectedMonument(Monuments::Monument07); // downloadable, not on the device
  world->StepFrames(3);
  EXPECT_EQ(content().GetPlacementMonumentPrefab(), nullptr);
  EXPECT_EQ(CountPlaced(), 0);
}

TEST_F(ARContentPlacementTest, ConfirmingAnchorsSpinsOnceAndHandsBackTheHomeView) {
  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  world->StepFrames(2);
  engine::SceneObject* monument = content().GetPlacementMonumentPrefab();
  // A Ref tests false once its object is destroyed, so the assertion after the spin can stop the
  // test before the raw pointer is read for the final yaw.
  const engine::Ref<engine::SceneObject> placed(monument);
  const float yawBefore = monument->GetTransform().EulerAngles().y;

  app().ConfirmModelPlacement();
  // Confirming hands the object over: the manager no longer holds it as the indicator, but it
  // lives on as the child of an anchor.
  EXPECT_EQ(content().GetPlacementMonumentPrefab(), nullptr);
  ASSERT_NE(monument->Parent(), nullptr);
  EXPECT_NE(monument->Parent()->GetComponent<engine::ARAnchor>(), nullptr);
  EXPECT_TRUE(Logged("AR Anchor attached to AR plane"));
  EXPECT_TRUE(content().isMonumentRotation);
  EXPECT_EQ(monument->GetComponent<PlaceableModel>()->GetCurrentState(), PlacementState::placed);
  EXPECT_TRUE(ViewManager::instance().IsClearARSpaceAvailable);

  // Two seconds are half of the spin. A full turn in about 4 s averages 1.5 degrees a frame, so
  // the tolerance of 5 degrees absorbs a few frames of offset.
  StepSeconds(2.0);
  // Adding 360 before fmod keeps the difference positive when the yaw has wrapped: from 350 to 170
  // gives -180 + 360 = 180.
  const float halfway = std::fmod(monument->GetTransform().EulerAngles().y - yawBefore + 360.0f, 360.0f);
  EXPECT_NEAR(halfway, 180.0f, 5.0f);
  EXPECT_TRUE(content().isMonumentRotation);

  StepSeconds(2.1);
  ASSERT_TRUE(placed);
  EXPECT_FALSE(content().isMonumentRotation);
  EXPECT_TRUE(Logged("Monument rotation complete"));
  const float after = std::fmod(monument->GetTransform().EulerAngles().y - yawBefore + 360.0f, 360.0f);
  // A completed turn may read as 0.01 or as 359.99 degrees, so the shorter way round is compared.
  EXPECT_LT(std::min(after, 360.0f - after), 0.05f);
  EXPECT_NE(ViewManager::instance().GetUI_Home(), nullptr);
  EXPECT_NE(ViewManager::instance().GetUI_Utilities(), nullptr);
  EXPECT_EQ(content().GetSpawnedMonumentsList(), std::vector<Monuments>{Monuments::Monument01});
}

TEST_F(ARContentPlacementTest, PlacementCountsPerMonumentAndUniquePlacementsOnce) {
  // A count already stored makes the later placement of Monument02 a repeat: its own count goes
  // from 3 to 4, but the unique count stays at 1.
  device->Preferences().SetInt("Monument02", 3); // placed in an earlier run
  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
  EXPECT_EQ(app::Prefs().GetInt("Monument01"), 1);
  EXPECT_EQ(content().UniqueMonumnetPlacedCount, 1);

  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
  EXPECT_EQ(app::Prefs().GetInt("Monument01"), 2);
  EXPECT_EQ(content().UniqueMonumnetPlacedCount, 1);

  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument02));
  EXPECT_EQ(app::Prefs().GetInt("Monument02"), 4);
  EXPECT_EQ(content().UniqueMonumnetPlacedCount, 1);

  // Three objects stand in the world, while the spawned list names each monument once and so has
  // two entries.
  EXPECT_EQ(CountPlaced(), 3);
  EXPECT_EQ(content().GetSpawnedMonumentsList(),
            (std::vector<Monuments>{Monuments::Monument01, Monuments::Monument02}));
}

TEST_F(ARContentPlacementTest, SecondNewMonumentDuringALiveEventOpensTheFreeTextPrompt) {
  APIManager& api = APIManager::instance();
  api.isEventCurrentlyHappening = true;
  api.finishLoadingPromptsFromCloud = true;
  // Five entries are needed, because the second new monument opens the question at index 4.
  api.currentEventQeustionsList = {"q0", "q1", "q2", "q3", "What story should we tell next?"};
  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
  EXPECT_EQ(ViewManager::instance().GetUI_PromptModalView(), nullptr); // the first: home comes back

  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument02));
  app().ConfirmModelPlacement();
  // 3.9 s stops just short of the end of the spin and the next 0.2 s passes it. The two checks
  // together show that the prompt waits for the spin to finish.
  StepSeconds(3.9);
  EXPECT_EQ(ViewManager::instance().GetUI_PromptModalView(), nullptr);
  EXPECT_TRUE(content().isMonumentRotation);
  StepSeconds(0.2);
  EXPECT_FALSE(content().isMonumentRotation);
  // The event's question 4, in the free-text panel.
  PromptModalController* modal = ViewManager::instance().GetUI_PromptModalView();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->currentPromptIndex, 4);
  EXPECT_TRUE(modal->_textFieldModal->ActiveSelf());
  EXPECT_FALSE(modal->_linkertModal->ActiveSelf());
  EXPECT_FALSE(modal->_thumbsUpDownModal->ActiveSelf());
  EXPECT_EQ(modal->_textFieldModalTextField->text, api.currentEventQeustionsList[4]);
}

TEST_F(ARContentPlacementTest, ARecordsPromptOpensOncePerPlacedObjectWhileUnanswered) {
  APIManager& api = APIManager::instance();
  api.isEventCurrentlyHappening = true;
  api.finishLoadingPromptsFromCloud = true;
  api.currentEventQeustionsList = {"q0", "q1"};
  MonumentData* record = content().GetMonumentData(Monuments::Monument01);
  ASSERT_NE(record, nullptr);
  // Set before the indicator spawns, because the new model takes its prompt flag and index from
  // the record, as the checks below confirm.
  record->_isLoadingPromptAfterPlaced = true;
  record->_loadingPromptIndex = 1;

  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  PlaceableModel* first = content().GetPlacementMonumentPrefab()->GetComponent<PlaceableModel>();
  EXPECT_TRUE(first->isLoadingPromptAfterPlaced);
  EXPECT_EQ(first->loadingPromptIndex, 1);
  app().ConfirmModelPlacement();
  StepSeconds(4.1);
  EXPECT_NE(ViewManager::instance().GetUI_PromptModalView(), nullptr);
  // Opening the prompt clears the flag on this object only. The record keeps its own flag, which
  // is why the second copy starts with it set again.
  EXPECT_FALSE(first->isLoadingPromptAfterPlaced);
  // Closed here so that a modal found later must be a newly opened one.
  ViewManager::instance().UnloadPromptModalView();
  world->Step();

  // Still unanswered: a new copy asks again.
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  PlaceableModel* second = content().GetPlacementMonumentPrefab()->GetComponent<PlaceableModel>();
  ASSERT_NE(second, first);
  EXPECT_TRUE(second->isLoadingPromptAfterPlaced);
  app().ConfirmModelPlacement();
  StepSeconds(4.1);
  ASSERT_NE(ViewManager::instance().GetUI_PromptModalView(), nullptr);
  EXPECT_EQ(ViewManager::instance().GetUI_PromptModalView()->currentPromptIndex, 1);
  ViewManager::instance().UnloadPromptModalView();
  world->Step();

  // Answered meanwhile: the next instance goes back home instead.
  app::Prefs().SetInt(prefs::EventPromptAnswered(1), 1);
  // PlaceOnFloor runs for 4.5 s, past the end of the spin, so a missing modal is not just one that
  // is still to come.
  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
  EXPECT_EQ(ViewManager::instance().GetUI_PromptModalView(), nullptr);
}

// Placement was not opened, so there is no indicator to place. The call must leave the spawned
// list and the rotation flag untouched.
TEST_F(ARContentPlacementTest, PlacingWithoutAnIndicatorOnlyLogs) {
  content().PlaceSelectedMonument();
  EXPECT_TRUE(Logged("No placeable model available"));
  EXPECT_TRUE(content().GetSpawnedMonumentsList().empty());
  EXPECT_FALSE(content().isMonumentRotation);
}

TEST_F(ARContentPlacementTest, ScanModePlacementHasNoSpinAndNoWaitForHome) {
  app().SetCurrentAppMode(AppMode::ImageRecognition);
  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  engine::SceneObject* monument = content().GetPlacementMonumentPrefab();
  // No frame is stepped after this call, so the placed state and the stored count must already be
  // set when it returns.
  content().PlaceSelectedMonument();
  EXPECT_FALSE(content().isMonumentRotation);
  EXPECT_EQ(monument->GetComponent<PlaceableModel>()->GetCurrentState(), PlacementState::placed);
  EXPECT_EQ(app::Prefs().GetInt("Monument01"), 1);
}

} // namespace
} // namespace velmora
