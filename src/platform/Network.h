#pragma once

namespace velmora::platform {

// Network reachability. May be asked from any thread.
class Network {
public:
  virtual ~Network() = default;

  // True when some network (any kind) is reachable.
  virtual bool IsReachable() const = 0;
};

} // namespace velmora::platform
