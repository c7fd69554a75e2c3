#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class Camera;
class Renderer;
class SceneObject;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

// A doorway into another scene that can be seen from both sides. Every frame it finds which side of the
// front portal plane the AR camera is on (the plane's local +y points to the front) and shows the
// content and portal surface of that side only. A trunk drawn across the doorway comes in two halves; the
// half on the viewer's side is drawn early (its goal queue) and masked by the other side's stencil.
// Template entry: {"type": "TwoWayPortal", "FrontPortalPlane": "Portal/FrontPlane",
//   "BackPortalPlane": "Portal/BackPlane", "FrontObject": ["ContentA"], "BackObject": ["ContentB"],
//   "Monument23TrunkFront": null, "Monument23TrunkBack": null, "Monument23TrunkFrontGoal": 1999,
//   "Monument23TrunkBackGoal": 1999}
class TwoWayPortal : public engine::Component {
public:
  static constexpr const char* kStencilComp = "_StencilComp";
  static constexpr int kCompareNotEqual = 6;
  static constexpr int kCompareGreaterEqual = 7;

  engine::Ref<engine::SceneObject> FrontPortalPlane;
  engine::Ref<engine::SceneObject> BackPortalPlane;
  std::vector<engine::Ref<engine::SceneObject>> FrontObject;
  std::vector<engine::Ref<engine::SceneObject>> BackObject;
  engine::Ref<engine::Renderer> Monument23TrunkFront;
  engine::Ref<engine::Renderer> Monument23TrunkBack;
  std::int32_t Monument23TrunkFrontInitial = 0;
  std::int32_t Monument23TrunkBackInitial = 0;
  std::int32_t Monument23TrunkFrontGoal = 1999;
  std::int32_t Monument23TrunkBackGoal = 1999;
  bool isFront = true;
  engine::Ref<engine::Camera> cam;

  // Throws std::invalid_argument for references or numbers of the wrong kind.
  static std::unique_ptr<TwoWayPortal> FromJson(const nlohmann::json& properties,
                                                const engine::TemplateContext& context);
  // Reference paths from this object, resolved when created.
  struct Paths {
    std::string frontPlane, backPlane, trunkFront, trunkBack;
    std::vector<std::string> front, back;
  };
  void SetPaths(Paths paths) { paths_ = std::move(paths); }

  // Shows the front side's content and plane (isOn) or the back side's.
  void ToggleFrontPortalView(bool isOn);
  bool IsFront() const { return isFront; }

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  void UpdateTrunk();

  Paths paths_;
};

} // namespace velmora
