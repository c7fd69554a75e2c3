/*
 * Uploads a picture to the GPU as a mipmapped RGBA8 texture, owns its GL name until destruction,
 * and paints the checkerboard used in place of absent pictures.
 */
#include "platform/render/Texture.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace velmora::render {

Texture::Texture(const RgbaImage& image) : size_(image.width, image.height) {
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  // GL wants the bottom row first.
  std::vector<std::uint8_t> flipped;
  // A picture stored top row first is copied in reverse: with three rows, output row 0 comes from
  // row 2. One that is already bottom-up is uploaded straight from its own memory.
  if (!image.bottomUp) {
    flipped.resize(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
      std::memcpy(flipped.data() + static_cast<std::size_t>(y) * row, image.Row(image.height - 1 - y), row);
  }
  const std::uint8_t* bottomUp = image.bottomUp ? image.pixels.data() : flipped.data();
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp);
  // The minification filter below reads the smaller levels, so without this chain the texture
  // would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
  if (id_)
    glDeleteTextures(1, &id_);
}

void Texture::Bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

RgbaImage PlaceholderPicture(int size) {
  RgbaImage image(size, size);
  // Size 64 gives cells of 8 pixels; the lower bound of 1 keeps sizes under 8 from dividing by
  // zero.
  const int cell = std::max(1, size / 8);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.Set(x, y,
                ((x / cell + y / cell) % 2) ? glm::u8vec4(255, 0, 255, 255) : glm::u8vec4(0, 0, 0, 255));
  return image;
}

} // namespace velmora::render
