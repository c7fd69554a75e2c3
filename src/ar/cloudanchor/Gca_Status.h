#pragma once

#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace velmora::engine {
class Button;
class Image;
class Text;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

class ARContentManager;

// One exhibit's row of the cloud-anchor status panel: its name with " (rescan)", " (hosted)" or
// " (live)", an icon of that state and a button that resets the exhibit alone. A monument row has
// `_animation` None, a wall row `_monument` None; the rows come with the content.
class Gca_Status : public engine::Component {
public:
  static constexpr const char* kLive = " (live)";
  static constexpr const char* kHosted = " (hosted)";
  static constexpr const char* kRescan = " (rescan)";

  Monuments _monument = Monuments::None;
  VerticalWallAnimation _animation = VerticalWallAnimation::None;
  engine::Ref<engine::Text> _statusText;
  engine::Ref<engine::Image> _statusIcon;
  std::string _resolvedIcon;
  std::string _notResolvedIcon;
  std::string _hostedIcon;
  engine::Ref<engine::Button> _resetButton;
  bool resloved = false;

  // "monument" or "animation" (a value name), the three icon sprites, and the names of the row's text,
  // icon and reset button elements ("statusText", "statusIcon", "resetButton").
  static std::unique_ptr<Gca_Status> FromJson(const nlohmann::json& properties,
                                              const engine::TemplateContext& context);

  void UpdateStatus(Monuments monument, VerticalWallAnimation animation, bool isResolved, bool isHosted);
  void ResetStatus();
  void ResetContent();
  // The value name of the row's exhibit.
  std::string ExhibitName() const;
  std::string Label() const;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  void Show(const char* suffix, const std::string& icon);
  void Subscribe(ARContentManager& content);

  bool subscribed_ = false;
  std::string statusTextName_ = "statusText";
  std::string statusIconName_ = "statusIcon";
  std::string resetButtonName_ = "resetButton";
};

} // namespace velmora
