/*
 * Holds the app's AR state: the selected monument, the copy being edited, and the tables leading
 * from a monument or wall animation to its record and template. Creation fills the tables from the
 * catalogue, looks up the AR components and then subscribes to plane changes. Queries about placed
 * models ask the world each time, while spawnedMonuments is a separate list that has to be kept in
 * step by hand. Placement, AR switches, detected images and cloud anchors are forwarded to helper
 * members. A reset switches plane detection off, empties the world and these lists, and switches
 * detection on again a frame later.
 */
#include "ar/ARContentManager.h"

#include "ar/ImageRecognitionManager.h"
#include "ar/MonumentEffects.h"
#include "ar/PlaceableModel.h"
#include "audio/AudioManager.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FiguresSlim.h"
#include "catalogue/OuterBrowseController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ar/ARAnchorManager.h"
#include "engine/ar/ARCameraBackground.h"
#include "engine/ar/ARCameraManager.h"
#include "engine/ar/AROcclusionManager.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/ar/TrackedPoseDriver.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "platform/InputLimits.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace velmora {

namespace {

// The explicit std::string lets the name be joined to log texts with +.
std::string Name(Monuments monument) { return std::string(ToString(monument)); }

} // namespace

// --- creation

// This creation step replaces the base registration: the accessor finds the manager on first use.
void ARContentManager::OnCreated() {
  BuildDictionaries();
  FindARComponents();
  // PlaneManager is set by FindARComponents, so this has to follow that call. On an object without
  // a plane manager the subscription is left out and creation carries on.
  if (PlaneManager)
    PlaneManager->planesChanged.Subscribe(
        *this, [this](const engine::ARPlanesChangedEventArgs& args) { PlanesChanged(args); });
  // The manager listens to its own event, so raising OnARPlanesUpdated is enough to have a plane
  // matched again; the code that raises it need not call the matching itself.
  OnARPlanesUpdated.Subscribe(*this, [this] { MatchOneARPlaneToPlacementOrEditableMonumentPrefab(); });
  // A placement point assigned earlier is kept; an empty object is made only when there is none.
  if (!PlacementPoint)
    PlacementPoint = &GetWorld().CreateObject("PlacementPoint");
}

// Fills the tables in stages, and a failure in one stage leaves the earlier ones usable. Without a
// catalogue only the narration positions are set. The handle shapes come last because their
// missing file ends the method early: a step added after them would be skipped in that case.
void ARContentManager::BuildDictionaries() {
  // Positions start at -1, which stays distinguishable from the 0 that
  // ResetAllNarrationPlaybackPosition writes.
  for (const Monuments monument : CataloguedMonuments())
    MonumentAudioPlaceInBio[monument] = -1.0f;
  spawnedMonuments.clear();
  Catalogue* catalogue = WorldCatalogue(GetWorld());
  if (!catalogue)
    return;
  // The table stores the addresses of the catalogue's records, not copies. The catalogue must
  // therefore outlive this manager and must not move its records, and a change made through the
  // table changes the catalogue itself.
  for (auto& [monument, record] : catalogue->Records())
    MonumentDataDictionary[monument] = &record;

  _verticalAnimationData = catalogue->Animations();
  for (const VerticalWallAnimation animation : AllWallAnimations()) {
    const std::string& path = _verticalAnimationData.TemplateFor(animation);
    // An animation without a template path is passed over silently; only a path that fails to load
    // is logged. Both end up absent from AnimationDictionary, so GetAnimationGameObject returns
    // null for them.
    if (path.empty())
      continue;
    std::string error;
    engine::Template loaded = engine::Template::FromFile(catalogue->Resolve(path), &error);
    if (loaded.Empty())
      app::Log().Error("Wall animation template not loaded: " + error);
    else
      AnimationDictionary[animation] = std::move(loaded);
  }

  // The handle shapes come with the content beside the monuments.
  const std::filesystem::path handles = catalogue->Resolve("monuments/EditHandles.json");
  // With an error code passed in, exists() reports failure as false instead of throwing. A folder
  // that cannot be examined is thus treated like an absent file, and the handle names stay as they
  // were.
  std::error_code missing;
  if (!std::filesystem::exists(handles, missing))
    return;
  std::string wrong;
  const auto read = platform::ReadJsonInput(handles, platform::limits::kTemplate, wrong);
  if (!read) {
    app::Log().Error("Edit handle shapes not read: " + wrong);
    return;
  }
  // An absent key yields the empty default, but a value of the wrong type, or a document that is
  // not an object, throws. Fields are assigned in order, so if "_rotateMesh" were a number,
  // _handleModel and _moveMesh would already hold their new values while _rotateMesh and
  // _scaleMesh kept their old ones.
  try {
    const nlohmann::json& data = *read;
    // The model path is taken relative to the folder of EditHandles.json, whereas the mesh names
    // below are stored exactly as read.
    _handleModel = (handles.parent_path() / data.value("model", std::string())).string();
    _moveMesh = data.value("_moveMesh", std::string());
    _rotateMesh = data.value("_rotateMesh", std::string());
    _scaleMesh = data.value("_scaleMesh", std::string());
  } catch (const nlohmann::json::exception& e) {
    app::Log().Error("Edit handle shapes not read: " + std::string(e.what()));
  }
}

