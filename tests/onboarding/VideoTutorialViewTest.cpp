#include "engine/ui/Image.h"
#include "onboarding/VideoTutorialViewController.h"
#include "ui/ShellFixture.h"

namespace velmora {
namespace {

class VideoTutorialViewTest : public testing::ShellFixture {};

TEST_F(VideoTutorialViewTest, TheViewTakesTheBarAwayAndItsFinishButtonBringsBackHome) {
  HomeIn(ApplicationManager::AppMode::ImageRecognition);
  App().OpenVideoTutorial(TutorialVideoType::MonumentMarkerTutorial);
  Frames(1);
  VideoTutorialViewController* video = Views().GetUI_VideoTutorialView();
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(Logged("Opening video tutorial"));
  EXPECT_EQ(Views().GetUI_Utilities(), nullptr);
  EXPECT_EQ(video->currentVideo, TutorialVideoType::MonumentMarkerTutorial);
  EXPECT_EQ(video->_playPauseToggleImage->sprite, video->_pauseSprite);
  EXPECT_NE(video->_playSprite, video->_pauseSprite);

  // Asked again while open, the view keeps what it plays.
  App().OpenVideoTutorial(TutorialVideoType::QuonTutorial);
  EXPECT_EQ(Views().GetUI_VideoTutorialView(), video);
  EXPECT_EQ(video->currentVideo, TutorialVideoType::MonumentMarkerTutorial);

  Press(video->_finishButton.Get());
  Frames(1);
  EXPECT_TRUE(Logged("Finish Tutorial video"));
  EXPECT_EQ(Views().GetUI_VideoTutorialView(), nullptr);
  EXPECT_NE(Views().GetUI_Utilities(), nullptr);
  EXPECT_NE(Views().GetUI_Home(), nullptr);
  EXPECT_EQ(App().CurrentAppState, ApplicationManager::AppState::Home);
}

} // namespace
} // namespace velmora
