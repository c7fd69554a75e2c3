/*
 * Builds an Android intent for the application's details page and hands it to the system settings
 * service of the current world, which must exist when this is called.
 */
#include "ui/ApplicationDetailsSettings.h"

#include "core/AppServices.h"
#include "engine/World.h"
#include "platform/AppLifecycle.h"
#include "platform/Log.h"
#include "platform/SystemSettings.h"

#include <exception>
#include <string>

namespace velmora::shell {

namespace {
// Android's FLAG_ACTIVITY_NEW_TASK, 0x10000000 in hexadecimal.
constexpr int kFlagActivityNewTask = 268435456;
}

void OpenApplicationDetailsSettings() {
  platform::Services& services = engine::World::Current()->Services();
  // Both services are needed, since the lifecycle supplies the package name; without either the
  // call does nothing.
  if (!services.systemSettings || !services.lifecycle)
    return;
  platform::Intent intent;
  intent.action = "android.settings.APPLICATION_DETAILS_SETTINGS";
  // The page is chosen by a package URI, such as "package:com.example.app".
  intent.data = "package:" + services.lifecycle->PackageName();
  intent.category = "android.intent.category.DEFAULT";
  intent.flags = kFlagActivityNewTask;
  try {
    // A failure is logged and goes no further, so the click that led here ends normally.
    services.systemSettings->StartActivity(intent);
  } catch (const std::exception& e) {
    app::Log().Error(std::string("Could not open the application settings: ") + e.what());
  }
}

} // namespace velmora::shell
