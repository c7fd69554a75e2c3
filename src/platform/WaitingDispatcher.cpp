/*
 * Queues posted tasks under a mutex and runs them one by one on the thread calling RunUntil, until
 * a condition holds or an empty queue outlasts the deadline.
 */
#include "platform/WaitingDispatcher.h"

namespace velmora::platform {

void WaitingDispatcher::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
}

bool WaitingDispatcher::RunUntil(const std::function<bool()>& done, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    std::unique_lock lock(mutex_);
    if (!ready_.wait_until(lock, deadline, [this] { return !tasks_.empty(); }))
      return false;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    // Unlocked first, so the task may itself call Post without deadlocking.
    lock.unlock();
    task();
  }
  return true;
}

} // namespace velmora::platform
