#pragma once

#include "platform/CloudServices.h"

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::sim {

// The cloud services of the simulated device: the dependency check answers what the device script says
// (Available, or UnavailableOther). The answer goes through the dispatcher when one is set, so it
// arrives at a later frame's completion step as on a phone; without one it is given at once.
class SimCloudServices final : public platform::CloudServices {
public:
  explicit SimCloudServices(bool available) : available_(available) {}

  void CheckAndFixDependencies(CheckCompletion done) override;

  void SetDispatcher(platform::MainThreadDispatcher* dispatcher) { dispatcher_ = dispatcher; }
  void SetAvailable(bool available) { available_ = available; }
  int CheckCount() const { return checks_; }

private:
  bool available_ = true;
  int checks_ = 0;
  platform::MainThreadDispatcher* dispatcher_ = nullptr;
};

} // namespace velmora::sim
