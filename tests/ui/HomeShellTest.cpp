/*
 * Drives the started shell through its home, navigation, utilities and menu controllers and checks
 * what a user would see after each step. Where the mode matters, a test first calls HomeIn, which
 * leaves the app at home with Learn selected; then it presses buttons or calls a controller, steps
 * frames and reads back visibility, opacity and app state. The ApplicationManager and ViewManager
 * singletons hold that state for the whole test, so mode, select mode and app state must be set in
 * the order shown. Views can be unloaded and rebuilt on the way, so controllers are looked up
 * again afterwards.
 */
#include "ShellFixture.h"
#include "ar/PlaceableModel.h"
#include "core/PreferenceKeys.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "platform/sim/SimPreferences.h"
#include "ui/ButtonLearnEditToggle.h"
#include "ui/HomeViewController.h"
#include "ui/MenuViewController.h"
#include "ui/NavigationViewController.h"
#include "ui/UtilitiesViewController.h"

namespace velmora {
namespace {

using AppMode = ApplicationManager::AppMode;
using AppState = ApplicationManager::AppState;
using SelectMode = ApplicationManager::SelectMode;

class HomeShellTest : public testing::ShellFixture {
protected:
  // Looked up on each call and not kept, so a test may unload home, reopen it and still reach the
  // live controller. Home must be open when this is called.
  HomeViewController& Home() {
    HomeViewController* home = Views().GetUI_Home();
    EXPECT_NE(home, nullptr);
    return *home;
  }
  UtilitiesViewController& Bar() {
    UtilitiesViewController* bar = Views().GetUI_Utilities();
    EXPECT_NE(bar, nullptr);
    return *bar;
  }
  // A null reference counts as not shown. A button whose own flag is set but which sits under a
  // hidden parent is not shown either.
  static bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->Object().ActiveInHierarchy();
  }
};

TEST_F(HomeShellTest, MainButtonFollowsTheMode) {
  struct Case {
    AppMode mode;
    bool scan;
    bool quickAdd;
  };
  // Image recognition comes twice so that the last round also checks the way back from Gallery:
  // scan goes shown, hidden, shown, and quick add the opposite.
  for (const Case& c : {Case{AppMode::ImageRecognition, true, false}, Case{AppMode::Gallery, false, true},
                        Case{AppMode::ImageRecognition, true, false}}) {
    HomeIn(c.mode);
    EXPECT_EQ(Shown(Home().ButtonScan), c.scan) << ToString(c.mode);
    EXPECT_EQ(Shown(Home().ButtonQuickAdd), c.quickAdd) << ToString(c.mode);
  }
}

// In edit mode the monument being edited stands in the middle of the screen, between the bar's buttons
// and the edit tools at the bottom: no button of the bar may cover it.
TEST_F(HomeShellTest, TheBarsButtonsLeaveTheMiddleOfTheScreenFreeInEditMode) {
  HomeIn(AppMode::Gallery);
  // Must follow HomeIn, which puts the select mode back on Learn.
  App().SetSelectMode(SelectMode::Edit);
  Frames(2);
  const glm::vec2 screen = world->GetInput().ScreenSize();
  // The band is the full width and runs from 20% to 85% of the height: 400 to 1700 on a screen
  // 2000 high.
  const engine::Rect2D middle{{0.0f, 0.2f * screen.y}, {screen.x, 0.85f * screen.y}};
  // Put in by hand because the search below does not ask for inactive objects.
  std::vector<const engine::Button*> shown{Bar().ButtonResetAR.Get()}; // shown once a reset is possible
  for (const engine::Button* button : Bar().Object().GetComponentsInChildren<engine::Button>())
    shown.push_back(button);
  // One entry is the reset button added above, so this demands at least four more from the search;
  // an empty search would otherwise let the loop pass unnoticed.
  ASSERT_GT(shown.size(), 4u);
  for (const engine::Button* button : shown) {
    ASSERT_NE(button, nullptr);
    const auto* rect = button->Object().GetComponent<engine::UIRect>();
    ASSERT_NE(rect, nullptr) << button->Object().Name();
    // A button that only touches the edge of the band overlaps it with zero width or height, so
    // the product is zero and it passes.
    const engine::Rect2D overlap = rect->ScreenRect().Intersect(middle);
    EXPECT_EQ(overlap.Width() * overlap.Height(), 0.0f) << button->Object().Name() << " covers the middle";
  }
}

TEST_F(HomeShellTest, HelpCardShowsUntilAVideoButtonIsPressed) {
  HomeIn(AppMode::ImageRecognition);
  ASSERT_TRUE(Home()._floatingCard);
  EXPECT_TRUE(Home()._floatingCard->ActiveSelf());
  // No frame is stepped after the press: the stored preference, the hidden card and the loaded
  // video view must all be there when it returns.
  Press(Home()._quonExhibitButton.Get());
  EXPECT_EQ(device->Preferences().GetInt(HomeViewController::FLOATINGCARDCHECK_KEY), 1);
  EXPECT_FALSE(Home()._floatingCard->ActiveSelf());
  EXPECT_NE(Views().GetUI_VideoTutorialView(), nullptr);
}

TEST_F(HomeShellTest, StoredFloatingCardKeepsTheHelpCardHidden) {
  // Stored before the view is rebuilt: the fixture's start has already opened a home view, so that
  // one is unloaded and HomeIn makes another that finds the preference set.
  device->Preferences().SetInt(prefs::FloatingCard, 1);
  Views().UnloadHomeView();
  Frames(1);
  HomeIn(AppMode::ImageRecognition);
  EXPECT_FALSE(Home()._floatingCard->ActiveSelf());
}

TEST_F(HomeShellTest, AHomeViewCreatedInGalleryModeShowsNoHelpCard) {
  // As after a placement spin: the home view is created anew while the mode is already Gallery.
  HomeIn(AppMode::Gallery);
  Views().UnloadHomeView();
  Frames(1);
  HomeIn(AppMode::Gallery);
  // The card must exist, so that the next check passes for a hidden card and not for a missing
  // one.
  ASSERT_TRUE(Home()._floatingCard);
  EXPECT_FALSE(Home()._floatingCard->ActiveSelf());
}

TEST_F(HomeShellTest, RecordButtonStaysHiddenWithNothingSpawned) {
  for (AppMode mode : {AppMode::Gallery, AppMode::ImageRecognition}) {
    HomeIn(mode);
    // Asks for the record button. A frame later the flag is cleared while the button is still
    // inactive, which shows that the request was dealt with and turned down, not left waiting.
    Views().IsRecordButtonAssociatedWithHomeView = true;
    Frames(1);
    ASSERT_TRUE(Home().ButtonRecord);
    EXPECT_FALSE(Home().ButtonRecord->ActiveSelf()) << ToString(mode);
    EXPECT_FALSE(Views().IsRecordButtonAssociatedWithHomeView);
  }
}

TEST_F(HomeShellTest, NavigationButtonsLightTheCurrentScreenAndKeepTheirOpacityElsewhere) {
  HomeIn(AppMode::Gallery);
  NavigationViewController* bar = Views().GetUI_NavigationView();
  ASSERT_NE(bar, nullptr);
  const auto label = [](const engine::Ref<engine::Button>& b) {
    return b->Object().GetComponentInChildren<engine::Text>(true)->color.a;
  };
  // The icon is looked for under the second child, so the order of a navigation button's children
  // matters here.
  const auto icon = [](const engine::Ref<engine::Button>& b) {
    return b->Object().Children()[1]->GetComponentInChildren<engine::Image>(true)->color.a;
  };
  EXPECT_FLOAT_EQ(label(bar->_placeButton), 1.0f);
  EXPECT_FLOAT_EQ(icon(bar->_placeButton), 1.0f);
  EXPECT_FLOAT_EQ(label(bar->_scanButton), 0.3f);
  EXPECT_FLOAT_EQ(icon(bar->_menuButton), 0.3f);

  App().SetCurrentAppState(AppState::Placement);
  // Lights the menu button by hand while the app is in Placement. Three frames later it is still
  // lit beside the place button, so the bar does not dim it again by itself in that state.
  bar->ToggleButtonFadeInOut(bar->_menuButton.Get(), true);
  Frames(3);
  EXPECT_FLOAT_EQ(label(bar->_menuButton), 1.0f); // left as it was
  EXPECT_FLOAT_EQ(label(bar->_placeButton), 1.0f);

  // A real screen change does set the opacities anew: menu stays at 1.0 and place drops to 0.3.
  Press(bar->_menuButton.Get());
  Frames(1);
  EXPECT_EQ(App().CurrentAppState, AppState::Menu);
  EXPECT_FLOAT_EQ(label(bar->_menuButton), 1.0f);
  EXPECT_FLOAT_EQ(label(bar->_placeButton), 0.3f);
}

TEST_F(HomeShellTest, GalleryResetButtonShowsOnlyWithSomethingPlacedInEditSelectMode) {
  HomeIn(AppMode::Gallery);
  UtilitiesViewController& bar = Bar();
  ASSERT_TRUE(bar.ButtonResetAR);
  bar.ToggleEditLearn(); // Edit selection with nothing placed: nothing to clear
  Frames(3);
  ASSERT_EQ(App().CurrentSelectMode, SelectMode::Edit);
  EXPECT_FALSE(bar.ButtonResetAR->Object().ActiveSelf());
  bar.ToggleEditLearn();
  Frames(1);

  // Stands in for a finished placement. With the monument placed and clearing marked available,
  // Learn selection is what still hides the button.
  PlaceableModel& placed = world->CreateObject("Monument07").AddComponent<PlaceableModel>();
  placed.Monument = Monuments::Monument07;
  placed.SetPlaced();
  Views().IsClearARSpaceAvailable = true;
  Frames(1);
  EXPECT_FALSE(bar.ButtonResetAR->Object().ActiveSelf()) << "Learn selection";
  // Even a direct request to show the button has no effect in Learn.
  bar.ToggleResetARButton(true); // Learn: unchanged
  EXPECT_FALSE(bar.ButtonResetAR->Object().ActiveSelf());

  bar.ToggleEditLearn();
  Frames(1);
  EXPECT_EQ(App().CurrentSelectMode, SelectMode::Edit);
  EXPECT_TRUE(bar.ButtonResetAR->Object().ActiveSelf());
  EXPECT_TRUE(bar.ButtonResetAR->IsInteractable());

  // A mode change away and back removes every monument: nothing is left to clear.
  App().SetCurrentAppMode(AppMode::ImageRecognition);
  App().SetCurrentAppMode(AppMode::Gallery);
  Frames(2);
  EXPECT_FALSE(bar.ButtonResetAR->Object().ActiveSelf());

  // This toggle ends on Learn, so Edit was still selected at the check above: there the button was
  // hidden because the monuments were gone, not because of the select mode.
  bar.ToggleEditLearn();
  Frames(1);
  EXPECT_EQ(App().CurrentSelectMode, SelectMode::Learn);
  EXPECT_FALSE(bar.ButtonResetAR->Object().ActiveSelf());
}

TEST_F(HomeShellTest, SwitchToEditWithNothingSelectedReturnsHomeOnlyWithoutMonuments) {
  HomeIn(AppMode::Gallery);
  App().SetCurrentAppState(AppState::Browse);
  Bar().ToggleEditLearn();
  EXPECT_EQ(App().CurrentSelectMode, SelectMode::Edit);
  EXPECT_EQ(App().CurrentAppState, AppState::Home);

  HomeIn(AppMode::Gallery);
  // The model is never marked as placed; its presence is enough to keep the app in Browse. The
  // HomeIn before it went back to Learn, so the toggle leads to Edit again.
  world->CreateObject("Monument07").AddComponent<PlaceableModel>().Monument = Monuments::Monument07;
  App().SetCurrentAppState(AppState::Browse);
  Bar().ToggleEditLearn();
  EXPECT_EQ(App().CurrentSelectMode, SelectMode::Edit);
  EXPECT_EQ(App().CurrentAppState, AppState::Browse);
}

TEST_F(HomeShellTest, PlaceButtonPutsTheLearnEditSwitchBackOnLearn) {
  HomeIn(AppMode::Gallery);
  ButtonLearnEditToggle* toggle = Bar().EditLearnButtonToggle.Get();
  ASSERT_NE(toggle, nullptr);
  Frames(1);                          // the switch takes its first position once it is shown
  Press(Bar().EditLearnButton.Get()); // to Edit: the knob moves right
  // Gives the knob time to arrive before its side is read.
  Frames(40);
  EXPECT_EQ(App().CurrentSelectMode, SelectMode::Edit);
  EXPECT_TRUE(toggle->IsOnRight());

  Press(Views().GetUI_NavigationView()->_placeButton.Get());
  Frames(40);
  EXPECT_EQ(App().CurrentSelectMode, SelectMode::Learn);
  EXPECT_FALSE(toggle->IsOnRight());
  EXPECT_TRUE(toggle->Toggle); // the next click goes right again
}

TEST_F(HomeShellTest, MenuBackOnlyOpensHomeInImageRecognitionMode) {
  struct Case {
    AppMode mode;
    SelectMode after;
  };
  // Both rounds enter the menu in Edit, so the outcome tells them apart: image recognition comes
  // back still in Edit, Gallery comes back in Learn.
  for (const Case& c :
       {Case{AppMode::ImageRecognition, SelectMode::Edit}, Case{AppMode::Gallery, SelectMode::Learn}}) {
    HomeIn(c.mode);
    App().SetSelectMode(SelectMode::Edit);
    Press(Views().GetUI_NavigationView()->_menuButton.Get());
    Frames(1);
    MenuViewController* menu = Views().GetUI_MenuView();
    ASSERT_NE(menu, nullptr);
    Press(menu->_backButton.Get());
    Frames(1);
    EXPECT_EQ(App().CurrentAppState, AppState::Home) << ToString(c.mode);
    EXPECT_EQ(App().CurrentSelectMode, c.after) << ToString(c.mode);
    EXPECT_EQ(Views().GetUI_MenuView(), nullptr);
  }
}

TEST_F(HomeShellTest, SoundStatusFollowsTheGlobalSwitch) {
  UtilitiesViewController& bar = Bar();
  ASSERT_TRUE(bar.AudioStatusImage && bar.AudioOnSprite && bar.AudioMutedSprite);
  // The state is read by colour: the status image must match the on sprite first and the muted one
  // after the press.
  EXPECT_EQ(bar.AudioStatusImage->color, bar.AudioOnSprite->color);
  Press(bar.ToggleAudioButton.Get());
  EXPECT_FALSE(AudioManager::instance().IsGlobalAudioOn());
  EXPECT_EQ(bar.AudioStatusImage->color, bar.AudioMutedSprite->color);
  // The toggle sound is recorded even though this very press turned the audio off.
  EXPECT_EQ(CountSound("PlaySFXToggle"), 1u);
}

TEST_F(HomeShellTest, SettingsDimmingCatchesTouchesAtOnceAndReleasesThemAtOnce) {
  UtilitiesViewController& bar = Bar();
  ASSERT_TRUE(bar.backgroundPanel);
  bar.ToggleBackgroundPanelForSettingsMenu(true);
  // Touch blocking changes within the call, while the opacity needs thirty frames, half a second,
  // to reach 0.75.
  EXPECT_TRUE(bar.backgroundPanel->raycastTarget);
  Frames(30);
  EXPECT_NEAR(bar.backgroundPanel->color.a, 0.75f, 1e-4f);
  bar.ToggleBackgroundPanelForSettingsMenu(false);
  EXPECT_FALSE(bar.backgroundPanel->raycastTarget);
  // Halfway through the fade out the panel is still visible but already lets touches through.
  Frames(15);
  EXPECT_GT(bar.backgroundPanel->color.a, 0.0f);
  Frames(15);
  EXPECT_NEAR(bar.backgroundPanel->color.a, 0.0f, 1e-4f);
}

} // namespace
} // namespace velmora
