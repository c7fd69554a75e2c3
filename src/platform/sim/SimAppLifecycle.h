#pragma once

#include "platform/AppLifecycle.h"

namespace velmora::sim {

// Records quit requests; the runner (through the world) ends the run.
class SimAppLifecycle final : public platform::AppLifecycle {
public:
  SimAppLifecycle(std::string version, std::string packageName)
      : version_(std::move(version)), packageName_(std::move(packageName)) {}

  std::string Version() const override { return version_; }
  std::string PackageName() const override { return packageName_; }
  void Quit() override { ++quitRequests_; }
  bool QuitRequested() const override { return quitRequests_ > 0; }

  int QuitRequests() const { return quitRequests_; }

private:
  std::string version_;
  std::string packageName_;
  int quitRequests_ = 0;
};

} // namespace velmora::sim
