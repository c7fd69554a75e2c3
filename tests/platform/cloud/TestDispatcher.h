#pragma once

#include "platform/MainThreadDispatcher.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

namespace velmora::cloud::test {

// Stands in for the main thread: collects posted work from any thread and runs it on the test's thread.
class TestDispatcher final : public platform::MainThreadDispatcher {
public:
  void Post(std::function<void()> task) override;

  // Runs posted tasks until done() holds or the time is up; returns done().
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
  void RunFor(std::chrono::milliseconds duration);

private:
  bool RunPosted();

  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

} // namespace velmora::cloud::test
