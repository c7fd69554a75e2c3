#pragma once

#include <functional>

namespace velmora::platform {

// Hands work from any thread to the application's main thread. Adapters post their completions here;
// the world runs them at one fixed point of the frame, in the order they were posted.
class MainThreadDispatcher {
public:
  virtual ~MainThreadDispatcher() = default;
  virtual void Post(std::function<void()> task) = 0;
};

} // namespace velmora::platform
