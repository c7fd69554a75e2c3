#pragma once

#include <optional>
#include <string_view>

namespace velmora::engine {

// Ease curves map a tween's linear progress t in [0, 1] to the eased progress. Every curve starts at 0
// and ends at 1; Back, Elastic and Spring overshoot on the way.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Spring,
};

// The eased progress of t; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

// The curve's name as written in content ("InOutSine"), and back. Unknown names give nothing.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace velmora::engine
