#pragma once

#include "engine/ui/Text.h"
#include "platform/render/RgbaImage.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velmora::render {

struct TextRequest {
  std::string text;
  float pixelSize = 36.0f;
  float minPixelSize = 0.0f; // above 0: shrink down to this size until the text fits the box
  glm::ivec2 box{0};         // the element's rectangle in pixels
  engine::Text::Alignment alignment = engine::Text::Alignment::UpperLeft;
  bool bold = false;
  bool richText = true;
  bool wrapping = true;
  glm::vec3 colour{1.0f}; // of spans without a colour tag
};

// A laid-out text: the picture (straight alpha) and where its bottom-left corner lies relative to the
// box's bottom-left corner, in pixels, y up. Taller text than the box overflows as its alignment says.
struct TextPicture {
  RgbaImage image;
  glm::ivec2 offset{0};
};

// How a text lies out: its size in pixels (the widest line, the lines' height), the pixel size it is set
// at (below the requested one when it was shrunk to fit) and whether it fits the box.
struct TextExtent {
  glm::vec2 size{0.0f};
  float pixelSize = 0.0f;
  bool fits = true;
};

// Lays texts out and draws them with FreeType and HarfBuzz: rich-text spans, greedy word wrapping at the
// box width, shrinking to fit, the nine alignments, bold from the bold face of the family. The UI face is
// Inter; characters it lacks come from DejaVu Sans, glyph by glyph.
class TextRasterizer {
public:
  // Inter's regular and semi-bold faces with DejaVu Sans behind them, looked for in `folders` in order;
  // DejaVu Sans alone when Inter is missing; nullptr with a message when neither can be opened.
  static std::unique_ptr<TextRasterizer> Create(const std::vector<std::filesystem::path>& folders,
                                                std::string& error);
  // Where the fonts are looked for: $VELMORA_FONT_DIR, then the Debian font packages' folders.
  static std::vector<std::filesystem::path> DefaultFontFolders();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  TextPicture Rasterize(const TextRequest& request);
  // Lays the text out as Rasterize does, without drawing it.
  TextExtent Measure(const TextRequest& request);
  // Width in pixels of one line of plain text (for tests and layout of labels).
  float MeasureLine(const std::string& text, float pixelSize, bool bold);

private:
  struct Impl;
  explicit TextRasterizer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The request that draws a Text element in a box of `box` pixels at `pixelsPerUnit` screen pixels per
// canvas unit, in `colour` (the renderer and the layout checks share it).
TextRequest TextRequestFor(const engine::Text& text, glm::vec2 box, float pixelsPerUnit, glm::vec3 colour);

} // namespace velmora::render
