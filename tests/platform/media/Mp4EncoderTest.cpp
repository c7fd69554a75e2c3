/*
 * Encodes short synthetic clips and pictures to a temporary folder and reads them back with a
 * separate decoder: the video player for MP4, libpng for PNG. Solid makes one-colour pictures
 * whose red value can carry the frame number, so a decoded pixel tells which frame is showing. A
 * clip is opened, fed in time order and closed before the player opens it.
 */
#include "platform/media/Mp4Encoder.h"
#include "platform/media/FfmpegVideoPlayer.h"
#include "platform/media/PngImageWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <numbers>

namespace velmora::media {
namespace {

platform::Picture Solid(int width, int height, std::uint8_t red) {
  platform::Picture picture;
  picture.width = width;
  picture.height = height;
  // Width and height have to be set first, as Bytes() gives the size for them.
  picture.rgba.resize(picture.Bytes());
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    picture.rgba[i] = red;
    picture.rgba[i + 1] = 40;
    picture.rgba[i + 2] = 200;
    picture.rgba[i + 3] = 255;
  }
  return picture;
}

// Tests without sound pass 0 for both the rate and the channels.
platform::RecorderSettings Settings(int sampleRate, int channels) {
  platform::RecorderSettings settings;
  settings.width = 64;
  settings.height = 96;
  settings.frameRate = 30;
  settings.sampleRate = sampleRate;
  settings.channels = channels;
  settings.videoBitRate = 5909760;
  settings.keyFrameInterval = 3.0;
  return settings;
}

// Writes `seconds` of a colour ramp at 30 fps and, with sound, a tone.
void Record(const std::filesystem::path& file, const platform::RecorderSettings& settings, double seconds) {
  std::string error;
  auto encoder = Mp4Encoder::Open(file, settings, error);
  ASSERT_TRUE(encoder) << error;
  const int frames = static_cast<int>(std::lround(seconds * 30));
  // 1600 samples per channel last 1/30 s at 48000 Hz, so sound and picture advance together. The
  // max keeps the buffer from being empty when there are no channels.
  std::vector<float> tone(1600 * static_cast<std::size_t>(std::max(settings.channels, 1)));
  // Counts on across blocks, so the tone has no jump in phase where one block meets the next.
  std::size_t position = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = i / 30.0;
    // Red climbs by 4 a frame: the 60 frames of a 2 s clip end at 59 * 4 = 236. From frame 64 on
    // it would wrap round to 0.
    ASSERT_TRUE(
        encoder->AddFrame(Solid(settings.width, settings.height, static_cast<std::uint8_t>(i * 4)), t, error))
        << error;
    if (settings.sampleRate > 0) {
      for (std::size_t f = 0; f < 1600; ++f, ++position)
        for (int c = 0; c < settings.channels; ++c)
          tone[f * settings.channels + c] =
              0.3f *
              static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * position / settings.sampleRate));
      ASSERT_TRUE(encoder->AddSamples(tone.data(), 1600, t, error)) << error;
    }
  }
  ASSERT_TRUE(encoder->Close(error)) << error;
  EXPECT_EQ(encoder->FramesWritten(), frames);
}

TEST(Mp4EncoderTest, WritesAFileThePlayerReadsBackAtTheRightLength) {
  testing::TempFolder temp;
  const auto file = temp.Path() / "clip.mp4";
  Record(file, Settings(48000, 1), 2.0);
  FfmpegVideoPlayer player;
  std::string error;
  ASSERT_TRUE(player.SetSource(file.string(), error)) << error;
  // The tolerance is one and a half frames at 30 fps.
  EXPECT_NEAR(player.Duration(), 2.0, 0.05);
  // A picture is there as soon as the source is set, before Play.
  ASSERT_FALSE(player.Frame().Empty());
  EXPECT_EQ(player.Frame().width, 64);
  EXPECT_EQ(player.Frame().height, 96);
  // The first picture is the first frame's colour, give or take the 4:2:0 round trip.
  EXPECT_NEAR(player.Frame().rgba[0], 0, 12);
  EXPECT_NEAR(player.Frame().rgba[2], 200, 12);
  player.Play();
  for (int i = 0; i < 30; ++i)
    player.Advance(1.0 / 30.0);
  EXPECT_NEAR(player.Time(), 1.0, 1e-6);
  // Thirty steps of 1/30 s lead to frame 30. Neighbouring frames differ by only 4, so 16 allows
  // for coding loss and a few frames either way.
  EXPECT_NEAR(player.Frame().rgba[0], 120, 16) << "the frame of 1 s: red 30 * 4";
}

