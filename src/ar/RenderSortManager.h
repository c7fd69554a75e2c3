#pragma once

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

#include <optional>
#include <vector>

namespace velmora::engine {
class Camera;
class SceneObject;
} // namespace velmora::engine

namespace velmora {

// Keeps overlapping portal monuments drawn in a stable order. Every frame it sorts them by distance from
// the camera, nearest first; with n monuments the one at position i gets base b = n - i: stencil
// references 2b (back-side parts) and 2b + 1 (the rest), and render queues from 2000 + 3b by the portal's
// side and each part's tag. The nearest monument therefore draws last and its portal masks the others.
class RenderSortManager : public MonoSingleton<RenderSortManager> {
public:
  static constexpr const char* kPortalShader = "Unlit/PortalPlane";
  static constexpr const char* kStencilRef = "_StencilRef";
  static constexpr int kBaseQueue = 2000;
  static constexpr int kPortalPriority = 1;
  static constexpr int kOtherPriority = 2;
  static constexpr int kOtherSortingOrder = 50;

  // The sortable monuments of the current frame.
  std::vector<engine::Ref<engine::SceneObject>> MonumentList;

  // Disables and enables again every renderer below every sortable monument (inactive ones included),
  // so that changed materials take effect.
  void RefreshRenderersOnSortableMonuments();
  void SetSortingOrder(engine::SceneObject& obj, int stencilRefBase);
  void SetModelRenderQueue(engine::SceneObject& obj, int renderQueue);
  float GetDistanceFromCamera(const engine::SceneObject& obj) const;

  // The base this frame's ordering gave the monument, if it was sorted.
  std::optional<int> SortBaseOf(const engine::SceneObject& obj) const;

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  engine::Camera* SortCamera() const;

  mutable engine::Ref<engine::Camera> _camera; // found lazily when the scene had none yet
  std::vector<std::pair<engine::Ref<engine::SceneObject>, int>> bases_;
};

} // namespace velmora
