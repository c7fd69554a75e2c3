/*
 * Runs the tutorial video view inside the whole app: each test opens it from home, lets frames
 * pass, presses its buttons and reads back the picture, the icon and the log. Open() does the
 * navigation and returns the live view; Pixels() copies the shown picture so that two moments can
 * be compared. Time is counted in frames, 60 to the second, so the clip's position follows from
 * how many were run.
 */
#include "engine/ui/Image.h"
#include "onboarding/VideoTutorialViewController.h"
#include "platform/Picture.h"
#include "platform/VideoPlayer.h"
#include "ui/ShellFixture.h"

#include <filesystem>
#include <fstream>

namespace velmora {
namespace {

class VideoTutorialViewTest : public testing::ShellFixture {
protected:
  VideoTutorialViewController& Open(TutorialVideoType type) {
    HomeIn(ApplicationManager::AppMode::ImageRecognition);
    App().OpenVideoTutorial(type);
    Frames(1);
    VideoTutorialViewController* video = Views().GetUI_VideoTutorialView();
    EXPECT_NE(video, nullptr);
    return *video;
  }
  // Gives an empty vector when no picture is shown. Two missing pictures would therefore compare
  // equal, which is why the playback test first asserts that a frame is there.
  static std::vector<std::uint8_t> Pixels(const VideoTutorialViewController& video) {
    const platform::Picture* frame = video.ShownFrame();
    return frame ? frame->rgba : std::vector<std::uint8_t>{};
  }
};

TEST_F(VideoTutorialViewTest, TheClipPlaysOnTheClockPausesAndEnds) {
  VideoTutorialViewController& video = Open(TutorialVideoType::MonumentMarkerTutorial);
  EXPECT_TRUE(Logged("Opening video tutorial"));
  EXPECT_EQ(Views().GetUI_Utilities(), nullptr);
  EXPECT_NE(video.CurrentClip().find("MonumentMarkerTutorial.mp4"), std::string::npos);
  ASSERT_TRUE(video.IsPlaying());
  ASSERT_NE(video.ShownFrame(), nullptr);
  EXPECT_EQ(video._playPauseToggleImage->sprite, video._pauseSprite);
  const std::vector<std::uint8_t> first = Pixels(video);

  // 60 frames make one second; the tolerance of 0.05 s allows for three frames.
  Frames(60);
  EXPECT_NEAR(video._videoPlayer->Time(), 1.0, 0.05);
  EXPECT_NE(Pixels(video), first) << "the picture moves on with the clock";

  Press(video._playPauseButton.Get());
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_EQ(video._playPauseToggleImage->sprite, video._playSprite);
  // Copied after the press, so it holds the picture on which the clip stopped.
  const std::vector<std::uint8_t> paused = Pixels(video);
  Frames(30);
  EXPECT_EQ(Pixels(video), paused);
  Press(video._playPauseButton.Get());
  EXPECT_TRUE(video.IsPlaying());

  // About one second was played before the pause, so 180 more frames reach roughly 4 s of a 3 s
  // clip.
  Frames(180); // past the 3 s clip
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_TRUE(Logged("Tutorial video ended"));
  EXPECT_EQ(video._playPauseToggleImage->sprite, video._playSprite);

  // Asked again while open, the view keeps its clip.
  App().OpenVideoTutorial(TutorialVideoType::QuonTutorial);
  // The same address and an unchanged currentVideo show that the second request neither replaced
  // the view nor switched its clip.
  EXPECT_EQ(Views().GetUI_VideoTutorialView(), &video);
  EXPECT_EQ(video.currentVideo, TutorialVideoType::MonumentMarkerTutorial);
}

TEST_F(VideoTutorialViewTest, TheFinishButtonReleasesThePictureAndBringsBackHome) {
  VideoTutorialViewController& video = Open(TutorialVideoType::QuonTutorial);
  Frames(10);
  // Held here so that the surface can still be checked after the press without going through the
  // view.
  engine::Ref<engine::Image> surface = video._videoSurface;
  ASSERT_TRUE(surface && surface->texture);
  Press(video._finishButton.Get());
  // Checked before another frame runs: the press itself must drop the texture, while the view may
  // take one frame to go.
  EXPECT_FALSE(surface->texture);
  Frames(1);
  EXPECT_TRUE(Logged("Finish Tutorial video"));
  EXPECT_EQ(Views().GetUI_VideoTutorialView(), nullptr);
  EXPECT_NE(Views().GetUI_Utilities(), nullptr);
  EXPECT_NE(Views().GetUI_Home(), nullptr);
  EXPECT_EQ(App().CurrentAppState, ApplicationManager::AppState::Home);
}

TEST_F(VideoTutorialViewTest, AClipThatDoesNotDecodeLeavesThePosterAndALogLine) {
  VideoTutorialViewController& video = Open(TutorialVideoType::QuonTutorial);
  const std::string poster = video._videoSurface->sprite;
  ASSERT_FALSE(poster.empty());
  // Bytes that are no video where the clip should be.
  const std::filesystem::path broken = device->Folder() / "broken.mp4";
  std::ofstream(broken) << "not a video, only a few bytes of text";
  // The view opened with a good clip, so the path is swapped and playback restarted to reach the
  // failure.
  video._quonTutorial = broken.string();
  video.PlayFromStart(TutorialVideoType::QuonTutorial);
  Frames(30);
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_EQ(video.ShownFrame(), nullptr);
  EXPECT_EQ(video._videoSurface->sprite, poster);
  EXPECT_TRUE(Logged("Video tutorial: "));
  // After the failure the play button must not claim to be playing, and the finish button must
  // still lead home.
  Press(video._playPauseButton.Get());
  EXPECT_FALSE(video.IsPlaying());
  Press(video._finishButton.Get());
  Frames(1);
  EXPECT_EQ(App().CurrentAppState, ApplicationManager::AppState::Home);
}

} // namespace
} // namespace velmora
