#pragma once

#include "catalogue/Monuments.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec4.hpp>

#include <memory>

namespace velmora::engine {
class Image;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

// A monument's portrait thumbnail with a backdrop that marks the selection.
class ButtonThumbnail : public engine::Component {
public:
  Monuments figureToSelect = Monuments::None;
  engine::Ref<engine::Image> portraitImage;
  engine::Ref<engine::Image> backdrop;
  glm::vec4 initialColor{1.0f};

  // Template property: "monument" (a Monuments name). Its elements are the descendants named
  // "portraitImage" and "backdrop".
  static std::unique_ptr<ButtonThumbnail> FromJson(const nlohmann::json& properties,
                                                   const engine::TemplateContext& context);

  void IndicateSelection();
  void Deselect();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

} // namespace velmora
