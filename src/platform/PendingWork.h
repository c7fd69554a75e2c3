#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace velmora::platform {

// What an asynchronous operation costs on the device: nothing beyond a frame for local work, or the
// network's latency plus its bytes at the network's bandwidth. The bytes may become known only while the
// work runs (a download learns them from its manifest, an HTTP answer when it arrives).
struct WorkCost {
  bool network = false;
  std::optional<std::uint64_t> bytes; // network only; empty until known

  static WorkCost Local() { return {}; }
  static WorkCost Network(std::uint64_t bytes) { return {true, bytes}; }
  static WorkCost NetworkBytesLater() { return {true, std::nullopt}; }
};

// One asynchronous operation, begun on the main thread through MainThreadDispatcher::Begin. Its real
// work reports here from any thread; the dispatcher decides when the outcome reaches the main thread.
// Dropping the last handle without Complete ends the operation with no outcome.
class PendingWork {
public:
  virtual ~PendingWork() = default;
  // The bytes the operation moves, once known; later calls are ignored.
  virtual void SetBytes(std::uint64_t bytes) = 0;
  // The operation turned out to be local after all (a bundle already in the cache).
  virtual void SetLocal() = 0;
  // Real progress of the work, 0 to 1.
  virtual void Progress(float fraction) = 0;
  // The real outcome, run on the main thread; calls after the first are ignored.
  virtual void Complete(std::function<void()> outcome) = 0;
};

} // namespace velmora::platform
