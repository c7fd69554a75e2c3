#pragma once

#include "platform/MainThreadDispatcher.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace velmora::platform {

// The main thread of a program without a frame loop (a command-line tool, a benchmark): it sleeps until
// work is posted and runs it, until the awaited result is there.
class WaitingDispatcher final : public MainThreadDispatcher {
public:
  void Post(std::function<void()> task) override;
  // Runs posted work until `done` holds; false when nothing arrived before the timeout.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(20));

private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

} // namespace velmora::platform
