/*
 * Renders generated tones through the software mixer and judges them by their measured level.
 * ToneLoader computes a sine from the clip's name, so levels are known beforehand: a full-scale
 * sine has a root mean square of sqrt(0.5), about 0.707. Voice() adds and configures a voice,
 * Measure() renders and returns the level of each channel, and Db() turns a ratio into decibels.
 * Rendering moves the voices on, so successive measurements hear successive stretches of sound.
 * The Ogg decoder is tested separately on a music file from the content folder.
 */
#include "platform/audio/SoftMixer.h"
#include "platform/Log.h"
#include "platform/audio/OggClipDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace velmora::platform::audio {
namespace {

constexpr int kRate = AudioMixer::kSampleRate;

// Clips named "tone:<Hz>" are two seconds of a full-scale sine; anything else does not decode.
std::optional<AudioClip> ToneLoader(const std::filesystem::path& path, std::string& error) {
  const std::string name = path.string();
  // rfind with position 0 matches only at the start, so this is a prefix test.
  if (name.rfind("tone:", 0) != 0) {
    error = "no such tone";
    return std::nullopt;
  }
  const double hertz = std::stod(name.substr(5));
  AudioClip clip;
  // Clips are mono, one sample per frame, so twice the rate makes two seconds.
  clip.samples.resize(2 * kRate);
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * i / kRate));
  return clip;
}

// Keeps copies, since a string_view need not outlive the call.
struct CountingLog : Log {
  void Write(LogLevel, std::string_view message) override { lines.emplace_back(message); }
  std::vector<std::string> lines;
};

struct Rms {
  double left = 0, right = 0;
};

// Root mean square of each channel over `seconds`, after a settling time for the filter.
Rms Measure(SoftMixer& mixer, double seconds, double settle = 0.1) {
  // The output is interleaved stereo: the buffer holds two floats per frame, while Render counts
  // frames. This first block is thrown away.
  std::vector<float> block(2 * static_cast<std::size_t>(settle * kRate));
  mixer.Render(block.data(), block.size() / 2);
  block.assign(2 * static_cast<std::size_t>(seconds * kRate), 0.0f);
  mixer.Render(block.data(), block.size() / 2);
  Rms rms;
  for (std::size_t i = 0; i < block.size(); i += 2) {
    rms.left += block[i] * block[i];
    rms.right += block[i + 1] * block[i + 1];
  }
  const double frames = block.size() / 2.0;
  return {std::sqrt(rms.left / frames), std::sqrt(rms.right / frames)};
}

// The factor 20 is for amplitudes: half the level is about -6 dB.
double Db(double ratio) { return 20.0 * std::log10(ratio); }

class SoftMixerTest : public ::testing::Test {
protected:
  int Voice(const char* clip, AudioGroup group, VoiceSettings settings) {
    const int voice = mixer.AddVoice(clip, group);
    mixer.SetVoice(voice, settings);
    return voice;
  }
  // Full volume, looping and playing; looping keeps the two-second tone from running out during a
  // measurement.
  static VoiceSettings Looping(bool spatial = false, glm::vec3 position = {}) {
    return {1.0f, true, true, spatial, position};
  }

  // Declared before the mixer, which holds its address: members are destroyed in reverse order, so
  // the log outlives the mixer.
  CountingLog log;
  SoftMixer mixer{&log, ToneLoader};
};

TEST_F(SoftMixerTest, SourceToTheRightOfTheListenerIsLouderOnTheRight) {
  // Listener at the origin looking along +Z with +X to its right; then turned around.
  Voice("tone:440", AudioGroup::Spatial, Looping(true, {2.0f, 0.0f, 0.5f}));
  const Rms facing = Measure(mixer, 0.5);
  EXPECT_GT(facing.right, 2.0 * facing.left);
  // The second vector is the listener's right. Pointing it along -X turns the listener around, and
  // the source that has not moved is now on the left.
  mixer.SetListener({0, 0, 0}, {-1, 0, 0});
  const Rms turned = Measure(mixer, 0.5);
  EXPECT_GT(turned.left, 2.0 * turned.right);
}

