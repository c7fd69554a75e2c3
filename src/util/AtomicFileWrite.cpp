/*
 * Writes new content to a temporary sibling file and renames it over the target once writing,
 * flushing and closing have succeeded. A failure before the rename completes removes the temporary
 * file and reports the system error.
 */
#include "util/AtomicFileWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace velmora::util {
namespace {

// Reads errno, so call it straight after the failing call.
std::string SystemError(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    // A write may be partial: if 4 of 10 bytes go out, the next pass sends the remaining 6.
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace

bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error,
                           MissingFolder missingFolder) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (missingFolder == MissingFolder::Create) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  // Staying in the same folder keeps the rename within one file system.
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = SystemError("cannot create", temp);
    return false;
  }
  // Data is flushed before the rename, or a crash could leave the new name on incomplete content.
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  if (!ok)
    error = SystemError("cannot write", temp);
  // The descriptor is closed even after a failed write, but the earlier error message is kept.
  if (::close(fd) != 0 && ok) {
    error = SystemError("cannot close", temp);
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
    error = SystemError("cannot replace", file);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk too.
  SyncFolder(folder);
  return true;
}

} // namespace velmora::util
