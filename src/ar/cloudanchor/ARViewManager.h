#pragma once

#include "ar/cloudanchor/CloudAnchorSaveData.h"
#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ar/ARTypes.h"
#include "platform/CloudAnchors.h"
#include "ui/ViewController.h"
#include "ui/YesNoModalViewController.h"

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <set>
#include <string>

namespace velmora::engine {
class ARPlane;
class InputField;
class Text;
class World;
} // namespace velmora::engine

namespace velmora {

class PersistentCloudAnchorsController;

// The AR view of the cloud-anchor set-up: attaches the anchor a marker found, guides the installer
// until its place is mapped well enough, hosts it with the cloud-anchor service, records it, and
// resolves it again so the content shows at the same physical place; the adjustment and its save, the
// processing timer with its modal, save and exit, and the tracking help.
class ARViewManager : public ViewController {
public:
  static constexpr double kStartPrepareTime = 3.0;
  static constexpr double _maxProcessingTime = 30.0;
  static constexpr double kSwitchDelay = 2.0;
  static constexpr float kRotateStepDegrees = 15.0f;
  static constexpr float kScaleStep = 1.1f;

  engine::Ref<engine::Text> InstructionText;
  engine::Ref<engine::Text> DebugText;
  engine::Ref<engine::Text> TrackingHelpText;
  engine::Ref<engine::Text> QualityText;
  engine::Ref<engine::SceneObject> NamePanel;
  engine::Ref<engine::InputField> NameField;
  engine::Ref<engine::SceneObject> AdjustPanel;
  engine::Ref<engine::SceneObject> SaveButtons;
  // The anchor being hosted and its object.
  engine::Ref<engine::SceneObject> _anchor;
  engine::Ref<engine::SceneObject> _anchorHandle;
  std::map<std::string, CloudAnchorSaveData> CloudAnchorSaveDataDictionary;
  // The id whose content the adjustment buttons and the save button act on.
  std::string _adjustingCloudAnchorId;
  double _processingTime = 0.0;
  bool _isProcessing = false;

  // The live view of the world, or nullptr.
  static ARViewManager* FindLive(engine::World& world);

  void AddCloudAnchorFromDetectedImage(engine::ARPlane* plane, const engine::Pose& pose,
                                       const glm::quat& rotation);
  void CancelGCAProcess();
  void SaveAndExit();
  void StartProcessingTimer();
  void StopProcessingTimer();
  void OnSaveMonumentDataButtonClicked();
  // Turns or sizes the content under the anchor being adjusted.
  void RotateAdjustingContent(float degrees);
  void ScaleAdjustingContent(float factor);
  // Forgets the anchor being hosted and every pending request; leaves the mode as it is.
  void OnReset();
  // Destroys the hosting anchor's objects (the content manager's clean-up calls it).
  void DestroyAnchorObjects();

  engine::Routine WaitAndSwitchToResolve(std::string cloudAnchorID, Monuments monument,
                                         VerticalWallAnimation verticalAnimation);
  engine::Routine WaitAndSwitchToHost();

  bool IsStartUpDone() const { return _startUpTime >= kStartPrepareTime; }
  bool IsHostingRequested() const { return hostingRequested_; }
  const std::set<std::string>& PendingResolves() const { return pendingResolves_; }

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

private:
  PersistentCloudAnchorsController* Controller() const;
  platform::CloudAnchors* Service() const;
  void SetInstruction(const std::string& text);
  void SetDebug(const std::string& text);
  void UpdateTrackingHelp();
  void UpdateHosting();
  void UpdateResolving();
  void UpdateProcessingTimer();
  void OnHosted(const platform::CloudAnchorResult& result, Monuments monument,
                VerticalWallAnimation animation);
  void OnResolved(const platform::CloudAnchorResult& result);
  void AdjustAnchorScaleAndRotation(const std::string& id, Monuments monument,
                                    VerticalWallAnimation animation);
  void ShowFatalError();
  engine::SceneObject* AdjustingContent() const;
  void OpenModal(YesNoModalViewController::ModalState state);

  double _startUpTime = 0.0;
  bool hostingRequested_ = false;
  bool fatalShown_ = false;
  bool switchingToHost_ = false;
  Monuments hostingMonument_ = Monuments::None;
  VerticalWallAnimation hostingAnimation_ = VerticalWallAnimation::None;
  std::set<std::string> pendingResolves_;
};

} // namespace velmora
