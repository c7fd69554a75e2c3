/*
 * Checks the switches of the settings page and the sliding settings sheet by pressing buttons and
 * stepping counted frames, sixty to the second. A switch mirrors state held by the AudioManager or
 * ViewManager: a press changes that state at once and starts a half-second knob move, and a change
 * made directly in the AudioManager moves the knob too. A press during a move is ignored, so tests
 * wait for the knob to rest before pressing again. The sheet slides for about as long and is
 * unloaded only once it is down.
 */
#include "ShellFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "platform/sim/SimHaptics.h"
#include "ui/ButtonToggle.h"
#include "ui/NewSettingsMenuController.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/UtilitiesViewController.h"

namespace velmora {
namespace {

class SettingsSwitchTest : public testing::ShellFixture {
protected:
  // Returns the page with no frame stepped, so a caller can still see the first sync under way.
  NewSettingsMenuController& OpenPage() {
    Views().LoadNewSettingsMenu();
    NewSettingsMenuController* page = Views().GetUI_NewSettingsMenu();
    EXPECT_NE(page, nullptr);
    return *page;
  }
  static float KnobX(const ButtonToggle& toggle) { return toggle.dot->Rect()->anchoredPosition.x; }
};

TEST_F(SettingsSwitchTest, FirstSyncIsImmediateAndLaterMovesTakeHalfASecond) {
  // Music starts on, so one call turns it off.
  AudioManager::instance().ToggleGlobalAudio(); // music off before the page opens
  ButtonToggle& music = *OpenPage()._toggleSpatialAudioButton;
  ASSERT_TRUE(music.dot && music.BackGroundImage);
  EXPECT_TRUE(music.currentlyMoving);
  Frames(1); // a move never ends in the frame it starts, even with no duration
  EXPECT_FALSE(music.currentlyMoving);
  EXPECT_FLOAT_EQ(KnobX(music), music.leftToggleOffsetValue);
  EXPECT_EQ(music.BackGroundImage->color, music.red);
  // Only the first sync is instant; from here a move takes 0.5 seconds, thirty frames.
  EXPECT_FLOAT_EQ(music.animationTime, 0.5f);

  Press(music.button.Get());
  EXPECT_TRUE(AudioManager::instance().IsGlobalAudioOn());
  EXPECT_EQ(CountSound("PlaySFXToggle"), 1u);
  // Half of the thirty frames: the knob must lie strictly between its two ends, although the audio
  // was already on when the press returned.
  Frames(15);
  EXPECT_TRUE(music.currentlyMoving);
  EXPECT_GT(KnobX(music), music.leftToggleOffsetValue);
  EXPECT_LT(KnobX(music), music.rightToggleOffsetValue);
  Frames(15);
  EXPECT_FALSE(music.currentlyMoving);
  EXPECT_FLOAT_EQ(KnobX(music), music.rightToggleOffsetValue);
  EXPECT_EQ(music.BackGroundImage->color, music.Cyan);
}

// The knob rests over one of the track's two labels; the other one, left showing, names the state.
TEST_F(SettingsSwitchTest, TheLabelTheKnobLeavesShowingNamesTheState) {
  AudioManager::instance().ToggleGlobalAudio(); // music off
  ButtonToggle& music = *OpenPage()._toggleSpatialAudioButton;
  const engine::Text* on = nullptr;
  const engine::Text* off = nullptr;
  // Any text not named after the switch plus "On" is taken as the off label, so the switch must
  // hold just these two.
  for (const engine::Text* label : music.Object().GetComponentsInChildren<engine::Text>(true))
    (label->Object().Name() == music.Object().Name() + "On" ? on : off) = label;
  ASSERT_TRUE(on && off && music.dot);
  // The colours go to the track under the switch, not to its clear hit area.
  ASSERT_TRUE(music.BackGroundImage);
  EXPECT_EQ(music.BackGroundImage->Object().Name(), "track");
  EXPECT_EQ(on->text, "On");
  EXPECT_EQ(off->text, "Off");
  const auto covered = [&](const engine::Text* label) {
    return music.dot->Rect()->ScreenRect().Contains(
        label->Object().GetComponent<engine::UIRect>()->ScreenRect().Centre());
  };
  // The order matters: music is off on entry, and the press ending each round sets up the next.
  // With music off the knob covers "On" and leaves "Off" to be read.
  for (const bool musicOn : {false, true}) {
    SCOPED_TRACE(musicOn ? "music on" : "music off");
    Frames(31); // the move has ended
    ASSERT_EQ(AudioManager::instance().IsGlobalAudioOn(), musicOn);
    EXPECT_EQ(covered(on), !musicOn);
    EXPECT_EQ(covered(off), musicOn);
    Press(music.button.Get());
  }
}

TEST_F(SettingsSwitchTest, QuickSecondTapChangesNothing) {
  NewSettingsMenuController& page = OpenPage();
  Frames(1);
  ButtonToggle& editor = *page._toggleVisualEditButton;
  Press(editor.button.Get());
  EXPECT_TRUE(Views().IsVisualEditorEnabled);
  // Three frames into a move of thirty, so the second tap comes too early to count; had it
  // counted, the editor would be disabled again.
  Frames(3);
  Press(editor.button.Get()); // lands while the knob moves
  EXPECT_TRUE(Views().IsVisualEditorEnabled);
  Frames(40);
  EXPECT_TRUE(editor.IsOnRight());
  EXPECT_FALSE(editor.Toggle);
}

TEST_F(SettingsSwitchTest, ServiceChangesElsewhereMoveTheKnob) {
  ButtonToggle& music = *OpenPage()._toggleSpatialAudioButton;
  Frames(1);
  EXPECT_TRUE(music.IsOnRight());
  // Changed in the service and not through the switch, so the knob has to follow without a press.
  AudioManager::instance().ToggleGlobalAudio();
  Frames(31);
  EXPECT_FALSE(music.IsOnRight());
  EXPECT_FLOAT_EQ(KnobX(music), music.leftToggleOffsetValue);
}

TEST_F(SettingsSwitchTest, SheetSlidesUpOverTheDimmedBarAndUnloadsAfterSlidingDown) {
  Views().LoadSettingsMenu();
  SettingsMenuViewController* sheet = Views().GetUI_SettingsMenu();
  ASSERT_NE(sheet, nullptr);
  Frames(1);
  engine::UIRect* rect = sheet->mainCanvas->GetComponent<engine::UIRect>();
  const float h = sheet->masterCanvas->GetComponent<engine::UIRect>()->Size().y;
  const float shown = sheet->ShowThisRect->GetComponent<engine::UIRect>()->Size().y;
  ASSERT_GT(h, shown);
  // The sheet starts a full canvas height down and rises by the height of its shown part: with h
  // 2000 and shown 800 it goes from -2000 to -1200.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -h);
  EXPECT_TRUE(Logged(std::to_string(static_cast<int>(h))));
  EXPECT_TRUE(Views().GetUI_Utilities()->backgroundPanel->raycastTarget);
  Frames(30);
  EXPECT_NEAR(rect->anchoredPosition.y, shown - h, 1e-3f);

  // A reference to the live list, so its size is saved before the press to prove that something
  // was added.
  const auto& haptics = device->Haptics().Played();
  const std::size_t hapticsBefore = haptics.size();
  Press(sheet->BackgroundButton.Get());
  EXPECT_EQ(CountSound("PlaySFXSwipeDown"), 1u);
  EXPECT_FALSE(Views().GetUI_Utilities()->backgroundPanel->raycastTarget);
  // Still loaded after 29 frames and gone two later, so unloading waits for the slide to end.
  // After that `sheet` and `rect` must not be used.
  Frames(29);
  EXPECT_NE(Views().GetUI_SettingsMenu(), nullptr);
  Frames(2);
  EXPECT_EQ(Views().GetUI_SettingsMenu(), nullptr);
  ASSERT_GT(haptics.size(), hapticsBefore);
  EXPECT_EQ(haptics.back(), platform::HapticPattern::Medium);
}

TEST_F(SettingsSwitchTest, SettingsButtonOpensTheSheetAndClosesIt) {
  UtilitiesViewController* bar = Views().GetUI_Utilities();
  ASSERT_NE(bar, nullptr);
  Press(bar->settingsButton.Get());
  EXPECT_EQ(CountSound("PlaySFXOpenSettings"), 1u);
  ASSERT_NE(Views().GetUI_SettingsMenu(), nullptr);
  Frames(31);
  // Called while the sheet is up, it slides it down, and the view is gone within 31 frames.
  bar->ToggleSettings();
  Frames(31);
  EXPECT_EQ(Views().GetUI_SettingsMenu(), nullptr);
}

} // namespace
} // namespace velmora
