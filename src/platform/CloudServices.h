#pragma once

#include <functional>
#include <string_view>

namespace velmora::platform {

// The answer of the cloud services' dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,       // a service the cloud libraries need is switched off on the device
  UnavailableInvalid,        // the installed services are not valid
  UnavailableMissing,        // a needed service is not installed
  UnavailableUpdateRequired, // a needed service is too old
  UnavailableOther,
};

inline std::string_view ToString(DependencyStatus status) {
  switch (status) {
  case DependencyStatus::Available: return "Available";
  case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
  case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
  case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
  case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
  case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

// The cloud services' entry point: the dependency check that has to pass before any cloud service
// (analytics, database, file store) is used.
class CloudServices {
public:
  using CheckCompletion = std::function<void(DependencyStatus)>;

  virtual ~CloudServices() = default;

  // Verifies, and where it can repairs, what the cloud libraries need on the device. Returns at once;
  // `done` runs exactly once, on the main thread.
  virtual void CheckAndFixDependencies(CheckCompletion done) = 0;
};

} // namespace velmora::platform
