#pragma once

#include <string>

namespace velmora::platform {

// A request to the system to open one of its screens.
struct Intent {
  std::string action;   // e.g. "android.settings.APPLICATION_DETAILS_SETTINGS"
  std::string data;     // an address, e.g. "package:com.example.app"
  std::string category; // e.g. "android.intent.category.DEFAULT"
  int flags = 0;        // e.g. 268435456 (a new task)
};

// The bridge to the system's own screens (the application-details page where permissions are granted).
// The application loses focus while such a screen is shown.
class SystemSettings {
public:
  virtual ~SystemSettings() = default;

  virtual void StartActivity(const Intent& intent) = 0;
};

} // namespace velmora::platform
