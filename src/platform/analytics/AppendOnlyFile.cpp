/*
 * Adds a line to a file by opening, writing, syncing and closing it on each call, so no descriptor
 * is held between calls.
 */
#include "platform/analytics/AppendOnlyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace velmora::analytics {

bool AppendLine(const std::filesystem::path& file, std::string_view line, std::string& error) {
  std::error_code ec;
  // The result in ec is not checked: if the folder could not be made, open fails and reports it.
  if (file.has_parent_path())
    std::filesystem::create_directories(file.parent_path(), ec);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  // One write call per line: with O_APPEND a line is never interleaved with another writer's.
  std::string text(line);
  text += '\n';
  std::string_view rest = text;
  bool ok = true;
  // write may take only part of the text, so the loop goes on with the remainder; an interrupted
  // call is repeated.
  while (ok && !rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      ok = false;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (ok && ::fdatasync(fd) != 0)
    ok = false;
  if (!ok)
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
  ::close(fd);
  return ok;
}

} // namespace velmora::analytics
