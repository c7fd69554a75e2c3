/*
 * Lays out pictures as a grid of equally sized cells on one image, with an optional caption under
 * each. The cell height comes from the tallest scaled picture, so a first pass measures them all
 * before the sheet is allocated and a second pass draws.
 */
#include "platform/render/ContactSheet.h"

#include "platform/render/TextRasterizer.h"

#include <algorithm>

namespace velmora::render {

namespace {

constexpr int kMargin = 16;
constexpr int kLabelHeight = 36;
constexpr glm::u8vec4 kBackground{32, 32, 36, 255};

} // namespace

RgbaImage ComposeContactSheet(const std::vector<SheetEntry>& entries, int columns, int thumbnailWidth,
                              TextRasterizer* labels) {
  if (entries.empty() || columns <= 0 || thumbnailWidth <= 0)
    return {};
  int thumbHeight = 1;
  // At a width of 320, a 1920x1080 picture becomes 180 high. Empty pictures are skipped, which
  // also avoids dividing by a zero width, but they keep their cell and caption.
  for (const SheetEntry& e : entries)
    if (!e.picture.Empty())
      thumbHeight = std::max(thumbHeight, thumbnailWidth * e.picture.height / e.picture.width);
  const int count = static_cast<int>(entries.size());
  const int cols = std::min(columns, count);
  // Rounds up: 5 entries in 4 columns need (5 + 3) / 4 = 2 rows.
  const int rows = (count + cols - 1) / cols;
  const int cellW = thumbnailWidth + kMargin, cellH = thumbHeight + kLabelHeight + kMargin;
  RgbaImage sheet(cols * cellW + kMargin, rows * cellH + kMargin, kBackground);
  for (int i = 0; i < count; ++i) {
    const SheetEntry& entry = entries[static_cast<std::size_t>(i)];
    const int x = kMargin + (i % cols) * cellW, y = kMargin + (i / cols) * cellH;
    if (!entry.picture.Empty()) {
      const int h = thumbnailWidth * entry.picture.height / entry.picture.width;
      sheet.DrawScaled(entry.picture, x, y, thumbnailWidth, h);
    }
    if (!labels)
      continue;
    TextRequest request;
    request.text = entry.label;
    // Long captions get a smaller size so they fit the thumbnail's width (a glyph is about 0.6 em wide).
    const float fitting =
        static_cast<float>(thumbnailWidth) / (0.6f * static_cast<float>(entry.label.size()) + 1.0f);
    // At a width of 320, 40 characters give 320 / 25 = 12.8 pixels, while 5 give 80 and are held
    // at 24.
    request.pixelSize = std::clamp(fitting, 10.0f, 24.0f);
    request.box = {thumbnailWidth, kLabelHeight};
    request.alignment = engine::Text::Alignment::MiddleCenter;
    request.richText = false;
    request.wrapping = false;
    request.colour = glm::vec3(0.92f);
    const TextPicture label = labels->Rasterize(request);
    // Rows beyond the label strip are cut off, so a caption cannot run into the row below.
    for (int ly = 0; ly < std::min(label.image.height, kLabelHeight); ++ly)
      for (int lx = 0; lx < label.image.width; ++lx) {
        const glm::u8vec4 p = label.image.At(lx, ly);
        if (p.a)
          sheet.Blend(x + lx, y + thumbHeight + ly, glm::vec4(p) / 255.0f);
      }
  }
  return sheet;
}

} // namespace velmora::render
