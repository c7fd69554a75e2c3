/*
 * Caches the tagged cameras at creation, then compares the AR camera's position with the one
 * stored on the previous frame to decide whether the idle countdown goes on. OnFirstFrame stores a
 * starting pose and fills the countdown before the first OnFrame reads either. Movement, expiry
 * and loss of focus all refill it through RestartCountdown.
 */
#include "core/CameraManager.h"

#include "ar/ARContentManager.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ar/ARCameraManager.h"
#include "engine/render/Camera.h"
#include "ui/ViewManager.h"

#include <glm/geometric.hpp>

#include <filesystem>
#include <string>

namespace velmora {

void CameraManager::OnCreated() {
  Register();
  const std::vector<engine::Camera*> cameras = Object().GetComponentsInChildren<engine::Camera>(true);
  app::Log().Info("found " + std::to_string(cameras.size()) + " cameras");
  for (engine::Camera* camera : cameras) {
    // When several cameras carry the same tag, the last one in the list wins.
    if (camera->Object().Tag() == "MainCamera")
      ARCamera = camera;
    if (camera->Object().Tag() == "UI_Camera")
      UICamera = camera;
  }
  cameraManager = Object().GetComponentInChildren<engine::ARCameraManager>(true);
}

void CameraManager::OnFirstFrame() {
  if (cameraManager) {
    cameraManager->SetRequestedFacingDirection(engine::CameraFacingDirection::World);
    app::Log().Info("Set world facing camera by default");
  }
  RecordCameraPose();
  RestartCountdown();
  startCountdown = true;
}

void CameraManager::OnFrame() {
  // Only the cloud-anchor mode is an unattended exhibit; without an application manager there is no mode.
  const ApplicationManager* application = ApplicationManager::FindInstance();
  if (!application || application->CurrentAppMode != ApplicationManager::AppMode::GoogleCloudAnchor)
    return;
  if (startCountdown)
    idleCountdownTime -= GetWorld().DeltaTime();
  // The refill makes the reset run once per idle period instead of on every later frame; with the
  // default 120 seconds, a still camera triggers it again 120 seconds later.
  if (idleCountdownTime <= 0.0f) {
    app::Log().Info("Idle For Too Long!!!");
    RestartCountdown();
    ViewManager::instance().UnloadBrowseView();
    ViewManager::instance().UnloadBrowseOuterView();
    ARContentManager::instance().ResetAllNarrationPlaybackPosition();
  }
  if (ARCamera &&
      glm::distance(ARCamera->Object().GetTransform().Position(), cameraPosition) > kMovementThreshold) {
    RestartCountdown();
    if (!startCountdown && !ViewManager::instance().GetUI_SplashScreen())
      startCountdown = true;
  }
  // Must follow the comparison above, which needs the previous frame's position. Steps below the
  // threshold are absorbed here, so a slow drift of 0.005 a frame never counts as movement.
  RecordCameraPose();
}

void CameraManager::OnFocusChanged(bool hasFocus) {
  if (hasFocus)
    return;
  app::Log().Info("Lost Focus. Restarting...");
  RestartCountdown();
}

void CameraManager::RecordCameraPose() {
  if (!ARCamera)
    return;
  cameraPosition = ARCamera->Object().GetTransform().Position();
  cameraRotation = ARCamera->Object().GetTransform().Rotation();
}

void CameraManager::DeletePreviewScreenshot() {
  const std::string& path = ApplicationManager::instance().photoPath;
  std::error_code error;
  // The error_code overloads report file system failures through the variable instead of throwing.
  if (!path.empty() && std::filesystem::exists(path, error))
    std::filesystem::remove(path, error);
}

} // namespace velmora
