#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Rect2D.h"

#include <glm/vec2.hpp>

#include <vector>

namespace velmora::render {

struct UIVertex {
  glm::vec2 position{0.0f}; // screen pixels from the bottom left
  glm::vec2 uv{0.0f};       // over the whole rectangle: (0, 0) bottom left
  glm::vec2 local{0.0f};    // pixels from the centre of the rounded box (see RoundBox)
  glm::vec4 box{0.0f};      // the rounded box: half width, half height, corner radius, blur; zero: none
  glm::vec4 colour{1.0f};   // multiplies the picture
  float silhouette = 0.0f;  // 1: only the picture's alpha counts (shadows and outlines)
};

// The triangles that show an image in `rect`: the whole rectangle for a simple image, the filled share
// for a filled one (radial sweeps from the origin side's middle, clockwise or not; horizontal and vertical
// fills grow from their origin edge).
std::vector<UIVertex> FillShape(const engine::Rect2D& rect, const engine::Image& image);
std::vector<UIVertex> RectShape(const engine::Rect2D& rect, glm::vec2 uvMin = {0, 0},
                                glm::vec2 uvMax = {1, 1});
// Cuts a shape to a rounded box (pixels): the shader keeps what lies inside the box with its corners
// rounded by `radius` (at most half its shorter side), antialiased over a pixel or, with a blur above 0,
// fading out over `blur` pixels centred on the outline.
void RoundBox(std::vector<UIVertex>& shape, const engine::Rect2D& box, float radius, float blur = 0.0f);
// The box whose rounded outline rounds only `corners` of `rect`: it reaches `radius` past the square side.
engine::Rect2D CornerBox(const engine::Rect2D& rect, float radius, engine::Image::Corners corners);

} // namespace velmora::render
