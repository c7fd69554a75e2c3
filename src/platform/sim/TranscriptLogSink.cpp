#include "platform/sim/TranscriptLogSink.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

namespace velmora::sim {

std::unique_ptr<TranscriptLogSink> TranscriptLogSink::Create(const std::filesystem::path& file,
                                                             std::string& error) {
  std::FILE* handle = std::fopen(file.c_str(), "w");
  if (handle == nullptr) {
    error = "cannot create log transcript " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<TranscriptLogSink>(new TranscriptLogSink(handle));
}

TranscriptLogSink::~TranscriptLogSink() { std::fclose(file_); }

void TranscriptLogSink::SetStampSource(StampSource source) { stampSource_ = std::move(source); }

void TranscriptLogSink::Write(platform::LogLevel level, std::string_view message) {
  LogStamp stamp = stampSource_ ? stampSource_() : LogStamp{};
  nlohmann::json line = {{"frame", stamp.frame},
                         {"time", stamp.time},
                         {"level", platform::ToString(level)},
                         {"message", message}};
  // Replace rather than throw on text that is not UTF-8: a log line must never stop the run.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

} // namespace velmora::sim
