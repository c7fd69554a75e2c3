#pragma once

#include "platform/render/OnceLog.h"
#include "platform/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>

namespace velmora::render {

// Pictures by file, loaded on first use. A picture that cannot be read is logged once and replaced by
// the placeholder checkerboard, so it shows where it should have been.
class TextureLibrary {
public:
  explicit TextureLibrary(OnceLog& log) : log_(log) {}

  const Texture& Get(const std::filesystem::path& file);
  const Texture& Placeholder();
  // Keeps a picture made in memory under a key (text, contact sheets).
  const Texture& Put(const std::string& key, const RgbaImage& image);
  const Texture* Find(const std::string& key) const;

private:
  OnceLog& log_;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
  std::unique_ptr<Texture> placeholder_;
};

} // namespace velmora::render
