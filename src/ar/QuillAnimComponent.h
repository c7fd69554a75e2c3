#pragma once

#include "ar/QuillAnimation.h"
#include "engine/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace velmora::engine {
struct TemplateContext;
}

namespace velmora {

// Plays the painted animation under its object at a fixed frame rate.
// Template entry: {"type": "QuillAnimComponent", "frameRate": 12, "persistFrames": false}.
class QuillAnimComponent : public engine::Component {
public:
  std::int32_t frameRate = 12;
  bool persistFrames = false;

  static std::unique_ptr<QuillAnimComponent> FromJson(const nlohmann::json& properties,
                                                      const engine::TemplateContext& context);

  // Shows frame 0 again.
  void Reset();
  // The animation, once the first frame built it.
  const QuillAnimation* Animation() const { return _animation ? &*_animation : nullptr; }

protected:
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  std::optional<QuillAnimation> _animation;
};

} // namespace velmora
