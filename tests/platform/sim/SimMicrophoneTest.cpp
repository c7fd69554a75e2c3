/*
 * Advances a simulated microphone by given amounts of time and checks the samples it passes to the
 * callback set with Start. Without a readable file it plays a tone; with one it loops the file at
 * the file's own rate and channel count.
 */
#include "platform/sim/SimMicrophone.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace velmora::sim {
namespace {

TEST(SimMicrophoneTest, DeliversTheElapsedTimeAsSamplesCarryingFractions) {
  std::string error;
  SimMicrophone microphone({}, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(microphone.SampleRate(), 48000);
  EXPECT_EQ(microphone.Channels(), 1);
  std::size_t total = 0;
  std::vector<float> heard;
  microphone.Advance(1.0); // not started: nothing
  microphone.Start([&](const float* samples, std::size_t frames, double) {
    total += frames;
    heard.insert(heard.end(), samples, samples + frames);
  });
  // Each step is worth 48000 / 60 = 800 frames, but 1.0 / 60.0 is not exact in binary, so rounding
  // must not gain or lose a sample over the 60 calls.
  for (int i = 0; i < 60; ++i)
    microphone.Advance(1.0 / 60.0);
  EXPECT_EQ(total, 48000u) << "a second of 1/60 s frames is exactly a second of samples";
  // The tone: 440 periods a second, so about 880 sign changes.
  int crossings = 0;
  for (std::size_t i = 1; i < heard.size(); ++i)
    crossings += (heard[i - 1] < 0.0f) != (heard[i] < 0.0f);
  // A tone crosses zero twice per period, 2 * 440 = 880; the margin allows for where the second
  // begins and ends.
  EXPECT_NEAR(crossings, 880, 2);
  microphone.Stop();
  microphone.Advance(1.0);
  EXPECT_EQ(total, 48000u);
}

TEST(SimMicrophoneTest, HearsANamedFileInALoop) {
  testing::TempFolder temp;
  const auto file = temp.Path() / "voice.wav";
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr);
  std::vector<float> clip = {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f}; // three stereo frames
  sf_writef_float(out, clip.data(), 3);
  sf_close(out);

  std::string error;
  SimMicrophone microphone(file, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(microphone.SampleRate(), 22050);
  EXPECT_EQ(microphone.Channels(), 2);
  std::vector<float> heard;
  microphone.Start([&](const float* samples, std::size_t frames, double) {
    // The count is in frames, and a stereo frame holds two interleaved floats.
    heard.insert(heard.end(), samples, samples + frames * 2);
  });
  // Five frames from a clip of three play frames 1, 2, 3, 1, 2, which is ten floats.
  microphone.Advance(5.0 / 22050.0);
  const std::vector<float> expected = {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.1f, -0.1f, 0.2f, -0.2f};
  ASSERT_EQ(heard.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_FLOAT_EQ(heard[i], expected[i]) << i;
}

TEST(SimMicrophoneTest, AFileThatDoesNotReadFallsBackToTheTone) {
  std::string error;
  // The error is reported, yet the object stays usable with the tone's rate.
  SimMicrophone microphone("/nonexistent/voice.ogg", error);
  EXPECT_NE(error.find("voice.ogg"), std::string::npos);
  EXPECT_EQ(microphone.SampleRate(), SimMicrophone::kToneRate);
}

} // namespace
} // namespace velmora::sim
