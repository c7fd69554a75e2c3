/*
 * Queues tasks from any thread under a mutex and runs them on whichever thread calls RunUntil or
 * RunFor.
 */
#include "TestDispatcher.h"

#include <thread>

namespace velmora::cloud::test {

void TestDispatcher::Post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

bool TestDispatcher::RunPosted() {
  std::deque<std::function<void()>> tasks;
  {
    // The lock covers only the swap, so a running task may call Post without deadlock; what it
    // posts waits for the next round.
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
  }
  for (auto& task : tasks) {
    task();
  }
  return !tasks.empty();
}

bool TestDispatcher::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // zero timeout.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    if (!RunPosted()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

void TestDispatcher::RunFor(std::chrono::milliseconds duration) {
  RunUntil([] { return false; }, duration);
}

} // namespace velmora::cloud::test
