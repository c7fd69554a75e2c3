#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace velmora::platform::audio {

// A 16-bit stereo WAV file at the mixer's rate (libsndfile); the header is completed on destruction.
class WavFileWriter {
public:
  static std::unique_ptr<WavFileWriter> Create(const std::filesystem::path& file, std::string& error);
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  void Write(const float* stereo, std::size_t frames);

private:
  explicit WavFileWriter(void* handle) : handle_(handle) {}
  void* handle_; // SNDFILE*
};

} // namespace velmora::platform::audio
