/*
 * Drives the installer's cycle of hosting and resolving through a switch on the controller's mode
 * in OnFrame. Hosting waits for an attached anchor, measures the mapping quality and sends a host
 * request; success moves to Adjusting, and a delayed routine then enters Resolving. There the ids
 * of the controller's ResolvingSet are requested, a success creates an anchor object for the
 * content manager to fill, and another delayed routine returns to Hosting. The flags
 * hostingRequested_ and pendingResolves_ keep a running request from being repeated. OnReset
 * clears them but leaves routines running, so callers that abandon the cycle stop those
 * separately.
 */
#include "ar/cloudanchor/ARViewManager.h"

#include "ar/ARContentManager.h"
#include "ar/ImageAnchor.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/cloudanchor/CloudAnchorGuidance.h"
#include "ar/cloudanchor/Gca_Status.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ar/ARAnchor.h"
#include "engine/ar/ARAnchorManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/ARProvider.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "ui/ViewManager.h"

#include <vector>

namespace velmora {

namespace {

using Mode = PersistentCloudAnchorsController::ApplicationMode;

constexpr const char* kScanMarker = "Scan Marker to place Anchor";
constexpr const char* kPreparing = "Preparing for Hosting...Ready for scanning";
constexpr const char* kWaitingForQuality =
    "Waiting for sufficient mapping quaility... To save this location, walk around the object to capture it "
    "from different angles";
constexpr const char* kLookAtLocation = "Look at the location you expect to see the AR experience appear.";
constexpr const char* kResolved =
    "Scan successful. Point camera to scan next artwork or Save and Exit to return to Velmora app.";
constexpr const char* kFinished = "Set-up saved. Tap a monument to learn about it.";

// Used for the log line of a resolve round: the ids "a1" and "b2" give "a1,b2", and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids)
    text += (text.empty() ? "" : ",") + id;
  return text;
}

// Appends the service's answer when there is one: a response of "X" turns "Failed to host a Cloud
// Anchor" into "Failed to host a Cloud Anchor with error X.", while an empty response leaves the
// text untouched.
std::string WithResponse(const std::string& text, const platform::CloudAnchorResult& result) {
  return result.response.empty() ? text : text + " with error " + result.response + ".";
}

} // namespace

// Views already queued for destruction are passed over, so a caller never hands an anchor to a
// view that is about to go; callers must handle nullptr.
ARViewManager* ARViewManager::FindLive(engine::World& world) {
  for (ARViewManager* view : world.FindObjectsOfType<ARViewManager>(true))
    if (!view->Object().IsPendingDestroy())
      return view;
  return nullptr;
}

// Binds the widgets by name and wires the buttons. Save and exit and reset do not act directly but
// open a yes/no modal first, whereas saving an adjustment takes effect at once.
void ARViewManager::OnCreated() {
  ViewController::OnCreated();
  InstructionText = Bind<engine::Text>("InstructionText");
  DebugText = Bind<engine::Text>("DebugText");
  TrackingHelpText = Bind<engine::Text>("TrackingHelpText");
  QualityText = Bind<engine::Text>("QualityText");
  NamePanel = Element("NamePanel");
  NameField = Bind<engine::InputField>("NameField");
  AdjustPanel = Element("AdjustPanel");
  SaveButtons = Element("SaveButtons");
  BindButton("SaveButton", [this] { OnSaveMonumentDataButtonClicked(); });
  BindButton("SaveExitButton", [this] { OpenModal(YesNoModalViewController::ModalState::SaveExitGCA); });
  BindButton("ResetButton", [this] { OpenModal(YesNoModalViewController::ModalState::ResetGCA); });
  BindButton("RotateLeftButton", [this] { RotateAdjustingContent(-kRotateStepDegrees); });
  BindButton("RotateRightButton", [this] { RotateAdjustingContent(kRotateStepDegrees); });
  BindButton("ScaleUpButton", [this] { ScaleAdjustingContent(kScaleStep); });
  // Shrinking divides by the same step that growing multiplies by, so one press of each brings the
  // content back to its size, apart from rounding: 1.0 becomes 1.1 and then 1.0 again.
  BindButton("ScaleDownButton", [this] { ScaleAdjustingContent(1.0f / kScaleStep); });
  BindButton("StatusButton", [this] {
    if (PersistentCloudAnchorsController* controller = Controller())
      controller->SwitchToResolveMenu();
  });
}