// Treats two groups differently. The raycast, plane and anchor managers are fetched afresh from
// this object and disabled; the remaining references are looked up only while unset, so one
// assigned beforehand wins. Any of them may stay null, which is why later code has to check.
void ARContentManager::FindARComponents() {
  engine::SceneObject& self = Object();
  RaycastManager = self.GetComponent<engine::ARRaycastManager>();
  PlaneManager = self.GetComponent<engine::ARPlaneManager>();
  AnchorManager = self.GetComponent<engine::ARAnchorManager>();
  if (RaycastManager)
    RaycastManager->SetEnabled(false);
  if (PlaneManager)
    PlaneManager->SetEnabled(false);
  if (AnchorManager)
    AnchorManager->SetEnabled(false);
  if (!arAnchorManager)
    arAnchorManager = AnchorManager;
  // The session origin is the manager's own object; the others live on the AR camera below it.
  if (!arSessionOrigin)
    arSessionOrigin = self.GetComponent<engine::ARSessionOrigin>();
  if (!trackedPoseDriver)
    trackedPoseDriver = self.GetComponentInChildren<engine::TrackedPoseDriver>(true);
  if (!arCameraManager)
    arCameraManager = self.GetComponentInChildren<engine::ARCameraManager>(true);
  if (!arCameraBackground)
    arCameraBackground = self.GetComponentInChildren<engine::ARCameraBackground>(true);
  if (!arOcclusionManager)
    arOcclusionManager = self.GetComponentInChildren<engine::AROcclusionManager>(true);
  ToggleRequiredARComponents(false);
  if (!_camera)
    _camera = self.GetComponentInChildren<engine::Camera>(true);
}

// --- selection and catalogue access

void ARContentManager::SetSelectedMonument(Monuments MonumentToSet) {
  // Set before any copy is looked for, so the selection also holds for a monument that has not
  // been placed yet.
  SelectedMonument = MonumentToSet;
  // With several copies of one monument placed, the copy the user touched is already the editable one
  // and stays so; only when none of the copies is editable does the last one placed become editable.
  const PlaceableModel* current = GetEditablePlaceableModel();
  // Example: copies A and B of one monument are placed, found in that order. If A is editable,
  // selecting the monument changes nothing; if another monument is editable, or A is being
  // deleted, the loop ends on B and B becomes editable. When no copy is found, the editable
  // reference stays as it was.
  if (!current || current->Monument != MonumentToSet || current->isBeingDeleted) {
    PlaceableModel* last = nullptr;
    for (PlaceableModel* model : LiveModels())
      if (model->Monument == MonumentToSet)
        last = model;
    if (last)
      SetEditableMonument(*last);
  }
  if (OuterBrowseController* outer = ViewManager::instance().GetUI_BrowseOuter())
    outer->ResetNarration();
  app::Log().Info("Monument selected: " + Name(MonumentToSet));
}

