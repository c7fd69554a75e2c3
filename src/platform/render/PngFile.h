#pragma once

#include "platform/render/RgbaImage.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace velmora::render {

struct PngFileCloser {
  void operator()(std::FILE* f) const;
};
using PngFileHandle = std::unique_ptr<std::FILE, PngFileCloser>;

// PNG through libpng. Level 1 is the fast setting (a full phone frame in tens of milliseconds).
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error, int level = 1);
// The two halves of WritePng, for writers that create the file at once and encode into it later: nullptr
// with a message when the file cannot be created; false with a message when encoding or writing fails
// (`file` names it in messages).
PngFileHandle CreatePngFile(const std::filesystem::path& file, std::string& error);
bool EncodePng(std::FILE* out, const std::filesystem::path& file, const RgbaImage& image, std::string& error,
               int level = 1);
// Any PNG libpng reads, expanded to 8-bit RGBA; nullopt with a message otherwise.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string& error);

} // namespace velmora::render
