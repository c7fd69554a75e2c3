#include "platform/delivery/StagedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace velmora::delivery {

StagedFile::StagedFile(std::filesystem::path path, std::string name, std::uint64_t expectedSize,
                       WriteFunction write)
    : path_(std::move(path)), name_(std::move(name)), expectedSize_(expectedSize), write_(std::move(write)) {
  if (!write_) {
    write_ = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
  }
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

bool StagedFile::Fail(const std::string& what, int error) {
  error_ = what + " '" + name_ + "': " + std::strerror(error);
  return false;
}

bool StagedFile::Open() {
  std::error_code error;
  std::filesystem::create_directories(path_.parent_path(), error);
  if (error) {
    error_ = "Could not create a folder for '" + name_ + "': " + error.message();
    return false;
  }
  // O_EXCL: the staging folder is fresh, so an existing file means two manifest entries collide.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    return Fail("Could not create", errno);
  }
  return true;
}

bool StagedFile::Write(const char* data, std::size_t size) {
  if (written_ + size > expectedSize_) {
    error_ = "'" + name_ + "' is larger than its manifest says (" + std::to_string(expectedSize_) + " bytes)";
    return false;
  }
  hash_.Update(data, size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = write_(fd_, data + done, size - done);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Fail("Could not write", errno);
    }
    if (count == 0) {
      return Fail("Could not write", ENOSPC);
    }
    done += static_cast<std::size_t>(count);
  }
  written_ += size;
  return true;
}

bool StagedFile::Finish() {
  // Data must be on the disk before the folder is renamed into the cache, or a crash could leave a
  // cached bundle of the right sizes but the wrong bytes.
  const bool synced = ::fdatasync(fd_) == 0;
  const int syncError = errno;
  const bool closed = ::close(fd_) == 0;
  const int closeError = errno;
  fd_ = -1;
  if (!synced) {
    return Fail("Could not write", syncError);
  }
  if (!closed) {
    return Fail("Could not write", closeError);
  }
  return true;
}

} // namespace velmora::delivery