TEST_F(SoftMixerTest, PositionalMusicFadesWithDistanceAndKeepsEqualPowerAhead) {
  Voice("tone:440", AudioGroup::Spatial, Looping(true, {0.0f, 0.0f, 1.0f}));
  const Rms near = Measure(mixer, 0.5);
  // Straight ahead: both channels at -3 dB of the mono level (equal power).
  EXPECT_NEAR(near.left, near.right, 1e-3);
  // Each channel carries 0.707 of the tone's 0.707, which is 0.5; the squares add up to 0.25 +
  // 0.25 = 0.5.
  EXPECT_NEAR(near.left * near.left + near.right * near.right, 0.5, 0.01);
  // Voice ids start at 1, so this is the voice added above.
  mixer.RemoveVoice(1);
  Voice("tone:440", AudioGroup::Spatial, Looping(true, {0.0f, 0.0f, 4.0f}));
  // Four times the distance gives a quarter of the level, about -12 dB.
  EXPECT_NEAR(Db(Measure(mixer, 0.5).left / near.left), Db(0.25), 0.1);
}

// minDb and maxDb bound the filtered level relative to the same tone through an open filter.
struct LowPassCase {
  const char* tone;
  float cutoff;
  double minDb, maxDb;
};

TEST_F(SoftMixerTest, LowPassOnThePositionalGroup) {
  const LowPassCase cases[] = {
      {"tone:5000", 375.0f, -200.0, -30.0}, // removed
      {"tone:200", 375.0f, -1.0, 1.0},      // kept
      {"tone:5000", 22000.0f, -0.5, 0.5},   // open filter: untouched
  };
  for (const LowPassCase& c : cases) {
    // Two new mixers per case differ in the cutoff alone, so the ratio of their levels is the
    // filter's own effect. 5000 Hz lies about 3.7 octaves above 375 Hz; a first-order slope of 6
    // dB per octave would give roughly -22 dB and miss the -30 dB bound.
    SoftMixer open(nullptr, ToneLoader);
    open.AddVoice(c.tone, AudioGroup::Spatial);
    // The voice itself is not spatial: it is the group that brings in the filter.
    open.SetVoice(1, Looping());
    open.SetParameter("LowpassCutoff", 22000.0f);
    SoftMixer filtered(nullptr, ToneLoader);
    filtered.AddVoice(c.tone, AudioGroup::Spatial);
    filtered.SetVoice(1, Looping());
    filtered.SetParameter("LowpassCutoff", c.cutoff);
    const double db = Db(Measure(filtered, 0.5).left / (Measure(open, 0.5).left));
    EXPECT_GE(db, c.minDb) << c.tone << " at " << c.cutoff;
    EXPECT_LE(db, c.maxDb) << c.tone << " at " << c.cutoff;
  }
}

TEST_F(SoftMixerTest, LowPassLeavesTheOtherGroupsAlone) {
  Voice("tone:5000", AudioGroup::Music, Looping());
  const double before = Measure(mixer, 0.2).left;
  mixer.SetParameter("LowpassCutoff", 375.0f);
  EXPECT_NEAR(Measure(mixer, 0.2).left, before, 1e-4);
}

TEST_F(SoftMixerTest, MinusEightyDecibelsIsSilentAndEffectsStillSound) {
  Voice("tone:440", AudioGroup::Music, Looping());
  Voice("tone:660", AudioGroup::Spatial, Looping(true, {1, 0, 1}));
  mixer.SetParameter("BaseTrackVolume", -80.0f);
  mixer.SetParameter("SpatialAudioVolume", -80.0f);
  std::vector<float> block(2 * 4800);
  // Exact zeros are expected. As a plain gain, -80 dB would still let a ten-thousandth of the
  // signal through.
  mixer.Render(block.data(), 4800);
  for (float sample : block)
    ASSERT_EQ(sample, 0.0f);
  mixer.PlayOneShot("tone:880", AudioGroup::Effects, 0.5f);
  // Half volume gives 0.5 × 0.707, about 0.35. The settling time is zero so that the one-shot is
  // measured from its start.
  EXPECT_GT(Measure(mixer, 0.2, 0.0).left, 0.3);
}

