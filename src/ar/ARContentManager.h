#pragma once

#include "ar/ARFeatureSwitches.h"
#include "ar/DetectedImageContent.h"
#include "ar/EditState.h"
#include "ar/MonumentPlacement.h"
#include "ar/cloudanchor/CloudAnchorContent.h"
#include "catalogue/AnimationData.h"
#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/ar/ARTypes.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora::engine {
class ARAnchor;
class ARAnchorManager;
class ARPlane;
class ARPlaneManager;
class ARRaycastManager;
class Camera;
class LineRenderer;
struct ARPlanesChangedEventArgs;
} // namespace velmora::engine

namespace velmora {

class MonumentData;
class PlaceableModel;
struct FigureData;

// Owns every monument object, wall animation and marker anchor it creates: the registry of spawned
// monuments, selection, placement and deletion, and the AR feature switches. Lives on the XR origin
// object: the AR managers sit on the same object, the AR camera is a child.
class ARContentManager : public MonoSingleton<ARContentManager> {
public:
  using Monuments = velmora::Monuments;
  using VerticalWallAnimation = velmora::VerticalWallAnimation;
  using EditState = velmora::EditState;

  // --- fields (names as the rest of the application reads them)
  std::map<Monuments, float> MonumentAudioPlaceInBio;
  std::vector<Monuments> CloudAnchorReslovedMonumentList;
  std::vector<VerticalWallAnimation> CloudAnchorResolvedAnimationList;
  Monuments SelectedMonument = Monuments::None;
  std::vector<Monuments> spawnedMonuments;
  bool isMonumentRotation = false;
  bool _debugImageRecognitionRaycast = false;
  engine::Ref<engine::SceneObject> PlacementPoint;
  engine::Ref<engine::SceneObject> DeletedMonumentPrefab;
  EditState CurrentEditState = EditState::None;
  AnimationData _verticalAnimationData;
  engine::Ref<engine::Component> arSessionOrigin;
  engine::Ref<engine::Component> trackedPoseDriver;
  engine::Ref<engine::Component> arCameraManager;
  engine::Ref<engine::Component> arCameraBackground;
  engine::Ref<engine::Component> arOcclusionManager;
  engine::Ref<engine::ARAnchorManager> arAnchorManager;
  engine::Ref<engine::ARRaycastManager> RaycastManager;
  engine::Ref<engine::ARPlaneManager> PlaneManager;
  engine::Ref<engine::ARAnchorManager> AnchorManager;
  std::map<Monuments, MonumentData*> MonumentDataDictionary;
  std::map<VerticalWallAnimation, engine::Template> AnimationDictionary;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::SceneObject> PlacementMonumentPrefab;
  engine::Pose _placementPose;
  engine::Ref<engine::ARPlane> _placementPlane;
  engine::Ref<engine::ARAnchor> _placementAnchor;
  engine::Ref<engine::SceneObject> EditableMonumentPrefab;
  bool modelIsBeingEditedViaGizmos = false;
  engine::Event<> OnModelDeleted;
  engine::Event<> OnModelTapped;
  engine::Event<> OnARPlanesUpdated;
  engine::Event<> UpdateAnimationsToggleButton;
  bool isAnimationsOn = true;
  std::int32_t UniqueMonumnetPlacedCount = 0;
  std::map<Monuments, engine::Ref<engine::SceneObject>> _spawnedCloudAnchoredMonuments;
  std::map<std::string, Monuments> _cloudAnchoredMonumentToSpawn;
  std::map<std::string, VerticalWallAnimation> _cloudAnchoredAnimationsToSpawn;
  std::map<VerticalWallAnimation, engine::Ref<engine::SceneObject>> _instantiatedVerticalAnimations;
  engine::Ref<engine::ARPlane> _gcaDetectedPlane;
  engine::Pose _gcaPose;
  glm::quat _gcaRot{1.0f, 0.0f, 0.0f, 0.0f};
  // (monument, animation, isResolved, isHosted): a cloud-anchor exhibit was hosted or its content placed.
  engine::Event<Monuments, VerticalWallAnimation, bool, bool> OnGCAContentPlaced;
  engine::Ref<engine::LineRenderer> _debugLineRenderer;
  // Handle shapes: the model file and its mesh names (content/monuments/EditHandles.json).
  std::string _handleModel;
  std::string _moveMesh;
  std::string _rotateMesh;
  std::string _scaleMesh;
  float _monumentPlacedRotationTime = 4.0f;

  // --- selection and catalogue access
  void SetSelectedMonument(Monuments MonumentToSet);
  Monuments GetSelectedMonument() const { return SelectedMonument; }
  void ClearSelectedMonument() { SetSelectedMonument(Monuments::None); }
  MonumentData* GetMonumentData(Monuments monument) const;
  MonumentData* GetSelectedMonumentData() const { return GetMonumentData(SelectedMonument); }
  // The template to spawn for the selected monument: its built-in one, else the downloaded one, else none.
  const engine::Template* GetSelectedMonumentPrefabData();
  // The same for any monument.
  const engine::Template* GetMonumentPrefabData(Monuments monument);
  const engine::Template* GetAnimationGameObject(VerticalWallAnimation animation) const;
  void SetMonumentData(const FigureData& figure);