// Restarts the 3 s start-up wait and lets a fatal error be shown again. The mode moves to Hosting
// from Ready alone, so re-enabling the view in the middle of Resolving or Adjusting does not throw
// that step away.
void ARViewManager::OnEnabled() {
  _startUpTime = 0.0;
  fatalShown_ = false;
  if (PersistentCloudAnchorsController* controller = Controller();
      controller && controller->Mode == Mode::Ready)
    controller->Mode = Mode::Hosting;
}

// The content manager may be absent when the view is disabled, hence the lookup with a null check.
// The clean-up drops the anchor being hosted and the marker data behind it, not the anchors
// already resolved.
void ARViewManager::OnDisabled() {
  if (ARContentManager* content = ARContentManager::FindInstance())
    content->CleanUpGCA_ARView();
}

// Looked up on each call and not cached, so code that runs after a wait or in a service callback
// sees whether the controller still exists.
PersistentCloudAnchorsController* ARViewManager::Controller() const {
  return PersistentCloudAnchorsController::Find(GetWorld());
}

platform::CloudAnchors* ARViewManager::Service() const { return GetWorld().Services().cloudAnchors.get(); }

void ARViewManager::SetInstruction(const std::string& text) {
  if (InstructionText)
    InstructionText->text = text;
}

void ARViewManager::SetDebug(const std::string& text) {
  if (DebugText)
    DebugText->text = text;
}

// The state is set before the modal is loaded, so the modal finds its question already chosen.
void ARViewManager::OpenModal(YesNoModalViewController::ModalState state) {
  ViewManager& views = ViewManager::instance();
  views.SetModalState(state);
  views.LoadYesNoModal();
}

// --- every frame

void ARViewManager::OnFrame() {
  _startUpTime += GetWorld().DeltaTime();
  const platform::ARProvider* ar = GetWorld().Services().ar.get();
  // A failed session ends the frame here: neither the processing timer nor the mode handlers run
  // while it lasts.
  if (ar && ar->SessionFailed()) {
    ShowFatalError();
    return;
  }
  UpdateTrackingHelp();
  UpdateProcessingTimer();
  PersistentCloudAnchorsController* controller = Controller();
  // For the first 3 s after enabling, the mode is not acted on; the session check, tracking help
  // and processing timer above run regardless.
  if (!controller || !IsStartUpDone())
    return;
  // Adjusting, Ready and Learn fall to the default branch, so the last instruction stays on screen
  // and no request starts while a routine or the user decides what comes next.
  switch (controller->Mode) {
  case Mode::Hosting: UpdateHosting(); break;
  case Mode::Resolving: UpdateResolving(); break;
  case Mode::Cancelled: SetInstruction("GCA Process Cancelled"); break;
  default: break;
  }
}

// OnFrame calls this on every frame of a failed session; fatalShown_ lets the message, the log
// entry and the switch to the home page happen once per enabling of the view.
void ARViewManager::ShowFatalError() {
  if (fatalShown_)
    return;
  fatalShown_ = true;
  const std::string message =
      "The AR session stopped with a fatal error (SessionFailed). Please start the app again.";
  app::Log().Error(message);
  SetInstruction(message);
  if (TrackingHelpText)
    TrackingHelpText->text = message;
  StopProcessingTimer();
  if (PersistentCloudAnchorsController* controller = Controller())
    controller->SwitchToHomePage();
}

// The help object is hidden whenever there is nothing to say, which covers the start-up wait, a
// missing AR provider and a tracking state without guidance.
void ARViewManager::UpdateTrackingHelp() {
  if (!TrackingHelpText)
    return;
  const platform::ARProvider* ar = GetWorld().Services().ar.get();
  const std::string help =
      ar && IsStartUpDone() ? CloudAnchorGuidance::ForTracking(ar->CameraNotTrackingReason()) : std::string();
  TrackingHelpText->text = help;
  TrackingHelpText->Object().SetActive(!help.empty());
}

