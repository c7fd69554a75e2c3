#pragma once

#include "ar/FingerFilter.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/PinchGesture.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace velmora::engine {
class Camera;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

// Two-finger resizing of a monument. Each frame the pinch ratio of the filtered fingers, raised to the
// sensitivity, multiplies the local scale, unless the result would leave [0.1, 9]. With `relative` the
// monument also moves so the point under the pinch centre stays put; that movement is eased in with the
// dampening factor; that point is taken on the monument's ground plane, so it stays on the floor.
// Enabled only while the monument is being edited.
// Template entry: {"type": "PinchScale", "fingerFilter": {...}, "camera": null, "relative": true,
// "sensitivity": 1, "dampening": 10}; a null camera is the AR camera.
class PinchScale : public engine::Component {
public:
  static constexpr float kMinScale = 0.1f;
  static constexpr float kMaxScale = 9.0f;

  bool IsBeingEdited = false;
  float pinchScaleDelta = 1.0f;

  FingerFilter fingerFilter;
  engine::Ref<engine::Camera> camera;
  bool relative = false;
  float sensitivity = 1.0f;
  float dampening = -1.0f;

  static std::unique_ptr<PinchScale> FromJson(const nlohmann::json& properties,
                                              const engine::TemplateContext& context);

  // For templates: a reference path to the camera object, resolved when created.
  void SetCameraPath(std::string path) { cameraPath_ = std::move(path); }

protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;

private:
  // The world offset that keeps the ground point under `centre` in place when the object grows by `factor`.
  glm::vec3 PivotOffset(engine::Camera& view, glm::vec2 centre, float factor) const;

  std::string cameraPath_;
  engine::PinchGesture gesture_;
  glm::vec3 remainingTranslation_{0.0f};
};

// The share of a remaining movement applied in one frame: 1 - e^(-dampening * deltaTime); a negative
// dampening applies all of it at once.
float DampenFactor(float dampening, float deltaTime);

} // namespace velmora