// Returns null for a monument without a record, so callers must check. The record belongs to the
// catalogue.
MonumentData* ARContentManager::GetMonumentData(Monuments monument) const {
  const auto it = MonumentDataDictionary.find(monument);
  return it == MonumentDataDictionary.end() ? nullptr : it->second;
}

const engine::Template* ARContentManager::GetSelectedMonumentPrefabData() {
  return GetMonumentPrefabData(SelectedMonument);
}

// Looks for a built-in template first and a downloaded one second. A record that names a prefab
// has it loaded on the first request and kept in builtInTemplates_. A record without a prefab, or
// whose prefab failed to load, falls through to the AddressableManager. The result may be null,
// and is null at once for a monument without a record.
const engine::Template* ARContentManager::GetMonumentPrefabData(Monuments monument) {
  const MonumentData* record = GetMonumentData(monument);
  if (!record)
    return nullptr;
  if (!record->Prefab().empty()) {
    auto it = builtInTemplates_.find(monument);
    if (it == builtInTemplates_.end()) {
      const Catalogue* catalogue = WorldCatalogue(GetWorld());
      // The preset text is what gets logged when there is no catalogue, because FromFile then
      // never runs to supply a reason.
      std::string error = "no catalogue";
      engine::Template loaded = catalogue
                                    ? engine::Template::FromFile(catalogue->Resolve(record->Prefab()), &error)
                                    : engine::Template();
      if (loaded.Empty())
        app::Log().Error("Monument template not loaded: " + error);
      // Remembered either way, so a broken file is reported once rather than every frame.
      it = builtInTemplates_.emplace(monument, std::move(loaded)).first;
    }
    // An empty entry is the mark of an earlier failed load; it is never handed out, and the
    // downloaded template is tried instead.
    if (!it->second.Empty())
      return &it->second;
  }
  return AddressableManager::instance().FindDownloadedTemplate(monument);
}

const engine::Template* ARContentManager::GetAnimationGameObject(VerticalWallAnimation animation) const {
  const auto it = AnimationDictionary.find(animation);
  return it == AnimationDictionary.end() ? nullptr : &it->second;
}

// Matches on the record's id rather than on the table's key and goes on after a hit, so all
// records sharing the id are updated. An unknown id changes nothing. The texts are written into
// the catalogue's own records.
void ARContentManager::SetMonumentData(const FigureData& figure) {
  for (auto& [monument, record] : MonumentDataDictionary) {
    if (!record || record->Id() != figure.id)
      continue;
    record->SetName(figure.title);
    record->SetDate(figure.date);
    record->SetLocation(figure.location);
    record->SetDescription(figure.description);
  }
}

// --- registry

std::vector<PlaceableModel*> ARContentManager::LiveModels() const {
  // Asks the world on each call, so no list needs updating when a model is created or destroyed.
  // The result can include models already marked isBeingDeleted; callers that must not count those
  // filter them, as GetAllPlacedMonuments does.
  return GetWorld().FindObjectsOfType<PlaceableModel>(true);
}

// Answers from spawnedMonuments, not from the models in the world, so it is only as accurate as
// the additions to and removals from that list.
bool ARContentManager::IsMonumentSpawned(Monuments monument) const {
  return std::find(spawnedMonuments.begin(), spawnedMonuments.end(), monument) != spawnedMonuments.end();
}

// Removes the first matching entry only. From {Monument07, Monument08, Monument07}, removing
// Monument07 leaves {Monument08, Monument07}, and IsMonumentSpawned still says true for it.
void ARContentManager::RemoveParticleFromSpawnList(Monuments monument) {
  const auto it = std::find(spawnedMonuments.begin(), spawnedMonuments.end(), monument);
  if (it != spawnedMonuments.end())
    spawnedMonuments.erase(it);
}

// Gives one entry per copy, so a monument placed twice appears twice.
std::vector<Monuments> ARContentManager::GetAllPlacedMonuments() const {
  std::vector<Monuments> placed;
  for (const PlaceableModel* model : LiveModels())
    if (!model->isBeingDeleted)
      placed.push_back(model->Monument);
  return placed;
}

