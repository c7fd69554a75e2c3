#pragma once

#include "engine/FrameClock.h"
#include "platform/MainThreadDispatcher.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {

// The device's network as virtual time charges it: a transfer of N bytes takes
// latency + N * 8 / (mbps * 10^6) seconds.
struct NetworkModel {
  double latencySeconds = 0.040;
  double megabitsPerSecond = 20.0;

  double Seconds(std::uint64_t bytes) const {
    return latencySeconds + static_cast<double>(bytes) * 8.0 / (megabitsPerSecond * 1e6);
  }
};

// How the dispatcher's clock runs. Wall time (the default, and the desktop window's): outcomes run in
// the first frame after the real work posted them. Virtual time (the scripted runner's): an operation's
// outcome runs in the first frame whose simulated time has reached its modelled end (at least the frame
// after it began), the frame waiting in wall time, up to `lateLimit`, for real work that is not done yet.
struct DispatchTiming {
  bool virtualTime = false;
  NetworkModel network;
  // Longer than every adapter's own time-out, so an adapter's limit ends a stuck operation, not this.
  std::chrono::milliseconds lateLimit{120000};
};

// The world's dispatcher: any thread posts, the frame's completion step (3) runs what was posted before
// it began, in posting order, then the operations due in this frame in the order of their modelled end,
// then of their start. Work posted while running waits for the next frame.
class MainThreadQueue final : public platform::MainThreadDispatcher {
public:
  explicit MainThreadQueue(const FrameClock& clock);
  ~MainThreadQueue() override;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Chosen once, before any operation begins.
  void SetTiming(DispatchTiming timing);
  const DispatchTiming& Timing() const;
  // Told once per operation that was still not done after the late limit (it then runs whenever it ends).
  void SetLateReport(std::function<void(const std::string&)> report);

  void Post(std::function<void()> task) override;
  std::shared_ptr<platform::PendingWork> Begin(platform::WorkCost cost,
                                               std::function<void(float)> progress = {}) override;

  // Runs what is due in the current frame; returns how many tasks and outcomes ran.
  std::size_t RunPending();
  // Nothing posted and no operation in flight.
  bool Empty() const;

  struct Core;

private:
  const FrameClock& clock_;
  std::shared_ptr<Core> core_;
};

} // namespace velmora::engine
