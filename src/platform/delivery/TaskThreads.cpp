/*
 * Each task's thread marks its own list entry finished under mutex_; the next Run joins the marked
 * ones, and JoinAll takes the rest. Entries live in a std::list because a running thread holds a
 * reference to its own.
 */
#include "platform/delivery/TaskThreads.h"

#include <system_error>

namespace velmora::delivery {

bool TaskThreads::Run(std::function<void()> task) {
  std::list<Worker> done;
  std::lock_guard lock(mutex_);
  for (auto it = workers_.begin(); it != workers_.end();) {
    // Taken before the splice, which moves the entry into the other list.
    auto next = std::next(it);
    if (it->finished) {
      done.splice(done.end(), workers_, it);
    }
    it = next;
  }
  for (auto& worker : done) {
    worker.thread.join(); // already at its end, returns at once
  }
  auto& worker = workers_.emplace_back();
  try {
    worker.thread = std::thread([this, &worker, task = std::move(task)] {
      task();
      std::lock_guard finishedLock(mutex_);
      worker.finished = true;
    });
  } catch (const std::system_error&) {
    workers_.pop_back();
    return false;
  }
  return true;
}

void TaskThreads::JoinAll() {
  std::list<Worker> all;
  {
    // Joining happens outside the lock, as ending threads need it.
    std::lock_guard lock(mutex_);
    all.swap(workers_);
  }
  for (auto& worker : all) {
    if (worker.thread.joinable()) {
      worker.thread.join();
    }
  }
}

} // namespace velmora::delivery
