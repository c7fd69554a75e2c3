/*
 * Passes tasks from posting threads to one worker through a deque guarded by mutex_; the worker
 * leaves its loop only when stopping_ is set and the deque is empty.
 */
#include "platform/cloud/WorkQueue.h"

#include <utility>

namespace velmora::cloud {

WorkQueue::WorkQueue() : thread_([this] { Run(); }) {}

WorkQueue::~WorkQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WorkQueue::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkQueue::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) {
      return; // stopping and drained
    }
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    // Released while the task runs, so that Post() does not wait for it and a task can itself
    // post.
    lock.unlock();
    task();
    lock.lock();
  }
}

} // namespace velmora::cloud
