#pragma once

#include "platform/render/RgbaImage.h"

#include <string>
#include <vector>

namespace velmora::render {

class TextRasterizer;

struct SheetEntry {
  std::string label;
  RgbaImage picture;
};

// The pictures side by side in rows of `columns`, each scaled to `thumbnailWidth` pixels wide (keeping its
// aspect) with its label under it when a text rasterizer is given.
RgbaImage ComposeContactSheet(const std::vector<SheetEntry>& entries, int columns, int thumbnailWidth,
                              TextRasterizer* labels);

} // namespace velmora::render
