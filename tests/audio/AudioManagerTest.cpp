/*
 * Checks how AudioManager hands out its spatial sources, fades and filters the sound, and saves or
 * restores volumes. A software mixer is put in as the audio service, so the tests can render
 * samples and measure what would be heard. Seconds advances the world's frames, which drives the
 * tweens, while MixLevel pulls audio without stepping the world. Attaching relies on the placement
 * object in ARContentManager, so Placing comes before each attachment.
 */
#include "audio/AudioManager.h"
#include "ar/ARContentManager.h"
#include "engine/TweenSystem.h"
#include "platform/AudioMixer.h"
#include "platform/audio/SoftMixer.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace velmora {
namespace {

class AudioManagerTest : public testing::AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The mixer is swapped in after the base set-up, because that is where the world and its
    // services come from.
    world->Services().audio = std::make_unique<platform::audio::SoftMixer>(&world->Log());
    world->Step();
  }

  AudioManager& Audio() { return AudioManager::instance(); }

  // A monument being placed: the placement object the next attachment rides on.
  engine::SceneObject& Placing(const char* name) {
    // The new object replaces the previous placement object; monuments attached earlier keep their
    // sources on their own objects.
    engine::SceneObject& object = world->CreateObject(name);
    ARContentManager::instance().PlacementMonumentPrefab = &object;
    return object;
  }

  double Seconds(double seconds) {
    // Rounded to whole frames at sixty a second, so 2.0 gives 120 steps.
    world->StepFrames(static_cast<int>(std::lround(seconds * 60)));
    return seconds;
  }

  // RMS of the next `seconds` of the mix.
  double MixLevel(double seconds) {
    // Two floats per sample frame, left and right, so Render is given half the block's size.
    // Doubling after the cast keeps the length even.
    std::vector<float> block(2 * static_cast<std::size_t>(seconds * platform::AudioMixer::kSampleRate));
    world->Services().audio->Render(block.data(), block.size() / 2);
    double sum = 0;
    for (float s : block)
      sum += s * s;
    return std::sqrt(sum / block.size());
  }
};

TEST_F(AudioManagerTest, PoolOfFourIsCollectedAndAFifthMonumentGetsNoSource) {
  AudioManager& audio = Audio();
  ASSERT_EQ(audio.spatialSources.size(), 4u);
  const Monuments placed[] = {Monuments::Monument01, Monuments::Monument02, Monuments::Monument04,
                              Monuments::Monument05};
  std::vector<engine::AudioSource*> handed;
  for (Monuments monument : placed) {
    engine::SceneObject& object = Placing("placing");
    ASSERT_TRUE(audio.AttachRandomUnusedAudioSourceToMonument(monument));
    handed.push_back(audio.monumentSpatialAudioDictionary[monument].Get());
    EXPECT_EQ(handed.back()->Object().Parent(), &object);
  }
  // std::unique compares neighbours, so the pointers are sorted first; it returns the end when
  // there was no duplicate.
  std::sort(handed.begin(), handed.end());
  EXPECT_EQ(std::unique(handed.begin(), handed.end()), handed.end()) << "every monument has its own source";
  Placing("fifth");
  EXPECT_FALSE(audio.AttachRandomUnusedAudioSourceToMonument(Monuments::Monument06));
  // Sorting lost the order of handing out, so handed[0] may belong to any of the four and the
  // check is just that it has an owner.
  EXPECT_EQ(audio.MonumentOf(*handed[0]) != Monuments::None, true);
}

// A running index would hand Monument02's source to the next monument after detaching Monument01 first.
TEST_F(AudioManagerTest, AfterADetachOutOfOrderTheNextMonumentGetsTheFreedSource) {
  AudioManager& audio = Audio();
  for (Monuments monument : {Monuments::Monument01, Monuments::Monument02}) {
    Placing("placing");
    ASSERT_TRUE(audio.AttachRandomUnusedAudioSourceToMonument(monument));
  }
  engine::AudioSource* first = audio.monumentSpatialAudioDictionary[Monuments::Monument01].Get();
  engine::AudioSource* second = audio.monumentSpatialAudioDictionary[Monuments::Monument02].Get();
  audio.DetachAudioSourceFromMonument(Monuments::Monument01);
  EXPECT_EQ(first->Object().Parent(), nullptr);
  Placing("placing");
  ASSERT_TRUE(audio.AttachRandomUnusedAudioSourceToMonument(Monuments::Monument04));
  // The freed source is handed out again ahead of the pool's two untouched ones, and Monument02
  // keeps its own.
  EXPECT_EQ(audio.monumentSpatialAudioDictionary[Monuments::Monument04].Get(), first);
  EXPECT_EQ(audio.MonumentOf(*second), Monuments::Monument02);
}

