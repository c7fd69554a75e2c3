/*
 * Turns an image's rectangle and fill settings into a plain triangle list, three vertices per
 * triangle and no indices. FillShape picks the form: whole and straight fills end in RectShape,
 * partial radial ones in the fan that Radial builds. Partial fills derive positions from uv
 * through At, so the picture is cropped, not squeezed. RoundBox runs afterwards on finished
 * vertices and only adds data to them.
 */
#include "platform/render/FillShape.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace velmora::render {

namespace {

using engine::Image;

UIVertex At(const engine::Rect2D& rect, glm::vec2 uv) { return {rect.min + rect.Size() * uv, uv}; }

// The point of the rectangle's outline (in uv) in direction `angle` from its centre.
glm::vec2 OutlinePoint(float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  // Dividing by the larger component stretches the direction until it meets the edge: at 45
  // degrees d is (0.707, 0.707), scale is 0.707 and the point is the corner (1, 1). Angles are
  // measured in uv, so corners stay at 45 degrees on a wide rectangle too.
  const float scale = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return glm::vec2(0.5f) + d * scale;
}

float StartAngle(Image::Origin origin) {
  switch (origin) {
  case Image::Origin::Bottom: return -glm::half_pi<float>();
  case Image::Origin::Right: return 0.0f;
  case Image::Origin::Top: return glm::half_pi<float>();
  case Image::Origin::Left: return glm::pi<float>();
  }
  return 0.0f;
}

std::vector<UIVertex> Radial(const engine::Rect2D& rect, const Image& image, float amount) {
  const float start = StartAngle(image.fillOrigin);
  const float sweep = amount * glm::two_pi<float>();
  const float direction = image.fillClockwise ? -1.0f : 1.0f;
  // Sample every few degrees and at every corner inside the sweep, so corners stay sharp.
  std::vector<float> steps;
  const int samples = std::max(2, static_cast<int>(std::ceil(sweep / glm::radians(4.0f))));
  for (int i = 0; i <= samples; ++i)
    steps.push_back(sweep * static_cast<float>(i) / static_cast<float>(samples));
  for (int corner = 0; corner < 4; ++corner) {
    const float cornerAngle = glm::quarter_pi<float>() + glm::half_pi<float>() * static_cast<float>(corner);
    float offset = direction * (cornerAngle - start);
    // fmod keeps the sign, so a turn is added and the remainder taken again to land in one
    // positive turn. For a clockwise quarter from the top, the corner at 45 degrees gives 45 and
    // is kept; the one at 135 gives -45, becomes 315 and falls outside the sweep.
    offset = std::fmod(std::fmod(offset, glm::two_pi<float>()) + glm::two_pi<float>(), glm::two_pi<float>());
    if (offset < sweep)
      steps.push_back(offset);
  }
  std::sort(steps.begin(), steps.end());
  std::vector<UIVertex> triangles;
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    // A corner that coincides with a sample would give a triangle without area.
    if (steps[i + 1] - steps[i] < 1e-6f)
      continue;
    triangles.push_back(At(rect, glm::vec2(0.5f)));
    triangles.push_back(At(rect, OutlinePoint(start + direction * steps[i])));
    triangles.push_back(At(rect, OutlinePoint(start + direction * steps[i + 1])));
  }
  return triangles;
}

} // namespace

std::vector<UIVertex> RectShape(const engine::Rect2D& rect, glm::vec2 uvMin, glm::vec2 uvMax) {
  const UIVertex a{rect.min, uvMin}, b{{rect.max.x, rect.min.y}, {uvMax.x, uvMin.y}};
  const UIVertex c{rect.max, uvMax}, d{{rect.min.x, rect.max.y}, {uvMin.x, uvMax.y}};
  return {a, b, c, a, c, d};
}

std::vector<UIVertex> FillShape(const engine::Rect2D& rect, const Image& image) {
  if (image.type != Image::Type::Filled)
    return RectShape(rect);
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f)
    return {};
  switch (image.fillMethod) {
  case Image::FillMethod::Radial360: return amount >= 1.0f ? RectShape(rect) : Radial(rect, image, amount);
  case Image::FillMethod::Horizontal: {
    const bool fromRight = image.fillOrigin == Image::Origin::Right;
    // A quarter fill from the right spans u 0.75 to 1; any origin other than Right grows from the
    // left.
    const glm::vec2 uvMin(fromRight ? 1.0f - amount : 0.0f, 0.0f), uvMax(fromRight ? 1.0f : amount, 1.0f);
    return RectShape({At(rect, uvMin).position, At(rect, uvMax).position}, uvMin, uvMax);
  }
  case Image::FillMethod::Vertical: {
    const bool fromTop = image.fillOrigin == Image::Origin::Top;
    const glm::vec2 uvMin(0.0f, fromTop ? 1.0f - amount : 0.0f), uvMax(1.0f, fromTop ? 1.0f : amount);
    return RectShape({At(rect, uvMin).position, At(rect, uvMax).position}, uvMin, uvMax);
  }
  }
  return RectShape(rect);
}

void RoundBox(std::vector<UIVertex>& shape, const engine::Rect2D& box, float radius, float blur) {
  const glm::vec2 half = box.Size() * 0.5f;
  // A 100 by 40 box asked for radius 30 gets 20, half its shorter side.
  const glm::vec4 rounded(half, std::clamp(radius, 0.0f, std::min(half.x, half.y)), std::max(blur, 0.0f));
  for (UIVertex& v : shape) {
    v.local = v.position - box.Centre();
    v.box = rounded;
  }
}

engine::Rect2D CornerBox(const engine::Rect2D& rect, float radius, Image::Corners corners) {
  engine::Rect2D box = rect;
  // With Top and radius 20, a rect from y 0 to 100 gets a box from -20 to 100, so the lower
  // rounding falls below the rect, whose own bottom corners stay square.
  if (corners == Image::Corners::Top)
    box.min.y -= radius;
  else if (corners == Image::Corners::Bottom)
    box.max.y += radius;
  return box;
}

} // namespace velmora::render
