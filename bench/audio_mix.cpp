// Mixing one second of 20 positional sources, the base track, a narration and a few effects at 48 kHz.
// Real-time factor = 1 s / time per iteration (goal: at least 50).
#include "platform/audio/SoftMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using velmora::platform::AudioGroup;
using velmora::platform::AudioMixer;
using velmora::platform::VoiceSettings;
using velmora::platform::audio::AudioClip;
using velmora::platform::audio::SoftMixer;

// Ignores the path, so every name yields the same clip, and the error string stays untouched. The
// 4 * kSampleRate samples hold 220 * 4 = 880 whole sine periods, so the end meets the start
// without a jump.
std::optional<AudioClip> Tone(const std::filesystem::path&, std::string&) {
  AudioClip clip;
  clip.samples.resize(4 * AudioMixer::kSampleRate);
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] =
        0.1f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 220.0 * i / AudioMixer::kSampleRate));
  return clip;
}

void BM_MixOneSecond(benchmark::State& state) {
  SoftMixer mixer(nullptr, Tone);
  // The twenty voices share four clip names, five voices to a name. Steps of 0.3 rad on a circle
  // of radius 3 run from 0 to 5.7 rad, short of a full turn, so no two sources coincide.
  for (int i = 0; i < 20; ++i) {
    const int voice = mixer.AddVoice("music" + std::to_string(i % 4), AudioGroup::Spatial);
    const float angle = static_cast<float>(i) * 0.3f;
    mixer.SetVoice(
        voice, VoiceSettings{0.5f, true, true, true, {3.0f * std::cos(angle), 0.0f, 3.0f * std::sin(angle)}});
  }
  mixer.SetVoice(mixer.AddVoice("base", AudioGroup::Music), VoiceSettings{0.5f, true, true, false, {}});
  mixer.SetVoice(mixer.AddVoice("narration", AudioGroup::Narration),
                 VoiceSettings{1.0f, true, true, false, {}});
  mixer.SetParameter("LowpassCutoff", 375.0f);
  // At 48 kHz this is 800 sample frames, so the sixty Render calls below add up to exactly one
  // second. The buffer holds two floats per frame.
  constexpr std::size_t kBlock = AudioMixer::kSampleRate / 60; // one frame at 60 fps
  std::vector<float> block(2 * kBlock);
  for (auto _ : state) {
    for (int effect = 0; effect < 3; ++effect)
      mixer.PlayOneShot("sfx", AudioGroup::Effects, 0.5f);
    for (int frame = 0; frame < 60; ++frame)
      mixer.Render(block.data(), kBlock);
    benchmark::DoNotOptimize(block.data());
  }
  // Each iteration mixes one second of audio, so iterations per second is the real-time factor: 20
  // ms per iteration gives 50.
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
