/*
 * Opens a monument card in the simulated world and checks that its narration player, audio source,
 * labels, slider and buttons agree. The tests set a position on the source, the slider or the
 * player, step frames so the player can copy it to the interface, then read the widgets back. The
 * plain label formatter is checked first, without a world.
 */
#include "audio/AudioPlayer.h"
#include "audio/MiniAudioPlayer.h"
#include "audio/TimeLabel.h"
#include "catalogue/BrowseFixture.h"
#include "catalogue/VerticalSwipe.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace velmora {
namespace {

// Whole hours are dropped rather than carried into the minutes: 3787 s is 1 h 3 min 7 s and prints
// as "03:07", the same as 187 s. Fractions are cut off, not rounded (59.99 gives "00:59"), and
// negative times print as zero.
TEST(TimeLabel, PrintsMinutesAndSecondsWithTwoDigitsAndNoHours) {
  const struct {
    float seconds;
    const char* label;
  } cases[] = {{0.0f, "00:00"},   {75.0f, "01:15"},   {125.0f, "02:05"}, {187.0f, "03:07"},
               {59.99f, "00:59"}, {3787.0f, "03:07"}, {-2.0f, "00:00"},  {599.0f, "09:59"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatMinutesSeconds(c.seconds), c.label) << c.seconds;
}

// The card's narration player with the 200 s clip, paused at the start.
class NarrationPlayer : public testing::BrowseFixture {
protected:
  // The player is paused before the clip is swapped, so the position stays at 0 when the frame
  // runs. That frame lets the player take over the new clip; if the length is still wrong, the
  // fatal assertion keeps the test body from running.
  void SetUp() override {
    BrowseFixture::SetUp();
    Open(Monuments::Monument01);
    Player().PauseAudio();
    Player().SetAudioClip(kLongClip);
    Frames(1);
    ASSERT_FLOAT_EQ(Player().audioLength, 200.0f);
  }
  engine::AudioSource& Source() { return *Player()._narrationSource; }
  float Dt() { return world->DeltaTime(); }
};

// 75 / 200 = 0.375, and the 125 s left print as "-02:05". The source is paused, so the frame
// refreshes the widgets without moving the position.
TEST_F(NarrationPlayer, LabelsAndSliderShowThePositionOfA200SecondClip) {
  Source().SetTime(75.0f);
  Frames(1);
  EXPECT_EQ(Player().currentTime->text, "01:15");
  EXPECT_EQ(Player().remainingTime->text, "-02:05");
  EXPECT_FLOAT_EQ(Player().normalizedTime, 0.375f);
  EXPECT_FLOAT_EQ(Player().timeSlider->Value(), 0.375f);
}

// A skip is 15 s, as 40 to 55 shows. 190 + 15 would pass the end and is held at 200 s less one
// frame; 5 - 15 would be negative and is held at 0. No frame is stepped, so the skip must reach
// the source at once.
TEST_F(NarrationPlayer, SkipsStopOneFrameShortOfTheEndAndAtTheStart) {
  Source().SetTime(190.0f);
  Player().SkipForward();
  EXPECT_NEAR(Source().Time(), 200.0f - Dt(), 1e-4);
  Source().SetTime(5.0f);
  Player().SkipBackward();
  EXPECT_FLOAT_EQ(Source().Time(), 0.0f);
  Source().SetTime(40.0f);
  Player().SkipForward();
  EXPECT_FLOAT_EQ(Source().Time(), 55.0f);
}

// 0.25 of 200 s is 50 s. The slider's change has to seek within SetValue, since no frame follows
// it.
TEST_F(NarrationPlayer, MovingTheSliderSeeks) {
  Player().timeSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(Source().Time(), 50.0f);
}

TEST_F(NarrationPlayer, PlayingAdvancesWithTheClockAndTheEndPausesAndRewinds) {
  Player().PlayAudio();
  // 60 frames make one second of world time; the tolerance of 0.02 s is a little more than one
  // frame of 1/60 s.
  Frames(60);
  EXPECT_TRUE(Player().isPlaying);
  EXPECT_NEAR(Source().Time(), 1.0f, 0.02f);
  // Only 0.01 s is left, less than one frame, so the clip runs out within the two frames.
  Source().SetTime(199.99f);
  Frames(2);
  EXPECT_FALSE(Player().isPlaying);
  EXPECT_FALSE(Source().IsPlaying());
  EXPECT_FLOAT_EQ(Source().Time(), 0.0f);
  EXPECT_TRUE(Player().playButton->ActiveSelf());
  EXPECT_FALSE(Player().pauseButton->ActiveSelf());
}

// A position given through the player, unlike one set on the source, makes the next PlayAudio wait
// there paused. A negative one does not hold playback back.
TEST_F(NarrationPlayer, AStoredPositionWaitsPausedThereEvenThoughPlayFollows) {
  Player().SetTime(75.0f);
  Player().PlayAudio();
  Frames(1);
  EXPECT_FALSE(Player().isPlaying);
  EXPECT_FLOAT_EQ(Source().Time(), 75.0f);
  EXPECT_FLOAT_EQ(Player().timeSlider->Value(), 0.375f);
  // Never played (-1): from the start, and it plays.
  Player().SetTime(-1.0f);
  Player().PlayAudio();
  Frames(1);
  EXPECT_TRUE(Player().isPlaying);
  EXPECT_LT(Source().Time(), 0.05f);
}

TEST_F(NarrationPlayer, PlayingAgainDuringAFadeOutFadesInFromNearSilence) {
  Player().PlayAudio();
  Frames(20);
  ASSERT_FLOAT_EQ(Source().Volume(), 1.0f);
  Player().PauseAudio();
  Frames(5); // its first step runs at once: 0.1 s into the 0.2 s fade-out
  const float halfway = Source().Volume();
  EXPECT_NEAR(halfway, 0.5f, 0.05f);
  Player().PlayAudio();
  // The fade-in's first step also runs at once: 1/60 s of 0.2 s is about 0.083, hence below 0.1
  // and not exactly 0.
  EXPECT_LT(Source().Volume(), 0.1f) << "the fade-out stopped and the fade-in starts from 0";
  Frames(5);
  // Six steps in all, 0.1 s of the 0.2 s fade; the six frames after this complete it.
  EXPECT_NEAR(Source().Volume(), 0.5f, 0.05f);
  Frames(6);
  EXPECT_FLOAT_EQ(Source().Volume(), 1.0f);
}

TEST_F(NarrationPlayer, TheCompactPlayerMirrorsTheMainOne) {
  MiniAudioPlayer& mini = *Card()->miniAudioPlayerController;
  // It shows only while the card is low.
  EXPECT_FALSE(mini.playButton->ActiveSelf());
  EXPECT_FALSE(mini.pauseButton->ActiveSelf());
  Card()->Object().GetComponentInChildren<VerticalSwipe>()->TweenToBottom();
  Frames(20);
  EXPECT_FLOAT_EQ(mini.canvasGroup->alpha, 1.0f);
  // 50 / 200 fills a quarter; the tolerance takes in the two frames that play on.
  Source().SetTime(50.0f);
  Player().PlayAudio();
  Frames(2);
  EXPECT_TRUE(mini.isPlaying);
  EXPECT_NEAR(mini.fillerFG->fillAmount, 0.25f, 0.01f);
  EXPECT_TRUE(mini.pauseButton->ActiveSelf());
  // The compact player's button has to act on the main player, which is the one checked after the
  // press.
  mini.pauseButton->GetComponent<engine::Button>()->Press();
  Frames(1);
  EXPECT_FALSE(Player().isPlaying);
  // The narration is paused by now, so the play button would be due; at this low transparency
  // value neither button may show.
  mini.UpdateTransparency(0.05f);
  EXPECT_FALSE(mini.playButton->ActiveSelf());
  EXPECT_FALSE(mini.pauseButton->ActiveSelf());
}

TEST_F(NarrationPlayer, AClipThatDoesNotDecodeLeavesThePlayerDisabledAtZero) {
  // Cleared first so that the count at the end covers this clip alone: the message must come once,
  // not again for PlayAudio or for each frame.
  device->LogCapture().Clear();
  Player().SetAudioClip(kBrokenClip);
  Player().PlayAudio();
  Frames(2);
  EXPECT_FALSE(Player().isPlaying);
  EXPECT_FLOAT_EQ(Player().audioLength, 0.0f);
  EXPECT_EQ(Player().currentTime->text, "00:00");
  EXPECT_EQ(Player().remainingTime->text, "-00:00");
  EXPECT_FALSE(Player().skipForwardButton->IsInteractable());
  EXPECT_FALSE(Player().timeSlider->IsInteractable());
  EXPECT_EQ(CountLogged("cannot be played"), 1u);
}

TEST_F(NarrationPlayer, ControlsAreAtLeast48DpOnTheScreen) {
  // One dp is a pixel on a 160 dpi screen, so at 420 dpi 48 dp are 48 * 420 / 160 = 126 pixels.
  const float dpPerPixel = 160.0f / 420.0f;
  for (const char* name : {"skipBackwardButton", "skipForwardButton", "timeSlider", "transcriptButton"}) {
    const auto* rect = CardElement(name)->GetComponent<engine::UIRect>();
    ASSERT_NE(rect, nullptr) << name;
    const glm::vec2 size = rect->ScreenRect().Size() * dpPerPixel;
    EXPECT_GE(std::min(size.x, size.y), 48.0f) << name;
  }
  for (const char* path : {"audioPlayer/playButton", "audioPlayer/pauseButton"}) {
    // substr(12) drops "audioPlayer/", leaving the child's name for the lookup below that element.
    const auto* rect =
        CardElement("audioPlayer")->FindChild(std::string(path).substr(12))->GetComponent<engine::UIRect>();
    // Size() is in layout units here, so the scale factor turns it into pixels before the change
    // to dp.
    EXPECT_GE(std::min(rect->Size().x, rect->Size().y) * rect->ScaleFactor() * dpPerPixel, 48.0f) << path;
  }
}

} // namespace
} // namespace velmora
