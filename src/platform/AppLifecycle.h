#pragma once

#include <string>

namespace velmora::platform {

// The installed application: its identity and the request to end it.
class AppLifecycle {
public:
  virtual ~AppLifecycle() = default;

  virtual std::string Version() const = 0;     // e.g. "1.0.0"
  virtual std::string PackageName() const = 0; // e.g. "com.velmora.app"
  virtual std::string Platform() const = 0;    // the platform it runs on, e.g. "Android"
  virtual std::string XrDevice() const = 0;    // the loaded head-mounted XR device, empty when none
  // Asks the platform to end the application. The world sees it through QuitRequested, runs the quit
  // notifications and stops.
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
};

} // namespace velmora::platform
