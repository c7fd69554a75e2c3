#include "CaptureFixture.h"

#include "capture/ScreenShot.h"
#include "capture/ScreenshotViewController.h"
#include "platform/sim/SimFiles.h"
#include "platform/sim/SimGallery.h"
#include "platform/sim/SimShareSheet.h"

#include <fstream>

namespace velmora {
namespace {

using testing::CaptureFixture;

class ScreenshotViewControllerTest : public CaptureFixture {
protected:
  // The preview open over a picture already in the cache, as after a grab.
  ScreenshotViewController& Preview() {
    Views().LoadScreenshotView();
    Frames(1);
    ScreenshotViewController* view = Views().GetUI_Screenshot();
    EXPECT_NE(view, nullptr);
    App().photoPath = (device->Files().TemporaryCacheFolder() / ScreenShot::kFileName).string();
    // Plain text is enough: the tests look at names, counts and existence, not at image content.
    std::ofstream(App().photoPath) << "picture";
    return *view;
  }
  std::size_t GalleryFiles() {
    const auto albums = device->Gallery().Albums();
    // find() rather than [], so an album that does not exist yet counts as zero files.
    auto it = albums.find("Velmora");
    return it == albums.end() ? 0 : it->second.size();
  }
};

TEST_F(ScreenshotViewControllerTest, SavingTwiceQuicklySavesTwiceAndKeepsTheFirstBanner) {
  Grant(platform::GalleryPermission);
  ScreenshotViewController& view = Preview();
  ASSERT_TRUE(view.saveMessage);
  view.SaveScreenshot();
  view.SaveScreenshot();
  Frames(2);
  // The second save gets its own name with "(1)" instead of replacing the first; that name is
  // listed first because a space sorts before a dot.
  EXPECT_EQ(GalleryFiles(), 2u);
  EXPECT_EQ(device->Gallery().Albums()["Velmora"],
            (std::vector<std::string>{"Velmora ScreenShot (1).png", "Velmora ScreenShot.png"}));
  EXPECT_TRUE(view.saveMessage->ActiveSelf());
  Frames(60);
  // About one second into the banner. Had this save restarted it, the banner would still show at
  // the end, 126 frames (2.1 s) after the first save.
  view.SaveScreenshot();
  Frames(2);
  EXPECT_EQ(GalleryFiles(), 3u);
  // The banner of the first save ends 2 s after it showed; the third save did not restart it.
  Frames(62);
  EXPECT_FALSE(view.saveMessage->ActiveSelf());
}

TEST_F(ScreenshotViewControllerTest, ShareNeedsTheFile) {
  ScreenshotViewController& view = Preview();
  view.OpenShareDialog();
  ASSERT_EQ(device->ShareSheet().Shared().size(), 1u);
  EXPECT_EQ(device->ShareSheet().Shared()[0], App().photoPath);
  EXPECT_TRUE(Logged("shared ScreenShot"));
  // With the file gone, the second attempt must add nothing to the share sheet, so the count stays
  // at one.
  std::filesystem::remove(App().photoPath);
  view.OpenShareDialog();
  EXPECT_EQ(device->ShareSheet().Shared().size(), 1u);
  EXPECT_TRUE(Logged("ScreenShot share failed"));
}

TEST_F(ScreenshotViewControllerTest, AFailedWriteShowsNotSavedAndKeepsTheCapture) {
  Grant(platform::GalleryPermission);
  // The permission is granted, so the failure can only come from the write.
  device->Gallery().SetWritable(false);
  ScreenshotViewController& view = Preview();
  view.SaveScreenshot();
  Frames(2);
  EXPECT_TRUE(Logged("Media save result: False"));
  EXPECT_FALSE(view.saveMessage->ActiveSelf());
  EXPECT_TRUE(view.unsaveMessage->ActiveSelf());
  EXPECT_TRUE(std::filesystem::exists(App().photoPath));
  EXPECT_EQ(GalleryFiles(), 0u);
}

TEST_F(ScreenshotViewControllerTest, DiscardDeletesThePictureAndGoesHome) {
  ScreenshotViewController& view = Preview();
  view.OnClickExit();
  // The exit handler's change of view needs frames to complete.
  Frames(2);
  EXPECT_FALSE(std::filesystem::exists(App().photoPath));
  EXPECT_EQ(App().CurrentAppState, ApplicationManager::AppState::Home);
  EXPECT_EQ(Views().GetUI_Screenshot(), nullptr);
}

} // namespace
} // namespace velmora
