#pragma once

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace velmora::engine {
class ARCameraManager;
class Camera;
} // namespace velmora::engine

namespace velmora {

// Finds the AR and UI cameras among its children, requests the world-facing camera and, in the
// cloud-anchor mode, resets an exhibit left idle: when the AR camera has not moved for idleTimeoutTime
// seconds the biography card closes and every narration starts again from the beginning.
class CameraManager : public MonoSingleton<CameraManager> {
public:
  // Movement above this straight-line distance (metres) since the last frame counts as movement.
  static constexpr float kMovementThreshold = 0.01f;

  bool recordingDidStart = false;
  engine::Ref<engine::Camera> ARCamera;
  engine::Ref<engine::Camera> UICamera;
  engine::Ref<engine::ARCameraManager> cameraManager;
  glm::vec3 cameraPosition{0.0f};
  glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float idleTimeoutTime = 120.0f;
  float idleCountdownTime = 0.0f;
  bool startCountdown = false;

  engine::Camera* GetARCamera() const { return ARCamera.Get(); }
  engine::Camera* GetUICamera() const { return UICamera.Get(); }
  // Deletes the screenshot at the application manager's photoPath, if there is one.
  void DeletePreviewScreenshot();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnFocusChanged(bool hasFocus) override;

private:
  void RecordCameraPose();
  void RestartCountdown() { idleCountdownTime = idleTimeoutTime; }
};

} // namespace velmora
