/*
 * Writes float stereo to a 16-bit WAV through a libsndfile handle held from Create until
 * destruction.
 */
#include "platform/audio/WavFileWriter.h"

#include "platform/AudioMixer.h"

#include <sndfile.h>

namespace velmora::platform::audio {

std::unique_ptr<WavFileWriter> WavFileWriter::Create(const std::filesystem::path& file, std::string& error) {
  SF_INFO info{};
  info.samplerate = AudioMixer::kSampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* handle = sf_open(file.string().c_str(), SFM_WRITE, &info);
  if (!handle) {
    // The failed open left no handle, so null fetches libsndfile's global error.
    error = "cannot write " + file.string() + ": " + sf_strerror(nullptr);
    return nullptr;
  }
  return std::unique_ptr<WavFileWriter>(new WavFileWriter(handle));
}

WavFileWriter::~WavFileWriter() { sf_close(static_cast<SNDFILE*>(handle_)); }

void WavFileWriter::Write(const float* stereo, std::size_t frames) {
  // One frame is an interleaved left/right pair, so 480 frames read 960 floats.
  sf_writef_float(static_cast<SNDFILE*>(handle_), stereo, static_cast<sf_count_t>(frames));
}

} // namespace velmora::platform::audio