// Runs each frame in Hosting and has three stages: no anchor yet, so ask for a marker; anchor
// present but poorly mapped, so guide the camera; mapped well enough, so send the host request.
// AddCloudAnchorFromDetectedImage moves it from the first stage to the second.
void ARViewManager::UpdateHosting() {
  ARContentManager& content = ARContentManager::instance();
  if (!_anchor) {
    SetInstruction(kScanMarker);
    SetDebug(kPreparing);
    // A plane under the screen centre: show the planes, so the installer sees the surfaces found.
    const platform::Screen* screen = GetWorld().Services().screen.get();
    // The ray starts at the middle of the screen, for example (540, 1200) on a screen of 1080 by
    // 2400, and a hit must lie inside a plane's polygon to count.
    std::vector<engine::ARRaycastHit> hits;
    if (screen && content.RaycastManager && content.RaycastManager->Enabled() &&
        content.RaycastManager->Raycast(glm::vec2(screen->Width(), screen->Height()) * 0.5f, hits,
                                        engine::TrackableType::PlaneWithinPolygon))
      content.ToggleAllARPlanes(true);
    return;
  }
  // Keeps a second request from going out while the first is still unanswered; OnHosted and
  // OnReset clear the flag.
  if (hostingRequested_)
    return;
  platform::CloudAnchors* service = Service();
  const platform::ARProvider* ar = GetWorld().Services().ar.get();
  if (!service || !ar)
    return;
  const engine::Pose camera = ar->CameraPose();
  const glm::vec3 place = _anchor->GetTransform().Position();
  // The quality is estimated for the current camera pose against the anchor's place, so it changes
  // as the installer walks around.
  const platform::FeatureMapQuality quality = service->EstimateFeatureMapQualityForHosting(camera, place);
  if (QualityText)
    QualityText->text = quality == platform::FeatureMapQuality::Insufficient ? "Mapping quality: insufficient"
                        : quality == platform::FeatureMapQuality::Sufficient ? "Mapping quality: sufficient"
                                                                             : "Mapping quality: good";
  // Sufficient is already enough to host; waiting for good is not required. Below that, the
  // instruction is recomputed every frame from the camera and anchor positions.
  if (quality == platform::FeatureMapQuality::Insufficient) {
    SetInstruction(CloudAnchorGuidance::ForCamera(camera.position, place));
    return;
  }
  app::Log().Info("Mapping quality has reached sufficient threshold, creating Cloud Anchor.");
  SetInstruction("Processing...");
  StartProcessingTimer();
  // Set before the request is made, so an answer delivered inside the call would clear the flag
  // and not be overwritten afterwards.
  hostingRequested_ = true;
  // Copied for the callback, so the answer is recorded under the exhibit it was requested for,
  // whatever the members hold by then.
  const Monuments monument = hostingMonument_;
  const VerticalWallAnimation animation = hostingAnimation_;
  const engine::Pose pose{place, _anchor->GetTransform().Rotation()};
  const bool accepted =
      service->HostCloudAnchor(pose, ApplicationManager::instance().anchorLifetime,
                               [this, monument, animation](const platform::CloudAnchorResult& result) {
                                 OnHosted(result, monument, animation);
                               });
  // A refused request goes through OnHosted as well, with a default result, so the timer and the
  // request flag are handled in the same place as for an answer from the service.
  if (!accepted) {
    SetDebug("Failed to create a Cloud Anchor.");
    platform::CloudAnchorResult refused;
    OnHosted(refused, monument, animation);
  }
}

