#pragma once

#include "platform/sim/LogSink.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmora::sim {

// Where in the run a message was written.
struct LogStamp {
  std::int64_t frame = 0;
  double time = 0.0; // seconds of simulated time
};

// Appends one JSON object a message to a file (log.jsonl): {"frame","time","level","message"}.
// Each line is flushed as it is written, so a crashed run still leaves its log.
class TranscriptLogSink final : public LogSink {
public:
  using StampSource = std::function<LogStamp()>;

  // nullptr with a message when the file cannot be created.
  static std::unique_ptr<TranscriptLogSink> Create(const std::filesystem::path& file, std::string& error);

  ~TranscriptLogSink() override;
  TranscriptLogSink(const TranscriptLogSink&) = delete;
  TranscriptLogSink& operator=(const TranscriptLogSink&) = delete;

  // The runner tells the sink how to find the current frame and time. The source is called under the
  // log's lock, possibly from a worker thread. Without one every line reads frame 0, time 0.
  void SetStampSource(StampSource source);

  // Paths inside `folder` are written relative to it, `folder` itself as `shownAs` (the device folder
  // as ".", the content folder as "{content_dir}"), so a transcript does not depend on where it ran.
  void ShowPathsRelativeTo(const std::filesystem::path& folder, std::string shownAs);

  void Write(platform::LogLevel level, std::string_view message) override;

private:
  explicit TranscriptLogSink(std::FILE* file) : file_(file) {}
  std::string Relative(std::string_view message) const;

  std::FILE* file_ = nullptr;
  StampSource stampSource_;
  struct Folder {
    std::string path; // absolute, without a trailing separator
    std::string shownAs;
  };
  mutable std::mutex foldersMutex_;
  std::vector<Folder> folders_; // the longest first, so a folder inside another wins
};

} // namespace velmora::sim
