#pragma once

#include "platform/PendingWork.h"

#include <functional>
#include <memory>

namespace velmora::platform {

// Hands work from any thread to the application's main thread. Adapters post their completions here;
// the world runs them at one fixed point of the frame.
//
// Post hands over a task as it is: it runs at the next such point. Begin starts an operation that has a
// cost (PendingWork): when its outcome runs is the dispatcher's clock's affair, wall time or virtual
// time, so adapters state what their work costs and nothing about how time passes. Begin is called on the
// main thread, when the operation starts; its optional progress callback runs on the main thread.
class MainThreadDispatcher {
public:
  virtual ~MainThreadDispatcher() = default;
  virtual void Post(std::function<void()> task) = 0;
  // The default runs in wall time: progress and the outcome are posted as the work reports them.
  virtual std::shared_ptr<PendingWork> Begin(WorkCost cost, std::function<void(float)> progress = {});
};

} // namespace velmora::platform
