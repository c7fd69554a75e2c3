#include "platform/delivery/StagedFile.h"

#include "platform/delivery/ChunkQueue.h"
#include "platform/delivery/FileFlusher.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace velmora::delivery {

namespace {
// A flush is asked for every this many bytes written, so that the one after the last byte is short.
constexpr std::uint64_t kFlushWindow = 8u * 1024 * 1024;
} // namespace

StagedFile::StagedFile(std::filesystem::path path, std::string name, std::uint64_t expectedSize,
                       WriteFunction write, ChunkQueue& queue, FileFlusher& flusher)
    : path_(std::move(path)), name_(std::move(name)), expectedSize_(expectedSize), write_(std::move(write)),
      queue_(queue), flusher_(flusher) {
  if (!write_) {
    write_ = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
  }
}

StagedFile::~StagedFile() {
  if (worker_.joinable()) {
    queue_.Abort();
    worker_.join();
  }
  if (fd_ >= 0) {
    flusher_.Close(fd_, name_, false); // after any flush of it still queued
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
  queue_.Reset();
  worker_ = std::thread([this] { Drain(); });
  return true;
}

bool StagedFile::TakeWorkerError() {
  const int error = workerError_.load();
  return error == 0 || Fail("Could not write", error);
}

bool StagedFile::Write(const char* data, std::size_t size) {
  if (written_ + size > expectedSize_) {
    error_ = "'" + name_ + "' is larger than its manifest says (" + std::to_string(expectedSize_) + " bytes)";
    return false;
  }
  if (!TakeWorkerError()) {
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    if (filling_ == nullptr && (filling_ = queue_.Acquire()) == nullptr) {
      return TakeWorkerError() && Fail("Could not write", ECANCELED);
    }
    const std::size_t take = std::min(size - done, queue_.BufferBytes() - filling_->size());
    filling_->insert(filling_->end(), data + done, data + done + take);
    done += take;
    if (filling_->size() == queue_.BufferBytes()) {
      queue_.Push(std::exchange(filling_, nullptr));
    }
  }
  written_ += size;
  return true;
}

void StagedFile::StopWorker() {
  if (filling_ != nullptr) {
    queue_.Push(std::exchange(filling_, nullptr));
  }
  queue_.Close();
  worker_.join();
}

bool StagedFile::Finish() {
  if (worker_.joinable()) {
    StopWorker();
  }
  if (!TakeWorkerError()) {
    return false;
  }
  // Data must be on the disk before the folder is renamed into the cache, or a crash could leave a
  // cached bundle of the right sizes but the wrong bytes: the transfer waits for the flusher first.
  flusher_.Close(std::exchange(fd_, -1), name_, true);
  return true;
}

void StagedFile::Drain() {
  std::uint64_t offset = 0;
  std::uint64_t flushAskedAt = 0;
  while (std::vector<char>* chunk = queue_.Pop()) {
    hash_.Update(chunk->data(), chunk->size());
    const bool written = WriteAll(chunk->data(), chunk->size());
    offset += chunk->size();
    queue_.Release(chunk);
    if (!written) {
      queue_.Abort(); // the producer sees the error at its next Write
      return;
    }
    if (offset - flushAskedAt >= kFlushWindow) {
      flusher_.Flush(fd_, name_);
      flushAskedAt = offset;
    }
  }
}

bool StagedFile::WriteAll(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = write_(fd_, data + done, size - done);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      workerError_.store(errno);
      return false;
    }
    if (count == 0) {
      workerError_.store(ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  return true;
}

} // namespace velmora::delivery