// A single element has nowhere to go and stays. Two elements have just one result, the swap. In
// the list of four each value equals its index, so a match would mean an element had not moved.
TEST_F(AudioManagerTest, ShuffleMovesEveryElement) {
  // The fixed seed makes the rounds repeatable, and sharing the generator across them gives varied
  // shuffles.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<int> one{1};
    AudioManager::ShuffleNeverInPlace(one, random);
    EXPECT_EQ(one, std::vector<int>{1});
    std::vector<int> two{1, 2};
    AudioManager::ShuffleNeverInPlace(two, random);
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    std::vector<int> four{0, 1, 2, 3};
    AudioManager::ShuffleNeverInPlace(four, random);
    for (int i = 0; i < 4; ++i)
      EXPECT_NE(four[i], i);
  }
}

TEST_F(AudioManagerTest, LowPassGlidesToItsValueInTwoSecondsAndBack) {
  AudioManager& audio = Audio();
  EXPECT_EQ(audio.GetMixerParameter("LowpassCutoff"), 22000.0f);
  audio.SetLowPassOnSpatialAudio(true);
  Seconds(1.0);
  const float halfway = audio.GetMixerParameter("LowpassCutoff");
  // Halfway through, the value just has to lie between the two ends, so the test does not depend
  // on the shape of the glide.
  EXPECT_GT(halfway, 375.0f);
  EXPECT_LT(halfway, 22000.0f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(audio.GetMixerParameter("LowpassCutoff"), 375.0f);
  // The manager's reading and the mixer's own parameter must agree, or the glide would not reach
  // the sound.
  EXPECT_FLOAT_EQ(*world->Services().audio->GetParameter("LowpassCutoff"), 375.0f);
  audio.SetLowPassOnSpatialAudio(false);
  Seconds(2.0);
  EXPECT_FLOAT_EQ(audio.GetMixerParameter("LowpassCutoff"), 22000.0f);
}

TEST_F(AudioManagerTest, GlobalSwitchSilencesMusicButNotEffects) {
  AudioManager& audio = Audio();
  audio.BeginMusic();
  world->Step();
  // This proves that the music can be heard at all; without it, the silence measured after the
  // switch would mean nothing.
  EXPECT_GT(MixLevel(0.5), 0.01) << "the base track plays";
  audio.ToggleGlobalAudio();
  EXPECT_FALSE(audio.IsGlobalAudioOn());
  EXPECT_EQ(audio.GetMixerParameter("BaseTrackVolume"), -80.0f);
  EXPECT_EQ(audio.GetMixerParameter("SpatialAudioVolume"), -80.0f);
  world->Step();
  // Exactly zero, so -80 has to act as full silence and not just as a very low level.
  EXPECT_EQ(MixLevel(0.5), 0.0);
  audio.PlaySFXDeleteMonument();
  EXPECT_GT(MixLevel(0.2), 0.005) << "effects sound with the music off";
  audio.ToggleGlobalAudio();
  EXPECT_EQ(audio.GetMixerParameter("BaseTrackVolume"), 0.0f);
  EXPECT_GT(MixLevel(0.5), 0.01);
}

TEST_F(AudioManagerTest, FadesRunTogetherAndRecordingPreviewRestoresFullVolume) {
  AudioManager& audio = Audio();
  Placing("placing");
  ASSERT_TRUE(audio.AttachRandomUnusedAudioSourceToMonument(Monuments::Monument01));
  engine::AudioSource& source = *audio.monumentSpatialAudioDictionary[Monuments::Monument01];
  // Starting from zero makes the fade in cover the whole range.
  audio.SetSpatialAudioToZeroVolume();
  audio.PlaySpatialAudio(Monuments::Monument01);
  Seconds(1.0);
  // The stop comes one second into the fade in, and both tweens then write the same volume. After
  // two more seconds both have finished, and the source must end at the fade out's zero.
  audio.StopSpatialAudio(Monuments::Monument01); // does not cancel the fade in
  Seconds(2.0);
  EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
  EXPECT_EQ(world->Tweens().Count(), 0u);

  // These calls take effect without a frame in between. Volume 1 also reaches the spatial source
  // that had just faded to zero.
  audio.SetGlobalAudioToVolume(0.0f);
  EXPECT_EQ(audio.musicSource->Volume(), 0.0f);
  audio.SetGlobalAudioToVolume(1.0f);
  EXPECT_EQ(audio.musicSource->Volume(), 1.0f);
  EXPECT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioManagerTest, SaveAndResetRestoreEveryMusicVolume) {
  AudioManager& audio = Audio();
  // One source differs from the 0.5 the others start with, so restoring a single shared value
  // would fail below.
  audio.spatialSources[2]->SetVolume(0.25f);
  audio.SaveCurrentVolume();
  audio.SetSpatialAudioToZeroVolume();
  audio.musicSource->SetVolume(0.1f);
  audio.ResetCurrentVolume();
  EXPECT_EQ(audio.spatialSources[0]->Volume(), 0.5f);
  EXPECT_EQ(audio.spatialSources[2]->Volume(), 0.25f);
  EXPECT_EQ(audio.musicSource->Volume(), 0.5f);
  // Resetting uses up the saved volumes and leaves the list empty.
  EXPECT_TRUE(audio.saveSpatialSourceVolume.empty());
}

} // namespace
} // namespace velmora
