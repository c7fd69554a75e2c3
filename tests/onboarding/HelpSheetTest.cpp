/*
 * Drives the help sheets through the running shell, using the same buttons and focus changes a
 * device would deliver. The tests step frames between an action and its check, because sheets
 * slide in and out over many frames and a closed view is unloaded only at the end of its slide.
 * Logged lines, sounds and haptics are counted to show that one gesture closes a sheet once.
 */
#include "engine/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/LearnHelpController.h"
#include "onboarding/VideoTutorialViewController.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimHaptics.h"
#include "ui/ButtonToggle.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/ShellFixture.h"
#include "ui/UtilitiesViewController.h"

#include <algorithm>

namespace velmora {
namespace {

using AppMode = ApplicationManager::AppMode;

class HelpSheetTest : public testing::ShellFixture {
protected:
  static float SheetY(const engine::Ref<engine::SceneObject>& sheet) {
    return sheet->GetComponent<engine::UIRect>()->anchoredPosition.y;
  }
  // A missing bar view or a missing canvas counts as not shown, just like an inactive canvas.
  bool BarShown() {
    UtilitiesViewController* bar = Views().GetUI_Utilities();
    return bar && bar->canvas && bar->canvas->ActiveSelf();
  }
  // The utilities bar's help button, which opens the sheet of the current state.
  LearnHelpController& OpenLearnHelp() {
    Views().GetUI_Utilities()->OpenLearnHelp();
    LearnHelpController* help = Views().GetUI_LearnHelp();
    EXPECT_NE(help, nullptr);
    return *help;
  }
  std::size_t MediumHaptics() const {
    const auto& played = device->Haptics().Played();
    return static_cast<std::size_t>(
        std::count(played.begin(), played.end(), platform::HapticPattern::Medium));
  }
};

TEST_F(HelpSheetTest, LearnHelpSlidesUpOverTheBarAndAwayWhenItsBackgroundIsTapped) {
  HomeIn(AppMode::Gallery);
  LearnHelpController& help = OpenLearnHelp();
  EXPECT_FLOAT_EQ(SheetY(help.mainCanvas), -2400.0f) << "it starts below the screen";
  EXPECT_FALSE(BarShown());
  // The hitbox stays off while the sheet is on its way up and is on once it rests at -250, 13
  // frames after opening.
  Frames(1);
  EXPECT_FALSE(help.hitbox->ActiveSelf());
  Frames(12);
  EXPECT_FLOAT_EQ(SheetY(help.mainCanvas), -250.0f);
  EXPECT_TRUE(help.hitbox->ActiveSelf());
  EXPECT_TRUE(help.HelpCard_PlaceMode->ActiveSelf());
  EXPECT_FALSE(help.HelpCard_ScanMode->ActiveSelf());

  // Counted before the press, so haptics from opening the sheet do not enter the comparison.
  const std::size_t haptics = MediumHaptics();
  Press(help.backgroundbutton.Get());
  EXPECT_TRUE(Logged("Swipe Down"));
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(CountSound("PlaySFXSwipeDown"), 1u);
  Frames(15);
  ASSERT_NE(Views().GetUI_LearnHelp(), nullptr) << "still sliding after a quarter second";
  EXPECT_LT(SheetY(help.mainCanvas), -250.0f);
  // That makes 32 frames since the press, and the view is now unloaded. `help` refers into that
  // view and must not be used from here on.
  Frames(17);
  EXPECT_EQ(Views().GetUI_LearnHelp(), nullptr);
  EXPECT_EQ(MediumHaptics(), haptics + 1);
}

TEST_F(HelpSheetTest, LearnHelpExplainsScanningOutsideGalleryMode) {
  HomeIn(AppMode::ImageRecognition);
  LearnHelpController& help = OpenLearnHelp();
  EXPECT_TRUE(help.HelpCard_ScanMode->ActiveSelf());
  EXPECT_FALSE(help.HelpCard_PlaceMode->ActiveSelf());
}

TEST_F(HelpSheetTest, OpeningAHelpSheetSlidesTheSettingsSheetAway) {
  HomeIn(AppMode::Gallery);
  Views().LoadSettingsMenu();
  Frames(30);
  ASSERT_NE(Views().GetUI_SettingsMenu(), nullptr);
  Views().LoadGestureHelp();
  // Only the settings sheet may give way: the gesture help must still be loaded 40 frames later.
  Views().GetUI_GestureHelp()->QuestionButtonClick();
  Frames(40);
  EXPECT_EQ(Views().GetUI_SettingsMenu(), nullptr);
  EXPECT_NE(Views().GetUI_GestureHelp(), nullptr);
}

TEST_F(HelpSheetTest, GestureHelpSwitchRunsAndFollowsTheVisualEditor) {
  HomeIn(AppMode::Gallery);
  Views().LoadGestureHelp();
  GestureHelpController* help = Views().GetUI_GestureHelp();
  ASSERT_NE(help, nullptr);
  help->QuestionButtonClick();
  Frames(15);
  ASSERT_TRUE(help->toggleVisualEditButton);
  ButtonToggle& editor = *help->toggleVisualEditButton;
  EXPECT_FALSE(editor.IsOnRight());
  Press(editor.button.Get());
  // The flag flips with the press itself, while the switch is given 30 frames to reach its new
  // side.
  EXPECT_TRUE(Views().IsVisualEditorEnabled);
  Frames(30);
  EXPECT_TRUE(editor.IsOnRight());
  // Changes the editor without touching the switch, which must still follow it back to the left.
  Views().ToggleVisualEditor(); // from the settings menu, say
  Frames(30);
  EXPECT_FALSE(editor.IsOnRight());
}

TEST_F(HelpSheetTest, ALostFocusClosesTheOpenHelpSheetOnce) {
  HomeIn(AppMode::Gallery);
  OpenLearnHelp();
  Frames(15);
  // Each focus change gets a frame of its own, so loss and return are handled separately. The
  // second loss meets a sheet that is already leaving and must not add another swipe or sound.
  device->Focus().Queue(false);
  Frames(1);
  device->Focus().Queue(true);
  Frames(1);
  device->Focus().Queue(false); // again, while the sheet is still sliding away
  Frames(1);
  device->Focus().Queue(true);
  Frames(1);
  EXPECT_EQ(CountLogged("Swipe Down"), 1u);
  EXPECT_EQ(CountSound("PlaySFXSwipeDown"), 1u);
  Frames(40);
  EXPECT_EQ(Views().GetUI_LearnHelp(), nullptr);
  EXPECT_TRUE(BarShown());
}

TEST_F(HelpSheetTest, TheVideoButtonsOpenTheirTutorialAndCloseTheSheet) {
  HomeIn(AppMode::ImageRecognition);
  LearnHelpController& help = OpenLearnHelp();
  Frames(15);
  Press(help.monumentMarkerVideoButton.Get());
  VideoTutorialViewController* video = Views().GetUI_VideoTutorialView();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->currentVideo, TutorialVideoType::MonumentMarkerTutorial);
  // No frame has passed since the press, so the sheet is still loaded and has just begun to leave.
  EXPECT_TRUE(help.IsLeaving());
}

} // namespace
} // namespace velmora
