/*
 * Ties a QuillAnimation to the component's life: FromJson fills the settings, the first frame
 * builds the animation from them, and later frames step it. Until it is built, OnFrame and Reset
 * do nothing.
 */
#include "ar/QuillAnimComponent.h"

#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

namespace velmora {

std::unique_ptr<QuillAnimComponent> QuillAnimComponent::FromJson(const nlohmann::json& properties,
                                                                 const engine::TemplateContext&) {
  auto component = std::make_unique<QuillAnimComponent>();
  component->frameRate = util::JsonInt(properties, "frameRate", 12);
  component->persistFrames = util::JsonBool(properties, "persistFrames", false);
  return component;
}

void QuillAnimComponent::OnFirstFrame() {
  // The settings are copied here, so later changes to the fields have no effect. Building hides
  // all frames, hence the SetFrame(0) that follows.
  _animation.emplace(Object(), frameRate, persistFrames);
  _animation->SetFrame(0);
}

void QuillAnimComponent::OnFrame() {
  if (_animation)
    _animation->Update();
}

void QuillAnimComponent::Reset() {
  if (_animation)
    _animation->SetFrame(0);
}

} // namespace velmora
