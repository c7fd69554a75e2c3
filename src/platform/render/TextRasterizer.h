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
  glm::ivec2 box{0}; // the element's rectangle in pixels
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

// Lays texts out and draws them with FreeType and HarfBuzz: rich-text spans, greedy word wrapping at the
// box width, the nine alignments, bold from the bold face of the family.
class TextRasterizer {
public:
  // The regular and bold faces of DejaVu Sans, looked for in `folders` in order; nullptr with a message
  // when neither can be opened.
  static std::unique_ptr<TextRasterizer> Create(const std::vector<std::filesystem::path>& folders,
                                                std::string& error);
  // Where the fonts are looked for: $VELMORA_FONT_DIR, then the Debian font package's folder.
  static std::vector<std::filesystem::path> DefaultFontFolders();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  TextPicture Rasterize(const TextRequest& request);
  // Width in pixels of one line of plain text (for tests and layout of labels).
  float MeasureLine(const std::string& text, float pixelSize, bool bold);

private:
  struct Impl;
  explicit TextRasterizer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

} // namespace velmora::render
