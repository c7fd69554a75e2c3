/*
 * Tests how views are loaded, reused and unloaded, and how the prompt modal and the visual editor
 * toggle react to application state. Each test calls the shared ViewManager and then steps the
 * world, because an unloaded view is only marked at first and is gone after the step. Results are
 * read from the number of live controllers, the log, the haptics played and the fields of the
 * controllers. The order of loads and steps is therefore the subject of several tests and can't be
 * changed freely.
 */
#include "ui/ViewManager.h"
#include "ar/ARContentManager.h"
#include "ar/EditModeController.h"
#include "ar/PlaceableModel.h"
#include "ar/PlacementViewController.h"
#include "catalogue/BrowseViewController.h"
#include "core/ApplicationManager.h"
#include "core/PreferenceKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/APIManager.h"
#include "events/PromptModalController.h"
#include "onboarding/TutorialViewController.h"
#include "platform/sim/SimHaptics.h"
#include "platform/sim/SimPreferences.h"
#include "support/AppFixture.h"
#include "ui/HomeViewController.h"
#include "ui/NavigationViewController.h"
#include "ui/UtilitiesViewController.h"

#include <algorithm>

namespace velmora {
namespace {

class ViewManagerTest : public testing::AppFixture {
protected:
  // Past start-up: the splash has loaded (its bulk unload would otherwise sweep the views under test).
  void SetUp() override {
    AppFixture::SetUp();
    world->Step();
  }
  ViewManager& views() { return ViewManager::instance(); }
  template <class T> std::size_t Live() { return world->FindObjectsOfType<T>(true).size(); }
  // The simulated device keeps a list of what it played, so a new pulse shows as a rise in this
  // count and a silent load leaves it as it was.
  std::size_t MediumHaptics() const {
    const auto& played = device->Haptics().Played();
    return static_cast<std::size_t>(
        std::count(played.begin(), played.end(), platform::HapticPattern::Medium));
  }
};

TEST_F(ViewManagerTest, LoadingTheTutorialTwiceReturnsTheSameController) {
  TutorialViewController* first = views().LoadTutorialView();
  ASSERT_NE(first, nullptr);
  // The second load comes before any step, so it has to find the view created just above. The
  // count after the step shows that no spare copy was made on the way.
  EXPECT_EQ(views().LoadTutorialView(), first);
  world->Step();
  EXPECT_EQ(Live<TutorialViewController>(), 1u);
}

TEST_F(ViewManagerTest, BrowseCardReloadedWithinAFrameLeavesExactlyOne) {
  views().LoadBrowseView();
  EXPECT_EQ(MediumHaptics(), 1u); // none was live: the unload played its haptic
  world->Step();
  views().LoadBrowseView();
  // A card is live this time, so the load adds no pulse. The step then has to end with one card,
  // neither two nor none.
  EXPECT_EQ(MediumHaptics(), 1u);
  world->Step();
  EXPECT_EQ(Live<BrowseViewController>(), 1u);
}

TEST_F(ViewManagerTest, PlacementViewReloadedBeforeItsUnloadTookEffectIsGoneAfterTheFrame) {
  views().LoadPlacementView();
  world->Step();
  views().LoadPlacementView(); // the bulk unload marks it, the check still finds it: nothing created
  // This step carries out the destruction marked by the second load. As that load created nothing
  // in its place, the count is 0 and not 1.
  world->Step();
  EXPECT_EQ(Live<PlacementViewController>(), 0u);
}

TEST_F(ViewManagerTest, BulkUnloadsKeepTheirViewsAndNameWhatTheyDestroy) {
  views().LoadTutorialView();
  views().LoadUtilites();
  views().LoadNavigationMenu();
  views().LoadHomeView();
  views().LoadPlacementView(); // unloads all but tutorial, utilities and navigation: home goes
  world->Step();
  EXPECT_EQ(Live<TutorialViewController>(), 1u);
  EXPECT_EQ(Live<UtilitiesViewController>(), 1u);
  EXPECT_EQ(Live<NavigationViewController>(), 1u);
  EXPECT_EQ(Live<HomeViewController>(), 0u);

  views().LoadHomeView(); // keeps home's companions, destroys the placement view by name
  world->Step();
  EXPECT_TRUE(Logged("Destroying view: PlacementView"));
  EXPECT_EQ(Live<PlacementViewController>(), 0u);
  EXPECT_EQ(Live<HomeViewController>(), 1u);
  EXPECT_EQ(Live<TutorialViewController>(), 1u);
  // The live count alone could hide a tutorial view that was destroyed and created again, so the
  // log must show that it was never unloaded.
  EXPECT_FALSE(Logged("Destroying view: TutorialView"));
}

TEST_F(ViewManagerTest, ToggleHomeVisibilityWithoutHomeOnlyLogs) {
  views().ToggleHomeVisibility(true);
  EXPECT_TRUE(Logged("Cannot find home view when trying to toggle visibility"));
}

TEST_F(ViewManagerTest, PromptModalSkipsAnsweredPromptsAndFallsBackToTheDefaultQuestion) {
  APIManager& api = APIManager::instance();
  api.finishLoadingPromptsFromCloud = true;
  // Three questions give the valid indices 0 to 2. Index 1 is marked as answered in the
  // preferences, so its load must open no modal at all.
  api.currentEventQeustionsList = {"q0", "q1", "q2"};
  device->Preferences().SetInt(prefs::EventPromptAnswered(1), 1);
  views().LoadPromptViewModal(PromptModal::LinkerScale, 1);
  EXPECT_EQ(views().GetUI_PromptModalView(), nullptr);

  // Index 7 lies beyond the list: the modal opens with index 0 but shows its default text, not
  // "q0".
  views().LoadPromptViewModal(PromptModal::LinkerScale, 7);
  PromptModalController* modal = views().GetUI_PromptModalView();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->currentPromptIndex, 0);
  ASSERT_TRUE(modal->_questTextField);
  EXPECT_EQ(modal->_questTextField->text, modal->defaultOnBoardingPrompt);