  // --- registry
  const std::vector<Monuments>& GetSpawnedMonumentsList() const { return spawnedMonuments; }
  bool IsMonumentSpawned(Monuments monument) const;
  void RemoveParticleFromSpawnList(Monuments monument);
  // Every live monument object not being deleted, the unplaced indicator included.
  std::vector<Monuments> GetAllPlacedMonuments() const;
  PlaceableModel* GetMonument(Monuments monument) const;
  std::vector<engine::SceneObject*> GetSpawnedMonumentsForRenderSorting() const;

  // --- placement
  void PlaceSelectedMonument();
  engine::SceneObject* GetPlacementMonumentPrefab() const { return PlacementMonumentPrefab.Get(); }
  glm::vec3 GetPlacementMonumentLocation() const;
  bool IsIndicatorWithinARPlane() const;
  void DestroyPlacementPrefab();
  void UpdateMonumentScaleBasedOnCameraDistance();
  const engine::Pose& PlacementPose() const { return _placementPose; }
  engine::ARPlane* PlacementPlane() const { return _placementPlane.Get(); }

  // --- editing and deletion
  void SetEditableMonument(PlaceableModel& model);
  void ClearEditableMonument();
  engine::SceneObject* GetEditableMonumentPrefab() const { return EditableMonumentPrefab.Get(); }
  PlaceableModel* GetEditablePlaceableModel() const;
  glm::vec3 GetEditableMonumentLocation() const;
  float GetCameraDistance() const;
  void SetCurrentEditState(EditState state);
  EditState GetCurrentEditState() const { return CurrentEditState; }
  void SetModelIsBeingEditedViaGizmos(bool isOn) { modelIsBeingEditedViaGizmos = isOn; }
  bool GetModelIsBeingEditedViaGizmos() const { return modelIsBeingEditedViaGizmos; }
  void StartDeleteEditableMonument(engine::SceneObject* MonumentPrefab);
  void DestroyEditableMonument();
  void SetAllMonumentsToPlaced();
  void SetAllMonumentTransparencyOff();
  void ToggleCollidersOnPlacedMonuments(bool isOn);
  void ToggleCollidersOnEditGizmos(bool isOn);

  // --- animations
  bool GetIsAnimationsOn() const { return isAnimationsOn; }
  void ToggleAnimations();
  void ForceMonumentEffectAnimations();

  // --- reset
  void ResetARContent();
  void DestroyAllPlaceableModels();
  void ResetAllNarrationPlaybackPosition();

  // --- AR features and plane display
  void ToggleRequiredARComponents(bool isOn);
  void TogglePlaneDetection(bool isOn);
  void ToggleARRaycast(bool isOn);
  void ToggleARAnchorManager(bool isOn);
  void ToggleAllARPlanes(bool isOn);
  void DestroyAllARPlanes();
  std::int32_t GetNumberOfARPlanes() const;
  void PlanesChanged(const engine::ARPlanesChangedEventArgs& args);
  void MatchOneARPlaneToPlacementOrEditableMonumentPrefab();
  bool IsEditableMonumentWithinBounds(const glm::vec3& change) const;
  void ResetARSession();
  engine::Routine WaitAFrameAndEnablePlaneDetection();

  // --- detected images (exhibit markers; the work is DetectedImageContent's)
  bool FindARPlaneForImageRecognition(const glm::vec3& imageMarkerAnchorPosition,
                                      const glm::quat& imageMarkerAnchorRotation, bool isHorizontal);
  void HandleImageDetectionRaycastDebug(const glm::vec3& raycastPoint);
  void ToggleImageRecognitionRaycastDebug(bool isActive);
  // `mayDownload` false: called after the content was fetched, so a missing template is reported instead.
  void PlaceMonumentForDetectedImage(Monuments monumentToSpawn, bool mayDownload = true);
  void SpawnAnimationForVerticalDetectedImage(VerticalWallAnimation animationToSpawn);
  void LoadMonumentInPlacementModeForDetectedImage(Monuments monumentToLoad);
  void DownloadAndMoveToPlacementMode(Monuments monument, const std::string& assetLabelReference);

  // --- cloud-anchor set-up (the work is CloudAnchorContent's)
  // Attaches the anchor to host at the plane a marker found, when the set-up's AR view is live.
  void PlaceCloudAnchor();
  void PlaceCloudAnchoredMonument(Monuments monumentName, engine::SceneObject& cloudAnchor,
                                  const std::optional<CloudAnchorSaveData>& saved);
  void PlaceCloudAnchoredAnimation(VerticalWallAnimation animation, engine::SceneObject& cloudAnchor);
  Monuments GetMonumentFromCloudAnchor(const CloudAnchorHistory& cloudAnchorHistory) const;
  glm::vec3 GetGCAPlacementPointLocation() const;
  void CleanUpGCA_ARView();
  // Every cloud-anchor exhibit back to the start (the reset-all confirmation and the rescan button);
  // nothing without the set-up's controller.
  void ResetGCAContent();
  void ResetGCAStatusPanel();
  // One exhibit's content and entries gone (its status row's reset button).
  void ResetGCAExhibit(Monuments monument, VerticalWallAnimation animation);
  void SetJWTToken();

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  void BuildDictionaries();
  void FindARComponents();
  // Live monument objects (every PlaceableModel), in creation order.
  std::vector<PlaceableModel*> LiveModels() const;

  // Built-in templates read from the content on first use, by monument.
  std::map<Monuments, engine::Template> builtInTemplates_;
  ARFeatureSwitches features_{*this};
  MonumentPlacement placement_{*this};
  DetectedImageContent detectedImages_{*this};
  CloudAnchorContent cloudAnchors_{*this};
};

} // namespace velmora