// Returns the first copy found, even one being deleted, whereas SetSelectedMonument takes the
// last.
PlaceableModel* ARContentManager::GetMonument(Monuments monument) const {
  for (PlaceableModel* model : LiveModels())
    if (model->Monument == monument)
      return model;
  return nullptr;
}

// The range test relies on the order of the enumerators: a value inserted between Monument08 and
// Monument11 would be included as well.
std::vector<engine::SceneObject*> ARContentManager::GetSpawnedMonumentsForRenderSorting() const {
  std::vector<engine::SceneObject*> sortable;
  for (PlaceableModel* model : LiveModels())
    if (model->Monument >= Monuments::Monument08 && model->Monument <= Monuments::Monument11)
      sortable.push_back(&model->Object());
  return sortable;
}

// --- placement queries

glm::vec3 ARContentManager::GetPlacementMonumentLocation() const {
  // Without an indicator the result is the origin, which callers cannot tell from an indicator
  // standing there.
  const engine::SceneObject* indicator = PlacementMonumentPrefab.Get();
  return indicator ? indicator->GetTransform().Position() : glm::vec3(0.0f);
}

// Does no geometry of its own: it reads the indicator's placement state, so the answer is as
// recent as the last change of that state. No indicator, or one without a PlaceableModel, counts
// as false.
bool ARContentManager::IsIndicatorWithinARPlane() const {
  const engine::SceneObject* indicator = PlacementMonumentPrefab.Get();
  const PlaceableModel* model = indicator ? indicator->GetComponent<PlaceableModel>() : nullptr;
  return model && model->GetCurrentState() == PlacementState::placingVisible;
}

void ARContentManager::DestroyPlacementPrefab() {
  app::Log().Info("call destroy placement prefab");
  if (engine::SceneObject* indicator = PlacementMonumentPrefab.Get())
    GetWorld().Destroy(*indicator);
  // Dropping the reference here makes the queries above see no indicator from now on, whenever the
  // world carries out the destruction.
  PlacementMonumentPrefab.Reset();
}

// --- editing and deletion

void ARContentManager::SetEditableMonument(PlaceableModel& model) {
  // Only the reference moves; the copy that was editable before is not told and keeps its own
  // state.
  EditableMonumentPrefab = &model.Object();
  app::Log().Info(model.Object().Name() + " is now editable");
}

void ARContentManager::ClearEditableMonument() {
  EditableMonumentPrefab.Reset();
  app::Log().Info("Editable monument cleared");
}

PlaceableModel* ARContentManager::GetEditablePlaceableModel() const {
  const engine::SceneObject* editable = EditableMonumentPrefab.Get();
  return editable ? editable->GetComponent<PlaceableModel>() : nullptr;
}

glm::vec3 ARContentManager::GetEditableMonumentLocation() const {
  const engine::SceneObject* editable = EditableMonumentPrefab.Get();
  return editable ? editable->GetTransform().Position() : glm::vec3(0.0f);
}

// Measures in a straight line, height included: a camera at (0, 3, 0) and a monument at (4, 0, 0)
// give 5. A result of 0 also stands for a missing camera or no editable monument.
float ARContentManager::GetCameraDistance() const {
  const engine::SceneObject* editable = EditableMonumentPrefab.Get();
  if (!editable || !_camera)
    return 0.0f;
  return glm::distance(_camera->GetTransform().Position(), editable->GetTransform().Position());
}

void ARContentManager::SetCurrentEditState(EditState state) {
  // Stored even when nothing is editable; the model is changed only if there is one.
  CurrentEditState = state;
  PlaceableModel* model = GetEditablePlaceableModel();
  if (model) {
    switch (state) {
    case EditState::Move: model->SetMovable(); break;
    case EditState::Scale: model->SetScalable(); break;
    case EditState::Rotate: model->SetRotatable(); break;
    // Ending an edit does not touch the model here; it keeps its state until something else, such
    // as SetAllMonumentsToPlaced, changes it.
    case EditState::None: break;
    }
  }
  app::Log().Info("Current edit state: " + std::string(ToString(state)) + ", editable model state: " +
                  std::string(model ? ToString(model->GetCurrentState()) : "none"));
}

