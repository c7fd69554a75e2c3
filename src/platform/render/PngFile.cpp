/*
 * Converts between RgbaImage and PNG files with libpng. Writing is split into creating the file
 * and encoding into it, and WritePng runs one after the other; reading checks the signature first
 * and then lets libpng decode straight into the image's pixels. libpng reports errors by a long
 * jump, so both directions set a return point that frees the libpng structs and turns the jump
 * into a message and a failed result.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace velmora::render {

namespace {

// libpng's own handlers print to stderr; a broken file is reported through the caller's message instead.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

} // namespace

void PngFileCloser::operator()(std::FILE* f) const { std::fclose(f); }

bool EncodePng(std::FILE* out, const std::filesystem::path& file, const RgbaImage& image, std::string& error,
               int level) {
  if (image.Empty()) {
    error = "empty picture";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers both failures, since it is also null when the first struct could not be
  // made; the destroy call accepts a null struct.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "libpng could not start";
    return false;
  }
  // The row table is built before setjmp, so an error jump never skips the vector's construction
  // or its destructor. For a bottom-up image of height 3 the entries point at stored rows 2, 1 and
  // 0.
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.Row(y)); // libpng flips a bottom-up one
  // The direct call returns 0 and goes on; OnPngError comes back here with 1 from the libpng calls
  // below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "libpng failed writing " + file.string();
    return false;
  }
  png_init_io(png, out);
  png_set_compression_level(png, level);
  // Sub filtering only: nearly as small as adaptive filtering on rendered frames, much faster.
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Small writes may still sit in the stdio buffer, so a full disk can first show up at this
  // flush.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error, int level) {
  // Checked before the file is created, because opening it for writing would truncate an existing
  // one.
  if (image.Empty()) {
    error = "empty picture";
    return false;
  }
  PngFileHandle out = CreatePngFile(file, error);
  return out && EncodePng(out.get(), file, image, error, level);
}

PngFileHandle CreatePngFile(const std::filesystem::path& file, std::string& error) {
  PngFileHandle out(std::fopen(file.c_str(), "wb"));
  if (!out)
    error = "cannot write " + file.string();
  return out;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string& error) {
  PngFileHandle in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  png_byte signature[8] = {};
  if (std::fread(signature, 1, 8, in.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    error = file.string() + " is not a PNG file";
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "libpng could not start";
    return std::nullopt;
  }
  RgbaImage image;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = file.string() + " is a broken PNG file";
    return std::nullopt;
  }
  png_init_io(png, in.get());
  // The signature check has already consumed these 8 bytes, so libpng must not expect them again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // The limit keeps the pixel buffer to at most 16384 * 16384 * 4 bytes, which is 1 GiB. The error
  // jumps to the setjmp above, so the caller gets the broken-file message.
  if (width == 0 || height == 0 || width > 16384 || height > 16384)
    png_error(png, "unsupported size");
  // Together these bring palette, grey, 16-bit and alpha-less files to four 8-bit channels, with
  // alpha 255 where the file has none. The row offsets below rely on exactly 4 bytes per pixel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  image = RgbaImage(static_cast<int>(width), static_cast<int>(height));
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

} // namespace velmora::render
