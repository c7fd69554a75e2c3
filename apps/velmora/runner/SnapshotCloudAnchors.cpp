/*
 * Builds the `cloud_anchors` part of the state snapshot from the stored anchor history, the
 * persistent-anchor controller and that controller's AR view manager. The history is read first
 * and reported even when the world has no controller; `mode` is then null and the remaining keys
 * are absent. With a controller, its pages, status rows, hosted poses and resolved scene objects
 * are copied into JSON. Small helpers give vectors, poses and anchor children the same shape
 * wherever they appear.
 */
#include "SnapshotSections.h"

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "ar/cloudanchor/ARViewManager.h"
#include "ar/cloudanchor/CloudAnchorHistory.h"
#include "ar/cloudanchor/CloudAnchorHistoryStore.h"
#include "ar/cloudanchor/Gca_Status.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "platform/Preferences.h"

namespace velmora::runner::sections {

namespace {

using nlohmann::json;

json Vec3(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

json PoseJson(const glm::vec3& position, const glm::quat& rotation) {
  return {{"position", Vec3(position)}, {"euler", Vec3(engine::EulerFromQuat(rotation))}};
}

// The stored history as it stands, read without the load's pruning so the snapshot changes nothing.
json History(engine::World& world) {
  json records = json::array();
  const platform::Preferences* prefs = world.Services().preferences.get();
  if (!prefs || !prefs->HasKey(CloudAnchorHistoryStore::kPreference))
    return records;
  std::string error;
  // The parse error is dropped: text that does not parse gives an empty array, just like a
  // preference that was never stored.
  const auto stored =
      CloudAnchorHistoryCollection::FromJson(prefs->GetString(CloudAnchorHistoryStore::kPreference), error);
  if (!stored)
    return records;
  for (const CloudAnchorHistory& record : stored->Collection)
    records.push_back({{"Name", record.Name}, {"Id", record.Id}, {"SerializedTime", record.SerializedTime}});
  return records;
}

json ActivePage(const PersistentCloudAnchorsController& controller) {
  // The order decides when several pages are active: with ResolveMenu and ARView both active the
  // result is "ResolveMenu". The literals decay to const char*, so the four pairs have one type,
  // as the braced list requires.
  for (const auto& [name, page] : {std::pair{"HomePage", controller.HomePage.Get()},
                                   std::pair{"ResolveMenu", controller.ResolveMenu.Get()},
                                   std::pair{"PrivacyPrompt", controller.PrivacyPrompt.Get()},
                                   std::pair{"ARView", controller.ARView.Get()}})
    if (page && page->ActiveInHierarchy())
      return name;
  return nullptr;
}

// The content under an anchor object: the monument or wall work and its world position.
json Content(const engine::SceneObject& anchor) {
  json content = json::array();
  for (const engine::SceneObject* child : anchor.Children()) {
    // A child marked for destruction can still be listed by its parent, so it is left out here.
    if (child->IsPendingDestroy())
      continue;
    const PlaceableModel* model = child->GetComponent<PlaceableModel>();
    const engine::Transform& transform = child->GetTransform();
    // A child with a PlaceableModel is named after its monument, any other by its object name. The
    // local values are relative to the anchor, so they show the placement apart from where the
    // anchor itself lies.
    content.push_back({{"name", model ? std::string(ToString(model->Monument)) : child->Name()},
                       {"position", Vec3(transform.Position())},
                       {"local_position", Vec3(transform.LocalPosition())},
                       {"local_euler", Vec3(transform.LocalEulerAngles())},
                       {"local_scale", Vec3(transform.LocalScale())}});
  }
  return content;
}

} // namespace

json CloudAnchors(engine::World& world) {
  PersistentCloudAnchorsController* controller = PersistentCloudAnchorsController::Find(world);
  json section = {{"history", History(world)}};
  if (!controller) {
    section["mode"] = nullptr;
    return section;
  }
  section["mode"] = ToString(controller->Mode);
  section["active"] = controller->Object().ActiveInHierarchy();
  section["page"] = ActivePage(*controller);
  json rows = json::array();
  for (const Gca_Status* row : controller->StatusRows())
    rows.push_back({{"exhibit", row->ExhibitName()}, {"label", row->Label()}, {"resloved", row->resloved}});
  section["rows"] = std::move(rows);
  json hosted = json::array();
  for (const auto& anchor : controller->HostedAnchors) {
    json entry = PoseJson(anchor.pose.position, anchor.pose.rotation);
    entry["id"] = anchor.id;
    entry["name"] = anchor.name;
    hosted.push_back(std::move(entry));
  }
  section["hosted"] = std::move(hosted);
  json resolved = json::object();
  for (const auto& [id, object] : controller->ResolvedAnchors) {
    // An entry whose reference yields no object is skipped, so `resolved` can hold fewer ids than
    // ResolvedAnchors.
    const engine::SceneObject* anchor = object.Get();
    if (!anchor)
      continue;
    json entry = PoseJson(anchor->GetTransform().Position(), anchor->GetTransform().Rotation());
    entry["content"] = Content(*anchor);
    resolved[id] = std::move(entry);
  }
  section["resolved"] = std::move(resolved);
  section["resolving_set"] = controller->ResolvingSet;
  const ARViewManager* view = controller->GetARViewManager();
  // Null means there is no view manager; one that is not processing still reports `running` as
  // false with its seconds.
  section["processing"] =
      view ? json{{"running", view->_isProcessing}, {"seconds", view->_processingTime}} : json(nullptr);
  section["instruction"] = view && view->InstructionText ? json(view->InstructionText->text) : json(nullptr);
  section["debug"] = view && view->DebugText ? json(view->DebugText->text) : json(nullptr);
  section["tracking_help"] =
      view && view->TrackingHelpText ? json(view->TrackingHelpText->text) : json(nullptr);
  return section;
}

} // namespace velmora::runner::sections
