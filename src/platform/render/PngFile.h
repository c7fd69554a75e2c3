#pragma once

#include "platform/render/RgbaImage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::render {

// PNG through libpng. Level 1 is the fast setting (a full phone frame in tens of milliseconds).
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error, int level = 1);
// Any PNG libpng reads, expanded to 8-bit RGBA; nullopt with a message otherwise.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string& error);

} // namespace velmora::render
