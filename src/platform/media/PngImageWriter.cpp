/*
 * Writes an RGBA picture to a PNG file with libpng's simplified API, reporting failures as a
 * message.
 */
#include "platform/media/PngImageWriter.h"

#include <png.h>

#include <cstdio>

namespace velmora::media {

bool PngImageWriter::WritePng(const std::filesystem::path& file, const platform::Picture& picture,
                              std::string& error) {
  if (picture.Empty()) {
    error = "empty picture";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  // The zero stride tells libpng that the rows are packed without gaps, in top-down order.
  const int written = png_image_write_to_stdio(&image, out, 0, picture.rgba.data(), 0, nullptr);
  // Closing flushes buffered data, so a full disk may show up only here. libpng's message is then
  // empty and is left out below.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    error = "cannot write " + file.string() + (image.message[0] ? std::string(": ") + image.message : "");
    png_image_free(&image);
    return false;
  }
  return true;
}

} // namespace velmora::media
