/*
 * Assembles the state snapshot as one JSON object from a table that pairs each top-level key with
 * a builder function. BuildSnapshot reduces the requested JSON pointers to top-level keys, makes
 * the given world current, runs the matching builders and then restores the previous world. Each
 * builder writes into the shared object; some are defined here, the rest call the functions in the
 * sections namespace. Manager lookups through FindInstance receive no world, so they run while the
 * requested one is current.
 */
#include "StateSnapshot.h"

#include "ElementLocator.h"
#include "SnapshotSections.h"
#include "core/ApplicationManager.h"
#include "core/CameraManager.h"
#include "engine/World.h"
#include "platform/sim/SimBrowser.h"
#include "platform/sim/SimCloudAuth.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimHaptics.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimPreferences.h"
#include "ui/ViewManager.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::runner {

namespace {

using nlohmann::json;

// The camera manager's idle countdown (it only runs down in the cloud-anchor mode), or null without one.
json IdleCountdown() {
  const CameraManager* cameras = CameraManager::FindInstance();
  if (!cameras)
    return nullptr;
  return {{"startCountdown", cameras->startCountdown},
          {"idleCountdownTime", cameras->idleCountdownTime},
          {"idleTimeoutTime", cameras->idleTimeoutTime}};
}

// The device's camera and microphone permissions by name, and the system dialog that is up (or null).
json Permissions(const sim::SimDevice& device) {
  json states = json::object();
  for (std::string_view name : {platform::CameraPermission, platform::MicrophonePermission})
    states[std::string(name)] = platform::ToString(device.Permissions().State(name));
  const std::optional<std::string> pending = device.Permissions().PendingRequest();
  return {{"states", std::move(states)}, {"dialog", pending ? json(*pending) : json(nullptr)}};
}

// Without an ApplicationManager the whole section is null, including the permissions and sign-in
// state that come from the device.
json AppSection(const sim::SimDevice& device) {
  const ApplicationManager* found = ApplicationManager::FindInstance();
  if (!found)
    return nullptr;
  const ApplicationManager& app = *found;
  // Held in a local because its two members are moved out below into separate keys, `permissions`
  // and `permission_dialog`.
  json permissions = Permissions(device);
  // `ar_session_enabled` is false both for a disabled session and for no session at all.
  return {
      {"state", ToString(app.CurrentAppState)},
      {"mode", ToString(app.CurrentAppMode)},
      {"select_mode", ToString(app.CurrentSelectMode)},
      {"global_edit_state", ToString(app.GlobalEditState)},
      {"CurrentBuildMode", ToString(app.CurrentBuildMode)},
      {"anchorLifetime", app.anchorLifetime},
      {"videoPath", sections::DeviceRelative(app.videoPath, device)},
      {"photoPath", sections::DeviceRelative(app.photoPath, device)},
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
      {"permissions", std::move(permissions["states"])},
      {"permission_dialog", std::move(permissions["dialog"])},
      {"idle_countdown", IdleCountdown()},
      {"signed_in", device.Auth().SignedIn()},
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
  // The visitor assigns the variant's actual alternative, so each preference keeps its own JSON
  // type instead of becoming text. `k = key` is an init-capture because C++17 lambdas cannot
  // capture a structured binding directly.
  for (const auto& [key, value] : device.Preferences().All())
    std::visit([&, k = key](const auto& v) { prefs[k] = v; }, value);
  return prefs;
}

} // namespace

namespace {

using SectionBuilder = std::function<void(engine::World&, const sim::SimDevice&, json&)>;

json Haptics(const sim::SimDevice& device) {
  json haptics = json::array();
  for (platform::HapticPattern pattern : device.Haptics().Played())
    haptics.push_back(platform::ToString(pattern));
  return haptics;
}

// Fills `views` and `elements` in one pass, so asking for either key yields both. Scene UI outside
// the views appears only in `elements`, under "Scene". Two live views with the same name are both
// listed in `views`, but the later one's elements replace the earlier one's.
void ViewsAndElements(engine::World& world, json& snapshot) {
  json views = json::array();
  json elements = json::object();
  for (const LiveView& view : LiveViews(world)) {
    views.push_back(view.name);
    elements[view.name] = DescribeElements(view.root);
  }
  elements["Scene"] = DescribeElements(SceneUIRoot(world));
  snapshot["views"] = std::move(views);
  snapshot["elements"] = std::move(elements);
}

// Every top-level key of the snapshot and how it is built, in the snapshot's order.
const std::vector<std::pair<std::string, SectionBuilder>>& Sections() {
  using W = engine::World;
  using D = sim::SimDevice;
  // Built once, on the first call; the lambdas capture nothing, so the same table serves any
  // world. A new section needs the same key in the pair and in its lambda, since the first is what
  // gets filtered and the second is what gets written. Table order is the order in which builders
  // run; nlohmann::json itself sorts object keys.
  static const std::vector<std::pair<std::string, SectionBuilder>> sections = {
      {"frame", [](W& w, const D&, json& s) { s["frame"] = w.Frame(); }},
      {"time", [](W& w, const D&, json& s) { s["time"] = w.Time(); }},
      {"app", [](W&, const D& d, json& s) { s["app"] = AppSection(d); }},
      {"view_manager", [](W&, const D&, json& s) { s["view_manager"] = ViewManagerSection(); }},
      {"views", [](W& w, const D&, json& s) { ViewsAndElements(w, s); }},
      {"elements", [](W& w, const D&, json& s) { ViewsAndElements(w, s); }},
      {"prefs", [](W&, const D& d, json& s) { s["prefs"] = PrefsSection(d); }},
      {"haptics", [](W&, const D& d, json& s) { s["haptics"] = Haptics(d); }},
      {"browser", [](W&, const D& d, json& s) { s["browser"] = d.Browser().Opened(); }},
      {"sounds", [](W& w, const D&, json& s) { s["sounds"] = sections::Sounds(w); }},
      {"audio", [](W& w, const D&, json& s) { s["audio"] = sections::Audio(w); }},
      {"analytics", [](W& w, const D&, json& s) { s["analytics"] = sections::Analytics(w); }},
      {"ar", [](W& w, const D&, json& s) { s["ar"] = sections::Ar(w); }},
      {"scan", [](W& w, const D&, json& s) { s["scan"] = sections::Scan(w); }},
      {"tutorial", [](W& w, const D&, json& s) { s["tutorial"] = sections::Tutorial(w); }},
      {"splash", [](W& w, const D&, json& s) { s["splash"] = sections::Splash(w); }},
      {"video_tutorial", [](W& w, const D&, json& s) { s["video_tutorial"] = sections::VideoTutorial(w); }},
      {"downloads", [](W& w, const D&, json& s) { s["downloads"] = sections::Downloads(w); }},
      {"events", [](W& w, const D&, json& s) { s["events"] = sections::Events(w); }},
      {"records", [](W& w, const D&, json& s) { s["records"] = sections::Records(w); }},
      {"browse", [](W& w, const D&, json& s) { s["browse"] = sections::Browse(w); }},
      {"capture", [](W& w, const D& d, json& s) { s["capture"] = sections::Capture(w, d); }},
      {"gallery", [](W&, const D& d, json& s) { s["gallery"] = sections::Gallery(d); }},
      {"shares", [](W&, const D& d, json& s) { s["shares"] = sections::Shares(d); }},
      {"cloud_anchors", [](W& w, const D&, json& s) { s["cloud_anchors"] = sections::CloudAnchors(w); }},
  };
  return sections;
}

// The top-level key a JSON pointer starts with ("/app/state": "app").
std::string FirstToken(const std::string& pointer) {
  // The pointer must not be empty, or substr(1) throws; BuildSnapshot checks this first. For
  // "/app/state" the second slash is at 4, so three characters are taken from 1: "app". Without a
  // second slash the rest of the string is taken.
  const std::size_t end = pointer.find('/', 1);
  std::string token = pointer.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  // Undoes JSON Pointer escapes, "~1" for a slash and "~0" for a tilde. The search resumes after
  // the replaced character so that a decoded tilde is not read as a new escape: "a~01b" becomes
  // "a~1b", not "a/b". A lone tilde at the end is kept.
  for (std::size_t at = token.find('~'); at != std::string::npos && at + 1 < token.size();
       at = token.find('~', at + 1))
    token.replace(at, 2, token[at + 1] == '1' ? "/" : "~");
  return token;
}

} // namespace

json BuildSnapshot(engine::World& world, const sim::SimDevice& device) {
  return BuildSnapshot(world, device, nullptr);
}

// Null `pointers` means every section, while an empty list gives an empty object. Entries without
// a leading slash and keys missing from the table add nothing. Sections are built whole:
// "/app/state" and "/app/mode" together build `app` once, with all its members.
json BuildSnapshot(engine::World& world, const sim::SimDevice& device,
                   const std::vector<std::string>* pointers) {
  std::set<std::string> wanted;
  if (pointers)
    for (const std::string& pointer : *pointers)
      if (!pointer.empty() && pointer.front() == '/')
        wanted.insert(FirstToken(pointer));
  // Read before MakeCurrent, which would otherwise hide which world to restore.
  engine::World* previous = engine::World::Current();
  world.MakeCurrent();
  json snapshot = json::object();
  // The contains check keeps ViewsAndElements from running again for `elements` after `views` has
  // already written both.
  for (const auto& [key, build] : Sections())
    if ((!pointers || wanted.count(key) > 0) && !snapshot.contains(key))
      build(world, device, snapshot);
  // With no earlier world to return to, the given one stays current.
  if (previous)
    previous->MakeCurrent();
  return snapshot;
}

} // namespace velmora::runner
