/*
 * Callers append jobs to a queue and one thread takes them from the front, so a file's Close runs
 * after the flushes queued before it. Two counters, queued and done, let Wait know when its share
 * is finished. One condition variable serves both the thread and the waiters, which is why
 * notify_all is used.
 */
#include "platform/delivery/FileFlusher.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace velmora::delivery {

// The thread starts using the mutex and the queue at once, so thread_ must stay the last member
// declared.
FileFlusher::FileFlusher() : thread_([this] { Run(); }) {}

FileFlusher::~FileFlusher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void FileFlusher::Flush(int fd, const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    // A flush of it that has not started yet will cover these bytes too.
    if (std::any_of(jobs_.begin(), jobs_.end(), [fd](const Job& job) { return job.fd == fd; })) {
      return;
    }
    jobs_.push_back(Job{fd, name, true, false});
    ++queued_;
  }
  changed_.notify_all();
}

void FileFlusher::Close(int fd, const std::string& name, bool sync) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{fd, name, sync, true});
    ++queued_;
  }
  changed_.notify_all();
}

std::string FileFlusher::Wait() {
  std::unique_lock lock(mutex_);
  // Jobs queued after this point do not prolong the wait: with 5 queued and 3 done, it returns
  // after two more. The error is kept, so later calls report it again.
  const std::uint64_t target = queued_;
  changed_.wait(lock, [&] { return done_ >= target; });
  return error_;
}

void FileFlusher::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) {
      return; // stopping, with nothing left
    }
    const Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Released so callers can queue jobs during slow disk work, and because Do locks the same
    // mutex to record an error.
    lock.unlock();
    Do(job);
    lock.lock();
    ++done_;
    changed_.notify_all();
  }
}

void FileFlusher::Do(const Job& job) {
  int error = 0;
  if (job.sync && ::fdatasync(job.fd) != 0) {
    error = errno;
  }
  // A failed close counts only for a file that was to be synced, and does not replace an earlier
  // flush error.
  if (job.close && ::close(job.fd) != 0 && error == 0 && job.sync) {
    error = errno;
  }
  if (error != 0) {
    std::lock_guard lock(mutex_);
    if (error_.empty()) {
      error_ = "Could not write '" + job.name + "': " + std::strerror(error);
    }
  }
}

} // namespace velmora::delivery