// Takes the answer to a host request. Success records the anchor, announces it, saves it to the
// history and schedules the resolve that shows the content in place.
void ARViewManager::OnHosted(const platform::CloudAnchorResult& result, Monuments monument,
                             VerticalWallAnimation animation) {
  StopProcessingTimer();
  hostingRequested_ = false;
  PersistentCloudAnchorsController* controller = Controller();
  // On failure the mode and the anchor are left as they are. With the request flag cleared,
  // UpdateHosting measures the quality again on a later frame and may send a new request.
  if (result.state != platform::CloudAnchorState::Success || !controller) {
    SetInstruction("Host failed.");
    SetDebug(WithResponse("Failed to host a Cloud Anchor", result));
    app::Log().Info(WithResponse("Failed to host a Cloud Anchor", result));
    if (SaveButtons)
      SaveButtons->SetActive(true);
    return;
  }
  app::Log().Info("Succeed to host the Cloud Anchor: " + result.cloudAnchorId + ".");
  // A wall animation takes precedence over a monument for the name. The history keeps this name,
  // and GetMonumentFromCloudAnchor later parses it back into a monument.
  const std::string name(animation != VerticalWallAnimation::None ? ToString(animation) : ToString(monument));
  // The anchor object can be gone by the time the answer comes, in which case a default pose is
  // recorded.
  const engine::Pose pose =
      _anchor ? engine::Pose{_anchor->GetTransform().Position(), _anchor->GetTransform().Rotation()}
              : engine::Pose{};
  controller->HostedAnchors.push_back({result.cloudAnchorId, name, pose});
  SetInstruction("Hosting Complete");
  if (NameField)
    NameField->SetText(name);
  // The third argument is false here because the anchor is hosted but its content is not placed
  // yet; the placement after resolving sends the same event with true.
  ARContentManager::instance().OnGCAContentPlaced.Invoke(monument, animation, false, true);
  CloudAnchorHistory record{name, result.cloudAnchorId, ""};
  record.SerializedTime = CloudAnchorHistory::SerializeTime(controller->NowUtc());
  controller->SaveCloudAnchorHistory(record);
  SetDebug("Saved Cloud Anchor:\n" + name + " " + result.cloudAnchorId + ".");
  if (NamePanel)
    NamePanel->SetActive(false);
  // Leaving Hosting stops UpdateHosting from hosting the same anchor again during the 2 s before
  // the resolve starts.
  controller->Mode = Mode::Adjusting;
  AdjustAnchorScaleAndRotation(result.cloudAnchorId, monument, animation);
}

// Registers what belongs to the id so that OnResolved can look it up. With neither an animation
// nor a monument nothing is registered, and the anchor would resolve without content.
void ARViewManager::AdjustAnchorScaleAndRotation(const std::string& id, Monuments monument,
                                                 VerticalWallAnimation animation) {
  ARContentManager& content = ARContentManager::instance();
  if (animation != VerticalWallAnimation::None)
    content._cloudAnchoredAnimationsToSpawn[id] = animation;
  else if (monument != Monuments::None)
    content._cloudAnchoredMonumentToSpawn[id] = monument;
  _adjustingCloudAnchorId = id;
  StartRoutine(WaitAndSwitchToResolve(id, monument, animation));
}

// Asks for the ids of ResolvingSet that are neither pending nor resolved. With a set of A, B and
// C, A resolved and B pending, the request covers C alone.
void ARViewManager::UpdateResolving() {
  PersistentCloudAnchorsController* controller = Controller();
  platform::CloudAnchors* service = Service();
  if (!controller || !service)
    return;
  std::vector<std::string> asked;
  for (const std::string& id : controller->ResolvingSet)
    if (!pendingResolves_.contains(id) && !controller->ResolvedAnchors.contains(id))
      asked.push_back(id);
  // Until the answers come; a success then says so for the 2 s before hosting resumes.
  if (!asked.empty() || !pendingResolves_.empty())
    SetInstruction(kLookAtLocation);
  // With nothing left to ask or wait for, hosting resumes after the delay. This branch is reached
  // on every frame of that delay, and switchingToHost_ keeps it from starting another routine each
  // time.
  if (asked.empty()) {
    // Everything asked for stands already (a saved adjustment re-resolves what is live): back to hosting.
    if (pendingResolves_.empty() && !switchingToHost_)
      StartRoutine(WaitAndSwitchToHost());
    return;
  }
  app::Log().Info("Attempting to resolve " + std::to_string(asked.size()) +
                  " Cloud Anchor(s): " + Joined(asked));
  for (const std::string& id : asked) {
    if (!service->ResolveCloudAnchor(
            id, [this](const platform::CloudAnchorResult& result) { OnResolved(result); })) {
      // A refused id is not marked as pending, so it is asked for again on the next frame in
      // Resolving.
      app::Log().Info("Faild to resolve Cloud Anchor " + id);
      continue;
    }
    pendingResolves_.insert(id);
    // Starting the timer sets it back to zero, so with several ids the 30 s count from the last
    // accepted request.
    StartProcessingTimer();
  }
}