TEST_F(SoftMixerTest, OneShotEndsAndOverlapsAndPausedVoiceIsSilent) {
  mixer.PlayOneShot("tone:440", AudioGroup::Effects, 0.5f);
  mixer.PlayOneShot("tone:440", AudioGroup::Effects, 0.5f);
  EXPECT_GT(Measure(mixer, 0.1, 0.0).left, 0.6); // both sound: twice one's level
  // 0.1 s has been rendered already and 2 s more are skipped, so the measurement starts at 2.1 s,
  // past the end of both.
  EXPECT_EQ(Measure(mixer, 0.5, 2.0).left, 0.0); // each is two seconds long
  VoiceSettings paused = Looping();
  paused.playing = false;
  Voice("tone:440", AudioGroup::Music, paused);
  EXPECT_EQ(Measure(mixer, 0.1).left, 0.0);
}

TEST_F(SoftMixerTest, ClipThatDoesNotDecodeIsLoggedOnceAndTheMixGoesOn) {
  Voice("broken.ogg", AudioGroup::Spatial, Looping());
  Voice("broken.ogg", AudioGroup::Spatial, Looping());
  Voice("tone:440", AudioGroup::Music, Looping());
  // The level is that of the one good tone: broken clips add nothing and hold nothing up. They
  // share a name, so their failure is logged once.
  EXPECT_NEAR(Measure(mixer, 0.2).left, std::sqrt(0.5), 0.01);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("broken.ogg"), std::string::npos);
}

TEST(OggClipDecoderTest, DecodesTheContentsMusicAtTheMixerRate) {
  std::string error;
  const auto clip =
      DecodeOggClip(std::filesystem::path(VELMORA_CONTENT_DIR) / "audio/music/SpatialMusic01.ogg", error);
  ASSERT_TRUE(clip) << error;
  // The loops are 4 s chords.
  EXPECT_NEAR(static_cast<double>(clip->samples.size()) / kRate, 4.0, 0.05);
  double energy = 0;
  for (float s : clip->samples)
    energy += s * s;
  // Rules out a clip of the right length that is all silence.
  EXPECT_GT(energy, 0.0);
  EXPECT_FALSE(DecodeOggClip(std::filesystem::path(VELMORA_CONTENT_DIR) / "README.md", error));
}

TEST_F(SoftMixerTest, ASeekMovesTheVoiceSoItEndsThatMuchSooner) {
  const int voice = Voice("tone:440", AudioGroup::Narration, {1.0f, false, true, false, {}});
  // The clip lasts two seconds and does not loop, so 0.1 s is left to play.
  mixer.Seek(voice, 1.9);
  std::vector<float> block(2 * kRate / 5); // 0.2 s
  mixer.Render(block.data(), block.size() / 2);
  // Takes a range in frames and sums both channels, hence the factor of two on the indices.
  const auto energy = [&block](std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = 2 * from; i < 2 * to; ++i)
      sum += block[i] * block[i];
    return sum;
  };
  // Stops ten frames short of the expected end, so a small rounding of the seek position does not
  // matter.
  EXPECT_GT(energy(0, kRate / 10 - 10), 100.0) << "the last tenth of a second of the clip sounds";
  EXPECT_EQ(energy(kRate / 10, kRate / 5), 0.0) << "and then the clip has ended";
  // Seeking past the end clamps to it; the voice stays silent.
  mixer.SetVoice(voice, {1.0f, false, true, false, {}});
  // The voice is set playing again first, so the silence comes from the seek position. A seek that
  // wrapped around would be heard here.
  mixer.Seek(voice, 99.0);
  block.assign(block.size(), 0.0f);
  mixer.Render(block.data(), block.size() / 2);
  EXPECT_EQ(energy(0, kRate / 5), 0.0);
}

TEST_F(SoftMixerTest, ClipLengthsComeFromTheDecodedSamples) {
  EXPECT_EQ(mixer.ClipLength("tone:440"), 2.0);
  EXPECT_EQ(mixer.ClipLength("missing.ogg"), std::nullopt);
  // Asked twice on purpose: the failure must be remembered, not reported again.
  EXPECT_EQ(mixer.ClipLength("missing.ogg"), std::nullopt);
  EXPECT_EQ(log.lines.size(), 1u) << "a clip that does not decode is reported once";
}

} // namespace
} // namespace velmora::platform::audio
