#include "platform/sim/SimCloudServices.h"

#include "platform/MainThreadDispatcher.h"

namespace velmora::sim {

void SimCloudServices::CheckAndFixDependencies(CheckCompletion done) {
  ++checks_;
  if (!done)
    return;
  const auto status =
      available_ ? platform::DependencyStatus::Available : platform::DependencyStatus::UnavailableOther;
  // The check asks the cloud: one round trip on the device's network.
  if (dispatcher_)
    dispatcher_->Begin(platform::WorkCost::Network(0))->Complete([done = std::move(done), status] {
      done(status);
    });
  else
    done(status);
}

} // namespace velmora::sim
