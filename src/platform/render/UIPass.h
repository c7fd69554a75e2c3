#pragma once

#include "engine/ui/Rect2D.h"
#include "platform/render/FillShape.h"
#include "platform/render/TextRasterizer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class Graphic;
class World;
} // namespace velmora::engine

namespace velmora::render {

class Texture;
struct RenderResources;

// The UI over the picture: every graphic of the world's canvases, bottom first, in screen pixels.
// Images (colour, picture, fills), texts, canvas-group alpha and masks come resolved from the engine's draw
// list; greyscale, colour effects and shadows or outlines come from the effects on the graphic's object.
// Images with a corner radius are cut to rounded rectangles in the shader, and their soft shadows are
// blurred rounded rectangles drawn behind them.
class UIPass {
public:
  explicit UIPass(RenderResources& resources);
  ~UIPass();
  UIPass(const UIPass&) = delete;
  UIPass& operator=(const UIPass&) = delete;

  // `screen` is the size the UI is laid out for; `pixels` the viewport it is drawn into.
  void Draw(engine::World& world, glm::ivec2 screen, glm::ivec2 pixels);
  // A panel with a text in it, over everything (help overlays and labels of the host).
  void DrawPanel(const engine::Rect2D& rect, const glm::vec4& colour, glm::ivec2 screen);
  void DrawText(const TextRequest& request, const engine::Rect2D& rect, float alpha, glm::ivec2 screen);
  // Draws sent to the driver since the last Draw began: the measure of how well shapes batch.
  std::size_t DrawCalls() const { return drawCalls_; }

private:
  struct CachedText {
    std::unique_ptr<Texture> texture;
    glm::ivec2 offset{0};
    glm::ivec2 size{0};
    std::uint64_t lastUsed = 0;
  };
  struct Effects {
    float grey = 0.0f;
    int colourMode = 0;
    glm::vec4 effectColour{1.0f};
    float effectFactor = 0.0f;
    bool operator==(const Effects&) const = default;
  };
  // Consecutive shapes of the same picture and effects go to the driver in one draw.
  struct Batch {
    const Texture* texture = nullptr;
    Effects effects;
    std::vector<UIVertex> vertices;
  };

  void Begin(glm::ivec2 screen);
  void DrawGraphic(const engine::Graphic& graphic, const engine::Rect2D& rect, const glm::vec4& colour);
  void Submit(const std::vector<UIVertex>& vertices, const Texture* texture, const glm::vec4& colour,
              const Effects& effects, bool silhouette);
  void Flush();
  const CachedText* TextFor(const TextRequest& request);

  RenderResources& resources_;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  std::map<std::string, CachedText, std::less<>> texts_;
  std::uint64_t frame_ = 0;
  std::size_t drawCalls_ = 0;
  glm::vec2 screen_{0.0f};
  Batch batch_;
};

} // namespace velmora::render
