#pragma once

#include "platform/MainThreadDispatcher.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace velmora::http::testing {

// A main-thread dispatcher for tests: posted tasks wait in a queue until the test drains it, so every
// completion runs on the test's own thread and only when the test says so.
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

  // Runs queued tasks on the calling thread until `done` holds or the time is up; returns done().
  bool DrainUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        // Wakes now and then as well: `done` may turn true without any task (a server saw a request).
        const auto until =
            std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
        if (!changed_.wait_until(lock, until, [this] { return !tasks_.empty(); })) {
          if (std::chrono::steady_clock::now() >= deadline) {
            return done();
          }
          continue;
        }
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
    return true;
  }

  // Runs what is queued now (and what those tasks post) without waiting; returns how many ran.
  std::size_t RunPending() {
    std::size_t ran = 0;
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) {
          return ran;
        }
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
      ++ran;
    }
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

private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  std::size_t posted_ = 0;
};

} // namespace velmora::http::testing