// Deletes whichever object is passed in, not necessarily the editable one; null is ignored. An
// object without a PlaceableModel skips the marking and the audio steps but is still destroyed.
void ARContentManager::StartDeleteEditableMonument(engine::SceneObject* MonumentPrefab) {
  if (!MonumentPrefab)
    return;
  DeletedMonumentPrefab = MonumentPrefab;
  if (PlaceableModel* model = MonumentPrefab->GetComponent<PlaceableModel>()) {
    // Marked before anything else, so that GetAllPlacedMonuments leaves this copy out and
    // SetSelectedMonument no longer accepts it as the current editable one.
    model->isBeingDeleted = true;
    AudioManager& audio = AudioManager::instance();
    // The fade lasts FadeTime while the object is destroyed within this same call, so the source
    // is detached from the monument first. Both calls name the monument, not the particular copy.
    audio.FadeMonumentAudioToValueOverTime(model->Monument, audio.MusicMaxVolume, 0.0f, audio.FadeTime);
    audio.DetachAudioSourceFromMonument(model->Monument);
  }
  DestroyEditableMonument();
}

// Acts on DeletedMonumentPrefab, which StartDeleteEditableMonument sets, and not on
// EditableMonumentPrefab. Called without a live object there, it only logs.
void ARContentManager::DestroyEditableMonument() {
  app::Log().Info("Destroying editable monument");
  if (engine::SceneObject* deleted = DeletedMonumentPrefab.Get())
    GetWorld().Destroy(*deleted);
}

void ARContentManager::SetAllMonumentsToPlaced() {
  for (PlaceableModel* model : LiveModels())
    model->SetPlaced();
}

void ARContentManager::SetAllMonumentTransparencyOff() {
  for (PlaceableModel* model : LiveModels())
    model->SetTransparent(false);
}

// Limited to touch colliders of models that are placed, so one still being placed or edited keeps
// its setting. The gizmo variant below makes no such distinction and covers the handles of all
// models.
void ARContentManager::ToggleCollidersOnPlacedMonuments(bool isOn) {
  for (PlaceableModel* model : LiveModels())
    if (model->IsPlaced())
      for (engine::Collider* collider : model->TouchColliders())
        collider->SetEnabled(isOn);
}

void ARContentManager::ToggleCollidersOnEditGizmos(bool isOn) {
  for (PlaceableModel* model : LiveModels())
    for (engine::Collider* collider : model->HandleColliders())
      collider->SetEnabled(isOn);
}

// --- animations

void ARContentManager::ToggleAnimations() {
  app::Log().Info(std::string("Setting Animations: ") + (!isAnimationsOn ? "True" : "False"));
  // Raised before the flag flips: a listener reading isAnimationsOn during the call sees the old
  // value. The log line above negates the flag for the same reason.
  UpdateAnimationsToggleButton.Invoke();
  isAnimationsOn = !isAnimationsOn;
  for (PlaceableModel* model : LiveModels()) {
    if (!model->monumentEFX)
      break;
    if (!model->shouldPlayBaseArt)
      continue;
    const bool playing = model->monumentEFX->isPlaying;
    // Acts only where the model's effect differs from the new setting, so art that is already
    // playing is not restarted and stopped art is not stopped twice.
    if (isAnimationsOn && !playing)
      model->StartBaseArt();
    else if (!isAnimationsOn && playing)
      model->StopBaseArt();
  }
}

// Differs from ToggleAnimations in that it ignores isPlaying and sets shouldPlayBaseArt, so the
// models it reaches also follow later toggles. It leaves isAnimationsOn as it is.
void ARContentManager::ForceMonumentEffectAnimations() {
  app::Log().Info("Force Monuments Effects Animation ON");
  for (PlaceableModel* model : LiveModels()) {
    if (!model->monumentEFX)
      break;
    model->shouldPlayBaseArt = true;
    model->StartBaseArt();
  }
}

// --- reset

