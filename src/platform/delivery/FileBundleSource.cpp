/*
 * Copies one regular file under the root to the sink, a chunk at a time, and returns the number of
 * bytes the sink accepted. The sink can end the copy from either Write or Progress, which gives a
 * "Stopped" failure.
 */
#include "platform/delivery/FileBundleSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora::delivery {

namespace {
constexpr std::size_t kChunkSize = 256 * 1024;

// Closes the descriptor however the fetch ends.
struct FdCloser {
  int fd = -1;
  ~FdCloser() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
};
} // namespace

platform::ContentResult<std::uint64_t> FileBundleSource::Fetch(const std::string& relativePath,
                                                               FetchSink& sink) {
  using Result = platform::ContentResult<std::uint64_t>;
  const std::filesystem::path path = root_ / relativePath;
  FdCloser file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    // Saved at once, because building the message may change errno.
    const int error = errno;
    if (error == ENOENT) {
      return Result::Failure("Not found: " + path.string());
    }
    return Result::Failure("Could not open " + path.string() + ": " + std::strerror(error));
  }
  struct stat info {};
  // Opening a folder for reading succeeds, so the type is checked here, on the open descriptor and
  // not by looking the path up again.
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return Result::Failure("Not a file: " + path.string());
  }
  std::vector<char> buffer(kChunkSize);
  std::uint64_t received = 0;
  // Lets the sink stop before the first read, and gives an empty file one progress report.
  if (!sink.Progress(0)) {
    return Result::Failure("Stopped while reading " + path.string());
  }
  while (true) {
    // A short count is normal and only 0 means the end. If reads fill the buffer, a 600 KiB file
    // arrives as 256, 256 and 88 KiB.
    const ssize_t count = ::read(file.fd, buffer.data(), buffer.size());
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Result::Failure("Could not read " + path.string() + ": " + std::strerror(errno));
    }
    if (count == 0) {
      return Result::Success(received);
    }
    if (!sink.Write(buffer.data(), static_cast<std::size_t>(count))) {
      return Result::Failure("Stopped while reading " + path.string());
    }
    received += static_cast<std::uint64_t>(count);
    if (!sink.Progress(received)) {
      return Result::Failure("Stopped while reading " + path.string());
    }
  }
}

} // namespace velmora::delivery