// Takes the answer for one id. The timer runs on until the last pending id has been answered.
void ARViewManager::OnResolved(const platform::CloudAnchorResult& result) {
  pendingResolves_.erase(result.cloudAnchorId);
  if (pendingResolves_.empty())
    StopProcessingTimer();
  PersistentCloudAnchorsController* controller = Controller();
  // After a failure the id is neither pending nor resolved, so UpdateResolving requests it again
  // while the mode stays Resolving.
  if (result.state != platform::CloudAnchorState::Success || !controller) {
    SetInstruction("Resolve failed.");
    SetDebug(WithResponse("Failed to resolve Cloud Anchor: " + result.cloudAnchorId, result));
    if (SaveButtons)
      SaveButtons->SetActive(true);
    return;
  }
  app::Log().Info("Succeed to resolve the Cloud Anchor: " + result.cloudAnchorId);
  engine::SceneObject& anchor = GetWorld().CreateObject("Cloud Anchor " + result.cloudAnchorId);
  anchor.GetTransform().SetPositionAndRotation(result.pose.position, result.pose.rotation);
  // This entry marks the id as done for UpdateResolving and is also where AdjustingContent finds
  // the anchor. The content placed below becomes a child of this object.
  controller->ResolvedAnchors[result.cloudAnchorId] = &anchor;
  SetInstruction(kResolved);
  ARContentManager& content = ARContentManager::instance();
  // A monument that already stands is not placed a second time. A saved adjustment for this id is
  // read from the preferences and passed on, so the content returns with the rotation and size the
  // installer chose.
  if (const auto it = content._cloudAnchoredMonumentToSpawn.find(result.cloudAnchorId);
      it != content._cloudAnchoredMonumentToSpawn.end() &&
      !content._spawnedCloudAnchoredMonuments.contains(it->second))
    content.PlaceCloudAnchoredMonument(it->second, anchor,
                                       CloudAnchorSaveData::Read(app::Prefs(), result.cloudAnchorId));
  if (const auto it = content._cloudAnchoredAnimationsToSpawn.find(result.cloudAnchorId);
      it != content._cloudAnchoredAnimationsToSpawn.end())
    content.PlaceCloudAnchoredAnimation(it->second, anchor);
  if (AdjustPanel)
    AdjustPanel->SetActive(true);
  // From here on the rotate, scale and save buttons act on the content of the anchor resolved
  // last.
  _adjustingCloudAnchorId = result.cloudAnchorId;
  StartRoutine(WaitAndSwitchToHost());
}

// --- switching

engine::Routine ARViewManager::WaitAndSwitchToResolve(std::string cloudAnchorID, Monuments /*monument*/,
                                                      VerticalWallAnimation /*verticalAnimation*/) {
  // Replaces the whole set, so ids left from an earlier round are not requested again.
  // UpdateResolving does not read it until the mode changes after the wait.
  if (PersistentCloudAnchorsController* controller = Controller())
    controller->ResolvingSet = {cloudAnchorID};
  app::Log().Info("switching to resolve mode");
  co_await engine::WaitSeconds(kSwitchDelay);
  ImageRecognitionManager::instance().DisableTrackedImageManager();
  // Fetched again because the controller may have disappeared during the wait.
  PersistentCloudAnchorsController* controller = Controller();
  if (!controller)
    co_return;
  controller->Mode = Mode::Resolving;
  // Drops the hosting anchor and marker data, so the later return to Hosting begins with the scan
  // prompt. ResolvingSet and the resolved anchors survive this call, and so does this routine.
  OnReset();
  controller->SwitchToARView();
}

// Brings back marker scanning, which WaitAndSwitchToResolve turned off. The flag is raised before
// the wait so UpdateResolving can see that the switch is already under way.
engine::Routine ARViewManager::WaitAndSwitchToHost() {
  app::Log().Info("switching to host mode");
  switchingToHost_ = true;
  co_await engine::WaitSeconds(kSwitchDelay);
  switchingToHost_ = false;
  PersistentCloudAnchorsController* controller = Controller();
  // Once the app has gone to Learn, a late switch must not reopen hosting.
  if (!controller || controller->Mode == Mode::Learn)
    co_return;
  controller->Mode = Mode::Hosting;
  ImageRecognitionManager::instance().EnableTrackedImageManager();
}

// --- anchors

