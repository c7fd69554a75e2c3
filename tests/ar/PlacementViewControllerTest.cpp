/*
 * Steps the AR world frame by frame and checks how the placement screen's prompts, confirm button
 * and exit respond. The tests go through OpenLookingUp, which opens placement with no plane known.
 * Some then tilt the camera down until the indicator lands on a plane and read the screen from
 * there. Confirming turns the indicator into a placed monument, while leaving drops it, and the
 * exit tests compare the reset button with and without an earlier placement.
 */
#include "ar/PlacementViewController.h"
#include "ARContentFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using SelectMode = ApplicationManager::SelectMode;

class PlacementViewControllerTest : public testing::ARContentFixture {
protected:
  // Opens placement with the phone looking at the ceiling, so no plane is known yet.
  PlacementViewController& OpenLookingUp() {
    Camera({0, 1.4f, 0}, {-80, 0, 0});
    world->Step();
    // OpenPlacementMode takes no argument, so the monument has to be selected before it.
    // ConfirmPlacesTheIndicator later looks for the result under this same id.
    content().SetSelectedMonument(Monuments::Monument01);
    app().OpenPlacementMode();
    world->StepFrames(2);
    PlacementViewController* view = ViewManager::instance().GetUI_Placement();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // The label sits beside the button, under a shared parent. The lookup has to find it even when
  // it is inactive, since the result is dereferenced to read ActiveSelf.
  static bool LabelShown(const PlacementViewController& view) {
    return view.ButtonConfirm->Object()
        .Parent()
        ->GetComponentInChildren<engine::Text>(true)
        ->Object()
        .ActiveSelf();
  }
};

TEST_F(PlacementViewControllerTest, PromptsCycleEveryFiveSecondsUntilAPlaneIsFound) {
  PlacementViewController& view = OpenLookingUp();
  ASSERT_EQ(content().GetNumberOfARPlanes(), 0);
  ASSERT_GE(view.CyclePrompts.size(), 2u);
  EXPECT_TRUE(view.IsCyclingPrompts());
  EXPECT_EQ(view.PromptText->text, view.CyclePrompts[0]);
  EXPECT_TRUE(view.firstPromptImage->Object().ActiveSelf());
  EXPECT_FALSE(view.ButtonConfirm->Interactable());
  EXPECT_EQ(view.confirmbuttonImage->color, view.transparent);

  // Every prompt once, then round again to the first.
  for (std::size_t shown = 1; shown <= view.CyclePrompts.size(); ++shown) {
    StepSeconds(5.0);
    // With three prompts, shown runs 1, 2, 3 and the expected prompts are 1, 2 and 0.
    EXPECT_EQ(view.PromptText->text, view.CyclePrompts[shown % view.CyclePrompts.size()])
        << "after " << shown;
  }
  // index is one ahead of the screen: prompt 0 is showing again and index already names the next
  // one.
  EXPECT_EQ(view.index, 1);
  EXPECT_FALSE(view.PromptCarot->ActiveSelf());

  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return content().IsIndicatorWithinARPlane(); }));
  // The wait ends once the content reports the indicator on a plane; one more frame lets the
  // screen react to it.
  world->Step();
  EXPECT_FALSE(view.IsCyclingPrompts());
  EXPECT_FALSE(view.firstPromptImage->Object().ActiveSelf());
  EXPECT_EQ(view.PromptText->text, view.SpawnPrompt);
  EXPECT_TRUE(view.PromptCarot->ActiveSelf());
  EXPECT_TRUE(view.ButtonConfirm->Interactable());
  EXPECT_EQ(view.confirmbuttonImage->color, view.opaque);
  EXPECT_TRUE(LabelShown(view));
}

TEST_F(PlacementViewControllerTest, ConfirmStaysOffWhileNoPlaneIsUnderTheScreenCentre) {
  PlacementViewController& view = OpenLookingUp();
  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return content().IsIndicatorWithinARPlane(); }));
  Camera({0, 1.4f, 0}, {-80, 0, 0});
  world->StepFrames(2);
  // The plane found earlier is still counted, so this differs from the opening state: the screen
  // asks for planes with one fixed prompt because the indicator has left them.
  EXPECT_GT(content().GetNumberOfARPlanes(), 0);
  EXPECT_FALSE(content().IsIndicatorWithinARPlane());
  EXPECT_EQ(view.PromptText->text, view.DetectPlanesPrompt);
  EXPECT_FALSE(view.PromptCarot->ActiveSelf());
  EXPECT_FALSE(view.ButtonConfirm->Interactable());
  EXPECT_FALSE(LabelShown(view));
}

TEST_F(PlacementViewControllerTest, ConfirmPlacesTheIndicator) {
  PlacementViewController& view = OpenLookingUp();
  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return content().IsIndicatorWithinARPlane(); }));
  world->Step();
  view.ButtonConfirm->Press();
  EXPECT_EQ(content().GetPlacementMonumentPrefab(), nullptr);
  ASSERT_NE(content().GetMonument(Monuments::Monument01), nullptr);
  EXPECT_TRUE(content().GetMonument(Monuments::Monument01)->IsPlaced());
}

// The reset button right after the exit (the exit's own decision) and a few frames later (the bar's).
class PlacementExitTest : public PlacementViewControllerTest {
protected:
  // Returns the pair instead of asserting on it, so each test can state its own expectation.
  std::pair<bool, bool> ResetButtonOnExit() {
    PlacementViewController& view = OpenLookingUp();
    UtilitiesViewController* utilities = ViewManager::instance().GetUI_Utilities();
    EXPECT_NE(utilities, nullptr);
    // ASSERT macros need a function returning void, so a missing view is turned into an early
    // return here.
    if (!utilities)
      return {false, false};
    EXPECT_FALSE(utilities->ButtonResetAR->Object().ActiveSelf()) << "hidden while placing";
    view.OnClickExit();
    const bool atOnce = utilities->ButtonResetAR->Object().ActiveSelf();
    world->StepFrames(3);
    EXPECT_EQ(app().CurrentAppState, AppState::Home);
    EXPECT_EQ(content().GetPlacementMonumentPrefab(), nullptr);
    return {atOnce, utilities->ButtonResetAR->Object().ActiveSelf()};
  }
};

TEST_F(PlacementExitTest, ExitingBeforeAnyPlacementKeepsTheResetButtonHidden) {
  app().SetSelectMode(SelectMode::Edit); // the selection would allow it
  EXPECT_EQ(ResetButtonOnExit(), std::make_pair(false, false));
  EXPECT_EQ(CountPlaced(), 0);
}

TEST_F(PlacementExitTest, ExitingAfterAnEarlierPlacementShowsTheResetButtonAgain) {
  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument02));
  ASSERT_TRUE(ViewManager::instance().IsClearARSpaceAvailable);
  app().SetSelectMode(SelectMode::Edit);
  EXPECT_EQ(ResetButtonOnExit(), std::make_pair(true, true));
  // Still the one earlier monument: the exit discarded the Monument01 that was being placed.
  EXPECT_EQ(CountPlaced(), 1);
}

} // namespace
} // namespace velmora