void ARContentManager::DestroyAllPlaceableModels() {
  engine::World& world = GetWorld();
  // An animation may have been destroyed since it was recorded, hence the check on each reference.
  // The map is cleared only at the end because this loop still needs it.
  for (auto& [animation, object] : _instantiatedVerticalAnimations)
    if (engine::SceneObject* live = object.Get())
      world.Destroy(*live);
  for (PlaceableModel* model : LiveModels())
    world.Destroy(model->Object());
  ImageRecognitionManager& markers = ImageRecognitionManager::instance();
  markers.DestroyAllImageAnchors();
  // These lists describe what was just destroyed. Left filled, they would go on reporting content
  // that is gone; IsMonumentSpawned, for instance, would still say true.
  spawnedMonuments.clear();
  markers._spawnedMonumentAnchorsForScannedImages.clear();
  markers._spawnedAnimationAnchorsForScannedImages.clear();
  _spawnedCloudAnchoredMonuments.clear();
  _instantiatedVerticalAnimations.clear();
}

void ARContentManager::ResetARContent() {
  app::Log().Info("User reset AR Content");
  AudioManager::instance().FadeOutAllSpatialAudio();
  // Detection is off while the planes, the session and the models are cleared. The routine started
  // next waits for the end of the frame, so detection returns only after the rest of this method
  // has run.
  TogglePlaneDetection(false);
  StartRoutine(WaitAFrameAndEnablePlaneDetection());
  DestroyAllARPlanes();
  ResetARSession();
  DestroyAllPlaceableModels();
  ViewManager& views = ViewManager::instance();
  views.IsRecordButtonAssociatedWithHomeView = false;
  views.ToggleClearARSpaceButton(false);
  views.IsClearARSpaceAvailable = false;
  // Opened last, once the content is cleared and the view flags are set.
  ApplicationManager::instance().OpenHome();
}

void ARContentManager::ResetAllNarrationPlaybackPosition() {
  // Rewrites the positions already in the table and adds no monuments to it.
  for (auto& [monument, position] : MonumentAudioPlaceInBio)
    position = 0.0f;
}

// --- placement (MonumentPlacement)

void ARContentManager::OnFrame() { placement_.FollowScreenCentre(); }

void ARContentManager::PlaceSelectedMonument() { placement_.PlaceSelectedMonument(); }

void ARContentManager::UpdateMonumentScaleBasedOnCameraDistance() {
  placement_.UpdateScaleForCameraDistance();
}

// --- AR features and plane display (ARFeatureSwitches)

void ARContentManager::ToggleRequiredARComponents(bool isOn) { features_.ToggleRequiredARComponents(isOn); }
// Within this class only FindARComponents enables or disables the AR managers directly; later
// changes go through features_.
void ARContentManager::TogglePlaneDetection(bool isOn) { features_.TogglePlaneDetection(isOn); }
void ARContentManager::ToggleARRaycast(bool isOn) { features_.ToggleARRaycast(isOn); }
void ARContentManager::ToggleARAnchorManager(bool isOn) { features_.ToggleARAnchorManager(isOn); }
void ARContentManager::ToggleAllARPlanes(bool isOn) { features_.ToggleAllARPlanes(isOn); }
void ARContentManager::DestroyAllARPlanes() { features_.DestroyAllARPlanes(); }
std::int32_t ARContentManager::GetNumberOfARPlanes() const { return features_.NumberOfARPlanes(); }
void ARContentManager::PlanesChanged(const engine::ARPlanesChangedEventArgs& args) {
  features_.PlanesChanged(args);
}

void ARContentManager::MatchOneARPlaneToPlacementOrEditableMonumentPrefab() {
  features_.MatchOneARPlaneToEditableMonument();
}

bool ARContentManager::IsEditableMonumentWithinBounds(const glm::vec3& change) const {
  return features_.IsEditableMonumentWithinBounds(change);
}

void ARContentManager::ResetARSession() { features_.ResetARSession(); }

engine::Routine ARContentManager::WaitAFrameAndEnablePlaneDetection() {
  co_await engine::WaitEndOfFrame();
  // Switches detection on unconditionally, even if it was off before the reset began.
  TogglePlaneDetection(true);
}