  // The modal is still open, and the pointer fetched earlier is read again: this load must refill
  // the same controller, not replace it.
  views().LoadPromptViewModal(PromptModal::LinkerScale, 2);
  EXPECT_EQ(modal->currentPromptIndex, 2);
  EXPECT_EQ(modal->_questTextField->text, "q2");
}

// With a monument open for editing and the edit view up, so that handles and edit buttons are there to
// be touched; in Learn mode neither is.
TEST_F(ViewManagerTest, VisualEditorToggleInLearnModeRaisesTheEventOnly) {
  ApplicationManager& app = ApplicationManager::instance();
  engine::SceneObject& monument = world->CreateObject("Monument07");
  monument.AddComponent<PlaceableModel>().Monument = Monuments::Monument07;
  ARContentManager::instance().EditableMonumentPrefab = &monument;
  views().LoadEditView();
  EditModeController* edit = views().GetUI_Edit();
  ASSERT_NE(edit, nullptr);
  world->Step();
  // State and mode are set only after the edit view is loaded and stepped, so the button states
  // read next are those of a settled view and serve as the baseline for both toggles.
  app.CurrentAppState = ApplicationManager::AppState::ModelEdit;
  app.CurrentSelectMode = ApplicationManager::SelectMode::Learn;
  const bool confirmShown = edit->ButtonConfirm->Enabled();
  const bool moveShown = edit->ButtonMove->Enabled();

  // The event must come exactly once per toggle; the flag and the event change in Learn mode while
  // handles and buttons stay put.
  int raised = 0;
  views().UpdateVisualEditorToggleButtons.Subscribe([&raised] { ++raised; });
  views().ToggleVisualEditor();
  EXPECT_TRUE(views().IsVisualEditorEnabled);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(Logged("Enabled Gizmo: Move")) << "no handle is switched on";
  EXPECT_EQ(edit->ButtonConfirm->Enabled(), confirmShown) << "the edit buttons are left as they were";
  EXPECT_EQ(edit->ButtonMove->Enabled(), moveShown);

  // The same toggle in Edit mode does reach both, so the checks above can see a change.
  views().IsVisualEditorEnabled = false;
  // With the flag set back to false, the next toggle switches on again. The one difference from
  // the first run is the select mode, so the changes seen now are due to it.
  app.CurrentSelectMode = ApplicationManager::SelectMode::Edit;
  views().ToggleVisualEditor();
  EXPECT_TRUE(Logged("Enabled Gizmo: Move"));
  EXPECT_NE(edit->ButtonMove->Enabled(), moveShown);
}

} // namespace
} // namespace velmora
