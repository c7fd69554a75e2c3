/*
 * Records one second through a button added to an otherwise plain world and inspects the saved
 * file with FFmpeg. The fixture plays the host: it steps the world and hands the camera feed a
 * picture whenever one is wanted.
 */
#include "capture/RecordButton.h"
#include "engine/World.h"
#include "platform/CameraFeed.h"
#include "platform/media/FfmpegVideoPlayer.h"
#include "platform/sim/SimGallery.h"
#include "support/AppFixture.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <chrono>

namespace velmora {
namespace {

class RecordButtonTest : public testing::AppFixture {
protected:
  void SetUp() override {
    sim::DeviceConfig config;
    config.screenWidth = 108;
    config.screenHeight = 240;
    // Granted up front so that saving to the gallery needs no dialog.
    config.permissions[std::string(platform::GalleryPermission)] = platform::PermissionState::Granted;
    Launch(config);
  }
  // A frame as a host draws it: the feed's watchers get a grey picture of the screen's size.
  void Frame() {
    world->Step();
    platform::CameraFeed& feed = *world->Services().cameraFeed;
    // Asked after the step, since the step may change whether anything is watching the feed.
    if (!feed.WantsFrame())
      return;
    // Four bytes a pixel, in the same size as the configured screen.
    platform::Picture picture{108, 240, std::vector<std::uint8_t>(108 * 240 * 4, 128)};
    feed.DeliverLayer(platform::CameraFeed::Layer::Camera, picture);
  }
};

TEST_F(RecordButtonTest, RecordsSilentlyWhileHeldAndSavesToTheGalleryAsTest) {
  engine::SceneObject& object = world->CreateObject("RecordButton");
  auto& button = object.AddComponent<RecordButton>();
  button.OnPointerDown({});
  EXPECT_TRUE(Logged("Start Recording"));
  for (int i = 0; i < 60; ++i) // one second at 60 fps
    Frame();
  button.OnPointerUp({});
  EXPECT_TRUE(Logged("Stop Recording"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Saving goes on after the release, so the world is stepped until the album fills, for at most
  // 20 s of real time.
  while (device->Gallery().Albums()["Velmora"].empty() && std::chrono::steady_clock::now() < deadline)
    world->Step();
  ASSERT_EQ(device->Gallery().Albums()["Velmora"], std::vector<std::string>{"Test.mp4"});
  ASSERT_TRUE(Logged("Saved recording to: "));

  const std::string file = (device->Gallery().Folder() / "Velmora" / "Test.mp4").string();
  AVFormatContext* format = nullptr;
  ASSERT_EQ(avformat_open_input(&format, file.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
  int video = 0, audio = 0;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    // Each comparison adds 0 or 1, which counts the streams of that type.
    video += format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    audio += format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
  }
  EXPECT_EQ(video, 1);
  EXPECT_EQ(audio, 0) << "no sound track";
  // FFmpeg gives the duration in units of 1 / AV_TIME_BASE s; 60 frames at 60 fps should make 1.0
  // s, give or take six frames.
  EXPECT_NEAR(static_cast<double>(format->duration) / AV_TIME_BASE, 1.0, 0.1);
  avformat_close_input(&format);
}

} // namespace
} // namespace velmora
