#pragma once

#include "platform/Haptics.h"

#include <string_view>

namespace velmora::platform {
class Log;
class Preferences;
class Permissions;
class AppLifecycle;
} // namespace velmora::platform

// The current world's device services as the application reaches them. A service the device lacks is
// skipped by the helpers that can skip it.
namespace velmora::app {

platform::Log& Log();
platform::Preferences& Prefs();
platform::Permissions* Permissions();
platform::AppLifecycle* Lifecycle();

// A persisted yes/no flag: true only when the key exists and holds 1.
bool PrefFlag(std::string_view key);
void Haptic(platform::HapticPattern pattern);

} // namespace velmora::app