// --- detected images

bool ARContentManager::FindARPlaneForImageRecognition(const glm::vec3& imageMarkerAnchorPosition,
                                                      const glm::quat& imageMarkerAnchorRotation,
                                                      bool isHorizontal) {
  return detectedImages_.FindARPlaneForImageRecognition(imageMarkerAnchorPosition, imageMarkerAnchorRotation,
                                                        isHorizontal);
}

void ARContentManager::HandleImageDetectionRaycastDebug(const glm::vec3& raycastPoint) {
  detectedImages_.HandleImageDetectionRaycastDebug(raycastPoint);
}

void ARContentManager::ToggleImageRecognitionRaycastDebug(bool isActive) {
  detectedImages_.ToggleImageRecognitionRaycastDebug(isActive);
}

void ARContentManager::PlaceMonumentForDetectedImage(Monuments monumentToSpawn, bool mayDownload) {
  detectedImages_.PlaceMonumentForDetectedImage(monumentToSpawn, mayDownload);
}

void ARContentManager::SpawnAnimationForVerticalDetectedImage(VerticalWallAnimation animationToSpawn) {
  detectedImages_.SpawnAnimationForVerticalDetectedImage(animationToSpawn);
}

void ARContentManager::LoadMonumentInPlacementModeForDetectedImage(Monuments monumentToLoad) {
  detectedImages_.LoadMonumentInPlacementModeForDetectedImage(monumentToLoad);
}

void ARContentManager::DownloadAndMoveToPlacementMode(Monuments monument,
                                                      const std::string& assetLabelReference) {
  // BeginContentFetch acts as the gate: when it refuses, no routine is started and the request is
  // dropped without a log entry here. The routine belongs to DetectedImageContent but runs on this
  // component.
  if (ImageRecognitionManager::instance().BeginContentFetch(monument))
    StartRoutine(DetectedImageContent::DownloadAndMoveToPlacementMode(monument, assetLabelReference));
}

// --- cloud-anchor set-up (CloudAnchorContent)

void ARContentManager::PlaceCloudAnchor() { cloudAnchors_.PlaceCloudAnchor(); }

void ARContentManager::PlaceCloudAnchoredMonument(Monuments monumentName, engine::SceneObject& cloudAnchor,
                                                  const std::optional<CloudAnchorSaveData>& saved) {
  cloudAnchors_.PlaceCloudAnchoredMonument(monumentName, cloudAnchor, saved);
}

void ARContentManager::PlaceCloudAnchoredAnimation(VerticalWallAnimation animation,
                                                   engine::SceneObject& cloudAnchor) {
  cloudAnchors_.PlaceCloudAnchoredAnimation(animation, cloudAnchor);
}

Monuments ARContentManager::GetMonumentFromCloudAnchor(const CloudAnchorHistory& cloudAnchorHistory) const {
  // Called on the class, not on cloudAnchors_, so the answer depends on the given history entry
  // and not on the helper's current state.
  return CloudAnchorContent::GetMonumentFromCloudAnchor(cloudAnchorHistory);
}

glm::vec3 ARContentManager::GetGCAPlacementPointLocation() const {
  return cloudAnchors_.GetGCAPlacementPointLocation();
}

// ResetARContent does not call these cloud-anchor resets itself; of that content it clears
// _spawnedCloudAnchoredMonuments, through DestroyAllPlaceableModels.
void ARContentManager::CleanUpGCA_ARView() { cloudAnchors_.CleanUpGCA_ARView(); }
void ARContentManager::ResetGCAContent() { cloudAnchors_.ResetGCAContent(); }
void ARContentManager::ResetGCAStatusPanel() { cloudAnchors_.ResetGCAStatusPanel(); }
void ARContentManager::ResetGCAExhibit(Monuments monument, VerticalWallAnimation animation) {
  cloudAnchors_.ResetGCAExhibit(monument, animation);
}
void ARContentManager::SetJWTToken() { cloudAnchors_.SetJWTToken(); }

} // namespace velmora