void ARViewManager::AddCloudAnchorFromDetectedImage(engine::ARPlane* plane, const engine::Pose& pose,
                                                    const glm::quat& rotation) {
  PersistentCloudAnchorsController* controller = Controller();
  if (!controller || controller->Mode != Mode::Hosting || hostingRequested_)
    return;
  ARContentManager& content = ARContentManager::instance();
  engine::ARAnchorManager* anchors = content.arAnchorManager.Get();
  engine::ARAnchor* anchor = anchors ? anchors->AttachAnchor(plane, pose) : nullptr;
  if (!anchor) {
    app::Log().Info("Cloud anchor could not be attached to the plane");
    return;
  }
  // The previous anchor is destroyed only after the new one has been attached, so a failed
  // attachment leaves the earlier anchor in use.
  DestroyAnchorObjects();
  anchor->Object().GetTransform().SetRotation(rotation);
  _anchor = &anchor->Object();
  _anchorHandle = &anchor->Object();
  // Which exhibit: the marker anchor of this mode knows its monument or wall animation.
  hostingMonument_ = Monuments::None;
  // Both values are cleared first, so a marker without an ImageAnchor cannot inherit the exhibit
  // of the one before it.
  hostingAnimation_ = VerticalWallAnimation::None;
  if (engine::SceneObject* marker = ImageRecognitionManager::instance()._GCA_imageAnchor.Get())
    if (const auto* image = marker->GetComponent<ImageAnchor>()) {
      hostingMonument_ = image->_monumentToSpawn;
      hostingAnimation_ = image->_animationToSpawn;
    }
  // The guidance below it changes with every step the installer takes; this line stays while mapping.
  SetInstruction(kWaitingForQuality);
  SetDebug(kWaitingForQuality);
  app::Log().Info("Cloud anchor attached for " + std::string(hostingAnimation_ != VerticalWallAnimation::None
                                                                 ? ToString(hostingAnimation_)
                                                                 : ToString(hostingMonument_)));
}

// _anchor and _anchorHandle normally point to the same object; the comparison keeps it from being
// destroyed twice. Both references are cleared so UpdateHosting goes back to asking for a marker.
void ARViewManager::DestroyAnchorObjects() {
  engine::World& world = GetWorld();
  if (engine::SceneObject* handle = _anchorHandle.Get(); handle && handle != _anchor.Get())
    world.Destroy(*handle);
  if (engine::SceneObject* anchor = _anchor.Get())
    world.Destroy(*anchor);
  _anchor.Reset();
  _anchorHandle.Reset();
}

void ARViewManager::OnReset() {
  hostingRequested_ = false;
  // A routine stopped during its wait never reaches its own line that lowers this flag; without
  // clearing it here, UpdateResolving could no longer start the return to hosting.
  switchingToHost_ = false;
  pendingResolves_.clear();
  // Cancels the requests at the service too, since their callbacks refer to this view.
  if (platform::CloudAnchors* service = Service())
    service->CancelAll();
  if (QualityText)
    QualityText->text.clear();
  if (NamePanel)
    NamePanel->SetActive(true);
  ARContentManager::instance().CleanUpGCA_ARView();
}

// --- processing timer

void ARViewManager::StartProcessingTimer() {
  _processingTime = 0.0;
  _isProcessing = true;
}

void ARViewManager::StopProcessingTimer() {
  _processingTime = 0.0;
  _isProcessing = false;
}

// Once the count passes 30 s, the modal asks whether to go on. In Learn the time still adds up but
// no modal opens.
void ARViewManager::UpdateProcessingTimer() {
  if (!_isProcessing)
    return;
  _processingTime += GetWorld().DeltaTime();
  PersistentCloudAnchorsController* controller = Controller();
  if (_processingTime <= _maxProcessingTime || (controller && controller->Mode == Mode::Learn))
    return;
  // Asked once; the modal's No starts the count again.
  _isProcessing = false;
  OpenModal(YesNoModalViewController::ModalState::ProcessingGCA);
}

// Abandons the current step and returns to Hosting after the usual delay. The mode stays Cancelled
// in between, so no new request can start.
void ARViewManager::CancelGCAProcess() {
  app::Log().Info("GCA process Cancelled");
  PersistentCloudAnchorsController* controller = Controller();
  if (controller)
    controller->Mode = Mode::Cancelled;
  // The instruction bar shows the short state while cancelled; the line below keeps what to do next.
  SetInstruction("GCA process Cancelled. Scan Image Marker Again to continue Hosting.");
  SetDebug("GCA process Cancelled. Scan Image Marker Again to continue Hosting.");
  // Stops a pending mode switch before the state is cleared. It has to come before the
  // StartRoutine at the end, which it would otherwise stop as well.
  StopAllRoutines();
  OnReset();
  StopProcessingTimer();
  // Rows already resolved keep their status; ResetGCAStatusPanel, by contrast, resets them all.
  if (controller)
    for (Gca_Status* row : controller->StatusRows())
      if (!row->resloved)
        row->ResetStatus();
  StartRoutine(WaitAndSwitchToHost());
}

