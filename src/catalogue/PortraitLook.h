#pragma once

#include <glm/vec4.hpp>

namespace velmora::engine {
class Image;
class World;
} // namespace velmora::engine

namespace velmora {

class MonumentData;

// The looks the picker's portrait buttons share (quick-add buttons and thumbnails).

// Shows the record's portrait (a content-relative picture) in the image.
void ShowRecordPortrait(engine::World& world, engine::Image& portrait, const MonumentData& record);
// Selected: the backdrop turns black and opaque.
void IndicateSelectionOn(engine::Image* backdrop);
// Back to the colour captured when the button first showed.
void DeselectOn(engine::Image* backdrop, const glm::vec4& initialColor);

} // namespace velmora
