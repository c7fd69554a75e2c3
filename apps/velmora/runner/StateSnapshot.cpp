#include "StateSnapshot.h"

#include "ElementLocator.h"
#include "SnapshotSections.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "platform/sim/SimBrowser.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimHaptics.h"
#include "platform/sim/SimPreferences.h"
#include "ui/ViewManager.h"

#include <variant>

namespace velmora::runner {

namespace {

using nlohmann::json;

json AppSection() {
  const ApplicationManager* found = ApplicationManager::FindInstance();
  if (!found)
    return nullptr;
  const ApplicationManager& app = *found;
  return {
      {"state", ToString(app.CurrentAppState)},
      {"mode", ToString(app.CurrentAppMode)},
      {"select_mode", ToString(app.CurrentSelectMode)},
      {"global_edit_state", ToString(app.GlobalEditState)},
      {"CurrentBuildMode", ToString(app.CurrentBuildMode)},
      {"anchorLifetime", app.anchorLifetime},
      {"videoPath", app.videoPath},
      {"photoPath", app.photoPath},
      {"isDoneTakingScreenshot", app.isDoneTakingScreenshot},
      {"isDebug", app.isDebug},
      {"requestedCameraPermissions", app.requestedCameraPermissions},
      {"_debugTapCount", app._debugTapCount},
      {"isOpenAppPromotedShown", app.isOpenAppPromotedShown},
      {"shouldShowOnBoardPrompt", app.shouldShowOnBoardPrompt},
      {"LostFocusDuringEditMode", app.LostFocusDuringEditMode},
      {"LostFocusDuringScanMode", app.LostFocusDuringScanMode},
      {"LostFocusDuringMicSettings", app.LostFocusDuringMicSettings},
      {"ar_session_enabled", app.arSession && app.arSession->Enabled()},
  };
}

json ViewManagerSection() {
  const ViewManager* found = ViewManager::FindInstance();
  if (!found)
    return nullptr;
  const ViewManager& views = *found;
  return {
      {"IsRecordButtonAssociatedWithHomeView", views.IsRecordButtonAssociatedWithHomeView},
      {"IsVisualEditorEnabled", views.IsVisualEditorEnabled},
      {"IsClearARSpaceAvailable", views.IsClearARSpaceAvailable},
      {"HasUserPlayedNarration", views.HasUserPlayedNarration},
      {"modalState", ToString(views.modalState)},
  };
}

json PrefsSection(const sim::SimDevice& device) {
  json prefs = json::object();
  for (const auto& [key, value] : device.Preferences().All())
    std::visit([&, k = key](const auto& v) { prefs[k] = v; }, value);
  return prefs;
}

} // namespace

json BuildSnapshot(engine::World& world, const sim::SimDevice& device) {
  engine::World* previous = engine::World::Current();
  world.MakeCurrent();
  json snapshot;
  snapshot["frame"] = world.Frame();
  snapshot["time"] = world.Time();
  snapshot["app"] = AppSection();
  snapshot["view_manager"] = ViewManagerSection();
  json views = json::array();
  json elements = json::object();
  for (const LiveView& view : LiveViews(world)) {
    views.push_back(view.name);
    elements[view.name] = DescribeElements(view.root);
  }
  elements["Scene"] = DescribeElements(SceneUiRoot(world));
  snapshot["views"] = std::move(views);
  snapshot["elements"] = std::move(elements);
  snapshot["prefs"] = PrefsSection(device);
  json haptics = json::array();
  for (platform::HapticPattern pattern : device.Haptics().Played())
    haptics.push_back(platform::ToString(pattern));
  snapshot["haptics"] = std::move(haptics);
  snapshot["browser"] = device.Browser().Opened();
  snapshot["sounds"] = sections::Sounds(world);
  snapshot["audio"] = sections::Audio(world);
  snapshot["analytics"] = sections::Analytics(world);
  snapshot["ar"] = sections::Ar(world);
  snapshot["tutorial"] = sections::Tutorial(world);
  snapshot["downloads"] = sections::Downloads(world);
  snapshot["events"] = sections::Events(world);
  snapshot["records"] = sections::Records(world);
  snapshot["capture"] = sections::Capture(world, device);
  snapshot["gallery"] = sections::Gallery(device);
  snapshot["shares"] = sections::Shares(device);
  if (previous)
    previous->MakeCurrent();
  return snapshot;
}

} // namespace velmora::runner
