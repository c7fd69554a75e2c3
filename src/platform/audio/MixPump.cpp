/*
 * Turns elapsed seconds into whole stereo frames to render.
 */
#include "platform/audio/MixPump.h"

#include "platform/AudioMixer.h"

#include <cmath>

namespace velmora::platform::audio {

void MixPump::Advance(double seconds) {
  owed_ += seconds * AudioMixer::kSampleRate;
  // The 1e-6 absorbs rounding: 799.9999999 owed gives 800 frames, and the tiny negative rest
  // carries over.
  const auto frames = static_cast<std::size_t>(std::floor(owed_ + 1e-6));
  if (frames == 0)
    return;
  owed_ -= static_cast<double>(frames);
  block_.resize(2 * frames);
  mixer_.Render(block_.data(), frames);
  rendered_ += frames;
  if (sink_)
    sink_(block_.data(), frames);
}

} // namespace velmora::platform::audio