TEST(Mp4EncoderTest, OddSizesAreMadeEvenAndASecondFrameInOneSlotIsDropped) {
  testing::TempFolder temp;
  const auto file = temp.Path() / "odd.mp4";
  platform::RecorderSettings settings = Settings(0, 0);
  settings.width = 65;
  settings.height = 97;
  std::string error;
  auto encoder = Mp4Encoder::Open(file, settings, error);
  ASSERT_TRUE(encoder) << error;
  EXPECT_TRUE(encoder->AddFrame(Solid(65, 97, 10), 0.0, error));
  // 0.01 s * 30 = 0.3 is still slot 0, while 1/30 s is slot 1. The dropped frame still returns
  // true: it is no error, and only the count of 2 shows it.
  EXPECT_TRUE(encoder->AddFrame(Solid(65, 97, 10), 0.01, error)); // same 1/30 s slot
  EXPECT_TRUE(encoder->AddFrame(Solid(65, 97, 10), 1.0 / 30.0, error));
  EXPECT_EQ(encoder->FramesWritten(), 2);
  ASSERT_TRUE(encoder->Close(error)) << error;
  FfmpegVideoPlayer player;
  ASSERT_TRUE(player.SetSource(file.string(), error)) << error;
  // Odd sizes are rounded down, 65 to 64 and 97 to 96.
  EXPECT_EQ(player.Frame().width, 64);
  EXPECT_EQ(player.Frame().height, 96);
}

TEST(Mp4EncoderTest, RefusesWhatCannotBeRecorded) {
  testing::TempFolder temp;
  std::string error;
  platform::RecorderSettings empty = Settings(0, 0);
  empty.width = 0;
  EXPECT_FALSE(Mp4Encoder::Open(temp.Path() / "a.mp4", empty, error));
  EXPECT_FALSE(error.empty());
  // Cleared so that the next check sees only the message of the second Open.
  error.clear();
  // Missing parent folders are not created; Open fails instead.
  EXPECT_FALSE(Mp4Encoder::Open(temp.Path() / "missing" / "dir" / "b.mp4", Settings(0, 0), error));
  EXPECT_FALSE(error.empty());
}

TEST(PngImageWriterTest, WritesAPictureLibpngReadsBack) {
  testing::TempFolder temp;
  const auto file = temp.Path() / "shot.png";
  PngImageWriter writer;
  std::string error;
  ASSERT_TRUE(writer.WritePng(file, Solid(30, 20, 99), error)) << error;
  png_image image{};
  // libpng refuses the image struct unless its version is filled in first.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  EXPECT_EQ(image.width, 30u);
  EXPECT_EQ(image.height, 20u);
  // Set after the header is read and before the buffer is sized: PNG_IMAGE_SIZE works from the
  // format, here 4 bytes a pixel, so 30 * 20 * 4 = 2400.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  // PNG is lossless, so the values must match exactly, unlike those of the video.
  EXPECT_EQ(pixels[0], 99);
  EXPECT_EQ(pixels[2], 200);
  EXPECT_FALSE(writer.WritePng(temp.Path() / "no" / "shot.png", Solid(2, 2, 0), error));
  EXPECT_FALSE(writer.WritePng(file, platform::Picture{}, error));
}

} // namespace
} // namespace velmora::media
