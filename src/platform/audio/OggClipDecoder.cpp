/*
 * Reads a Vorbis file block by block, averages its channels into one and resamples the result to
 * the mixer's rate. Once the file is open, each way out passes through ov_clear, which frees the
 * decoder and closes the file.
 */
#include "platform/audio/OggClipDecoder.h"

#include "platform/AudioMixer.h"

#include <vorbis/vorbisfile.h>

#include <cmath>

namespace velmora::platform::audio {

namespace {

// Linear interpolation is enough for the content's low-rate speech and chords.
std::vector<float> Resample(const std::vector<float>& in, long rate) {
  // The empty check also protects in.size() - 1 below from wrapping around.
  if (rate == AudioMixer::kSampleRate || in.empty())
    return in;
  const double step = static_cast<double>(rate) / AudioMixer::kSampleRate;
  // With a step of 0.5, 4 input samples give floor(3 / 0.5) + 1 = 7 outputs, at 0, 0.5 and so on
  // up to 3.
  const auto count = static_cast<std::size_t>(std::floor((in.size() - 1) / step)) + 1;
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double at = i * step;
    const auto index = static_cast<std::size_t>(at);
    const float next = index + 1 < in.size() ? in[index + 1] : in[index];
    const auto fraction = static_cast<float>(at - index);
    out[i] = in[index] + (next - in[index]) * fraction;
  }
  return out;
}

} // namespace

std::optional<AudioClip> DecodeOggClip(const std::filesystem::path& file, std::string& error) {
  OggVorbis_File vorbis;
  if (ov_fopen(file.string().c_str(), &vorbis) != 0) {
    error = "not an Ogg Vorbis file or missing";
    return std::nullopt;
  }
  const vorbis_info* info = ov_info(&vorbis, -1);
  const int channels = info ? info->channels : 0;
  const long rate = info ? info->rate : 0;
  if (channels <= 0 || rate <= 0) {
    ov_clear(&vorbis);
    error = "no audio stream";
    return std::nullopt;
  }
  std::vector<float> mono;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long read = ov_read_float(&vorbis, &pcm, 4096, &section);
    if (read == 0)
      break;
    // Negative values are errors, gaps in the data included, so a damaged clip is rejected whole
    // instead of being played in part.
    if (read < 0) {
      ov_clear(&vorbis);
      error = "corrupt stream";
      return std::nullopt;
    }
    for (long i = 0; i < read; ++i) {
      float sum = 0.0f;
      for (int c = 0; c < channels; ++c)
        sum += pcm[c][i];
      mono.push_back(sum / static_cast<float>(channels));
    }
  }
  ov_clear(&vorbis);
  return AudioClip{Resample(mono, rate)};
}

} // namespace velmora::platform::audio
