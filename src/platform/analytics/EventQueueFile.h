#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace velmora::analytics {

// The events still to be sent, one JSON line each, kept on disk so that neither going offline nor
// quitting loses them. Appends are flushed to disk one by one; removing the sent ones rewrites the
// file atomically.
class EventQueueFile {
public:
  explicit EventQueueFile(std::filesystem::path file) : file_(std::move(file)) {}

  // The kept lines, oldest first. Lines that are no event (torn by a crash) are dropped, and the file is
  // rewritten without them so later appends start on a clean line.
  std::deque<std::string> Load(std::string& error) const;
  bool Append(const std::string& line, std::string& error) const;
  bool Replace(const std::deque<std::string>& lines, std::string& error) const;

  const std::filesystem::path& File() const { return file_; }

private:
  std::filesystem::path file_;
};

} // namespace velmora::analytics
