#pragma once

#include "platform/Network.h"

#include <atomic>

namespace velmora::sim {

// Reachability as the script sets it. Atomic: adapters ask from their worker threads.
class SimNetwork final : public platform::Network {
public:
  explicit SimNetwork(bool reachable) : reachable_(reachable) {}

  bool IsReachable() const override { return reachable_.load(); }
  void SetReachable(bool reachable) { reachable_.store(reachable); }

private:
  std::atomic<bool> reachable_{true};
};

} // namespace velmora::sim
