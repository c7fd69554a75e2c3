/*
 * Answers questions about the application's identity from strings fixed at construction, and
 * counts quit requests without ending anything itself.
 */
#pragma once

#include "platform/AppLifecycle.h"

#include <string>
#include <utility>

namespace velmora::sim {

// Records quit requests; the runner (through the world) ends the run.
class SimAppLifecycle final : public platform::AppLifecycle {
public:
  // The strings are taken by value and moved into the members. An empty `xrDevice`, the default,
  // means no headset is loaded.
  SimAppLifecycle(std::string version, std::string packageName, std::string platform = "Android",
                  std::string xrDevice = {})
      : version_(std::move(version)), packageName_(std::move(packageName)), platform_(std::move(platform)),
        xrDevice_(std::move(xrDevice)) {}

  std::string Version() const override { return version_; }
  std::string PackageName() const override { return packageName_; }
  std::string Platform() const override { return platform_; }
  std::string XrDevice() const override { return xrDevice_; }
  // Counts instead of setting a flag: after two calls QuitRequests gives 2 and QuitRequested is
  // true, and nothing here resets it.
  void Quit() override { ++quitRequests_; }
  bool QuitRequested() const override { return quitRequests_ > 0; }

  int QuitRequests() const { return quitRequests_; }

private:
  std::string version_;
  std::string packageName_;
  std::string platform_;
  std::string xrDevice_;
  int quitRequests_ = 0;
};

} // namespace velmora::sim