// --- adjustment, save and exit

engine::SceneObject* ARViewManager::AdjustingContent() const {
  PersistentCloudAnchorsController* controller = Controller();
  if (!controller)
    return nullptr;
  const auto it = controller->ResolvedAnchors.find(_adjustingCloudAnchorId);
  engine::SceneObject* anchor = it == controller->ResolvedAnchors.end() ? nullptr : it->second.Get();
  return anchor && !anchor->Children().empty() ? anchor->Children().front() : nullptr;
}

void ARViewManager::RotateAdjustingContent(float degrees) {
  if (engine::SceneObject* content = AdjustingContent()) {
    engine::Transform& transform = content->GetTransform();
    // The turn is multiplied from the left, so it goes around the anchor's vertical axis even when
    // the content itself is tilted. At 15 degrees a press, 24 presses make a full circle.
    transform.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                               transform.LocalRotation());
  }
}

void ARViewManager::ScaleAdjustingContent(float factor) {
  if (engine::SceneObject* content = AdjustingContent())
    content->GetTransform().SetLocalScale(content->GetTransform().LocalScale() * factor);
}

// Stores the content's transform relative to its anchor, so it fits wherever the anchor is
// resolved later, then runs the resolve step again for the same id.
void ARViewManager::OnSaveMonumentDataButtonClicked() {
  engine::SceneObject* content = AdjustingContent();
  if (!content)
    return;
  const std::string id = _adjustingCloudAnchorId;
  app::Log().Info("Saved Monument Rotation Data and Scale Data");
  CloudAnchorSaveData saved;
  saved.data = id;
  ARContentManager& manager = ARContentManager::instance();
  if (const auto it = manager._cloudAnchoredMonumentToSpawn.find(id);
      it != manager._cloudAnchoredMonumentToSpawn.end())
    saved.featuredMonument = it->second;
  const engine::Transform& transform = content->GetTransform();
  // PlaceCloudAnchoredMonument restores the angles from this vector; the three separate fields
  // hold the same values.
  saved.Rotation = transform.LocalEulerAngles();
  saved.RotationX = saved.Rotation.x;
  saved.RotationY = saved.Rotation.y;
  saved.RotationZ = saved.Rotation.z;
  saved.Scale = transform.LocalScale();
  saved.Position = transform.LocalPosition();
  saved.Write(app::Prefs());
  CloudAnchorSaveDataDictionary[id] = saved;
  Monuments monument = saved.featuredMonument;
  VerticalWallAnimation animation = VerticalWallAnimation::None;
  if (const auto it = manager._cloudAnchoredAnimationsToSpawn.find(id);
      it != manager._cloudAnchoredAnimationsToSpawn.end())
    animation = it->second;
  else if (monument == Monuments::None)
    app::Log().Info("Placeable Animation not added to spawn list. Will not auto resolve");
  // The id is normally in ResolvedAnchors already, so this round finds nothing to request and
  // UpdateResolving leads back to hosting.
  StartRoutine(WaitAndSwitchToResolve(id, monument, animation));
}

// Ends the set-up and hands over to Learn. Pending routines are stopped so that none of them
// changes the mode or turns marker scanning on again.
void ARViewManager::SaveAndExit() {
  OnReset();
  StopAllRoutines();
  StopProcessingTimer();
  ApplicationManager::instance().SetSelectMode(ApplicationManager::SelectMode::Learn);
  if (PersistentCloudAnchorsController* controller = Controller())
    controller->Mode = Mode::Learn;
  ARContentManager& content = ARContentManager::instance();
  content.ToggleAllARPlanes(false);
  content.TogglePlaneDetection(false);
  ImageRecognitionManager::instance().DisableTrackedImageManager();
  SetInstruction(kFinished);
  SetDebug("");
  // The hiding has to come after OnReset, which switches NamePanel on.
  for (engine::SceneObject* panel : {NamePanel.Get(), AdjustPanel.Get(), SaveButtons.Get()})
    if (panel)
      panel->SetActive(false);
}

} // namespace velmora
