#pragma once

#include "platform/MainThreadDispatcher.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace velmora::testing {

// The test's thread plays the main thread: tasks posted from any thread wait in a queue until the test
// runs them, so every completion runs on the test's own thread and only when the test says so.
class QueueDispatcher final : public platform::MainThreadDispatcher {
public:
  void Post(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      ++posted_;
    }
    changed_.notify_all();
  }

  // Runs queued tasks until `done` holds or the time is up; returns done().
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      // Wakes now and then as well: `done` may turn true without any task (a server saw a request).
      const auto until = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
      if (!RunNext(until) && std::chrono::steady_clock::now() >= deadline)
        return done();
    }
    return true;
  }

  // Runs what arrives during `duration`.
  void RunFor(std::chrono::milliseconds duration) {
    RunUntil([] { return false; }, duration);
  }

  // Runs tasks until none arrives within `quiet`.
  void Drain(std::chrono::milliseconds quiet = std::chrono::milliseconds(50)) {
    while (RunNext(std::chrono::steady_clock::now() + quiet)) {
    }
  }

  // Runs what is queued now (and what those tasks post) without waiting; returns how many ran.
  std::size_t RunPending() {
    std::size_t ran = 0;
    while (RunNext(std::chrono::steady_clock::now()))
      ++ran;
    return ran;
  }

  // Waits, without running anything, until `count` tasks have been posted in total.
  bool WaitForPosted(std::size_t count, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return posted_ >= count; });
  }

  std::size_t Queued() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

  // The thread that made the dispatcher: the one tasks run on.
  std::thread::id MainThread() const { return main_; }

private:
  // Runs the next task, waiting for one until `until`; false when none came.
  bool RunNext(std::chrono::steady_clock::time_point until) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait_until(lock, until, [this] { return !tasks_.empty(); }))
        return false;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    return true;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  std::size_t posted_ = 0;
  std::thread::id main_ = std::this_thread::get_id();
};

} // namespace velmora::testing
