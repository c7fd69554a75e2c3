#pragma once

#include "platform/MainThreadDispatcher.h"

#include <functional>
#include <mutex>
#include <vector>

namespace velmora::engine {

// The world's dispatcher: any thread posts, the frame's completion step runs what was posted before it
// began, in posting order. Work posted while running waits for the next frame.
class MainThreadQueue final : public platform::MainThreadDispatcher {
public:
  void Post(std::function<void()> task) override;
  // Runs the queued tasks; returns how many ran.
  std::size_t RunPending();
  bool Empty() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

} // namespace velmora::engine
